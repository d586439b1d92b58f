// modell's engine on the hardest 20-concept tasks we could build: eight free concepts, six VEL and
// six ET concepts over them, individuals, and as many random premises (most of them particular, each
// asking for a witness element) as stay consistent. The audit is measured against a matrix that
// holds only the diagonal, so every bit that follows needs a minimal justification: more work than
// any end matrix of deduktion can ask for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "bench/hard_task.h"
#include "modell/engine.h"
#include "modell/replay.h"

namespace {

using modell::Task;

modell::Task Skeleton() {
  Task task;
  task.AddConcepts(20);
  for (int c = 1; c <= 20; ++c) task.NameConcept(c, "B" + std::to_string(c));
  for (const ded::ConceptLink& l : {ded::ConceptLink{{1, 2, 9}}, {{3, 4, 10}}, {{9, 10, 11}}, {{5, 6, 12}}, {{7, 8, 13}}, {{12, 13, 14}}})
    task.AddVelLink(l);
  for (const ded::ConceptLink& l : {ded::ConceptLink{{1, 3, 15}}, {{2, 4, 16}}, {{9, 12, 17}}, {{10, 13, 18}}, {{11, 14, 19}}, {{5, 7, 20}}})
    task.AddEtLink(l);
  return task;
}

modell::RelationPremise RandomPremise(std::mt19937& random) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int code = 1 << pick(0, 7);
  if (pick(0, 2) == 0) code |= 1 << pick(0, 7);
  if (pick(0, 1) == 0) code |= 16 << pick(0, 3);  // mostly particular: witnesses make slots
  return {pick(1, 20), pick(1, 20), static_cast<std::uint8_t>(code)};
}

/// Premises are kept while the task stays consistent, until `premises` of them are in.
Task Consistent(int premises, int individuals, unsigned seed) {
  std::mt19937 random(seed);
  Task task = Skeleton();
  // A candidate is tried on a copy and kept only when the task stays consistent.
  for (int i = 0; i < individuals; ++i) {
    Task candidate = task;
    candidate.AddIndividual(std::uniform_int_distribution<int>(1, 20)(random));
    if (modell::Engine(candidate).CheckConsistency({1, 0}).consistent) task = std::move(candidate);
  }
  for (int tries = 0; static_cast<int>(task.Premises().size()) < premises && tries < 20 * premises; ++tries) {
    Task candidate = task;
    const modell::RelationPremise p = RandomPremise(random);
    candidate.AddPremise(p.i, p.k, p.b);
    if (modell::Engine(candidate).CheckConsistency({1, 0}).consistent) task = std::move(candidate);
  }
  return task;
}

/// The consistent task with a few clashing premises more: several conflict sets.
Task Contradictory(unsigned seed) {
  Task task = Consistent(120, 4, seed);
  std::mt19937 random(seed + 1);
  int added = 0;
  while (added < 6) {
    const modell::RelationPremise p = RandomPremise(random);
    task.AddPremise(p.i, p.k, p.b);
    if (!modell::Engine(task).CheckConsistency({1, 0}).consistent) ++added;
  }
  return task;
}

/// The hard task with about `premises` relation premises (built once per size).
const Task& Hard(int premises) {
  static std::map<int, Task> tasks;
  auto it = tasks.find(premises);
  if (it == tasks.end()) it = tasks.emplace(premises, Consistent(premises, 4, 1)).first;
  return it->second;
}

modell::Matrix DiagonalOnly() { return {}; }

void BM_WholeAudit(benchmark::State& state) {
  const Task& task = Hard(static_cast<int>(state.range(0)));
  const modell::Matrix matrix = DiagonalOnly();
  int missed = 0;
  for (auto _ : state) {
    modell::Engine engine(task);
    benchmark::DoNotOptimize(engine.CheckConsistency());
    const modell::Audit audit = engine.AuditMatrix(matrix);
    missed = audit.followsNotDerived;
  }
  state.counters["premises"] = static_cast<double>(task.PremiseCount());
  state.counters["justified"] = missed;
}
BENCHMARK(BM_WholeAudit)->Arg(120)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_OneQuestion(benchmark::State& state) {
  const Task& task = Hard(static_cast<int>(state.range(0)));
  std::mt19937 random(3);
  int follows = 0, asked = 0;
  for (auto _ : state) {
    const modell::Statement st{std::uniform_int_distribution<int>(1, 20)(random),
                               std::uniform_int_distribution<int>(1, 20)(random),
                               static_cast<std::uint8_t>(1 << std::uniform_int_distribution<int>(0, 7)(random))};
    modell::Engine engine(task);
    follows += engine.Ask(st).follows;
    ++asked;
  }
  state.counters["follows%"] = 100.0 * follows / std::max(1, asked);
}
BENCHMARK(BM_OneQuestion)->Arg(120)->Arg(300)->Unit(benchmark::kMillisecond);

