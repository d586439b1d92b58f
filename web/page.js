// The page: a form that builds the answers deduktion's dialogue asks for, and the engine that
// runs them whole at every step. A question of the dialogue the form does not answer (a warning,
// an abort) stops the run; its answer is kept and the run starts again from the first answer.
'use strict';

const $ = (id) => document.getElementById(id);
const BITS = [1, 2, 4, 8, 16, 32, 64, 128];
const MAX_CONCEPTS = 20;
const TASK_FILE = 'SEITE.DED';  // the name an opened task file is replayed under

let engine = null;

/// Calls an entry of the engine that hands back a JSON text.
function call(name, ...args) {
  const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
  const pointer = engine.ccall(name, 'number', types, args);
  const text = engine.UTF8ToString(pointer);
  engine._free(pointer);
  return JSON.parse(text);
}

// ---- The task in the form ---------------------------------------------------------------------

const task = {
  names: [],        // as the first round was evaluated (the form may have more by now)
  vel: [],          // [a, b, c]: a ODER b heißt c
  et: [],
  individuals: [],
  premises: [],     // [i, k, b] of the first round
};
// The rounds evaluated so far: each the answers after its full-protocol answer (warnings, the
// field questions) up to "weitere Prämissen"; a follow-up round also its premises and deletions.
let rounds = [];
let openRound = null;   // a follow-up round being entered: its names, declarations, premises, deletions
let loadedAnswers = null;  // the journal of an opened task file, while the form is unchanged
let lastRun = null;        // the complete run shown

function conceptNames() {
  return $('begriffe').value.split('\n').map((n) => n.trim()).filter((n) => n !== '');
}

function checkConcepts() {
  const names = conceptNames();
  let reason = '';
  const seen = new Set();
  for (const name of names) {
    if (seen.has(name)) reason = `Der Name '${name}' steht zweimal da.`;
    seen.add(name);
    if (engine && !engine.ccall('kv_fits_cp437', 'number', ['string'], [name]))
      reason = `Der Name '${name}' hat Zeichen, die die Dateien nicht schreiben können.`;
  }
  if (names.length > MAX_CONCEPTS) reason = `Zu viele Begriffe: höchstens ${MAX_CONCEPTS}.`;
  $('begriffe-fehler').textContent = reason;
  return reason === '';
}

function fillSelect(select, names) {
  const before = select.value;
  select.replaceChildren(...names.map((name, i) => new Option(`${i + 1}. ${name}`, String(i + 1))));
  if (Number(before) >= 1 && Number(before) <= names.length) select.value = before;
}

function conceptsChanged() {
  checkConcepts();
  const names = conceptNames();
  for (const id of ['oder-a', 'oder-b', 'oder-c', 'und-a', 'und-b', 'und-c', 'individuum', 'subjekt', 'praedikat'])
    fillSelect($(id), names);
  if (openRound) {
    // A follow-up round adds concepts after those the dialogue holds; those stay as they are.
    const held = lastRun.names;
    if (names.length < held.length || held.some((name, n) => names[n] !== name)) {
      $('begriffe-fehler').textContent = `Die Begriffe 1 bis ${held.length} bleiben, wie sie sind; neue Begriffe kommen darunter.`;
      openRound.names = [];
    } else {
      openRound.names = names.slice(held.length);
    }
    const inRange = (n) => n >= 1 && n <= names.length;
    openRound.vel = openRound.vel.filter((l) => l.every(inRange));
    openRound.et = openRound.et.filter((l) => l.every(inRange));
    openRound.individuals = openRound.individuals.filter(inRange);
    openRound.premises = openRound.premises.filter(([i, k]) => inRange(i) && inRange(k));
    showDeclarations();
    showPremises();
    showSentences();
    return;
  }
  // What names a concept that is gone goes with it.
  const inRange = (n) => n >= 1 && n <= names.length;
  task.vel = task.vel.filter((l) => l.every(inRange));
  task.et = task.et.filter((l) => l.every(inRange));
  task.individuals = task.individuals.filter(inRange);
  task.premises = task.premises.filter(([i, k]) => inRange(i) && inRange(k));
  formChanged();
}

