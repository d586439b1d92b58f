// The page in a real browser: tasks typed through its form give the protocol, the proofs and the
// task files of the programs themselves.
//   node browser_test.mjs PAGE_DIR PROGRAM_DIR
// PAGE_DIR holds the built page (tools/web.sh --build), PROGRAM_DIR the native deduktion and beweis.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';
import { Browser } from './webdriver.mjs';

const [pageDir, programDir] = process.argv.slice(2).map((p) => resolve(p));

// Each task: what is typed into the form, the answers to the questions the evaluation asks, and
// the same session as deduktion's keyboard reads it (ending after the follow-up question "N").
const tasks = [
  {
    name: 'two premises and a title',
    title: 'Erste Aufgabe', names: ['A', 'B', 'C'], premises: [[1, 2, 4], [1, 3, 1]],
    typed: ['j', 'h', 'J', 'Erste Aufgabe', 'ENDE', '3', 'A', 'B', 'C', 'N', 'N', 'N', '1', '2', '4', 'J', '1', '3', '1', 'N', 'J', 'J', 'N', 'N', 'N'],
    prove: [0, 2], questions: ['2,3,1', '1,3,4'], byKeys: true,
  },
  {
    name: 'ODER, UND and an individual, codes by their bits',
    names: ['Hund', 'Katze', 'Haustier', 'Mischwesen', 'Bello'], vel: [[1, 2, 3]], et: [[1, 2, 4]], individuals: [5],
    premises: [[5, 1, 4], [1, 2, 16]], byBits: true,
    typed: ['j', 'h', 'N', '5', 'Hund', 'Katze', 'Haustier', 'Mischwesen', 'Bello', 'J', '1', '1', '2', '3', 'J', '1', '1', '2', '4',
      'J', '1', '5', '5', '1', '4', 'J', '1', '2', '16', 'N', 'J', 'J', 'N', 'N', 'N'],
    prove: [0],
  },
  {
    name: 'a contradiction, the evaluation goes on',
    names: ['A', 'B'], premises: [[1, 2, 4], [1, 2, 32]], answers: ['N'], sameReport: true, questions: ['1,2,16'],
    conflict: ['I 1, K 2, B 4', 'I 1, K 2, B 32'],
    typed: ['j', 'h', 'N', '2', 'A', 'B', 'N', 'N', 'N', '1', '2', '4', 'J', '1', '2', '32', 'N', 'J', 'J', 'N', 'N', 'N', 'N'],
    prove: [0],
  },
  {
    name: 'a contradiction, the evaluation aborted',
    names: ['A', 'B'], premises: [[1, 2, 4], [1, 2, 32]], answers: ['J'], sameReport: true,
    typed: ['j', 'h', 'N', '2', 'A', 'B', 'N', 'N', 'N', '1', '2', '4', 'J', '1', '2', '32', 'N', 'J', 'J', 'J', 'N', 'N', 'N'],
    prove: [],
  },
  {
    name: 'a follow-up round with a deletion',
    names: ['A', 'B', 'C'], premises: [[1, 2, 4], [2, 3, 4]],
    rounds: [{ premises: [[1, 3, 4]], deletions: [[2, 3, 4]] }],
    typed: ['j', 'h', 'N', '3', 'A', 'B', 'C', 'N', 'N', 'N', '1', '2', '4', 'J', '2', '3', '4', 'N', 'J', 'J', 'N', 'N',
      'J', 'N', 'N', 'N', 'N', '1', '3', '4', 'N', 'N', 'L', '2', '3', '4', 'N', 'J', 'J', 'N', 'N', 'N'],
    prove: [0, 1],
  },
  {
    // B ⊆ C deleted in the second round: A ⊆ C, derived in the first, stays in the matrix,
    // "überholt"; the answers without premises and without any element worded as the report does.
    name: 'a deletion leaves a derived bit outdated',
    names: ['A', 'B', 'C'], premises: [[1, 2, 4], [2, 3, 4]],
    rounds: [{ premises: [[3, 1, 4]], deletions: [[2, 3, 4]] }],
    typed: ['j', 'h', 'N', '3', 'A', 'B', 'C', 'N', 'N', 'N', '1', '2', '4', 'J', '2', '3', '4', 'N', 'J', 'J', 'N', 'N',
      'J', 'N', 'N', 'N', 'N', '3', '1', '4', 'N', 'N', 'L', '2', '3', '4', 'N', 'J', 'J', 'N', 'N', 'N'],
    prove: [], questions: ['2,1,16', '1,1,4'],
    shown: ['Überholt: abgeleitet aus einer später gelöschten Prämisse', "gelöscht: 2, 3, 4 Alle 'B' sind 'C'.",
      'Sie ist falsch, wenn es kein Element gibt.', 'sie immer gilt (ohne Prämisse)'],
  },
  {
    name: 'a follow-up round with a new concept, an individual among them',
    names: ['A', 'B', 'C'], premises: [[1, 2, 4], [2, 3, 4]],
    rounds: [{ names: ['D'], individuals: [4], premises: [[4, 1, 4]], deletions: [] }],
    typed: ['j', 'h', 'N', '3', 'A', 'B', 'C', 'N', 'N', 'N', '1', '2', '4', 'J', '2', '3', '4', 'N', 'J', 'J', 'N', 'N',
      'J', 'J', '1', 'D', 'N', 'N', 'J', '1', '4', '4', '1', '4', 'N', 'J', 'J', 'N', 'N', 'N'],
    prove: [0], questions: ['4,3,4'],
  },
  {
    // All A are B and no A is B: A has no element in any model, which the page names.
    name: 'a concept empty in every model',
    names: ['A', 'B'], premises: [[1, 2, 4], [1, 2, 8]], answers: ['N'], emptyInEveryModel: "In jedem Modell leer (widersprüchlich): 'A'",
    typed: ['j', 'h', 'N', '2', 'A', 'B', 'N', 'N', 'N', '1', '2', '4', 'J', '1', '2', '8', 'N', 'J', 'J', 'N', 'N', 'N', 'N'],
    prove: [],
  },
  {
    // Some S are P follows from All M are P and All M are S only when M is not empty.
    name: 'existential import, switched on by the keyboard',
    names: ['M', 'P', 'S'], premises: [[1, 2, 4], [1, 3, 4]], questions: ['3,2,16'], existenz: true,
    typed: ['j', 'h', 'N', '3', 'M', 'P', 'S', 'N', 'N', 'N', '1', '2', '4', 'J', '1', '3', '4', 'N', 'J', 'J', 'N', 'N', 'N'],
    prove: [], shownWithImport: ['jeder Begriff ein Element hat (ohne Prämisse)'],
  },
];

