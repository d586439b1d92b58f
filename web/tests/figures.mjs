// Figures of the page in headless chromium, and screenshots: node figures.mjs PAGE_DIR SHOTS_DIR
// The time until the engine is loaded from a local server, the size of the WebAssembly, one
// evaluation of a 20-concept task with 6 ODER, 6 UND, 4 individuals and 120 premises.
import { mkdirSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { Browser } from './webdriver.mjs';

const [pageDir, shotsDir] = process.argv.slice(2).map((p) => resolve(p));

/// The same task every time: a small linear congruential generator.
function largestTask(seed = 7) {
  let state = seed;
  const next = (n) => { state = (state * 1103515245 + 12345) % 2147483648; return 1 + (state % n); };
  const premises = [];
  while (premises.length < 120) {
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

const ready = `return document.documentElement.dataset.engine === 'geladen';`;
const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.start();
try {
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    await browser.open(url);
    await browser.waitFor(ready, 'the engine');
    loads.push(await browser.run(`return performance.getEntriesByName('engine-geladen')[0].startTime;`));
  }
  console.log(`page ready (engine loaded) after ${loads.map(Math.round).join(', ')} ms; engine.wasm ${statSync(join(pageDir, 'engine.wasm')).size} bytes, engine.js ${statSync(join(pageDir, 'engine.js')).size} bytes`);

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
    }
  }
} finally {
  await browser.close();
  server.close();
}