/// The form no longer shows the task that was evaluated: the rounds start again.
function formChanged() {
  loadedAnswers = null;
  rounds = [];
  openRound = null;
  showDeclarations();
  showPremises();
  showSentences();
  $('folgerunde').disabled = true;
  $('runde').textContent = '';
}

function nameOf(n) { return conceptNames()[n - 1] ?? `?${n}`; }

function showDeclarations() {
  const item = (text, remove) => {
    const li = document.createElement('li');
    li.append(text + ' ');
    if (!remove) return li;  // evaluated in an earlier round: the dialogue holds it
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'loeschen';
    button.textContent = 'entfernen';
    button.setAttribute('aria-label', `${text} entfernen`);
    button.onclick = remove;
    li.append(button);
    return li;
  };
  const editable = (r) => (openRound ? r === openRound : r === task);
  const removal = (r, list, n) => (editable(r) ? () => { list.splice(n, 1); if (openRound) showDeclarations(); else formChanged(); } : null);
  const vel = [], et = [], individuals = [];
  for (const r of allRounds()) {
    r.vel.forEach((l, n) => vel.push(item(`${nameOf(l[0])} ODER ${nameOf(l[1])} heißt ${nameOf(l[2])}`, removal(r, r.vel, n))));
    r.et.forEach((l, n) => et.push(item(`${nameOf(l[0])} UND ${nameOf(l[1])} heißt ${nameOf(l[2])}`, removal(r, r.et, n))));
    r.individuals.forEach((c, n) => individuals.push(item(`'${nameOf(c)}' ist ein Individuum`, removal(r, r.individuals, n))));
  }
  $('oder-liste').replaceChildren(...vel);
  $('und-liste').replaceChildren(...et);
  $('individuen-liste').replaceChildren(...individuals);
}

/// The declarations of the first round and of every later one, the open one last.
function allRounds() {
  return [task, ...rounds.filter((r) => r.followUp), ...(openRound ? [openRound] : [])];
}

function addLink(kind, field) {
  const link = ['a', 'b', 'c'].map((p) => Number($(`${kind}-${p}`).value));
  let reason = '';
  if (link.some((n) => !n)) reason = 'Erst Begriffe eintragen.';
  else if (new Set(link).size < 3) reason = 'Die drei Begriffe müssen verschieden sein.';
  $('deklaration-fehler').textContent = reason;
  if (reason) return;
  (openRound ?? task)[field].push(link);
  if (openRound) showDeclarations(); else formChanged();
}

function addIndividual() {
  const c = Number($('individuum').value);
  let reason = '';
  if (!c) reason = 'Erst Begriffe eintragen.';
  else if (allRounds().some((r) => r.individuals.includes(c))) reason = `'${nameOf(c)}' ist schon ein Individuum.`;
  $('deklaration-fehler').textContent = reason;
  if (reason) return;
  (openRound ?? task).individuals.push(c);
  if (openRound) showDeclarations(); else formChanged();
}

// ---- The code and its bits --------------------------------------------------------------------

function codeValue() {
  const text = $('code').value.trim();
  if (!/^\d+$/.test(text) || Number(text) > 255) return null;
  return Number(text);
}

function showSentences() {
  const i = Number($('subjekt').value), k = Number($('praedikat').value);
  const sentences = engine && i && k ? call('kv_sentences', nameOf(i), nameOf(k), i === k ? 1 : 0) : BITS.map(() => '');
  const code = codeValue() ?? 0;
  BITS.forEach((bit, n) => {
    $(`bit-${bit}`).checked = (code & bit) !== 0;
    $(`satz-${bit}`).textContent = sentences[n];
  });
}

function buildBits() {
  $('bits').replaceChildren(...BITS.map((bit) => {
    const li = document.createElement('li');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = `bit-${bit}`;
    box.onchange = () => {
      let code = 0;
      for (const b of BITS) if ($(`bit-${b}`).checked) code |= b;
      $('code').value = String(code);
      $('code-fehler').textContent = '';
    };
    const value = document.createElement('span');
    value.className = 'wert';
    value.textContent = String(bit);
    const label = document.createElement('label');
    label.htmlFor = box.id;
    label.id = `satz-${bit}`;
    li.append(box, value, label);
    return li;
  }));
}

function codeTyped() {
  const code = codeValue();
  $('code-fehler').textContent = code === null ? 'Die Kennziffer ist eine ganze Zahl von 0 bis 255.' : '';
  if (code !== null) showSentences();
}