const maskDate = (text) => text
  .replace(/\d\d-\d\d-\d{4}  \d\d:\d\d:\d\d/g, 'MM-TT-JJJJ  hh:mm:ss')
  .replace(/\d\d\.\d\d\.\d{4}   \d\d:\d\d/g, 'TT.MM.JJJJ   hh:mm');
const decode = (bytes) => execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8'], { input: bytes }).toString().replace(/\r\n/g, '\n');

const scratch = [];
function scratchDir() {
  const dir = mkdtempSync(join(tmpdir(), 'kalvorik-web-'));
  scratch.push(dir);
  return dir;
}

/// deduktion in a fresh directory with the lines as its keyboard; its files afterwards.
function deduktion(lines, dir = scratchDir()) {
  const result = spawnSync(join(programDir, 'deduktion'), [], { cwd: dir, input: lines.map((l) => `${l}\n`).join(''), timeout: 20000 });
  if (result.status !== 0) throw new Error(`deduktion ended with ${result.status}: ${result.stderr}`);
  return { dir, protocol: readFileSync(join(dir, 'D-PROTO.MAT')) };
}

/// beweis on the protocol of the directory, the arrow moved down to a statement; its b-proto.mat.
function beweis(dir, statement) {
  rmSync(join(dir, 'b-proto.mat'), { force: true });
  // From a pipe an extended key comes as a zero byte and its code: 'P' is the arrow down.
  const keys = `\n${'\0P'.repeat(statement)}\r x\x1b`;
  const result = spawnSync(join(programDir, 'beweis'), [], { cwd: dir, input: keys, timeout: 20000 });
  if (result.status !== 0) throw new Error(`beweis ended with ${result.status}: ${result.stderr}`);
  return decode(readFileSync(join(dir, 'b-proto.mat')));
}

