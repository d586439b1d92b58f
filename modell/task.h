// The task modell decides: concepts, premises, links and individuals, as plain data, and the
// statements and models its answers speak of.
//
// Set semantics: every c is a subset of one universe U (which may be empty). For subject S
// and predicate P the bits of a relation code mean 1: S∪P = U, 2: P ⊆ S, 4: S ⊆ P, 8: S∩P = ∅,
// 16: S∩P ≠ ∅, 32: S ⊄ P, 64: P ⊄ S, 128: S∪P ≠ U. A code with several bits asserts each of them.
// A VEL link is C = A ∪ B, an ET link C = A ∩ B, an individual has exactly one element.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "deduktion/core/matrix.h"

namespace modell {

/// A set of concepts, bit c-1 for concept c (1..20).
using ConceptSet = std::uint32_t;
inline constexpr ConceptSet Bit(int c) { return ConceptSet{1} << (c - 1); }

// --- The task --------------------------------------------------------------------------------
/// M(s, p) contains every bit of code (concepts 1..N).
struct RelationPremise {
  int s = 0, p = 0;
  std::uint8_t code = 0;
};

/// c = a ∪ b (VEL) or c = a ∩ b (ET).
struct Link {
  int a = 0, b = 0, c = 0;
};

struct Task {
  int conceptCount = 0;
  std::vector<std::string> names;  ///< CP437, names[c - 1] is concept c
  std::vector<RelationPremise> premises;
  std::vector<Link> vel;
  std::vector<Link> et;
  std::vector<int> individuals;  ///< concepts with exactly one element

  /// Every premise, link and individual declaration counts as one premise, numbered in this
  /// order: relation premises, VEL links, ET links, individuals.
  int PremiseCount() const {
    return static_cast<int>(premises.size() + vel.size() + et.size() + individuals.size());
  }
};

/// What a premise number (0 .. PremiseCount()-1) stands for.
enum class PremiseKind { Relation, Vel, Et, Individual };
struct PremiseRef {
  PremiseKind kind = PremiseKind::Relation;
  int index = 0;  ///< into Task::premises, vel, et or individuals
};
PremiseRef RefOf(const Task& task, int premise);

/// deduktion's end matrix, row S, column P from 1.
using ded::Matrix;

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

/// Evaluation of a statement, a premise or a whole task in a model, element by element.
bool Holds(const Model& model, const Statement& statement);
bool HoldsPremise(const Task& task, const Model& model, int premise);
bool IsModelOf(const Task& task, const Model& model);

}  // namespace modell
