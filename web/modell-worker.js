// modell in a worker of its own, so the page never waits for an audit: the engine's decision
// code, with the solvers of cadical-wasm behind its solver seam (sat_wasm.cc).
'use strict';

importScripts('engine.js');

/// The solvers the engine creates, by handle.
function solverTable(Cadical, mod) {
  const solvers = new Map();
  let next = 1;
  return {
    create() {
      solvers.set(next, new Cadical(mod, { quiet: true }));
      return next++;
    },
    free(handle) {
      solvers.get(handle)?.dispose();
      solvers.delete(handle);
    },
    addClause(handle, literals) { solvers.get(handle).addClause(literals); },
    reserve(handle, maxVariable) { if (maxVariable > 0) solvers.get(handle).ensureVars(maxVariable); },
    phase(handle, literal) { solvers.get(handle).phase(literal); },
    solve(handle, assumptions, stop) {
      const solver = solvers.get(handle);
      solver.setTerminate(stop);
      const status = solver.solve({ assumptions });
      if (stop) solver.setTerminate(null);
      return status === 'satisfiable' ? 10 : status === 'unsatisfiable' ? 20 : 0;
    },
    failed(handle, literal) { return solvers.get(handle).failed(literal); },
    value(handle, literal) { return solvers.get(handle).value(literal); },
  };
}

const ready = (async () => {
  const { Cadical, loadCadical } = await import('./cadical/index.js');
  const [engine, mod] = await Promise.all([KalvorikEngine(), loadCadical()]);
  engine.kvSat = solverTable(Cadical, mod);
  return engine;
})();

onmessage = async ({ data }) => {
  try {
    const engine = await ready;
    if (data.warmup) {
      postMessage({ id: data.id });
      return;
    }
    // A new evaluation is a new task: its report file starts afresh.
    if (data.reset) try { engine.FS.unlink('/out/m-proto.mat'); } catch { /* none yet */ }
    const started = performance.now();
    const pointer = engine.ccall('kv_modell', 'number', ['string', 'string', 'number'],
      [data.journal, data.questions ?? '', data.existenz ? 1 : 0]);
    const result = JSON.parse(engine.UTF8ToString(pointer));
    engine._free(pointer);
    result.ms = performance.now() - started;
    result.report = engine.FS.readFile('/out/m-proto.mat');
    postMessage({ id: data.id, result });
  } catch (error) {
    postMessage({ id: data.id, error: String(error && error.stack || error) });
  }
};
