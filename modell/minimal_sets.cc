/*
 * Enumerates minimal conflict sets of premises with two solvers in turn. The map solver, with one
 * variable per premise, proposes a set not yet ruled out, and PremiseSets checks it. A
 * contradictory set is minimised and its supersets are blocked; a satisfiable one is grown until
 * nothing fits and its subsets are blocked. The search is complete once the map has no proposal
 * left.
 */
#include "modell/minimal_sets.h"

#include <cstddef>

namespace modell {

// Expects a contradictory set. The first i premises have proved necessary, so they are in every
// core and i stays valid as long as Check keeps the order. From {0, 2, 5}, if dropping 0 is
// satisfiable and dropping 2 is not, {0, 5} remains and 5 is tried next.
std::optional<std::vector<int>> MinimiseByDeletion(PremiseSets& sets, std::vector<int> set) {
  std::vector<int> core;
  for (size_t i = 0; i < set.size();) {
    std::vector<int> trial = set;
    trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(i));
    switch (sets.Check(trial, &core)) {
      case sat::Result::Satisfiable: ++i; break;
      case sat::Result::Unsatisfiable: set = core; break;
      case sat::Result::Stopped: return std::nullopt;
    }
  }
  return set;
}

namespace {

/// Map variable of a premise.
int Var(int premise) { return premise + 1; }

// At least one premise of the conflict must be missing from later proposals: {0, 2} gives the
// clause {-1, -3}.
void BlockSupersets(sat::Solver& map, const std::vector<int>& conflict) {
  std::vector<int> clause;
  for (int p : conflict) clause.push_back(-Var(p));
  map.AddClause(clause);
}

/// Grows a satisfiable seed to a maximal satisfiable set; false when a check was stopped.
bool Grow(PremiseSets& sets, std::vector<int>& seed, std::vector<bool>& in) {
  for (int p : seed) in[static_cast<size_t>(p)] = true;
  // Relies on the last Check having been the satisfiable one of this seed.
  sets.KeepModel();
  for (int p = 0; p < sets.Count(); ++p) {
    if (in[static_cast<size_t>(p)]) continue;
    std::vector<int> trial = seed;
    trial.push_back(p);
    if (!sets.HoldsInKeptModel(p)) {
      const sat::Result result = sets.Check(trial, nullptr);
      if (result == sat::Result::Stopped) return false;
      // What conflicts with this seed conflicts with any larger one, so a single pass is enough.
      if (result == sat::Result::Unsatisfiable) continue;
      sets.KeepModel();
    }
    seed = trial;
    in[static_cast<size_t>(p)] = true;
  }
  return true;
}

}  // namespace

ConflictSets EnumerateConflictSets(PremiseSets& sets, sat::Solver& map, std::vector<int> first,
                                   const ConflictSearch& search) {
  const int count = sets.Count();
  ConflictSets result;
  map.NewVariables(count);
  for (int p = 0; p < count; ++p) map.Phase(Var(p));
  BlockSupersets(map, first);
  result.sets.push_back(std::move(first));
  std::vector<int> seed, core;
  for (;;) {
    // Stopping here leaves `complete` false, even if no further set exists.
    if (static_cast<int>(result.sets.size()) >= search.maxSets || (search.outOfTime && search.outOfTime())) break;
    const sat::Result explored = map.Solve({});
    if (explored == sat::Result::Unsatisfiable) result.complete = true;
    if (explored != sat::Result::Satisfiable) break;
    seed.clear();
    for (int p = 0; p < count; ++p) {
      if (map.Value(Var(p))) seed.push_back(p);
    }
    const sat::Result checked = sets.Check(seed, &core);
    if (checked == sat::Result::Stopped) break;
    if (checked == sat::Result::Unsatisfiable) {
      std::optional<std::vector<int>> conflict = search.minimise(core);
      if (!conflict) break;
      BlockSupersets(map, *conflict);
      result.sets.push_back(std::move(*conflict));
    } else {
      std::vector<bool> in(static_cast<size_t>(count), false);
      if (!Grow(sets, seed, in)) break;
      std::vector<int> clause;  // some premise outside: no subset of it again
      for (int p = 0; p < count; ++p) {
        if (!in[static_cast<size_t>(p)]) clause.push_back(Var(p));
      }
      // With 4 premises and 0, 1 and 3 in the grown set, the clause is {3}, the variable of
      // premise 2.
      map.AddClause(clause);
    }
  }
  return result;
}

}  // namespace modell