/// What modell decided. The page's solver is a newer CaDiCaL than the programs' library: where
/// several models, countermodels or minimal justifications are equally right, the two may choose
/// differently; what follows and what does not is the same, and so are the fewest elements of a
/// model or countermodel and the concepts the consistency model has non-empty.
function verdicts(text) {
  const d = JSON.parse(text);
  const c = d.consistency;
  const nonEmpty = (model) => [...new Set(model.flat())].sort((a, b) => a - b).join(' ');
  return JSON.stringify({
    existentialImport: d.existentialImport,
    premises: d.premises,
    consistent: c.consistent,
    model: c.consistent ? [c.model.length, nonEmpty(c.model)] : undefined,
    emptyInEveryModel: c.emptyInEveryModel,
    conflictSets: c.complete ? c.conflictSets.map((set) => set.join(' ')).sort() : undefined,
    onlyWithExistentialImport: c.onlyWithExistentialImport,
    summary: d.summary,
    statements: d.statements.map((s) => [s.I, s.K, s.bit, s.text, s.status, s.onlyWithExistentialImport, s.countermodel?.length]),
    questions: d.questions.map((q) => [q.I, q.K, q.bit, q.text, q.follows, q.follows || q.countermodel.length, q.onlyWithExistentialImport]),
  }, null, 1);
}

let failures = 0;
let passed = 0;
// A case is passed when it ends without a failed check.
function done(name, failuresBefore) {
  if (failures !== failuresBefore) return;
  passed += 1;
  console.log(`ok ${name}`);
}
function check(what, actual, expected) {
  if (actual === expected) return;
  failures += 1;
  const a = actual.split('\n'), e = expected.split('\n');
  let line = 0;
  while (line < a.length && a[line] === e[line]) ++line;
  console.error(`FAIL ${what}: first difference at line ${line + 1}:\n  page:     ${JSON.stringify(a[line])}\n  programs: ${JSON.stringify(e[line])}`);
}

async function choose(browser, select, value) {
  await browser.click(`#${select} option[value="${value}"]`);
}

async function typeTask(browser, t) {
  if (t.title) await browser.type('#titel', t.title);
  await browser.type('#begriffe', t.names.join('\n'));
  for (const [kind, links] of [['oder', t.vel ?? []], ['und', t.et ?? []]]) {
    for (const link of links) {
      for (const [n, part] of ['a', 'b', 'c'].entries()) await choose(browser, `${kind}-${part}`, link[n]);
      await browser.click(`#${kind}-neu`);
    }
  }
  for (const c of t.individuals ?? []) {
    await choose(browser, 'individuum', c);
    await browser.click('#individuum-neu');
  }
  for (const p of t.premises) await typePremise(browser, p, t.byBits);
}

async function typePremise(browser, [i, k, b], byBits) {
  await choose(browser, 'subjekt', i);
  await choose(browser, 'praedikat', k);
  if (byBits) {
    for (let bit = 1; bit <= 128; bit <<= 1) if (b & bit) await browser.click(`#bit-${bit}`);
  } else {
    await browser.clear('#code');
    await browser.type('#code', String(b));
  }
  await browser.click('#praemisse-neu');
}

/// Answers each question the page asks with the next answer; fails on a question too many.
async function evaluate(browser, answers) {
  await browser.click('#auswerten');
  for (;;) {
    const state = await browser.waitFor(`
      if (!document.getElementById('frage').hidden) return 'frage';
      return document.getElementById('folgerunde').disabled ? '' : 'fertig';`, 'the evaluation');
    if (state === 'fertig') return;
    const question = await browser.text('#frage-text');
    if (answers.length === 0) throw new Error(`unexpected question: ${question}`);
    await browser.click(answers.shift() === 'J' ? '#antwort-ja' : '#antwort-nein');
  }
}

