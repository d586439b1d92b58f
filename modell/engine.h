// The decision engine: consistency with a model or minimal conflict sets, entailment of single
// statements with minimal justifications or countermodels, and the audit of deduktion's end matrix.
// Exact for the set semantics of task.h; one incremental SAT solver per engine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "modell/task.h"

namespace CaDiCaL {
class Solver;
}

namespace modell {

// --- Results ---------------------------------------------------------------------------------
/// How long the search for more conflict sets may go on; the first one is always found.
struct ConflictLimits {
  int maxSets = 32;
  int maxMillis = 500;
};

struct Consistency {
  bool consistent = false;
  Model model;                                 ///< when consistent; no element can be dropped
  std::vector<std::vector<int>> conflictSets;  ///< when not; each minimal, premise numbers ascending
  bool allConflictSets = false;                ///< the search ended before a limit: there are no others
};

struct Answer {
  bool follows = false;
  std::vector<int> justification;  ///< when it follows: a subset-minimal entailing premise set
  Model countermodel;              ///< when not: premises true, statement false, minimal
};

enum class AuditStatus : std::uint8_t {
  Derived,            ///< in the matrix and follows
  FollowsNotDerived,  ///< follows, the rules missed it
  DoesNotFollow,      ///< neither
  Unsound,            ///< in the matrix but does not follow: a fault of the rules
};

struct AuditOptions {
  bool justifyDerived = false;  ///< a justification for Derived entries too
  bool countermodels = true;    ///< a countermodel for DoesNotFollow entries
};

struct AuditEntry {
  Statement statement;
  AuditStatus status = AuditStatus::DoesNotFollow;
  bool justified = false;          ///< justification is given (always for FollowsNotDerived)
  std::vector<int> justification;  ///< a subset-minimal entailing premise set
  bool refuted = false;            ///< countermodel is given (always for Unsound)
  Model countermodel;
};

struct Audit {
  std::vector<AuditEntry> entries;  ///< s = 1..N, then p = 1..N (the diagonal too), then bits 1..128
  int derived = 0, followsNotDerived = 0, doesNotFollow = 0, unsound = 0;
};

/// "" when the task is one the engine takes (concepts 1..N, N <= 20), else what is wrong.
std::string CheckTask(const Task& task);

// --- Engine ----------------------------------------------------------------------------------
class Engine {
 public:
  /// The task must pass CheckTask; the engine keeps its own copy.
  explicit Engine(const Task& task);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const Task& task() const { return task_; }

  /// A minimal model, or the conflict sets found within the limits.
  Consistency CheckConsistency(const ConflictLimits& limits = {});
  /// Whether one bit of M(s, p) follows from all premises.
  Answer Ask(const Statement& statement);
  /// Every bit of every cell (the diagonal included) against deduktion's end matrix.
  Audit AuditMatrix(const Matrix& derived, const AuditOptions& options = {});

 private:
  struct Negation;

  int Member(int slot, int c) const { return slot * (n_ + 1) + c; }
  int Exists(int slot) const { return slot * (n_ + 1) + n_ + 1; }
  int Selector(int premise) const { return firstSelector_ + premise; }
  /// The two literals of slot j that put it in the region of a bit (see engine.cc).
  std::pair<int, int> RegionLits(int slot, const Statement& st) const;

  void Encode();
  void AddClause(std::initializer_list<int> lits);
  Negation Negate(const Statement& st);
  void Retire(const Negation& negation);
  bool Solve(const std::vector<int>& premises, const Negation* negation, std::vector<int>* core);
  /// A subset-minimal subset of `set` that is unsatisfiable (with the negation of `negated`).
  std::vector<int> Minimal(std::vector<int> set, const Statement* negated);
  std::vector<int> Shrink(std::vector<int> set, const Negation* negation);
  Model ReadModel();
  Model Minimise(Model model, const Statement* falsified) const;
  std::vector<int> AllPremises() const;

  Task task_;
  int n_ = 0;
  int slots_ = 0;
  int counterSlot_ = 0;
  int firstSelector_ = 0;
  int nextVar_ = 0;
  std::unique_ptr<CaDiCaL::Solver> solver_;
};

}  // namespace modell
