// The task as clauses of a SAT solver (sat.h), exact for the set semantics of task.h.
//
// Models are cut down to element slots: one witness per distinct particular region a premise
// asserts, one per individual declaration, one counterexample slot for a negated universal
// statement. That is enough: from any model keep one element of each asserted region and each
// individual's element; universal bits and links hold for every element, so they hold for the
// rest, and an individual's only element is kept. Equal slots are one element. Under existential
// import (Reading) each concept has a witness slot too.
//
// Variables, from the first the solver hands out:
//   slot j (witnesses, then individuals, then the concepts' witnesses under existential import,
//   then the counterexample slot): n membership variables m(j, 1..n), then the "exists" variable
//   e(j);   then one selector s(q) per premise q;   then the selector x of existential import
//   (only under it);   then one activation variable per negated particular statement, made when
//   it is asked.
// Within a region of a bit of M(S, P) (region.h), "j in region" is the two literals ±m(j, S) and
// ±m(j, P). Every premise's clauses carry ¬s(q); the premises in play are assumed, so the failed
// selectors of an unsatisfiable call are a core.
//
//   premise                        clauses (j: every slot)
//   universal bit of M(S, P)       ¬s ∨ ¬e(j) ∨ ¬(j in region)          no existing slot in it
//   particular bit of M(S, P)      ¬s ∨ e(w),  ¬s ∨ (w in region)        its witness slot w
//   VEL  C = A ∪ B                 ¬s ∨ ¬e(j) ∨ ¬a ∨ c,  ¬s ∨ ¬e(j) ∨ ¬b ∨ c,  ¬s ∨ ¬e(j) ∨ ¬c ∨ a ∨ b
//   ET   C = A ∩ B                 ¬s ∨ ¬e(j) ∨ ¬c ∨ a,  ¬s ∨ ¬e(j) ∨ ¬c ∨ b,  ¬s ∨ ¬e(j) ∨ ¬a ∨ ¬b ∨ c
//   individual X, its slot x       ¬s ∨ e(x),  ¬s ∨ m(x, X),  and for j != x, every concept c:
//                                  ¬s ∨ ¬e(j) ∨ ¬m(j, X) ∨ ¬m(j, c) ∨ m(x, c)  and the same with
//                                  m(j, c), ¬m(x, c): a slot in X is X's element, so X has one
//   existential import, concept c  ¬x ∨ e(w),  ¬x ∨ m(w, c)                its witness slot w;
//                                  x is assumed with the premises unless a call leaves it out
//   negated universal bit          assumptions e(k), (k in region) on the counterexample slot k
//   negated particular bit         ¬t ∨ ¬e(j) ∨ ¬(j in region) under activation t, assumed;
//                                  retired afterwards by the unit clause ¬t
//
// To add a premise kind: its selector comes with the others (Task::PremiseCount), its clauses go
// in Encoding::Encoding, each with ¬s, and a particular assertion gets a witness slot.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "modell/sat.h"
#include "modell/task.h"

namespace modell {

/// "The element is in the region of the statement's bit" as two literals, for an element whose
/// membership of concept c is variable `member1` + c - 1.
std::pair<int, int> RegionLiterals(int member1, const Statement& statement);

class Encoding {
 public:
  /// The negation of a statement: assumptions, or the activation of its clauses (0: none).
  struct Negation {
    std::vector<int> assumptions;
    int activation = 0;
  };

  /// Adds every premise's clauses to `solver`, and those of the reading; both must outlive the
  /// encoding. With `asFacts` the premises (and the reading) hold without their selectors: every
  /// call is on all of them, and its assumptions are the negation's alone (NegationAssumptions).
  Encoding(const Task& task, sat::Solver& solver, const Reading& reading = {}, bool asFacts = false);

  /// The assumptions of a call on `premises` (numbers as in Task), with the negation if given;
  /// existential import too when the task reads so and `import` is true.
  void Assumptions(const std::vector<int>& premises, const Negation* negation, std::vector<int>& out,
                   bool import = true) const;
  /// The assumptions of a call with the negation alone (on an encoding of the premises as facts).
  static void NegationAssumptions(const Negation& negation, std::vector<int>& out);
  /// Whether existential import was among the failed assumptions of the last (unsatisfiable) call.
  bool ImportFailed() const;
  /// The premises whose selectors failed in the last (unsatisfiable) call, in the order given.
  void Core(const std::vector<int>& premises, std::vector<int>& out) const;
  /// A statement's negation for the calls that follow, until it is retired.
  Negation Negate(const Statement& statement);
  void Retire(const Negation& negation);
  /// The existing slots of the last (satisfiable) call, alike ones once, ascending.
  Model ReadModel() const;

 private:
  int Member(int slot, int c) const { return first_ + slot * (n_ + 1) + c - 1; }
  int Exists(int slot) const { return first_ + slot * (n_ + 1) + n_; }
  int Selector(int premise) const { return firstSelector_ + premise; }
  int ImportSelector() const { return firstSelector_ + task_.PremiseCount(); }
  std::pair<int, int> RegionLits(int slot, const Statement& st) const { return RegionLiterals(Member(slot, 1), st); }
  void AddClause(std::initializer_list<int> lits);
  void Encode();

  const Task& task_;
  sat::Solver& solver_;
  Reading reading_;
  int n_ = 0;
  bool asFacts_ = false;
  int first_ = 0;
  int slots_ = 0;
  int counterSlot_ = 0;
  int firstSelector_ = 0;
};

/// Adds a clause of at most eight literals, sorted, a repeated literal once; one that always holds
/// (a literal and its negation) is left out.
void AddSortedClause(sat::Solver& solver, std::span<const int> literals);
inline void AddSortedClause(sat::Solver& solver, std::initializer_list<int> literals) {
  AddSortedClause(solver, std::span<const int>(literals.begin(), literals.size()));
}

/// The clauses of a link on one element whose memberships of positions 1, 2 and 3 are the
/// literals a, b and c: c <-> a ∨ b (VEL), c <-> a ∧ b (ET). A clause of two literals repeats its
/// last one, which AddSortedClause takes once.
std::array<std::array<int, 3>, 3> LinkClauses(bool vel, int a, int b, int c);

/// The used slots of a satisfiable call, alike ones once, ascending: `slots` slots laid out from
/// variable `first` on, each a variable per concept 1..n and then one that says it is used.
Model ReadSlots(sat::Solver& solver, int first, int slots, int n);

}  // namespace modell
