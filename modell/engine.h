// The decision engine: consistency with a model or minimal conflict sets, entailment of single
// statements with minimal justifications or countermodels, and the audit of deduktion's end matrix.
// Exact for the set semantics of task.h; one incremental SAT solver per engine (sat.h), the
// clauses in encoding.h, the searches for minimal premise sets in minimal_sets.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modell/element_drops.h"
#include "modell/encoding.h"
#include "modell/fewest.h"
#include "modell/sat.h"
#include "modell/task.h"

namespace modell {

// --- Results ---------------------------------------------------------------------------------
/// How long the search for more conflict sets may go on; the first one is always found. The time
/// limit also ends a solve that is under way.
struct ConflictLimits {
  int maxSets = 32;
  int maxMillis = 500;
};

/// How much work one search for a model with fewer elements may do, counted in the solver's looks
/// at its stop callback rather than in time, so that a slow or busy machine gives the same models;
/// then the smallest found is taken, with no element to spare. Only tasks built to be hard reach it.
inline constexpr long kFewestSteps = 2000;

struct Consistency {
  bool consistent = false;
  /// When consistent: the concepts taken in their order, each non-empty if a model lets it be
  /// together with those taken before it (without individuals: every concept that can be
  /// non-empty), and among the models with just these non-empty, one with the fewest elements.
  Model model;
  std::vector<int> emptyInEveryModel;          ///< when consistent: the concepts no model gives an element
  std::vector<std::vector<int>> conflictSets;  ///< when not; each minimal, premise numbers ascending
  bool allConflictSets = false;                ///< the search ended before a limit: there are no others
  bool onlyWithImport = false;                 ///< contradictory only under existential import
};

struct Answer {
  bool follows = false;
  std::vector<int> justification;  ///< when it follows: a subset-minimal entailing premise set
  Model countermodel;              ///< when not: premises true, statement false, the fewest elements
  /// Follows under existential import but not without it; the justification then needs the
  /// reading, otherwise it holds without it.
  bool onlyWithImport = false;
};

enum class AuditStatus : std::uint8_t {
  Derived,            ///< in the matrix and follows
  FollowsNotDerived,  ///< follows, the rules missed it
  DoesNotFollow,      ///< neither
  Unsound,            ///< in the matrix but does not follow from what its round started from
  Outdated,           ///< derived in a round from a premise a later round deleted
};

/// What the last evaluation round of deduktion started from, and what deletions took out.
struct Rounds {
  std::vector<RelationPremise> start;  ///< the matrix the last evaluation started from, cell by cell
  std::vector<Statement> deleted;      ///< every bit a deletion took out of the premises
};

struct AuditOptions {
  bool justifyDerived = false;  ///< a justification for Derived entries too
  bool countermodels = true;    ///< a countermodel for DoesNotFollow entries
  /// What follows is decided apart, on the premises as facts, and the engine's solver makes those
  /// calls only before its next own call; false: each at once. The answers are the same either way.
  bool decideApart = true;
};

struct AuditEntry {
  Statement statement;
  AuditStatus status = AuditStatus::DoesNotFollow;
  bool justified = false;          ///< justification is given (always for FollowsNotDerived)
  std::vector<int> justification;  ///< a subset-minimal entailing premise set
  bool refuted = false;            ///< countermodel is given (always for Unsound)
  Model countermodel;
  bool onlyWithImport = false;     ///< follows under existential import but not without it
  std::vector<Statement> deletedNeeded;  ///< Outdated: deleted premise bits that, with the rest, entail it
};

struct Audit {
  std::vector<AuditEntry> entries;  ///< s = 1..N, then p = 1..N (the diagonal too), then bits 1..128
  int derived = 0, followsNotDerived = 0, doesNotFollow = 0, unsound = 0, outdated = 0;
  int onlyWithImport = 0;  ///< of the derived and the followsNotDerived
};

/// "" when the task is one the engine takes (concepts 1..N, N <= 20), else what is wrong.
std::string CheckTask(const Task& task);

// --- Engine ----------------------------------------------------------------------------------
struct EngineSetup {
  sat::Factory solvers;         ///< empty: sat::NewSolver, the backend linked in
  std::function<bool()> stop;   ///< asked during every solve; true ends the call with Stopped
  Reading reading;              ///< how the task is read (existential import)
};

/// What an engine call throws when the setup's stop ended it.
class Stopped : public std::exception {
 public:
  const char* what() const noexcept override { return "stopped"; }
};

class Engine {
 public:
  /// The task must pass CheckTask; the engine keeps its own copy.
  explicit Engine(const Task& task, EngineSetup setup = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const Task& task() const { return task_; }
  const Reading& reading() const { return setup_.reading; }

  /// The consistency model (see Consistency), or the conflict sets found within the limits.
  Consistency CheckConsistency(const ConflictLimits& limits = {});
  /// Whether one bit of M(s, p) follows from all premises.
  Answer Ask(const Statement& statement);
  /// Whether one bit follows, without a justification or a countermodel.
  bool Follows(const Statement& statement);
  /// Every bit of every cell (the diagonal included) against deduktion's end matrix. With the
  /// rounds, a bit that does not follow from the premises is unsound only when it does not follow
  /// from what its round started from either.
  Audit AuditMatrix(const Matrix& derived, const AuditOptions& options = {}, const Rounds* rounds = nullptr);
  /// Makes now the calls an audit decided apart left for later (the next call would make them
  /// first, at the cost of about the audit's own); throws Stopped, the calls made so far kept.
  void MakeWaitingCalls() { CatchUp(); }

 private:
  class Sets;

  /// `import` false leaves existential import out of the call.
  sat::Result Check(const std::vector<int>& premises, const Encoding::Negation* negation, std::vector<int>* core,
                    bool import = true);
  /// After an unsatisfiable Check under existential import that needed it: whether the call is
  /// satisfiable without it (`core` then gets the core without it); throws Stopped.
  bool NeedsImport(const std::vector<int>& premises, const Encoding::Negation* negation, std::vector<int>* core);
  /// A subset-minimal subset of `set` that is unsatisfiable (with the negation of `negated`, under
  /// existential import if the task reads so and `import`), found on an engine of the set's
  /// premises alone; nothing when stopped.
  std::optional<std::vector<int>> Minimal(std::vector<int> set, const Statement* negated, bool import = true);
  /// Drops elements while the rest is a model (falsifying `falsified`, every concept of `cover`
  /// non-empty).
  Model Minimise(Model model, const Statement* falsified, ConceptSet cover = 0) const;
  /// From a model (falsifying `falsified`, covering `cover`) to one with the fewest elements, no
  /// fewer than `atLeast` being possible; throws Stopped.
  Model Fewest(Model start, const Statement* falsified, ConceptSet cover = 0, int atLeast = 0);
  /// The one-element probe of the searches for fewer elements, made on the first.
  ElementProbe& Probe();
  /// The consistency model of a consistent task, and its concepts empty in every model.
  void ConsistencyModel(Consistency& result);
  /// What the solvers of the searches for fewer elements ask: the setup's stop or their limit.
  std::function<bool()> FewestStopCheck();
  std::vector<int> AllPremises() const;
  bool ShouldStop() const;
  /// What the solvers of this engine and of the engines it makes are to ask.
  std::function<bool()> StopCheck();
  /// Throws Stopped when the setup's stop is what ended a call.
  void ThrowIfStopped() const;

  /// Whether a statement follows, decided on an encoding of the premises as facts (no selectors
  /// to assume: a small fraction of a call on the selectors); throws Stopped.
  bool FollowsFromFacts(const Statement& statement);
  /// Makes the calls the audit left for later, in their order (see deferred_).
  void CatchUp();

  /// A statement the audit found to follow on the facts; `core` (null once the audit is over)
  /// gets the failed premises of its call.
  struct Deferred {
    Statement statement;
    std::vector<int>* core = nullptr;
  };

  Task task_;
  EngineSetup setup_;
  std::unique_ptr<sat::Solver> solver_;
  Encoding encoding_;
  std::vector<int> assumptions_;
  std::unique_ptr<sat::Solver> probeSolver_;
  std::unique_ptr<ElementProbe> probe_;
  std::unique_ptr<sat::Solver> fewestSolver_;
  std::unique_ptr<FewestElements> fewest_;  ///< made on the first model to shrink, grown when too small
  std::optional<long> fewestSteps_;  ///< the steps left while fewer elements are searched
  std::unique_ptr<sat::Solver> factSolver_;
  std::unique_ptr<Encoding> facts_;
  /// The calls on all premises that the audit decided on the facts instead. The solver_ makes
  /// them, in their order, before any other call of its own: its models and cores depend on every
  /// call it made before, and so stay what they were with every call made.
  std::vector<Deferred> deferred_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;  ///< while conflict sets are searched
  ModelConditions conditions_;  ///< what Minimise keeps true
};

}  // namespace modell
