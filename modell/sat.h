// The SAT seam: all modell asks of a solver, in plain integers. A variable is a positive int, a
// literal the variable or its negation, a clause a list of literals. One backend is linked in
// (NewSolver, CaDiCaL in sat_cadical.cc); an Engine can also be handed a factory for another.
#pragma once

#include <functional>
#include <memory>
#include <span>

namespace modell::sat {

enum class Result {
  Satisfiable,
  Unsatisfiable,
  Stopped,  ///< the terminate callback said so
};

class Solver {
 public:
  virtual ~Solver() = default;

  // --- Building ---
  /// The first of `count` new variables, numbered on from the last (1, 2, ...).
  virtual int NewVariables(int count) = 0;
  virtual void AddClause(std::span<const int> literals) = 0;
  /// A hint to try this literal first in each solve; a backend may ignore it.
  virtual void Phase(int literal) = 0;

  // --- Solving ---
  /// The clauses together with the assumptions; they hold for this call only.
  virtual Result Solve(std::span<const int> assumptions) = 0;
  /// After Unsatisfiable: whether the assumption is among those that made it so.
  virtual bool Failed(int literal) = 0;
  /// After Satisfiable: the variable's value in the model found.
  virtual bool Value(int variable) = 0;
  /// Called now and then during a solve; true ends it with Stopped. Empty: never stops.
  virtual void SetTerminate(std::function<bool()> stop) = 0;
};

/// Makes the solvers an engine works with (one for the task, one for each search beside it).
using Factory = std::function<std::unique_ptr<Solver>()>;

/// A solver of the backend linked in.
std::unique_ptr<Solver> NewSolver();

}  // namespace modell::sat
