// The solver seam's backend in the page: each solver is one of the npm package cadical-wasm (the
// same CaDiCaL compiled to WebAssembly), kept by the worker (Module.kvSat in modell-worker.js).
// It stands in for sat_cadical.cc in the web build.
#include <emscripten/emscripten.h>

#include <functional>
#include <memory>
#include <span>

#include "modell/sat.h"

namespace {

EM_JS(int, SatCreate, (), { return Module.kvSat.create(); });
EM_JS(void, SatFree, (int handle), { Module.kvSat.free(handle); });
EM_JS(void, SatReserve, (int handle, int maxVariable), { Module.kvSat.reserve(handle, maxVariable); });
EM_JS(void, SatAddClause, (int handle, const int* literals, int count),
      { Module.kvSat.addClause(handle, Array.from(HEAP32.subarray(literals >> 2, (literals >> 2) + count))); });
EM_JS(void, SatPhase, (int handle, int literal), { Module.kvSat.phase(handle, literal); });
// 10 satisfiable, 20 unsatisfiable, 0 stopped; `solver` (or null) is asked now and then whether to stop.
EM_JS(int, SatSolve, (int handle, const int* literals, int count, void* solver), {
  const assumptions = Array.from(HEAP32.subarray(literals >> 2, (literals >> 2) + count));
  return Module.kvSat.solve(handle, assumptions, solver ? () => Module._kv_sat_stop(solver) !== 0 : null);
});
EM_JS(int, SatFailed, (int handle, int literal), { return Module.kvSat.failed(handle, literal) ? 1 : 0; });
EM_JS(int, SatValue, (int handle, int variable), { return Module.kvSat.value(handle, variable) ? 1 : 0; });

using modell::sat::Result;

class WasmSolver final : public modell::sat::Solver {
 public:
  WasmSolver() : handle_(SatCreate()) {}
  ~WasmSolver() override { SatFree(handle_); }
  WasmSolver(const WasmSolver&) = delete;
  WasmSolver& operator=(const WasmSolver&) = delete;

  int NewVariables(int count) override {
    const int first = variables_ + 1;
    variables_ += count;
    SatReserve(handle_, variables_);
    return first;
  }
  void AddClause(std::span<const int> literals) override {
    SatAddClause(handle_, literals.data(), static_cast<int>(literals.size()));
  }
  void Phase(int literal) override { SatPhase(handle_, literal); }
  Result Solve(std::span<const int> assumptions) override {
    switch (SatSolve(handle_, assumptions.data(), static_cast<int>(assumptions.size()), stop_ ? this : nullptr)) {
      case 10: return Result::Satisfiable;
      case 20: return Result::Unsatisfiable;
    }
    return Result::Stopped;
  }
  bool Failed(int literal) override { return SatFailed(handle_, literal) != 0; }
  bool Value(int variable) override { return SatValue(handle_, variable) != 0; }
  void SetTerminate(std::function<bool()> stop) override { stop_ = std::move(stop); }

  bool Stop() { return stop_ && stop_(); }

 private:
  int handle_;
  int variables_ = 0;
  std::function<bool()> stop_;
};

}  // namespace

/// The terminate callback of a solve, asked from the worker's solver.
extern "C" EMSCRIPTEN_KEEPALIVE int kv_sat_stop(void* solver) { return static_cast<WasmSolver*>(solver)->Stop() ? 1 : 0; }

namespace modell::sat {

std::unique_ptr<Solver> NewSolver() { return std::make_unique<WasmSolver>(); }

}  // namespace modell::sat