/// The sentences of a premise, as deduktion writes them (128 first).
function premiseText([i, k, b]) {
  const sentences = call('kv_sentences', nameOf(i), nameOf(k), i === k ? 1 : 0);
  const lines = [];
  for (let n = 7; n >= 0; --n) if (b & BITS[n]) lines.push(sentences[n]);
  return lines.length ? lines : ['(Kennziffer 0: keine Aussage)'];
}

function addPremise() {
  const i = Number($('subjekt').value), k = Number($('praedikat').value), b = codeValue();
  if (!i || !k) { $('code-fehler').textContent = 'Erst Begriffe eintragen.'; return; }
  if (b === null) { $('code-fehler').textContent = 'Die Kennziffer ist eine ganze Zahl von 0 bis 255.'; return; }
  if (openRound) {
    openRound.premises.push([i, k, b]);
    showPremises();
  } else {
    task.premises.push([i, k, b]);
    formChanged();
  }
  $('code').value = '0';
  showSentences();
}

/// The premises as the form shows them: those of the first round, or, in a follow-up round,
/// those the dialogue holds, the ones to delete struck through, then the new ones.
function showPremises() {
  const entry = (premise, cls, action, actionText) => {
    const li = document.createElement('li');
    if (cls) li.className = cls;
    li.append(`I ${premise[0]}, K ${premise[1]}, B ${premise[2]}`);
    for (const line of premiseText(premise)) {
      const span = document.createElement('span');
      span.className = 'satz';
      span.textContent = line;
      li.append(span);
    }
    if (action) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'loeschen';
      button.textContent = actionText;
      button.onclick = action;
      li.append(button);
    }
    return li;
  };
  if (!engine) return;
  if (!openRound) {
    $('praemissen').replaceChildren(...task.premises.map((p, n) => entry(p, '', () => { task.premises.splice(n, 1); formChanged(); }, 'löschen')));
    return;
  }
  const held = lastRun ? lastRun.premises : [];
  const items = held.map((p) => {
    const marked = openRound.deletions.findIndex((d) => d.every((v, n) => v === p[n]));
    return entry(p, marked >= 0 ? 'geloescht' : '', () => {
      if (marked >= 0) openRound.deletions.splice(marked, 1); else openRound.deletions.push(p.slice());
      showPremises();
    }, marked >= 0 ? 'doch behalten' : 'löschen');
  });
  items.push(...openRound.premises.map((p, n) => entry(p, 'neu', () => { openRound.premises.splice(n, 1); showPremises(); }, 'entfernen')));
  $('praemissen').replaceChildren(...items);
}

// ---- Answers ----------------------------------------------------------------------------------

function declarationAnswers(links, individuals) {
  const a = [];
  for (const list of links) {
    if (list.length === 0) { a.push('N'); continue; }
    a.push('J', String(list.length));
    for (const l of list) a.push(...l.map(String));
  }
  if (individuals.length === 0) a.push('N');
  else a.push('J', String(individuals.length), ...individuals.map(String));
  return a;
}

function premiseAnswers(premises) {
  const a = [];
  premises.forEach(([i, k, b], n) => a.push(String(i), String(k), String(b), n + 1 < premises.length ? 'J' : 'N'));
  return a;
}

/// The answers of the first round up to the full-protocol question.
function firstRoundAnswers() {
  if (loadedAnswers) return loadedAnswers.slice();
  const names = task.names;
  const title = $('titel').value.split('\n').filter((l, n, all) => l !== '' || n < all.length - 1);
  const a = ['j', 'h'];
  if (title.some((l) => l.trim() !== '')) a.push('J', ...title, 'ENDE'); else a.push('N');
  a.push(String(names.length), ...names);
  a.push(...declarationAnswers([task.vel, task.et], task.individuals));
  a.push(...premiseAnswers(task.premises), 'J', 'J');
  return a;
}

/// A follow-up round: its concepts and declarations, its premises, its deletions, the confirmation.
function followUpAnswers(round) {
  const a = ['J'];
  if (round.names.length) a.push('J', String(round.names.length), ...round.names); else a.push('N');
  a.push(...declarationAnswers([round.vel, round.et], round.individuals), ...premiseAnswers(round.premises));
  for (const [i, k, b] of round.deletions) a.push('N', 'L', String(i), String(k), String(b), 'N');
  a.push('J', 'J');
  return a;
}