async function checkTask(browser, url, t) {
  const failuresBefore = failures;
  await browser.open(url);
  await browser.waitFor(`return document.documentElement.dataset.engine === 'geladen';`, 'the engine');
  await typeTask(browser, t);
  const answers = [...(t.answers ?? [])];
  await evaluate(browser, answers);
  for (const round of t.rounds ?? []) {
    await browser.click('#folgerunde');
    if (round.names) await browser.type('#begriffe', `\n${round.names.join('\n')}`);
    for (const c of round.individuals ?? []) {
      await choose(browser, 'individuum', c);
      await browser.click('#individuum-neu');
    }
    for (const p of round.premises) await typePremise(browser, p, false);
    for (const [i, k, b] of round.deletions) {
      await browser.run(`
        for (const li of document.querySelectorAll('#praemissen li'))
          if (li.firstChild.textContent === arguments[0]) li.querySelector('button').click();`, `I ${i}, K ${k}, B ${b}`);
    }
    await evaluate(browser, answers);
  }
  if (answers.length) throw new Error(`questions not asked: ${answers.length} answers left`);
  const outside = await browser.run(`
    return performance.getEntriesByType('resource').map((r) => r.name).filter((n) => !n.startsWith(arguments[0]));`, url);
  check(`${t.name}: requests outside the page's folder`, outside.join('\n'), '');

  const native = deduktion([...t.typed, 'J', 'NATIV']);
  const expected = maskDate(decode(native.protocol));
  check(`${t.name}: protocol`, maskDate(await browser.text('#protokoll')), expected);

  // modell: the page's document against modell --json on deduktion's journal, questions included.
  await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell', 30000);
  for (const q of t.questions ?? []) {
    await browser.clear('#modell-frage');
    await browser.type('#modell-frage', q);
    await browser.run(`document.documentElement.dataset.modell = '';`);
    await browser.click('#modell-fragen');
    await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell', 30000);
  }
  const pageDocument = await browser.run('return JSON.stringify(modell.document);');
  const questions = (t.questions ?? []).flatMap((q) => ['-f', q]);
  const nativeDocument = spawnSync(join(programDir, 'modell'), ['--json', ...questions], { cwd: native.dir, timeout: 20000 });
  check(`${t.name}: modell's verdicts`, verdicts(pageDocument), verdicts(nativeDocument.stdout.toString()));
  check(`${t.name}: the picture shown`, String(await browser.run(`return document.querySelector('#modell-bild svg') !== null;`)), 'true');
  if (t.emptyInEveryModel) {
    check(`${t.name}: the concepts empty in every model named`,
      String(await browser.run(`return document.getElementById('modell').textContent.includes(arguments[0]);`, t.emptyInEveryModel)), 'true');
  }
  for (const text of t.shown ?? []) {
    check(`${t.name}: shown: ${text}`, String(await browser.run(`return document.getElementById('modell').textContent.includes(arguments[0]);`, text)), 'true');
  }
  if (t.conflict) {
    const marked = await browser.run(`return [...document.querySelectorAll('#praemissen li.konflikt')].map((li) => li.firstChild.textContent);`);
    check(`${t.name}: the premises of the conflict set marked`, marked.join('\n'), t.conflict.join('\n'));
  }
  if (t.sameReport) {
    // Where there is only one right answer (contradictory premises: all their minimal conflict
    // sets), the page's m-proto.mat holds modell's very report.
    rmSync(join(native.dir, 'm-proto.mat'), { force: true });
    spawnSync(join(programDir, 'modell'), questions, { cwd: native.dir, timeout: 20000 });
    const pageReport = decode(Buffer.from(await browser.run('return Array.from(modell.report);')));
    const lastReport = pageReport.slice(pageReport.lastIndexOf('MODELL: WAS AUS DER AUFGABE FOLGT'));
    check(`${t.name}: m-proto.mat`, maskDate(lastReport), maskDate(decode(readFileSync(join(native.dir, 'm-proto.mat')))));
    spawnSync(join(programDir, 'modell'), ['--svg', 'bild.svg', ...questions], { cwd: native.dir, timeout: 20000 });
    check(`${t.name}: the picture`, await browser.run('return modell.svg;'), readFileSync(join(native.dir, 'bild.svg'), 'utf8'));
  }
  if (t.existenz) {
    // The checkbox by the keyboard alone: modell decides again as modell --existenz does.
    const withImport = spawnSync(join(programDir, 'modell'), ['--json', '--existenz', ...questions], { cwd: native.dir, timeout: 20000 });
    check(`${t.name}: the fixture differs between the readings`, String(verdicts(withImport.stdout.toString()) !== verdicts(nativeDocument.stdout.toString())), 'true');
    await browser.run(`document.documentElement.dataset.modell = ''; document.getElementById('modell-existenz').focus();`);
    await browser.keys(' ');
    await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell', 30000);
    check(`${t.name}: modell's verdicts with --existenz`, verdicts(await browser.run('return JSON.stringify(modell.document);')),
      verdicts(withImport.stdout.toString()));
    check(`${t.name}: what holds only with --existenz shown`,
      String(await browser.run(`return document.getElementById('modell').textContent.includes('nur mit --existenz');`)), 'true');
    for (const text of t.shownWithImport ?? []) {
      check(`${t.name}: shown with --existenz: ${text}`,
        String(await browser.run(`return document.getElementById('modell').textContent.includes(arguments[0]);`, text)), 'true');
    }
  }

  for (const n of t.prove) {
    if (t.byKeys) {
      // The list with the keyboard alone: the arrow down to the statement, ENTER proves it.
      await browser.run(`document.getElementById('liste').focus();`);
      await browser.keys(`\uE011${'\uE015'.repeat(n)}\uE007`);
    } else {
      await browser.click(`#folgerung-${n}`);
    }
    await browser.waitFor(`return document.getElementById('beweis').textContent !== '';`, 'the proof');
    const written = maskDate(beweis(native.dir, n));
    check(`${t.name}: proof of statement ${n + 1}`, maskDate(await browser.text('#beweis')), written.slice(written.indexOf('BEWEIS FÜR:')));
    const pageWritten = await browser.run(`return Array.from(engine.FS.readFile('/out/b-proto.mat'));`);
    // The page's b-proto.mat holds every proof shown since the evaluation, as one beweis start each.
    const last = decode(Buffer.from(pageWritten)).split(/(?=\*{71}\n\*\*\*)/).pop();
    check(`${t.name}: b-proto.mat of statement ${n + 1}`, maskDate(last), written);
    await browser.run(`document.getElementById('beweis').textContent = '';`);
  }

  // The page's task file replays in deduktion to the same protocol, and deduktion's opens in the page.
  await browser.clear('#speichern-name');
  await browser.type('#speichern-name', 'SEITE');
  await browser.click('#speichern');
  const saved = join(browser.downloads, 'SEITE.DED');
  // The browser makes its download folder with the first download; the file appears when complete.
  const downloaded = () => existsSync(browser.downloads) && readdirSync(browser.downloads).includes('SEITE.DED');
  for (let tries = 0; !downloaded(); ++tries) {
    if (tries > 800) throw new Error('the page saved no SEITE.DED');
    await new Promise((done) => setTimeout(done, 25));
  }
  const nativeSaved = readFileSync(join(native.dir, 'NATIV.DED'));
  const pageSaved = readFileSync(saved);
  rmSync(saved);
  check(`${t.name}: task file bytes`, pageSaved.toString('latin1'), nativeSaved.toString('latin1'));
  const replayDir = scratchDir();
  writeFileSync(join(replayDir, 'SEITE.DED'), pageSaved);
  const replayed = deduktion(['j', 'd', 'SEITE', 'J', 'J', ...(t.answers ?? []), 'N', 'N', 'N', 'N'], replayDir);
  const nativeReplayDir = scratchDir();
  writeFileSync(join(nativeReplayDir, 'NATIV.DED'), nativeSaved);
  const replayExpected = deduktion(['j', 'd', 'NATIV', 'J', 'J', ...(t.answers ?? []), 'N', 'N', 'N', 'N'], nativeReplayDir);
  check(`${t.name}: the page's task file in deduktion`, maskDate(decode(replayed.protocol)), maskDate(decode(replayExpected.protocol)));

  if (!t.rounds) {
    const file = join(native.dir, 'NATIV.DED');
    await browser.open(url);
    await browser.waitFor(`return document.documentElement.dataset.engine === 'geladen';`, 'the engine');
    await browser.type('#datei', file);
    const reopened = [...(t.answers ?? [])];
    for (;;) {
      const state = await browser.waitFor(`
        if (!document.getElementById('frage').hidden) return 'frage';
        return document.getElementById('folgerunde').disabled ? '' : 'fertig';`, 'the opened task');
      if (state === 'fertig') break;
      if (!reopened.length) throw new Error(`unexpected question: ${await browser.text('#frage-text')}`);
      await browser.click(reopened.shift() === 'J' ? '#antwort-ja' : '#antwort-nein');
    }
    check(`${t.name}: deduktion's task file in the page`, maskDate(await browser.text('#protokoll')), expected);
  }
  done(t.name, failuresBefore);
}

