// The part of CaDiCaL's C++ interface modell uses, for the WebAssembly build: each solver is a
// solver of the npm package cadical-wasm (the same CaDiCaL compiled to WebAssembly), reached
// through the page's worker (Module.kvSat in modell-worker.js). Clauses and assumptions are
// gathered here and handed on whole.
#pragma once

#include <vector>

namespace CaDiCaL {

class Terminator {
 public:
  virtual ~Terminator() = default;
  virtual bool terminate() = 0;
};

class Solver {
 public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  /// Options: the solvers are made quiet; nothing else is asked for.
  bool set(const char* name, int value);
  void add(int literal);  ///< 0 ends the clause
  void reserve(int maxVariable);
  void phase(int literal);
  void assume(int literal);  ///< for the next solve only
  /// 10 satisfiable, 20 unsatisfiable, 0 stopped by the terminator.
  int solve();
  bool failed(int literal);
  /// The literal when it is true in the model, else its negation.
  int val(int literal);
  void connect_terminator(Terminator* terminator);
  void disconnect_terminator();

  /// For the bridge: asks the connected terminator.
  bool AskTerminator() { return terminator_ != nullptr && terminator_->terminate(); }

 private:
  int handle_;
  std::vector<int> clause_;
  std::vector<int> assumptions_;
  Terminator* terminator_ = nullptr;
};

}  // namespace CaDiCaL
