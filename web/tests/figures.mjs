// Figures of the page in headless chromium, and screenshots:
//   node figures.mjs PAGE_DIR SHOTS_DIR PROGRAM_DIR
// The time until the engine is loaded from a local server, the size of the WebAssembly, one
// evaluation of a 20-concept task with 6 ODER, 6 UND, 4 individuals and 120 premises, and modell's
// audit of the consistent task of that shape with the most premises kept (the native deduktion
// and modell of PROGRAM_DIR pick them), with the page's longest pause while it runs.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { Browser } from './webdriver.mjs';

const [pageDir, shotsDir, programDir] = process.argv.slice(2).map((p) => resolve(p));

/// The same task every time: a small linear congruential generator.
function largestTask(seed = 7, count = 120) {
  let state = seed;
  const next = (n) => { state = (state * 1103515245 + 12345) % 2147483648; return 1 + (state % n); };
  const premises = [];
  while (premises.length < count) {
    let code = 1 << (next(8) - 1);
    if (next(3) === 1) code |= 1 << (next(8) - 1);
    if (next(2) === 1) code |= 16 << (next(4) - 1);
    premises.push([next(20), next(20), code]);
  }
  return {
    names: Array.from({ length: 20 }, (_, i) => `B${i + 1}`),
    vel: [[1, 2, 9], [3, 4, 10], [9, 10, 11], [5, 6, 12], [7, 8, 13], [12, 13, 14]],
    et: [[1, 3, 15], [2, 4, 16], [9, 12, 17], [10, 13, 18], [11, 14, 19], [5, 7, 20]],
    individuals: [3, 8, 14, 19],
    premises,
  };
}

/// The answers deduktion reads for a task, up to the follow-up question.
function typed(t) {
  const a = ['j', 'h', 'N', String(t.names.length), ...t.names];
  for (const links of [t.vel, t.et]) a.push('J', String(links.length), ...links.flat().map(String));
  a.push('J', String(t.individuals.length), ...t.individuals.map(String));
  t.premises.forEach(([i, k, b], n) => a.push(String(i), String(k), String(b), n + 1 < t.premises.length ? 'J' : 'N'));
  return [...a, 'J', 'J'];
}

