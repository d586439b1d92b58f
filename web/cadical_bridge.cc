// CaDiCaL::Solver over cadical-wasm: every call goes to the worker's table of solvers.
#include <emscripten/emscripten.h>

#include "cadical.hpp"

namespace {

// Each solver is known here only by the integer handle that create returns; the functions below
// pass it back to pick the solver, until SatFree gives it up.
EM_JS(int, SatCreate, (), { return Module.kvSat.create(); });
EM_JS(void, SatFree, (int handle), { Module.kvSat.free(handle); });
// HEAP32 is indexed in 32-bit words, so the byte address is shifted: address 4096 with count 3
// reads elements 1024 to 1026. Array.from copies them, since the C++ buffer is reused afterwards.
EM_JS(void, SatAddClause, (int handle, const int* literals, int count),
      { Module.kvSat.addClause(handle, Array.from(HEAP32.subarray(literals >> 2, (literals >> 2) + count))); });
EM_JS(void, SatReserve, (int handle, int maxVariable), { Module.kvSat.reserve(handle, maxVariable); });
EM_JS(void, SatPhase, (int handle, int literal), { Module.kvSat.phase(handle, literal); });
// A null solver means no terminator is connected, so null is passed instead of a callback into
// C++.
EM_JS(int, SatSolve, (int handle, const int* literals, int count, void* solver), {
  const assumptions = Array.from(HEAP32.subarray(literals >> 2, (literals >> 2) + count));
  return Module.kvSat.solve(handle, assumptions, solver ? () => Module._kv_sat_terminate(solver) !== 0 : null);
});
EM_JS(int, SatFailed, (int handle, int literal), { return Module.kvSat.failed(handle, literal) ? 1 : 0; });
EM_JS(int, SatValue, (int handle, int literal), { return Module.kvSat.value(handle, literal) ? 1 : 0; });

}  // namespace

// Called only from the script in SatSolve, so it needs an unmangled name and must be kept from
// removal as unused.
extern "C" EMSCRIPTEN_KEEPALIVE int kv_sat_terminate(CaDiCaL::Solver* solver) { return solver->AskTerminator() ? 1 : 0; }

namespace CaDiCaL {

Solver::Solver() : handle_(SatCreate()) {}
Solver::~Solver() { SatFree(handle_); }

bool Solver::set(const char*, int) { return true; }

void Solver::add(int literal) {
  if (literal != 0) {
    clause_.push_back(literal);
    return;
  }
  // The 0 is not handed on: add(3), add(-5), add(0) sends [3, -5].
  SatAddClause(handle_, clause_.data(), static_cast<int>(clause_.size()));
  clause_.clear();
}

void Solver::reserve(int maxVariable) { SatReserve(handle_, maxVariable); }
void Solver::phase(int literal) { SatPhase(handle_, literal); }
void Solver::assume(int literal) { assumptions_.push_back(literal); }

int Solver::solve() {
  const int result = SatSolve(handle_, assumptions_.data(), static_cast<int>(assumptions_.size()),
                              terminator_ != nullptr ? this : nullptr);
  // Assumptions hold for one solve, so the next starts with none.
  assumptions_.clear();
  return result;
}

bool Solver::failed(int literal) { return SatFailed(handle_, literal) != 0; }
int Solver::val(int literal) { return SatValue(handle_, literal) != 0 ? literal : -literal; }
void Solver::connect_terminator(Terminator* terminator) { terminator_ = terminator; }
void Solver::disconnect_terminator() { terminator_ = nullptr; }

}  // namespace CaDiCaL
