// The page: the fields make the program's standard input, "money,years,rate";
// each change runs the program on it and shows its output, and with it the
// table: the program's own pass over the rows it chooses, in a table, a chart
// and a CSV file. Asked to find the years, the rate, the money or the deposit
// that reach a target, the page first runs the program's solver, shows its
// answer and the amounts either side of it, and then calculates with the
// answer in its field.
//
// With more than one period a year or a deposit, the page runs a savings
// plan (the module's `plan` entry) on "money,years,rate,per-year,deposit,
// timing" in place of the console program and the schedule: its rows carry
// the year, the total deposited and the interest, each as the module writes
// it, and its first line the console's input of the principal's part, which
// is the input shown where there is no deposit.
//
// What was typed is one state (state.js); each view is fed the module's
// lines: the result and its totals (result.js), the answer (answer.js), the
// table (schedule.js) and the chart (chart.js).
import * as runs from './runs.js';
import * as schedule from './schedule.js';
import * as chart from './chart.js';
import * as solver from './solve.js';
import * as answers from './answer.js';
import * as results from './result.js';
import * as words from './words.js';
import * as st from './state.js';

const byId = (id) => document.getElementById(id);
const page = st.controls(byId);
const answerBox = byId('answer-box');
const answer = byId('answer');
const answerProgress = byId('answer-progress-line');
const solverInput = byId('solver-stdin');
const result = byId('result');
const resultBox = result.closest('section');
const status = byId('status');
const stdinLabel = byId('stdin-label');
const shownInput = byId('stdin');
const table = byId('schedule');
const body = table.tBodies[0];
const scheduleNote = byId('schedule-note');
const progressLine = byId('progress-line');
const progress = byId('progress');
const progressLabel = byId('progress-label');
const progressText = byId('progress-text');
const chartBox = byId('chart');
const chartNote = byId('chart-note');
const csvLink = byId('csv');
const inputLabels = {
  console: stdinLabel.textContent,
  plan: 'Input of the plan: money, years, rate, periods a year, deposit, timing',
};
const labels = { money: 'Money', years: 'Years', rate: 'Rate', target: 'Target', deposit: 'Deposit',
  'per-year': 'Periods a year', timing: 'Deposit made', question: 'The question' };

let state = st.fromAddress(location.search);

// One number as the console reads it, and nothing more: white space first,
// then a sign and a decimal or hexadecimal constant, "inf", "infinity" or
// "nan". An exponent's digits may be missing, as "%lf" allows ("1e" is 1).
const oneNumber = new RegExp('^[ \\t\\n\\v\\f\\r]*[+-]?(?:' +
  '0[xX](?:(?:[0-9a-fA-F]+\\.?[0-9a-fA-F]*|\\.[0-9a-fA-F]+)(?:[pP][+-]?[0-9]*)?|\\.)|' +
  '(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]*)?|' +
  '[iI][nN][fF](?:[iI][nN][iI][tT][yY])?|[nN][aA][nN])$');

// The text the program reads for a field: a rate given as a per cent as its
// fraction, every other text as typed.
const programText = (name, text) => (name === 'rate' ? words.fractionOf(text) : text);

// Why the field `name` holding `text` is flagged, naming it; '' where the
// program reads it as one number.
function flagOf(name, text) {
  const read = programText(name, text);
  if (read === '' || oneNumber.test(read)) return '';
  if (read.includes(',')) return `${labels[name]}: a comma ends a number, so this gives the program more than one.`;
  return `${labels[name]}: the program does not read "${text}" as one number.`;
}

// A word beside a field that is read, but perhaps not as meant.
function adviceOf(name, text) {
  if (name !== 'rate') return '';
  if (programText(name, text) !== text) return `Read as a per cent: the program is given ${programText(name, text)}.`;
  if (words.looksLikePercent(text)) {
    return `Rate: ${text.trim()} is read as a fraction, ${text.trim()} times the money each year. For ${text.trim()} per cent, write ${text.trim()}%.`;
  }
  return '';
}