/// Every answer of the rounds evaluated so far, with what each evaluation was answered.
function answersSoFar(upTo = rounds.length) {
  const a = firstRoundAnswers();
  rounds.slice(0, upTo).forEach((round, n) => {
    if (n > 0 || round.followUp) a.push(...followUpAnswers(round));
    a.push(...round.answers);
  });
  return a;
}

function run(answers, standing, saveAs = '') {
  return call('kv_run', answers.join('\n'), standing, saveAs);
}

// ---- Evaluation -------------------------------------------------------------------------------

// What the page answers itself, once the answers it holds are used up: no single fields, no
// translation of the matrix; a task file's premises are right; the full protocol (beweis needs it).
const STANDING = ['felder=N', 'feld=N', 'uebersetzung=N', 'wirklich=J', 'protokoll=J'];
// ... and at the end of a round: no more premises for now, nothing saved.
const TO_THE_END = [...STANDING, 'weitere=N', 'speichern=N'].join('\n');

/// The standing answers of a run up to "weitere Prämissen": they belong to the round.
function roundAnswers(r) {
  const answers = [];
  for (const [stop, answer] of r.given) {
    if (stop === 'weitere') break;
    answers.push(answer);
  }
  return answers;
}

/// Runs the rounds to the end; a question the page does not answer itself is shown and ends this step.
function evaluate(round) {
  const started = performance.now();
  const before = answersSoFar(rounds.length - 1);
  const r = run([...before, ...(round.followUp ? followUpAnswers(round) : []), ...round.answers], TO_THE_END);
  round.answers.push(...roundAnswers(r));
  if (r.ended === 'fertig') {
    finishRound(r, performance.now() - started);
  } else if (r.ended === 'eingabe') {
    ask(r.question, round);
  } else {
    fail(r.failure || 'Der Dialog endete unerwartet.');
  }
}

function fail(reason) {
  message(`Das Programm meldet einen Fehler: ${reason}`);
  const round = rounds.pop();
  // A follow-up round stays in the form, to be corrected.
  if (round && round.followUp) openRound = { names: round.names, vel: round.vel, et: round.et, individuals: round.individuals, premises: round.premises, deletions: round.deletions };
}

function ask(question, round) {
  $('frage-text').textContent = question;
  $('frage').hidden = false;
  $('antwort').value = '';
  const answer = (text) => {
    $('frage').hidden = true;
    round.answers.push(text);
    evaluate(round);
  };
  $('antwort-ja').onclick = () => answer('J');
  $('antwort-nein').onclick = () => answer('N');
  $('antwort-senden').onclick = () => answer($('antwort').value);
  $('antwort').onkeydown = (e) => { if (e.key === 'Enter') answer($('antwort').value); };
  $('antwort-ja').focus();
  message('Das Programm stellt eine Frage.');
}

function finishRound(r, ms) {
  lastRun = r;
  openRound = null;
  $('protokoll').textContent = r.protocol;
  $('beweis').textContent = '';
  $('folgerunde').disabled = false;
  $('speichern').disabled = false;
  $('download-protokoll').disabled = false;
  $('download-bproto').disabled = true;
  $('runde').textContent = rounds.length > 1 ? `Runde ${rounds.length}` : '';
  showPremises();
  showList();
  modell.questions = [];
  $('download-mproto').disabled = true;
  decide(true);
  message(`Ausgewertet: ${r.names.length} Begriffe, ${r.premises.length} Prämissen (${Math.round(ms)} ms).`);
}

function startEvaluation() {
  $('frage').hidden = true;
  if (openRound) {
    if (openRound.premises.length === 0) {
      message('Eine weitere Runde braucht mindestens eine neue Prämisse (so fragt das Programm).');
      return;
    }
    if (lastRun.names.length + openRound.names.length > MAX_CONCEPTS) {
      message(`Zu viele Begriffe: höchstens ${MAX_CONCEPTS}.`);
      return;
    }
    rounds.push({ ...openRound, followUp: true, answers: [] });
    openRound = null;
  } else {
    if (!loadedAnswers) {
      if (!checkConcepts()) return;
      if (conceptNames().length === 0) { message('Erst Begriffe eintragen.'); return; }
      if (task.premises.length === 0) { message('Erst eine Prämisse eintragen.'); return; }
    }
    task.names = conceptNames();
    rounds = [{ followUp: false, answers: [] }];
  }
  evaluate(rounds[rounds.length - 1]);
}

