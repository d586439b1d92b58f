// The SAT seam as any backend must keep it, run on the one linked in; and the engine's limits
// acting inside a solve through the seam's terminate callback.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <memory>
#include <vector>

#include "modell/engine.h"
#include "modell/sat.h"
#include "modell/replay.h"
#include "bench/hard_task.h"

namespace {

using modell::sat::Result;
using Clauses = std::vector<std::vector<int>>;

std::unique_ptr<modell::sat::Solver> SolverWith(int variables, const Clauses& clauses) {
  auto solver = modell::sat::NewSolver();
  EXPECT_EQ(solver->NewVariables(variables), 1);
  for (const auto& clause : clauses) solver->AddClause(clause);
  return solver;
}

struct SolveCase {
  const char* name;
  int variables;
  Clauses clauses;
  std::vector<int> assumptions;
  Result result;
  std::vector<int> trueLiterals;  // when satisfiable: hold in the model
  std::vector<int> failed;        // when not: the assumptions reported failed
  std::vector<int> notFailed;     // when not: assumptions not needed for it
};

void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.name; }

class SatSolves : public testing::TestWithParam<SolveCase> {};

TEST_P(SatSolves, UnderAssumptions) {
  const SolveCase& c = GetParam();
  auto solver = SolverWith(c.variables, c.clauses);
  ASSERT_EQ(solver->Solve(c.assumptions), c.result);
  for (int lit : c.trueLiterals) EXPECT_EQ(solver->Value(lit > 0 ? lit : -lit), lit > 0) << lit;
  for (int lit : c.failed) EXPECT_TRUE(solver->Failed(lit)) << lit;
  for (int lit : c.notFailed) EXPECT_FALSE(solver->Failed(lit)) << lit;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SatSolves,
    testing::Values(
        SolveCase{"no_clauses", 2, {}, {}, Result::Satisfiable, {}, {}, {}},
        SolveCase{"units_force_the_model", 3, {{1}, {-2}, {-1, 3}}, {}, Result::Satisfiable, {1, -2, 3}, {}, {}},
        SolveCase{"assumption_decides_a_choice", 2, {{1, 2}, {-1, -2}}, {-1}, Result::Satisfiable, {-1, 2}, {}, {}},
        SolveCase{"empty_clause", 1, {{}}, {}, Result::Unsatisfiable, {}, {}, {}},
        // Selectors 3 and 4 guard x1 and ¬x1; selector 5 guards an unrelated clause.
        SolveCase{"core_of_guarded_clauses", 5, {{-3, 1}, {-4, -1}, {-5, 2}}, {5, 3, 4}, Result::Unsatisfiable, {},
                  {3, 4}, {5}},
        SolveCase{"contradicting_assumptions", 1, {}, {1, -1}, Result::Unsatisfiable, {}, {}, {}}),
    [](const testing::TestParamInfo<SolveCase>& param) { return std::string(param.param.name); });

TEST(SatSeam, AssumptionsHoldForOneCallAndClausesStay) {
  auto solver = SolverWith(2, {{-1, 2}});
  EXPECT_EQ(solver->Solve(std::vector<int>{1, -2}), Result::Unsatisfiable);
  EXPECT_EQ(solver->Solve({}), Result::Satisfiable);
  solver->AddClause(std::vector<int>{1});
  ASSERT_EQ(solver->Solve({}), Result::Satisfiable);
  EXPECT_TRUE(solver->Value(2));
  EXPECT_EQ(solver->NewVariables(3), 3);
  EXPECT_EQ(solver->NewVariables(1), 6);
}

/// n + 1 pigeons in n holes: unsatisfiable, and hard enough that a solver searches for a while.
Clauses Pigeonhole(int holes) {
  const auto var = [holes](int pigeon, int hole) { return pigeon * holes + hole + 1; };
  Clauses clauses;
  for (int p = 0; p <= holes; ++p) {
    std::vector<int> somewhere;
    for (int h = 0; h < holes; ++h) somewhere.push_back(var(p, h));
    clauses.push_back(somewhere);
  }
  for (int h = 0; h < holes; ++h) {
    for (int p = 0; p <= holes; ++p) {
      for (int q = p + 1; q <= holes; ++q) clauses.push_back({-var(p, h), -var(q, h)});
    }
  }
  return clauses;
}