function flag(name) {
  const field = page.fields[name];
  const note = byId(`${name}-note`);
  if (field.readOnly || (name === 'target' && state.kind === 'amount')) {
    field.removeAttribute('aria-invalid');
    // The field found: a text typed there (or given in the address) is kept.
    const typed = field.readOnly ? state[name].trim() : '';
    note.textContent = typed === '' || typed === '?' ? ''
      : `${labels[name]} is what is found here; the ${typed} given is kept, and comes back when another question is chosen.`;
    note.classList.add('advice');
    return;
  }
  const message = flagOf(name, state[name]);
  field.setAttribute('aria-invalid', message ? 'true' : 'false');
  note.textContent = message || adviceOf(name, state[name]);
  note.classList.toggle('advice', !message);
}

// The first field of `names` that is flagged, by its label, or null.
function flaggedOf(names) {
  const name = names.find((n) => flagOf(n, state[n]) !== '');
  return name ? labels[name] : null;
}

// Address values no control offers, named beside their controls.
function showKept() {
  for (const [name, id] of [['per-year', 'per-year-note'], ['timing', 'timing-note'], ['solve', 'solve-note']]) {
    const text = state.kept[name];
    byId(id).textContent = text === undefined ? '' : st.keptWords[name](text);
  }
}

// Each input starts a new calculation; one that is overtaken stops.
let generation = 0;

function failure(outcome) {
  return `The program failed (${outcome.status}): ${outcome.stderr}`;
}

async function outcomeOf(running) {
  try {
    return await running;
  } catch (error) {
    return { stdout: '', stderr: error.message ?? String(error), status: -1 };
  }
}

// The progress of the pass: rows of the console's schedule, periods of a plan.
function showProgress(done, total, doneText = String(done), totalText = String(total)) {
  progress.max = Number.isFinite(total) ? total : 0;
  progress.value = Number.isFinite(done) ? done : 0;
  progressText.textContent = `${words.grouped(doneText)} of ${words.grouped(totalText)}`;
  progressLine.classList.toggle('idle', done === total);
}

// The table is busy while rows are still to come; once they are all in, or
// there are none to come, its data-input is the input they are for. Its
// heading row follows the columns shown.
let shownColumns = schedule.columns.schedule;
function startSchedule(reason, caption, columns = shownColumns) {
  delete table.dataset.input;
  table.setAttribute('aria-busy', 'true');
  body.replaceChildren();
  if (csvLink.hasAttribute('href')) URL.revokeObjectURL(csvLink.href);
  csvLink.removeAttribute('href');
  const shown = reason === null;
  table.parentElement.hidden = !shown;
  csvLink.parentElement.hidden = !shown;
  chart.clear(chartBox, chartNote);
  scheduleNote.textContent = reason ?? '';
  byId('schedule-caption').textContent = caption;
  if (columns !== shownColumns) table.tHead.replaceChildren(schedule.headingRow(columns));
  shownColumns = columns;
  showProgress(0, 0);
}

function endSchedule(input) {
  table.dataset.input = input;
  table.removeAttribute('aria-busy');
}