function startFollowUp() {
  openRound = { names: [], vel: [], et: [], individuals: [], premises: [], deletions: [] };
  $('folgerunde').disabled = true;
  $('runde').textContent = `Runde ${rounds.length + 1}: neue Begriffe unten anfügen, neue Prämissen eintragen, zu löschende markieren`;
  showPremises();
  $('subjekt').focus();
}

// ---- beweis -----------------------------------------------------------------------------------

function showList() {
  const list = call('kv_list');
  const items = list.statements.map((text, n) => {
    const li = document.createElement('li');
    li.textContent = text;
    li.id = `folgerung-${n}`;
    li.setAttribute('role', 'option');
    li.setAttribute('aria-selected', n === 0 ? 'true' : 'false');
    li.onclick = () => { select(n); prove(n); };
    return li;
  });
  $('liste').replaceChildren(...items);
  $('liste').dataset.auswahl = '0';
  if (list.outcome !== 'gelesen') {
    const li = document.createElement('li');
    li.textContent = list.outcome === 'verweigert' ? 'Das Protokoll enthält keinen vollständigen Lauf.' : `Fehler bei: ${list.brokenAt}`;
    $('liste').replaceChildren(li);
  }
}

function select(n) {
  const items = $('liste').children;
  if (n < 0 || n >= items.length) return;
  for (const li of items) li.setAttribute('aria-selected', 'false');
  items[n].setAttribute('aria-selected', 'true');
  items[n].scrollIntoView({ block: 'nearest' });
  $('liste').dataset.auswahl = String(n);
  $('liste').setAttribute('aria-activedescendant', items[n].id);
}

function prove(n) {
  const r = call('kv_prove', n);
  $('beweis').textContent = r.proof;
  $('download-bproto').disabled = false;
}

// ---- modell -----------------------------------------------------------------------------------

// The audit runs in a worker: the page stays responsive, a progress bar shows that it works.
const modell = { worker: null, next: 1, pending: new Map(), report: null, document: null, questions: [] };

function modellRequest(message) {
  if (!modell.worker) {
    modell.worker = new Worker('modell-worker.js');
    modell.worker.onmessage = ({ data }) => {
      const done = modell.pending.get(data.id);
      modell.pending.delete(data.id);
      if (done) done(data);
    };
    modell.worker.onerror = (event) => {
      for (const [id, done] of modell.pending) done({ id, error: event.message || 'der Worker ist ausgefallen' });
      modell.pending.clear();
    };
  }
  const id = modell.next++;
  modell.worker.postMessage({ id, ...message });
  return new Promise((done) => modell.pending.set(id, done));
}

async function decide(reset) {
  if (!lastRun) return;
  const journal = lastRun.journal;
  $('modell-fortschritt').hidden = false;
  $('modell-fragen').disabled = true;
  document.documentElement.dataset.modell = 'arbeitet';
  const existenz = $('modell-existenz').checked;
  const data = await modellRequest({ journal, questions: modell.questions.join('\n'), existenz, reset });
  if (lastRun === null || lastRun.journal !== journal) return;  // a newer evaluation has taken over
  $('modell-fortschritt').hidden = true;
  $('modell-fragen').disabled = false;
  if (data.error || data.result.error) {
    $('modell').textContent = `modell: ${data.error ?? data.result.error}`;
  } else {
    modell.document = JSON.parse(data.result.document);
    modell.report = data.result.report;
    $('download-mproto').disabled = false;
    showDecision(modell.document, data.result.ms);
    modell.svg = data.result.svg;
    showPicture(modell.svg);
  }
  document.documentElement.dataset.modell = 'fertig';
}

/// modell's picture, parsed as SVG (never as HTML) and put into the page.
function showPicture(svg) {
  const picture = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
  if (picture.nodeName !== 'svg') { $('modell-bild').replaceChildren(); return; }
  $('modell-bild').replaceChildren(document.importNode(picture, true));
}

function element(tag, text, cls) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (cls) e.className = cls;
  return e;
}