// Wrong input is refused where it is typed, with its reason; the task is not changed by it.
const refusals = [
  { what: 'a code above 255', names: ['A', 'B'], steps: async (b) => { await b.clear('#code'); await b.type('#code', '300'); await b.click('#praemisse-neu'); },
    field: '#code-fehler', reason: 'Die Kennziffer ist eine ganze Zahl von 0 bis 255.' },
  { what: 'a code that is no number', names: ['A', 'B'], steps: async (b) => { await b.clear('#code'); await b.type('#code', '2.5'); await b.click('#praemisse-neu'); },
    field: '#code-fehler', reason: 'Die Kennziffer ist eine ganze Zahl von 0 bis 255.' },
  { what: 'a name twice', names: ['A', 'B', 'A'], field: '#begriffe-fehler', reason: "Der Name 'A' steht zweimal da." },
  { what: 'a name the files cannot hold', names: ['A', 'Euro€'], field: '#begriffe-fehler',
    reason: "Der Name 'Euro€' hat Zeichen, die die Dateien nicht schreiben können." },
  { what: 'more than 20 concepts', names: Array.from({ length: 21 }, (_, i) => `B${i + 1}`), field: '#begriffe-fehler',
    reason: 'Zu viele Begriffe: höchstens 20.' },
  { what: 'an ODER of one concept with itself', names: ['A', 'B', 'C'], steps: async (b) => { await b.click('#oder-neu'); },
    field: '#deklaration-fehler', reason: 'Die drei Begriffe müssen verschieden sein.' },
  { what: 'an individual twice', names: ['A', 'B'], steps: async (b) => { await b.click('#individuum-neu'); await b.click('#individuum-neu'); },
    field: '#deklaration-fehler', reason: "'A' ist schon ein Individuum." },
];