// A consistent task: its model with every concept that can be non-empty, and the fewest elements.
void BM_ConsistencyModel(benchmark::State& state) {
  const Task& task = Hard(static_cast<int>(state.range(0)));
  size_t elements = 0;
  for (auto _ : state) {
    modell::Engine engine(task);
    elements = engine.CheckConsistency().model.elements.size();
  }
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_ConsistencyModel)->Arg(120)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ConflictSets(benchmark::State& state) {
  static const Task task = Contradictory(2);
  size_t sets = 0;
  bool complete = false;
  for (auto _ : state) {
    modell::Engine engine(task);
    const modell::Consistency result = engine.CheckConsistency();
    sets = result.conflictSets.size();
    complete = result.allConflictSets;
  }
  state.counters["sets"] = static_cast<double>(sets);
  state.counters["complete"] = complete;
  state.counters["premises"] = static_cast<double>(task.PremiseCount());
}
BENCHMARK(BM_ConflictSets)->Unit(benchmark::kMillisecond);

// In a contradictory task everything follows: every bit not in the matrix needs its own minimal set.
void BM_AuditOfContradictoryTask(benchmark::State& state) {
  static const Task task = Contradictory(2);
  const modell::Matrix matrix = DiagonalOnly();
  for (auto _ : state) {
    modell::Engine engine(task);
    benchmark::DoNotOptimize(engine.AuditMatrix(matrix));
  }
}
BENCHMARK(BM_AuditOfContradictoryTask)->Unit(benchmark::kMillisecond);

// The hard tasks as deduktion takes them from the keyboard (bench/hard_task.h), replayed as modell
// replays a journal; the argument counts the links and individuals too, as modell numbers premises.
const modell::Replayed& Typed(int premises, int seed = 1) {
  static std::map<std::pair<int, int>, modell::Replayed> tasks;
  auto it = tasks.find({premises, seed});
  if (it == tasks.end())
    it = tasks.emplace(std::pair(premises, seed), modell::ReplayAnswers(hard_task::Answers(premises - 16, seed))).first;
  return it->second;
}

/// The decisions of one run of modell: consistency, then the audit of deduktion's end matrix.
void BM_TypedTaskDecided(benchmark::State& state) {
  const modell::Replayed& typed = Typed(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    modell::Engine engine(typed.task);
    benchmark::DoNotOptimize(engine.CheckConsistency());
    benchmark::DoNotOptimize(engine.AuditMatrix(typed.matrix, {}, &typed.rounds));
  }
  state.counters["premises"] = static_cast<double>(typed.task.PremiseCount());
}
BENCHMARK(BM_TypedTaskDecided)->Arg(316)->Arg(616)->Arg(1016)->Unit(benchmark::kMillisecond);

/// The same with a countermodel of the fewest elements for every bit that does not follow, as
/// --json asks. Seed 3 is the task whose countermodels all have one element less than the model
/// they start from, and more than the regions no two elements share: each needs a search.
void BM_TypedTaskCountermodels(benchmark::State& state) {
  const modell::Replayed& typed = Typed(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  modell::AuditOptions options;
  options.countermodels = true;
  for (auto _ : state) {
    modell::Engine engine(typed.task);
    benchmark::DoNotOptimize(engine.CheckConsistency());
    benchmark::DoNotOptimize(engine.AuditMatrix(typed.matrix, options, &typed.rounds));
  }
}
BENCHMARK(BM_TypedTaskCountermodels)
    ->ArgNames({"premises", "seed"})
    ->Args({316, 1})
    ->Args({316, 3})
    ->Args({1016, 1})
    ->Unit(benchmark::kMillisecond);

/// One question on its own engine, and one more asked after the audit as modell makes it before
/// its questions (every call at once, no countermodels): the median and the slowest question.
void BM_TypedTaskQuestion(benchmark::State& state) {
  const modell::Replayed& typed = Typed(316);
  const bool afterAudit = state.range(0) != 0;
  std::mt19937 random(3);
  std::unique_ptr<modell::Engine> audited;
  if (afterAudit) {
    audited = std::make_unique<modell::Engine>(typed.task);
    audited->CheckConsistency();
    modell::AuditOptions options;
    options.countermodels = false;
    options.decideApart = false;
    audited->AuditMatrix(typed.matrix, options, &typed.rounds);
  }
  double worst = 0;
  for (auto _ : state) {
    const modell::Statement st{std::uniform_int_distribution<int>(1, 20)(random),
                               std::uniform_int_distribution<int>(1, 20)(random),
                               static_cast<std::uint8_t>(1 << std::uniform_int_distribution<int>(0, 7)(random))};
    const auto start = std::chrono::steady_clock::now();
    if (afterAudit) {
      benchmark::DoNotOptimize(audited->Ask(st));
    } else {
      modell::Engine engine(typed.task);
      benchmark::DoNotOptimize(engine.Ask(st));
    }
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["worst ms"] = worst;
}
BENCHMARK(BM_TypedTaskQuestion)->ArgName("afterAudit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