// The pass of the calculation `calc` (the schedule's or a plan's), its rows
// shown as the program writes them, once a frame: the table, the progress and
// the chart. `lastRow` is given the last row, whose amount is the result. A
// plan's first line, the console's input, goes to `calc.named`. Gives the
// pass's outcome, with the error line where the module wrote one.
async function fillSchedule(mine, calc, lastRow) {
  const live = () => generation === mine;
  const rows = [];
  progressLabel.textContent = calc.entry === 'plan' ? 'Periods computed' : 'Rows computed';
  const read = schedule.lineReader();
  let total = null;
  let periods = null;
  let before = '';
  let drawn = 0;
  let frame = 0;
  let error = null;
  const count = () => (calc.entry === 'plan' && periods !== null
    ? [Number(rows.at(-1)?.period ?? 0), Number(periods), rows.at(-1)?.period ?? '0', periods]
    : [rows.length, total, String(rows.length), String(total)]);
  const draw = () => {
    frame = 0;
    if (!live()) return;
    body.append(...rows.slice(drawn).map((row) => schedule.tableRow(row, calc.columns)));
    drawn = rows.length;
    showProgress(...count());
    chart.draw(chartBox, chartNote, rows, calc.deposits, calc.columns.includes('year'));
  };
  const running = runs[calc.entry](calc.input, (piece) => {
    if (!live()) return;
    for (const line of read(piece)) {
      if ('input' in line) {
        periods = line.input.split(',')[1];
        calc.principalInput = line.input;
        calc.named?.(line.input);
      } else if ('error' in line) {
        error = line;
      } else if ('rows' in line) {
        total = line.rows === 'inf' ? 0 : Number(line.rows);
        if (total === 0) startSchedule(schedule.noLastPeriod, '', calc.columns);
        showProgress(...count());
      } else if ('principal' in line) {
        calc.principal = line.principal;
        before = line.principal;
      } else {
        rows.push('deposited' in line ? line : { ...line, change: schedule.change(before, line.amount) });
        before = line.amount;
        if (rows.length === total) lastRow(line);
        frame ||= requestAnimationFrame(draw);
      }
    }
  });
  const outcome = await outcomeOf(running);
  outcome.error = error;
  if (!live()) return outcome;
  cancelAnimationFrame(frame);
  if (rows.length > drawn) draw();
  if (error) {
    startSchedule(`No schedule: ${labels[error.error] ?? error.error} ${error.words}.`, '', calc.columns);
  } else if (outcome.status !== 0 || rows.length !== total) {
    showProgress(total ?? 0, total ?? 0);
    const period = rows.length > 0 ? `after period ${rows.at(-1).period}` : 'before its first period';
    scheduleNote.textContent = `The schedule stops ${period}: ${failure(outcome)}`;
  } else if (total > 0) {
    const shown = calc.columns;
    csvLink.href = URL.createObjectURL(new Blob([schedule.csv(rows, shown)], { type: 'text/csv' }));
  }
  endSchedule(calc.key);
  return outcome;
}

// The plan's controls as the state holds them, the deposit `found` where it
// is the field found; a deposit of zero is none.
function planOf(found = null) {
  const given = state.kind === 'deposit' && found !== null ? found : state.deposit;
  const deposit = given.trim() === '' || Number(given) === 0 ? '' : given;
  return { perYear: state.perYear, deposit, timing: state.timing };
}

// The texts the program reads for the three fields, the answer in the field found.
function piecesOf(found = null) {
  return st.fieldNames.map((name) => (name === state.kind && found !== null ? found : programText(name, state[name])));
}