async function checkRefusals(browser, url) {
  const failuresBefore = failures;
  for (const r of refusals) {
    await browser.open(url);
    await browser.waitFor(`return document.documentElement.dataset.engine === 'geladen';`, 'the engine');
    await browser.type('#begriffe', r.names.join('\n'));
    if (r.steps) await r.steps(browser);
    check(`refused: ${r.what}`, await browser.text(r.field), r.reason);
    check(`refused: ${r.what}: no premise taken`, String(await browser.run('return task.premises.length;')), '0');
  }
  done('wrong input is refused where it is typed', failuresBefore);
}

/// Once loaded, the page works on without its server: evaluation, proof and modell.
async function checkOffline(browser) {
  const failuresBefore = failures;
  const own = await serve(pageDir, 0);
  await browser.open(`http://127.0.0.1:${own.address().port}/`);
  await browser.waitFor(`return document.documentElement.dataset.modellBereit === 'ja';`, 'the engine and modell', 30000);
  own.closeAllConnections();
  await new Promise((done) => own.close(done));
  const t = tasks[0];
  await typeTask(browser, t);
  await evaluate(browser, []);
  await browser.waitFor(`return document.documentElement.dataset.modell === 'fertig';`, 'modell', 30000);
  const native = deduktion([...t.typed, 'N']);
  check('without the server: protocol', maskDate(await browser.text('#protokoll')), maskDate(decode(native.protocol)));
  check('without the server: modell', await browser.run(`return modell.document.consistency.consistent ? 'widerspruchsfrei' : '';`), 'widerspruchsfrei');
  done('the page works on without its server once loaded', failuresBefore);
}