/// A model as modell lists it: each element with the concepts it is in and those it is not in.
function modelList(model, names) {
  const ol = element('ol', undefined, 'modell-elemente');
  for (const concepts of model) {
    const inside = concepts.map((c) => `'${names[c - 1]}'`);
    const outside = names.map((n, i) => i + 1).filter((c) => !concepts.includes(c)).map((c) => `'${names[c - 1]}'`);
    ol.append(element('li', `in ${inside.join(', ') || '–'}; nicht in ${outside.join(', ') || '–'}`));
  }
  return ol;
}

/// Premises by the document's numbers (from 0), shown numbered from 1 as modell's report does;
/// a justification without premises says why, as the report does.
function premiseTexts(numbers, premises, onlyWithImport = false) {
  const ul = element('ul');
  for (const n of numbers) ul.append(element('li', `(${n + 1}) ${premises.find((p) => p.number === n).text}`));
  if (numbers.length === 0) {
    ul.append(element('li', onlyWithImport ? 'jeder Begriff ein Element hat (ohne Prämisse)' : 'sie immer gilt (ohne Prämisse)'));
  }
  return ul;
}

/// A countermodel; the one without any element is named so, as modell's report names it.
function countermodel(model, names) {
  if (model.length === 0) return [element('span', 'Sie ist falsch, wenn es kein Element gibt.')];
  return [element('span', `Gegenmodell mit ${model.length} Element(en):`), modelList(model, names)];
}

function showDecision(doc, ms) {
  const names = doc.concepts.map((c) => c.name);
  const box = $('modell');
  box.replaceChildren();
  const c = doc.consistency;
  const onlyWithImport = 'nur mit --existenz (jeder Begriff hat ein Element)';
  if (doc.existentialImport) box.append(element('p', 'Mit --existenz: jeder Begriff hat mindestens ein Element (Existenzannahme).', 'lesart'));
  if (c.consistent) {
    if (c.model.length === 0) {
      box.append(element('p', 'Die Prämissen sind widerspruchsfrei: sie gelten schon, wenn es kein Element gibt.', 'urteil'));
    } else {
      box.append(element('p', `Die Prämissen sind widerspruchsfrei. Ein Modell mit ${c.model.length} Element(en):`, 'urteil'));
      box.append(modelList(c.model, names));
    }
    if (c.emptyInEveryModel) {
      box.append(element('p', `In jedem Modell leer (widersprüchlich): ${c.emptyInEveryModel.map((n) => `'${names[n - 1]}'`).join(', ')}`));
    }
  } else {
    box.append(element('p', `Die Prämissen sind widersprüchlich: ${c.conflictSets.length} minimale widersprüchliche Menge(n)${c.complete ? '' : ' (die Suche endete an ihrer Grenze)'}.`, 'urteil'));
    c.conflictSets.forEach((set, n) => {
      box.append(element('p', `Menge ${n + 1}:`));
      box.append(premiseTexts(set, doc.premises));
    });
    if (c.onlyWithExistentialImport) box.append(element('p', 'Erst --existenz macht sie widersprüchlich: mit leeren Begriffen sind sie erfüllbar.', 'existenz'));
  }
  markConflicts(c.consistent ? [] : c.conflictSets.flat(), doc);
  if (doc.summary) {
    const s = doc.summary;
    box.append(element('p', `Geprüft: abgeleitet ${s.derived}, folgt (nicht abgeleitet) ${s.follows}${s.onlyWithExistentialImport ? ` (davon nur mit --existenz ${s.onlyWithExistentialImport})` : ''}, folgt nicht ${s.doesNotFollow}${s.outdated ? `, überholt ${s.outdated}` : ''}${s.unsound ? `, FEHLER ${s.unsound}` : ''}.`));
    // The statements of one status, each with its place in the matrix and what the report adds.
    const statementList = (status, heading, listClass, fill) => {
      const those = doc.statements.filter((st) => st.status === status);
      if (!those.length) return;
      box.append(element('h4', heading));
      const ol = element('ol', undefined, listClass);
      for (const st of those) {
        const li = element('li', `${st.text} (${st.I}, ${st.K}, ${st.bit})`);
        fill(li, st);
        ol.append(li);
      }
      box.append(ol);
    };
    statementList('unsound', 'FEHLER DER REGELN: abgeleitet, folgt aber nicht', 'fehler-der-regeln', (li, st) =>
      li.append(...countermodel(st.countermodel, names)));
    statementList('outdated', 'Überholt: abgeleitet aus einer später gelöschten Prämisse', 'ueberholt', (li, st) => {
      const ul = element('ul');
      for (const d of st.deleted) ul.append(element('li', `gelöscht: ${d.I}, ${d.K}, ${d.bit} ${d.text}`));
      li.append(ul);
    });
    statementList('follows', 'Was folgt, aber nicht abgeleitet wurde', 'verpasst', (li, st) => {
      if (st.onlyWithExistentialImport) li.append(element('span', ` – ${onlyWithImport}`, 'existenz'));
      li.append(element('span', 'weil:', 'weil'), premiseTexts(st.justification, doc.premises, st.onlyWithExistentialImport));
    });
  }
  for (const q of doc.questions) {
    const p = element('div', undefined, 'antwort-modell');
    p.append(element('p', `Frage ${q.I}, ${q.K}, ${q.bit}: ${q.text} – ${q.follows ? 'folgt' : 'folgt nicht'}`, 'urteil'));
    if (q.follows && q.onlyWithExistentialImport) p.append(element('p', onlyWithImport, 'existenz'));
    if (q.follows) p.append(element('span', 'weil:', 'weil'), premiseTexts(q.justification, doc.premises, q.onlyWithExistentialImport));
    else p.append(...countermodel(q.countermodel, names));
    box.append(p);
  }
  box.append(element('p', `(${Math.round(ms)} ms)`, 'dauer'));
}

