// The task modell decides (deduktion's task: concepts, premises, links and individuals) and the
// statements and models its answers speak of.
//
// Set semantics: every c is a subset of one universe U (which may be empty). For subject S
// and predicate P the bits of a relation code mean 1: S∪P = U, 2: P ⊆ S, 4: S ⊆ P, 8: S∩P = ∅,
// 16: S∩P ≠ ∅, 32: S ⊄ P, 64: P ⊄ S, 128: S∪P ≠ U. A code with several bits asserts each of them.
// A VEL link is C = A ∪ B, an ET link C = A ∩ B, an individual has exactly one element. Under
// existential import, the traditional reading, every concept has at least one element.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "deduktion/core/matrix.h"
#include "deduktion/core/task.h"

namespace modell {

/// A set of concepts, bit c-1 for concept c (1..20).
using ConceptSet = std::uint32_t;
inline constexpr ConceptSet Bit(int c) { return ConceptSet{1} << (c - 1); }

// --- The task --------------------------------------------------------------------------------
/// Names in CP437; a relation premise (I, K, B) says M(I, K) contains every bit of B; a link is
/// position 3 = 1 ∪ 2 (VEL) or 1 ∩ 2 (ET); an individual has exactly one element. Premise
/// numbers are those of Task::PremiseCount.
using Task = ded::Task;
using RelationPremise = ded::Premise;
using Link = ded::ConceptLink;

/// What a premise number (0 .. PremiseCount()-1) stands for.
enum class PremiseKind { Relation, Vel, Et, Individual };
struct PremiseRef {
  PremiseKind kind = PremiseKind::Relation;
  int index = 0;  ///< into Task::Premises(), VelLinks(), EtLinks() or Individuals()
};
PremiseRef RefOf(const Task& task, int premise);

/// deduktion's end matrix, row S, column P from 1.
using ded::Matrix;

/// How the task is read. Under existential import, the traditional reading, every concept has at
/// least one element; that is no premise and has no number.
struct Reading {
  bool existentialImport = false;
};

// --- Statements and models -------------------------------------------------------------------
/// One bit of M(s, p).
struct Statement {
  int s = 0, p = 0;
  std::uint8_t bit = 0;
};

/// Elements, each the set of concepts it belongs to; no two elements are alike.
struct Model {
  std::vector<ConceptSet> elements;
};

/// The concepts with an element in the model.
ConceptSet NonEmptyConcepts(const Model& model);

/// Whether an element lies in the Venn region the statement's bit speaks of (region.h).
bool InRegion(ConceptSet element, const Statement& statement);

/// Evaluation of a statement, a premise or a whole task in a model, element by element.
bool Holds(const Model& model, const Statement& statement);
bool HoldsPremise(const Task& task, const Model& model, int premise);
/// Every premise holds, and under existential import every concept has an element.
bool IsModelOf(const Task& task, const Model& model, const Reading& reading = {});

}  // namespace modell