// Save names: one of the programs' own files is refused as deduktion refuses it (asked again
// there, so the page must not answer again), a name with umlauts is saved under that name.
const saveNames = [
  { name: 'D-PROTO.MAT', refused: true },
  { name: 'e.mat', refused: true },
  { name: 'Übung', file: 'Übung.DED' },
];

async function checkSaveNames(browser, url) {
  const failuresBefore = failures;
  const t = tasks[0];
  await browser.open(url);
  await browser.waitFor(`return document.documentElement.dataset.engine === 'geladen';`, 'the engine');
  await typeTask(browser, t);
  await evaluate(browser, []);
  for (const s of saveNames) {
    await browser.clear('#speichern-name');
    await browser.type('#speichern-name', s.name);
    await browser.run(`document.getElementById('meldung').textContent = '';`);
    // Clicked from a timer: a page that never returns fails the wait instead of the click.
    await browser.run(`setTimeout(() => document.getElementById('speichern').click(), 0);`);
    const said = await browser.waitFor(`return document.getElementById('meldung').textContent;`, `the save as ${s.name}`);
    if (s.refused) {
      check(`save as ${s.name}: refused`, said, 'Dieser Dateiname geht nicht.');
      continue;
    }
    check(`save as ${s.name}: saved`, said, `Gespeichert als ${s.file}.`);
    const saved = join(browser.downloads, s.file);
    for (let tries = 0; !existsSync(saved); ++tries) {
      if (tries > 800) throw new Error(`the page saved no ${s.file}`);
      await new Promise((done) => setTimeout(done, 25));
    }
    const native = deduktion([...t.typed, 'J', s.name]);
    check(`save as ${s.name}: the bytes deduktion writes`, readFileSync(saved).toString('latin1'),
      readFileSync(join(native.dir, s.file)).toString('latin1'));
    rmSync(saved);
  }
  done('task files saved under the names deduktion takes', failuresBefore);
}

async function checkBadFile(browser, url) {
  const failuresBefore = failures;
  const dir = scratchDir();
  const bad = join(dir, 'KAPUTT.DED');
  writeFileSync(bad, 'j\r\nh\r\nJ\r\n');
  await browser.open(url);
  await browser.waitFor(`return document.documentElement.dataset.engine === 'geladen';`, 'the engine');
  await browser.type('#datei', bad);
  const shown = await browser.waitFor(`
    const m = document.getElementById('meldung').textContent;
    return m.includes('nicht angenommen') ? m : '';`, 'the refusal');
  check('a task file that ends too early: its reason', shown.replace(/^.*: /, ''), 'Aufgabendatei endet zu früh');
  done('a bad task file is refused with its reason', failuresBefore);
}

/// A second server on a port taken says so in one line and ends with 1, with no stack.
function checkTakenPort(port) {
  const failuresBefore = failures;
  const second = spawnSync(process.execPath, [fileURLToPath(new URL('../serve.mjs', import.meta.url)), pageDir, String(port)],
    { timeout: 20000 });
  check('a taken port: the status', String(second.status), '1');
  check('a taken port: the reason', second.stderr.toString(), `serve.mjs: port ${port} is in use (another port: PORT=9000 bash tools/web.sh)\n`);
  done('a taken port is refused in one line', failuresBefore);
}

const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
checkTakenPort(server.address().port);
let browser;
try {
  browser = await Browser.start();
  for (const t of tasks) await checkTask(browser, url, t);
  await checkRefusals(browser, url);
  await checkSaveNames(browser, url);
  await checkOffline(browser);
  await checkBadFile(browser, url);
} catch (error) {
  failures += 1;
  console.error(`FAIL ${error.stack ?? error}`);
} finally {
  if (browser) await browser.close();
  server.close();
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
}
console.log(`browser: ${passed} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