/// The relation premises of the conflict sets marked in the premise list.
function markConflicts(numbers, doc) {
  for (const li of $('praemissen').children) li.classList.remove('konflikt');
  for (const n of new Set(numbers)) {
    const p = doc.premises.find((q) => q.number === n);
    if (p.kind !== 'relation') continue;
    const text = `I ${p.I}, K ${p.K}, B ${p.B}`;
    for (const li of $('praemissen').children) if (li.firstChild.textContent === text) li.classList.add('konflikt');
  }
}

function askModell() {
  const text = $('modell-frage').value.trim();
  const parts = text.split(/[\s,]+/).filter((x) => x !== '');
  const n = lastRun ? lastRun.names.length : 0;
  const ok = parts.length === 3 && parts.every((x) => /^\d+$/.test(x)) && Number(parts[0]) >= 1 && Number(parts[0]) <= n &&
    Number(parts[1]) >= 1 && Number(parts[1]) <= n && Number(parts[2]) >= 1 && Number(parts[2]) <= 255;
  $('modell-frage-fehler').textContent = ok ? '' : `Eine Frage ist I, K, B: zwei Begriffsnummern von 1 bis ${n} und eine Kennziffer von 1 bis 255.`;
  if (!ok) return;
  modell.questions.push(parts.join(','));
  decide(false);
}

// ---- Files ------------------------------------------------------------------------------------

function download(path, name) { saveBytes(engine.FS.readFile(path), name); }

