// Models with the fewest elements. The encoding of encoding.h gives each asserted region a slot of
// its own, so its models count slots, not elements; here the whole task is encoded over K
// interchangeable element slots, used in order (slot j+1 only after slot j), so "at most k
// elements" is the one assumption ¬e(k), and each step down from a known model is one solve.
//
// Variables: one selector per concept (that concept has an element); then, made when a call first
// needs them, slot j (0 .. K-1): n membership variables m(j, 1..n), then e(j); and per asserted
// region one "j is in it" variable per slot. Every premise holds, under the reading, in every call:
//
//   universal bit, VEL, ET        as in encoding.h, for every slot, without a selector
//   particular bit of M(S, P)     w(j) -> e(j) ∧ (j in region) for each j,  w(0) ∨ ... ∨ w(K-1)
//   individual X                  some slot in X (like a particular bit), no two slots in X
//   existential import            every concept has an element (like a particular bit)
//   concept c has an element      the same under the concept's selector, assumed when asked
//   a statement made false        under an activation variable, as in encoding.h, retired after
//   slot order                    e(j+1) -> e(j)
//
// Proving that no model has fewer elements can be as hard as the pigeonhole principle (k regions
// no element can share); so before a call each element of the model at hand gets a region only it
// meets, and the probe (ElementProbe: one element, bound by the universal bits and links only)
// tells which of these regions no element can share. If all of them pairwise, the model has the
// fewest elements; otherwise those that cannot share are put in slots of their own (any model can
// be ordered so), which takes the slots' symmetry out of the proof.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modell/encoding.h"
#include "modell/sat.h"
#include "modell/task.h"

namespace modell {

/// Whether one element can lie in two regions at once while it keeps the universal bits and the
/// links (particular bits and individuals ask nothing of one element). A solver of its own holds
/// just these clauses over n variables, so a probe costs a few propagations, not a model of the
/// whole task on the slots; an answer is a fact of the task, kept for the searches that ask again.
class ElementProbe {
 public:
  /// The task's clauses on one element in `solver` (fresh); both must outlive this.
  ElementProbe(const Task& task, sat::Solver& solver);
  /// Whether an element can be in the regions of both bits; nothing when the solve was stopped.
  std::optional<bool> CanShare(const Statement& a, const Statement& b);

 private:

  sat::Solver& solver_;
  std::unordered_map<std::uint64_t, bool> known_;  ///< by the four literals of the two regions
};

class FewestElements {
 public:
  /// The task's clauses over `slots` element slots in `solver` (fresh); they and the probe (of
  /// the same task) must outlive this.
  FewestElements(const Task& task, const Reading& reading, int slots, sat::Solver& solver, ElementProbe& probe);

  int Slots() const { return slots_; }

  /// A model with the fewest elements among the models of the task (under the reading) in which
  /// `falsified`, if given, is false and every concept of `nonEmpty` has an element. `start` is
  /// one such model; a smaller one must fit the slots (start has at most Slots() + 1 elements).
  /// `atLeast` is a count the caller knows no such model to go below: one of that many ends the
  /// search without a call to show it. When a solve was stopped, `stopped` is set and the model
  /// is the smallest found until then.
  Model Fewest(Model start, const Statement* falsified, ConceptSet nonEmpty, int atLeast, bool& stopped);
  /// Into `model` a model on the slots in which every concept of `nonEmpty` has an element, or
  /// nothing when there is none; false when the solve was stopped.
  bool Find(ConceptSet nonEmpty, std::optional<Model>& model);

 private:
  int Member(int slot, int c) const { return first_ + slot * (n_ + 1) + c - 1; }
  int Exists(int slot) const { return first_ + slot * (n_ + 1) + n_; }
  /// Some slot lies in the region of a particular bit of M(s, p) (or, for s == p and bit 16, in
  /// the concept), under `guard` if not 0.
  void SomeSlotIn(const Statement& st, int guard);
  /// Every existing slot lies outside the region of the bit of M(s, p), under `guard` if not 0.
  void NoSlotIn(const Statement& st, int guard);
  std::pair<int, int> RegionLits(int slot, const Statement& st) const { return RegionLiterals(Member(slot, 1), st); }
  void AddClause(std::initializer_list<int> lits);
  /// The slots and the task's clauses over them: made on the first call that needs them.
  void AddSlots();
  Model ReadModel() const;

  const Task& task_;
  sat::Solver& solver_;
  ElementProbe& probe_;
  Reading reading_;
  int n_ = 0;
  int slots_ = 0;
  int first_ = 0;
  int firstConcept_ = 0;
  bool slotsAdded_ = false;
  std::vector<Statement> required_;  ///< the regions the task asks an element in
  std::vector<int> assumptions_;
};

}  // namespace modell