TEST(SatSeam, TerminateCallbackStopsASolveAndCanBeRemoved) {
  constexpr int kHoles = 11;
  auto solver = SolverWith((kHoles + 1) * kHoles, Pigeonhole(kHoles));
  int asked = 0;
  solver->SetTerminate([&asked] { return ++asked > 50; });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(solver->Solve({}), Result::Stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_GT(asked, 50);
  solver->SetTerminate({});
  // Without the callback a small instance is decided again.
  auto small = SolverWith(12, Pigeonhole(3));
  small->SetTerminate([] { return false; });
  EXPECT_EQ(small->Solve({}), Result::Unsatisfiable);
}

// --- The engine's limits inside a solve --------------------------------------------------------

/// The linked backend, except that a solve with a terminate callback waits for it to say stop
/// (at most `patience`): a solve that would take that long.
class EndlessWhenWatched final : public modell::sat::Solver {
 public:
  explicit EndlessWhenWatched(std::chrono::milliseconds patience) : inner_(modell::sat::NewSolver()), patience_(patience) {}
  int NewVariables(int count) override { return inner_->NewVariables(count); }
  void AddClause(std::span<const int> literals) override { inner_->AddClause(literals); }
  void Phase(int literal) override { inner_->Phase(literal); }
  Result Solve(std::span<const int> assumptions) override {
    if (!stop_) return inner_->Solve(assumptions);
    const auto until = std::chrono::steady_clock::now() + patience_;
    while (std::chrono::steady_clock::now() < until) {
      if (stop_()) return Result::Stopped;
    }
    return inner_->Solve(assumptions);
  }
  bool Failed(int literal) override { return inner_->Failed(literal); }
  bool Value(int variable) override { return inner_->Value(variable); }
  void SetTerminate(std::function<bool()> stop) override { stop_ = std::move(stop); }

 private:
  std::unique_ptr<modell::sat::Solver> inner_;
  std::chrono::milliseconds patience_;
  std::function<bool()> stop_;
};

/// Concepts A and B.
modell::Task Concepts() {
  modell::Task task;
  task.AddConcepts(2);
  task.NameConcept(1, "A");
  task.NameConcept(2, "B");
  return task;
}

modell::Task Clashing() {
  // Two pairs of clashing premises on A and B: two conflict sets.
  modell::Task task = Concepts();
  for (ded::RelationCode code : {16, 8, 4, 32}) task.AddPremise(1, 2, code);
  return task;
}

/// The linked backend on a machine that stops for a quarter second at the first solve it may be
/// asked to end: a busy or suspended machine.
class PausingWhenWatched final : public modell::sat::Solver {
 public:
  explicit PausingWhenWatched(int& paused) : paused_(paused) {}
  int NewVariables(int count) override { return inner_->NewVariables(count); }
  void AddClause(std::span<const int> literals) override { inner_->AddClause(literals); }
  void Phase(int literal) override { inner_->Phase(literal); }
  Result Solve(std::span<const int> assumptions) override {
    if (watched_ && !done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      done_ = true;
      ++paused_;
    }
    return inner_->Solve(assumptions);
  }
  bool Failed(int literal) override { return inner_->Failed(literal); }
  bool Value(int variable) override { return inner_->Value(variable); }
  void SetTerminate(std::function<bool()> stop) override {
    watched_ = static_cast<bool>(stop);
    inner_->SetTerminate(std::move(stop));
  }

 private:
  std::unique_ptr<modell::sat::Solver> inner_ = modell::sat::NewSolver();
  int& paused_;
  bool watched_ = false;
  bool done_ = false;
};

modell::EngineSetup Watched(std::chrono::milliseconds patience, std::function<bool()> stop = {}) {
  modell::EngineSetup setup;
  setup.solvers = [patience] { return std::make_unique<EndlessWhenWatched>(patience); };
  setup.stop = std::move(stop);
  return setup;
}

TEST(EngineLimits, TimeLimitOfTheConflictSearchEndsASolveUnderWay) {
  modell::Engine engine(Clashing(), Watched(std::chrono::seconds(20)));
  const auto start = std::chrono::steady_clock::now();
  const modell::Consistency result = engine.CheckConsistency({32, 100});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(result.consistent);
  ASSERT_EQ(result.conflictSets.size(), 1u);  // the first is found before the limit counts
  EXPECT_FALSE(result.allConflictSets);
  // The same task without the slow solves finds all of them.
  modell::Engine plain(Clashing());
  const modell::Consistency all = plain.CheckConsistency({32, 10000});
  EXPECT_TRUE(all.allConflictSets);
  EXPECT_EQ(all.conflictSets, (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
}

TEST(EngineLimits, StopEndsEachKindOfCallWithStopped) {
  modell::Task consistent = Concepts();
  consistent.AddPremise(1, 2, 4);
  consistent.AddPremise(1, 2, 16);
  modell::Engine engine(consistent, Watched(std::chrono::seconds(20), [] { return true; }));
  const modell::Statement question{2, 1, 16};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(engine.Ask(question), modell::Stopped);
  EXPECT_THROW(engine.CheckConsistency(), modell::Stopped);
  modell::Matrix matrix;
  EXPECT_THROW(engine.AuditMatrix(matrix), modell::Stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A stop in the middle of an audit leaves calls waiting whose results the audit would have kept;
// the engine's next calls make them and still answer soundly, a stop at any point of the audit.
TEST(EngineLimits, AnAuditStoppedPartWayLeavesTheEngineToAnswerOn) {
  modell::Task task = Concepts();
  task.AddConcepts(1);
  task.NameConcept(3, "C");
  task.AddPremise(1, 2, 4);
  task.AddPremise(2, 3, 4);
  modell::Matrix matrix;
  matrix.AddRelation(1, 2, 4);
  matrix.AddRelation(2, 3, 4);
  matrix.AddRelation(1, 3, 4);
  int stopsMidway = 0;
  for (int looks = 0; looks < 10000; ++looks) {
    bool stopping = true;
    int looked = 0;
    modell::EngineSetup setup;
    setup.stop = [&] { return stopping && ++looked > looks; };
    modell::Engine engine(task, setup);
    bool stopped = false;
    try {
      engine.AuditMatrix(matrix);
    } catch (const modell::Stopped&) {
      stopped = true;
    }
    if (!stopped) break;
    ++stopsMidway;
    stopping = false;
    SCOPED_TRACE(looks);
    for (const modell::Statement question : {modell::Statement{1, 3, 4}, modell::Statement{3, 1, 4}}) {
      const modell::Answer answer = engine.Ask(question);
      EXPECT_EQ(answer.follows, question.s == 1);
      if (!answer.follows) {
        EXPECT_TRUE(modell::IsModelOf(task, answer.countermodel));
        EXPECT_FALSE(modell::Holds(answer.countermodel, question));
      }
    }
  }
  EXPECT_GT(stopsMidway, 1);
}

// Some C are not B; are all C A? The model the solver gives first can have an element to drop, and
// one element suffices. A search for fewer elements that runs out of steps keeps the model at
// hand, with no element to spare, and is no failure of the call.
TEST(EngineLimits, TheSearchForFewerElementsEndsAtItsLimitWithTheModelAtHand) {
  modell::Task task = Concepts();
  task.AddConcepts(1);
  task.NameConcept(3, "C");
  task.AddPremise(2, 3, 64);
  const modell::Statement question{3, 1, 4};
  modell::Engine plain(task);
  const modell::Answer fewest = plain.Ask(question);
  ASSERT_FALSE(fewest.follows);
  EXPECT_EQ(fewest.countermodel.elements.size(), 1u);

  modell::Engine slow(task, Watched(std::chrono::seconds(20)));
  const auto start = std::chrono::steady_clock::now();
  const modell::Answer answer = slow.Ask(question);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_FALSE(answer.follows);
  EXPECT_TRUE(modell::IsModelOf(task, answer.countermodel));
  EXPECT_FALSE(modell::Holds(answer.countermodel, question));
  for (size_t e = 0; e < answer.countermodel.elements.size(); ++e) {
    modell::Model smaller = answer.countermodel;
    smaller.elements.erase(smaller.elements.begin() + static_cast<std::ptrdiff_t>(e));
    EXPECT_FALSE(modell::IsModelOf(task, smaller) && !modell::Holds(smaller, question));
  }
}

// The same task gives the same models however slow the machine: the search for fewer elements is
// bounded by the solver's work, not by the clock (with a clock, a pause of a quarter second at the
// first solve of each search's solver left bigger models on a task typed into deduktion).
TEST(EngineLimits, AMachineThatPausesGivesTheSameFewestModels) {
  const modell::Replayed typed = modell::ReplayAnswers(hard_task::Answers(300, 3));
  modell::EngineSetup setup;
  int paused = 0;
  setup.solvers = [&paused] { return std::make_unique<PausingWhenWatched>(paused); };
  modell::Engine slow(typed.task, std::move(setup));
  modell::Engine plain(typed.task);
  EXPECT_EQ(slow.CheckConsistency({}).model.elements, plain.CheckConsistency({}).model.elements);
  for (const modell::Statement& question : {modell::Statement{1, 9, 4}, modell::Statement{6, 12, 128},
                                            modell::Statement{3, 15, 2}, modell::Statement{5, 20, 1}}) {
    const modell::Answer expected = plain.Ask(question);
    const modell::Answer answer = slow.Ask(question);
    EXPECT_EQ(answer.follows, expected.follows);
    EXPECT_EQ(answer.countermodel.elements, expected.countermodel.elements);
  }
  EXPECT_GT(paused, 0);
}

}  // namespace