function saveBytes(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function saveTask() {
  let name = $('speichern-name').value.trim();
  if (!name) { message('Erst einen Namen für die Aufgabendatei eingeben.'); return; }
  if (!name.includes('.')) name += '.DED';
  if (name.includes('/') || !engine.ccall('kv_fits_cp437', 'number', ['string'], [name])) {
    message('Dieser Dateiname geht nicht.');
    return;
  }
  const r = run(answersSoFar(), [...STANDING, 'weitere=N', 'speichern=J', `dateiname=${name}`].join('\n'), name);
  // deduktion asks for the name again when it refuses it (one of the programs' own files).
  if (r.stop === 'dateiname') { message('Dieser Dateiname geht nicht.'); return; }
  if (!r.files.includes(name)) { message(`Die Aufgabe wurde nicht gespeichert: ${r.failure}`); return; }
  download(`/out/${name}`, name);
  message(`Gespeichert als ${name}.`);
}

async function openTask(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  engine.FS.writeFile(`/arbeit/${TASK_FILE}`, bytes);
  const r = run(['j', 'd', TASK_FILE], TO_THE_END);
  engine.FS.unlink(`/arbeit/${TASK_FILE}`);
  if (r.ended === 'fehler' || (r.ended === 'eingabe' && r.names.length === 0)) {
    message(`Die Datei ${file.name} wird nicht angenommen: ${r.failure || r.question}`);
    return;
  }
  // The journal holds the answers as if typed: from now on they are the task.
  const answersTyped = journalLines(r);
  fillForm(r, answersTyped);
  loadedAnswers = answersTyped;
  rounds = [{ followUp: false, answers: [] }];
  openRound = null;
  evaluate(rounds[0]);
  message(`${file.name} geöffnet.`);
}

/// The journal the replay wrote, as lines of answers (UTF-8), without the end of the round.
function journalLines(r) {
  const lines = r.journal.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  if (r.given.some(([stop]) => stop === 'weitere')) lines.pop();
  return lines;
}

/// The task text of a journal: after the code-text answer (and its Return) and "h", J and its lines up to ENDE.
function titleOf(answers) {
  let at = /^[nN]$/.test(answers[0]) ? 3 : 2;
  if (!/^[jJ]$/.test(answers[at] ?? '')) return '';
  const lines = [];
  for (++at; at < answers.length && answers[at] !== 'ENDE'; ++at) lines.push(answers[at]);
  return lines.join('\n');
}

function fillForm(r, answers) {
  $('titel').value = titleOf(answers);
  $('begriffe').value = r.names.join('\n');
  task.vel = r.vel;
  task.et = r.et;
  task.individuals = r.individuals;
  task.premises = r.premises;
  const keep = { vel: r.vel, et: r.et, individuals: r.individuals, premises: r.premises };
  conceptsChanged();
  Object.assign(task, keep);
  showDeclarations();
  showPremises();
}

function message(text) { $('meldung').textContent = text; }

// ---- Start ------------------------------------------------------------------------------------

function wire() {
  buildBits();
  $('begriffe').addEventListener('input', conceptsChanged);
  $('titel').addEventListener('input', formChanged);
  $('subjekt').addEventListener('change', showSentences);
  $('praedikat').addEventListener('change', showSentences);
  $('code').addEventListener('input', codeTyped);
  $('oder-neu').onclick = () => addLink('oder', 'vel');
  $('und-neu').onclick = () => addLink('und', 'et');
  $('individuum-neu').onclick = addIndividual;
  $('praemisse-neu').onclick = addPremise;
  $('auswerten').onclick = startEvaluation;
  $('folgerunde').onclick = startFollowUp;
  $('speichern').onclick = saveTask;
  $('download-protokoll').onclick = () => download('/out/D-PROTO.MAT', 'D-PROTO.MAT');
  $('download-bproto').onclick = () => download('/out/b-proto.mat', 'b-proto.mat');
  $('download-mproto').onclick = () => saveBytes(modell.report, 'm-proto.mat');
  $('modell-fragen').onclick = askModell;
  $('modell-existenz').addEventListener('change', () => decide(false));
  $('modell-frage').addEventListener('keydown', (e) => { if (e.key === 'Enter') askModell(); });
  $('datei').addEventListener('change', (e) => { if (e.target.files[0]) openTask(e.target.files[0]); e.target.value = ''; });
  $('liste').addEventListener('keydown', (e) => {
    const n = Number($('liste').dataset.auswahl ?? 0);
    const moves = { ArrowDown: n + 1, ArrowUp: n - 1, Home: 0, End: $('liste').children.length - 1, PageDown: n + 20, PageUp: n - 20 };
    if (e.key in moves) {
      e.preventDefault();
      select(Math.max(0, Math.min($('liste').children.length - 1, moves[e.key])));
    } else if (e.key === 'Enter') {
      e.preventDefault();
      prove(n);
    }
  });
}

wire();
KalvorikEngine().then((module) => {
  engine = module;
  conceptsChanged();
  performance.mark('engine-geladen');
  document.documentElement.dataset.engine = 'geladen';
  // modell's worker loads now, so that the page works on without the server once it is ready.
  modellRequest({ warmup: true }).then((data) => {
    if (data.error) return;
    performance.mark('modell-bereit');
    document.documentElement.dataset.modellBereit = 'ja';
  });
  message('Bereit. Begriffe und Prämissen eintragen, dann „Auswerten“.');
});
