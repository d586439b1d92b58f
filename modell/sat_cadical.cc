// The seam over CaDiCaL.
#include <cadical.hpp>

#include "modell/sat.h"

namespace modell::sat {

namespace {

// The solver is its own terminator: CaDiCaL calls back into terminate(), which asks `stop_`. The
// terminator is connected exactly while `stop_` is set.
class CadicalSolver final : public Solver, private CaDiCaL::Terminator {
 public:
  CadicalSolver() { solver_.set("quiet", 1); }
  ~CadicalSolver() override {
    if (stop_) solver_.disconnect_terminator();
  }

  int NewVariables(int count) override {
    // With 3 variables present, a request for 2 returns 4 and leaves 5 in use.
    const int first = variables_ + 1;
    variables_ += count;
    solver_.reserve(variables_);
    return first;
  }
  void AddClause(std::span<const int> literals) override {
    for (int lit : literals) solver_.add(lit);
    // CaDiCaL takes a clause literal by literal; the 0 closes it.
    solver_.add(0);
  }
  void Phase(int literal) override { solver_.phase(literal); }

  Result Solve(std::span<const int> assumptions) override {
    for (int lit : assumptions) solver_.assume(lit);
    // 10 and 20 are the customary SAT exit codes; any other result means the search ended
    // undecided.
    switch (solver_.solve()) {
      case 10: return Result::Satisfiable;
      case 20: return Result::Unsatisfiable;
    }
    return Result::Stopped;
  }
  bool Failed(int literal) override { return solver_.failed(literal); }
  bool Value(int variable) override { return solver_.val(variable) > 0; }
  void SetTerminate(std::function<bool()> stop) override {
    // Compares old and new before the assignment; swapping one callback for another keeps the
    // connection.
    if (stop_ && !stop) solver_.disconnect_terminator();
    if (!stop_ && stop) solver_.connect_terminator(this);
    stop_ = std::move(stop);
  }

 private:
  bool terminate() override { return stop_(); }

  CaDiCaL::Solver solver_;
  int variables_ = 0;
  std::function<bool()> stop_;
};

}  // namespace

std::unique_ptr<Solver> NewSolver() { return std::make_unique<CadicalSolver>(); }

}  // namespace modell::sat