/// The task with the premises of modell's conflict sets left out until it is consistent, saved
/// by deduktion as a task file (the evaluation's questions answered N).
function worstTaskFile(dir) {
  const t = largestTask(11, 300);
  for (;;) {
    const answers = [...typed(t), ...Array(8).fill('N')];
    const lines = [...answers.slice(0, answers.length - 8), 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'];
    rmSync(join(dir, 'D-INTERN.MAT'), { force: true });
    spawnSync(join(programDir, 'deduktion'), [], { cwd: dir, input: lines.map((l) => `${l}\n`).join('') });
    const d = JSON.parse(spawnSync(join(programDir, 'modell'), ['--json'], { cwd: dir }).stdout.toString());
    if (d.consistency.consistent) break;
    const drop = new Set(d.consistency.conflictSets.flat().map((n) => d.premises.find((p) => p.number === n))
      .filter((p) => p.kind === 'relation').map((p) => `${p.I} ${p.K} ${p.B}`));
    t.premises = t.premises.filter(([i, k, b]) => !drop.has(`${i} ${k} ${b}`));
  }
  const journal = readFileSync(join(dir, 'D-INTERN.MAT'));
  writeFileSync(join(dir, 'WORST.DED'), Buffer.concat([journal, Buffer.from('n\r\n')]));
  return { file: join(dir, 'WORST.DED'), premises: t.premises.length };
}

const ready = `return document.documentElement.dataset.engine === 'geladen';`;
const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.start();
try {
  const loads = [], workers = [];
  for (let i = 0; i < 5; ++i) {
    await browser.open(url);
    await browser.waitFor(`return document.documentElement.dataset.modellBereit === 'ja';`, 'the engine and modell', 30000);
    loads.push(await browser.run(`return performance.getEntriesByName('engine-geladen')[0].startTime;`));
    workers.push(await browser.run(`return performance.getEntriesByName('modell-bereit')[0].startTime;`));
  }
  const size = (file) => statSync(join(pageDir, file)).size;
  console.log(`page ready (engine loaded) after ${loads.map(Math.round).join(', ')} ms; engine.wasm ${size('engine.wasm')} bytes, engine.js ${size('engine.js')} bytes`);
  console.log(`modell's worker ready after ${workers.map(Math.round).join(', ')} ms; cadical.wasm ${size('cadical/cadical.wasm')} bytes`);

  const t = largestTask();
  const times = [];
  for (let i = 0; i < 5; ++i) {
    await browser.open(url);
    await browser.waitFor(ready, 'the engine');
    await browser.run(`
      const t = arguments[0];
      document.getElementById('begriffe').value = t.names.join('\\n');
      conceptsChanged();
      task.vel = t.vel; task.et = t.et; task.individuals = t.individuals; task.premises = t.premises;
      showPremises();`, t);
    await browser.click('#auswerten');
    let questions = 0;
    for (;;) {
      const state = await browser.waitFor(`
        if (!document.getElementById('frage').hidden) return 'frage';
        return document.getElementById('folgerunde').disabled ? '' : 'fertig';`, 'the evaluation', 60000);
      if (state === 'fertig') break;
      ++questions;
      await browser.click('#antwort-nein');
    }
    const shown = await browser.text('#meldung');
    const lines = (await browser.text('#protokoll')).split('\n').length;
    times.push(Number(/\((\d+) ms\)/.exec(shown)[1]));
    if (i === 0) console.log(`largest task: ${questions} questions answered N, protocol ${lines} lines`);
  }
  console.log(`evaluation of the largest task (the whole dialogue run once): ${times.join(', ')} ms`);

  if (programDir) {
    const dir = mkdtempSync(join(tmpdir(), 'kalvorik-figures-'));
    try {
      const worst = worstTaskFile(dir);
      const audits = [];
      for (let i = 0; i < 3; ++i) {
        await browser.open(url);
        await browser.waitFor(ready, 'the engine');
        // The longest pause of the page's own thread while modell works in its worker.
        await browser.run(`
          window.pauses = { last: performance.now(), longest: 0 };
          setInterval(() => { const now = performance.now(); pauses.longest = Math.max(pauses.longest, now - pauses.last); pauses.last = now; }, 5);`);
        await browser.type('#datei', worst.file);
        for (;;) {
          const state = await browser.waitFor(`
            if (!document.getElementById('frage').hidden) return 'frage';
            return document.documentElement.dataset.modell === 'arbeitet' ? 'modell' : '';`, 'the evaluation', 60000);
          if (state === 'modell') break;
          await browser.click('#antwort-nein');
        }
        await browser.run('pauses.longest = 0;');
        await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell', 120000);
        const [shown, pause] = await browser.run(`return [document.querySelector('#modell .dauer').textContent, pauses.longest];`);
        audits.push(`${/\d+/.exec(shown)[0]} ms (longest pause of the page ${Math.round(pause)} ms)`);
        if (i === 0) console.log(`worst task: 20 concepts, 6 ODER, 6 UND, 4 individuals, ${worst.premises} premises, consistent`);
      }
      console.log(`modell audit in the worker: ${audits.join('; ')}`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }

  if (shotsDir) {
    mkdirSync(shotsDir, { recursive: true });
    for (const [width, height] of [[1280, 800], [390, 844]]) {
      await browser.setSize(width, height);
      await browser.open(url);
      await browser.waitFor(ready, 'the engine');
      await browser.type('#titel', 'Erste Aufgabe');
      await browser.type('#begriffe', 'A\nB\nC');
      await browser.click('#praedikat option[value="2"]');
      await browser.click('#bit-4');
      await browser.click('#praemisse-neu');
      await browser.click('#praedikat option[value="3"]');
      await browser.click('#bit-1');
      await browser.click('#praemisse-neu');
      writeFileSync(join(shotsDir, `form-${width}x${height}.png`), await browser.screenshot());
      await browser.click('#auswerten');
      await browser.waitFor(`return !document.getElementById('folgerunde').disabled;`, 'the evaluation');
      await browser.click('#folgerung-0');
      await browser.run(`document.getElementById('ergebnis').scrollIntoView();`);
      writeFileSync(join(shotsDir, `result-${width}x${height}.png`), await browser.screenshot());
      await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell');
      await browser.type('#modell-frage', '1,3,4');
      await browser.run(`document.documentElement.dataset.modell = '';`);
      await browser.click('#modell-fragen');
      await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell');
      await browser.run(`document.getElementById('modell-bild').scrollIntoView({ block: 'end' });`);
      writeFileSync(join(shotsDir, `modell-${width}x${height}.png`), await browser.screenshot());
    }
  }
} finally {
  await browser.close();
  server.close();
}