// What to calculate for the fields' texts `pieces` and the plan's controls:
// the console program and its schedule with one period a year and no deposit,
// else the module's plan. `key` is the input shown, and the result's and the
// table's data-input: the console's input where there is no deposit (a plan's
// comes from its first line), else the plan's own.
function calculation(found = null) {
  const pieces = piecesOf(found);
  const input = pieces.join(',');
  const plan = planOf(found);
  const [money, , rate] = pieces;
  const fields = { Money: pieces[0], Years: pieces[1], Rate: pieces[2] };
  const flagged = flaggedOf(st.fieldNames.filter((name) => name !== state.kind || found === null));
  if (plan.perYear === '1' && plan.deposit === '') {
    // The address's input as given, where there is no per cent to read.
    const given = state.raw !== null && found === null && state.kind === 'amount' && pieces[2] === state.rate;
    const asked = given ? state.raw : input;
    return { entry: 'schedule', input: asked, key: asked, given: fields, flagged, label: inputLabels.console,
      columns: schedule.columns.schedule,
      caption: `The amount of ${money} at a rate of ${rate} after each year, as the program prints it` };
  }
  const deposits = plan.deposit !== '';
  const planInput = `${input},${plan.perYear},${plan.deposit || '0'},${plan.timing}`;
  const often = page.perYear.selectedOptions[0].textContent.toLowerCase().replace(/ \(.*/, '');
  const calc = { entry: 'plan', input: planInput, key: planInput, given: fields, deposits, deposit: plan.deposit,
    flagged: flagged ?? (deposits && !(state.kind === 'deposit' && found !== null) ? flaggedOf(['deposit']) : null),
    label: deposits ? inputLabels.plan : inputLabels.console,
    columns: plan.perYear === '1' ? schedule.columns.plan : schedule.columns.planByYear,
    caption: `The amount of ${money} at a rate of ${rate} a year compounded ${often}` +
      (deposits ? `, with ${plan.deposit} ${words.eachPeriod(plan.timing, plan.perYear)}` : '') +
      ', by year, as the program prints it' };
  if (!deposits) {
    calc.named = (consoleInput) => {
      calc.key = consoleInput;
      shownInput.textContent = consoleInput;
    };
  }
  return calc;
}

// The result of the calculation `calc` and its table, for the calculation
// `mine`. The periods are run once: where there is a table, its last row is
// the result, the very amount the console program writes for the console's
// input; the console program runs on its own only where there is no last row
// and no deposit. The input shown with the result is the one that gives it.
async function calculate(mine, calc) {
  resultBox.hidden = false;
  const reason = schedule.reasonFor(calc.given, calc.flagged);
  // A plan not run has no console input: its own input is shown.
  const named = calc.named && reason === null;
  stdinLabel.textContent = calc.named && !named ? inputLabels.plan : calc.label;
  shownInput.textContent = named ? '' : calc.key;
  startSchedule(reason, calc.caption, calc.columns);
  results.showTotals(null);
  results.explain(null);

  results.busy();
  const timer = setTimeout(() => { if (generation === mine) status.textContent = 'Calculating…'; }, 200);
  let shown = false;
  const show = (text, why = '') => {
    if (generation !== mine || shown) return;
    shown = true;
    clearTimeout(timer);
    results.show(text, calc.key, why);
  };
  let outcome = { status: 0 };
  if (reason === null) {
    outcome = await fillSchedule(mine, calc, (row) => {
      show(row.amount);
      if (calc.entry === 'plan') {
        results.showTotals({ principal: calc.principal, deposited: row.deposited, interest: row.interest });
      }
      const [, periods, rate] = (calc.principalInput ?? '').split(',');
      results.explain(calc.deposits
        ? { console: calc.principalInput, deposit: calc.deposit, timing: state.timing, periods, rate }
        : { console: calc.key });
    });
    if (generation !== mine) return;
    if (outcome.error) {
      show('', `No amount: ${labels[outcome.error.error] ?? outcome.error.error} ${outcome.error.words}.`);
      return;
    }
    if (shown) return;
  }
  // A plan with no last row: a field it cannot take, or an infinite term.
  if (calc.entry === 'plan' && outcome.status === 0 && (reason !== null || calc.deposits)) {
    show('', reason !== null ? `No plan: ${reason.replace(/, so there is no schedule\.$/, '.')}`
      : 'No amount: the term is infinite, and a plan with a deposit needs a last period.');
    if (reason !== null) endSchedule(calc.key);
    return;
  }
  if (outcome.status === 0) outcome = await outcomeOf(runs.run(calc.key));
  if (generation !== mine) return;
  if (outcome.status === 0) {
    // A field empty or flagged is why the program prints no finite amount.
    show(outcome.stdout, reason !== null && words.unfinished(outcome.stdout)
      ? `${reason.replace(/, so there is no schedule\.$/, '')}, and prints ${outcome.stdout}.` : '');
    if (reason === null) results.explain({ console: calc.key });
    if (reason !== null) endSchedule(calc.key);
    return;
  }
  // What is still to come of this input is of no use.
  generation += 1;
  runs.cancel();
  clearTimeout(timer);
  results.show('', calc.key, failure(outcome));
  if (reason === null) startSchedule('No schedule: the program failed.', '');
  endSchedule(calc.key);
}

// No answer for the solver's input `input`, and `why`: nothing to calculate,
// so no grown amount, nor the standard input of one.
function noAnswer(input, why) {
  byId('answer-note').textContent = why;
  delete byId('answer-note').dataset.none;
  answers.end(input);
  resultBox.hidden = true;
  results.clear();
  shownInput.textContent = '';
  startSchedule('There is no answer to show a schedule for.', '');
  endSchedule(input);
}

// Finds the field `kind` that makes the others reach the target, shows the
// answer with the amounts at its boundary, then calculates with the answer
// in its field, so that the row where the target is crossed is in the table.
async function solve(mine, kind) {
  const plan = planOf();
  const pieces = piecesOf();
  const input = solver.inputFor(pieces, kind, state.target, plan);
  answers.start(answerBox);
  solverInput.textContent = input;
  shownInput.textContent = '';
  startSchedule('The schedule follows the answer.', '');
  results.clear();
  results.busy();
  // A field the program would not read as one number (a comma in it would
  // even move the fields after it) asks another question: none is asked.
  const given = Object.fromEntries([...st.fieldNames.filter((name) => name !== kind), 'target']
    .map((name) => [labels[name], programText(name, state[name])]));
  const checked = [...st.fieldNames.filter((name) => name !== kind), 'target', ...(kind === 'deposit' ? [] : ['deposit'])];
  const unasked = solver.reasonFor(given, flaggedOf(checked));
  if (unasked !== null) {
    noAnswer(input, unasked);
    return;
  }
  const timer = setTimeout(() => { if (generation === mine) answerProgress.classList.remove('idle'); }, 200);
  const outcome = await outcomeOf(runs.solve(input));
  if (generation !== mine) return;
  clearTimeout(timer);
  const found = outcome.status === 0 || /^error /m.test(outcome.stdout) ? solver.parse(outcome.stdout) : { none: failure(outcome) };
  if (found.error) {
    noAnswer(input, `No answer: ${labels[found.error.field] ?? found.error.field} ${found.error.words}.`);
    return;
  }
  if (!('answer' in found)) {
    noAnswer(input, `No answer: ${found.none}.`);
    byId('answer-note').dataset.none = found.none;
    return;
  }
  answers.show(found, answers.wordsFor(kind, found, plan));
  answers.end(input);
  st.write(state, page, found.answer);
  await calculate(mine, calculation(found.answer));
}

// A new calculation of what the controls hold: the address follows it.
function start() {
  const mine = ++generation;
  runs.cancel();
  st.write(state, page);
  byId('copy-status').textContent = '';
  showKept();
  byId('target-field').hidden = state.kind === 'amount';
  byId('years-hint').textContent = state.perYear === '1'
    ? 'The term, one period a year; 2.5 years are three periods'
    : `The term in years, ${state.perYear} periods a year; a part of a period counts as a whole one`;
  for (const name of [...st.fieldNames, 'deposit', 'target']) flag(name);
  if (state.kind === 'amount') {
    answerBox.hidden = true;
    answer.removeAttribute('aria-busy');
    answerProgress.classList.add('idle');
    calculate(mine, calculation());
    return;
  }
  solve(mine, state.kind);
}

byId('form').addEventListener('submit', (event) => event.preventDefault());
for (const field of Object.values(page.fields)) {
  field.addEventListener('input', () => {
    state = st.read(state, page, field);
    start();
  });
}
for (const control of [...page.kinds, ...page.timings, page.perYear]) {
  control.addEventListener('change', () => {
    state = st.read(state, page, control);
    start();
  });
}
byId('copy-link').addEventListener('click', async () => {
  const said = byId('copy-status');
  try {
    await navigator.clipboard.writeText(location.href);
    said.textContent = 'Link copied.';
  } catch {
    said.textContent = `Copy this link: ${location.href}`;
  }
});
chart.keys(chartBox, byId('chart-point'));
start();

// Kept for a later visit with no network (sw.js).
navigator.serviceWorker?.register('sw.js');
