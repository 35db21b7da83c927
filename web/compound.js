// The page: three fields make the program's standard input, "money,years,rate";
// each change runs the program on it and shows its standard output as it
// stands, and with it the schedule: the program's own pass over the periods
// it chooses, each row its output, in a table, a chart and a CSV file. Asked
// to find the years, the rate or the money that reach a target, the page
// first runs the program's solver, shows its answer and the amounts either
// side of it, and then calculates with the answer in its field. The address
// holds the input (?input=...&solve=...&target=...), so that a link gives
// the same calculation.
import * as runs from './runs.js';
import * as schedule from './schedule.js';
import * as chart from './chart.js';
import * as solver from './solve.js';

const byId = (id) => document.getElementById(id);
const fields = solver.fieldNames.map(byId);
const kinds = [...document.querySelectorAll('input[name="solve"]')];
const target = byId('target');
const answerBox = byId('answer-box');
const answer = byId('answer');
const answerProgress = byId('answer-progress-line');
const answerAt = byId('answer-at');
const answerShort = byId('answer-short');
const answerPercent = byId('answer-percent');
const answerNote = byId('answer-note');
const solverInput = byId('solver-stdin');
const result = byId('result');
const resultBox = result.closest('section');
const status = byId('status');
const shownInput = byId('stdin');
const table = byId('schedule');
const body = table.tBodies[0];
const scheduleNote = byId('schedule-note');
const progressLine = byId('progress-line');
const progress = byId('progress');
const progressText = byId('progress-text');
const chartBox = byId('chart');
const chartNote = byId('chart-note');
const csvLink = byId('csv');

// One number as the console reads it, and nothing more: white space first,
// then a sign and a decimal or hexadecimal constant, "inf", "infinity" or
// "nan". An exponent's digits may be missing, as "%lf" allows ("1e" is 1).
const oneNumber = new RegExp('^[ \\t\\n\\v\\f\\r]*[+-]?(?:' +
  '0[xX](?:(?:[0-9a-fA-F]+\\.?[0-9a-fA-F]*|\\.[0-9a-fA-F]+)(?:[pP][+-]?[0-9]*)?|\\.)|' +
  '(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]*)?|' +
  '[iI][nN][fF](?:[iI][nN][iI][tT][yY])?|[nN][aA][nN])$');

function note(text) {
  if (text === '' || oneNumber.test(text)) return '';
  if (text.includes(',')) return 'A comma ends a number: this field gives the program more than one.';
  return 'The program does not read this as one number.';
}

function flag(field) {
  const message = note(field.value);
  field.setAttribute('aria-invalid', message ? 'true' : 'false');
  byId(`${field.id}-note`).textContent = message;
}

// The three fields of a standard input: up to the first comma, up to the
// second, and the rest.
function piecesOf(input) {
  const first = input.indexOf(',');
  const second = first < 0 ? -1 : input.indexOf(',', first + 1);
  const cuts = [first < 0 ? input.length : first, second < 0 ? input.length : second, input.length];
  let start = 0;
  return cuts.map((cut) => {
    const piece = input.slice(start, cut);
    start = Math.min(cut + 1, input.length);
    return piece;
  });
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

function showProgress(done, total) {
  progress.max = total;
  progress.value = done;
  progressText.textContent = `${done} of ${total}`;
  progressLine.classList.toggle('idle', done === total);
}

// The table is busy while rows are still to come; once they are all in, or
// there are none to come, its data-input is the input they are for.
function startSchedule(reason, caption) {
  delete table.dataset.input;
  table.setAttribute('aria-busy', 'true');
  body.replaceChildren();
  if (csvLink.hasAttribute('href')) URL.revokeObjectURL(csvLink.href);
  csvLink.removeAttribute('href');
  const shown = reason === null;
  table.hidden = !shown;
  csvLink.parentElement.hidden = !shown;
  chart.clear(chartBox, chartNote);
  chartBox.hidden = !shown;
  scheduleNote.textContent = reason ?? '';
  byId('schedule-caption').textContent = caption;
  showProgress(0, 0);
}

function endSchedule(input) {
  table.dataset.input = input;
  table.removeAttribute('aria-busy');
}

// The schedule's pass, its rows shown as the program writes them, once a
// frame: the table, the progress and the chart. `lastRow` is given the last
// row's amount, which is the result.
async function fillSchedule(mine, input, lastRow) {
  const live = () => generation === mine;
  const rows = [];
  const read = schedule.lineReader();
  let total = null;
  let before = '';
  let drawn = 0;
  let frame = 0;
  const draw = () => {
    frame = 0;
    if (!live()) return;
    body.append(...rows.slice(drawn).map(schedule.tableRow));
    drawn = rows.length;
    showProgress(drawn, total);
    chart.draw(chartBox, chartNote, rows);
  };
  const running = runs.schedule(input, (piece) => {
    if (!live()) return;
    for (const line of read(piece)) {
      if ('rows' in line) {
        total = Number(line.rows);
        if (total === 0) startSchedule(schedule.noLastPeriod, '');
        showProgress(0, total);
      } else if ('principal' in line) {
        before = line.principal;
      } else {
        rows.push({ period: line.period, amount: line.amount, change: schedule.change(before, line.amount) });
        before = line.amount;
        if (rows.length === total) lastRow(line.amount);
        frame ||= requestAnimationFrame(draw);
      }
    }
  });
  const outcome = await outcomeOf(running);
  if (!live()) return;
  cancelAnimationFrame(frame);
  if (rows.length > drawn) draw();
  if (outcome.status !== 0 || rows.length !== total) {
    showProgress(total ?? 0, total ?? 0);
    const period = rows.length > 0 ? `after period ${rows.at(-1).period}` : 'before its first period';
    scheduleNote.textContent = `The schedule stops ${period}: ${failure(outcome)}`;
  } else if (total > 0) {
    csvLink.href = URL.createObjectURL(new Blob([schedule.csv(rows)], { type: 'text/csv' }));
  }
  endSchedule(input);
}

// The result of `input` and its schedule, for the calculation `mine`. The
// periods are run once: where there is a schedule, its last row is the
// result, the very amount the console program writes for the input; the
// console program runs on its own only where there is no last row. The
// standard input shown with the result is `input`, which gives it.
async function calculate(mine, input) {
  resultBox.hidden = false;
  shownInput.textContent = input;
  const pieces = piecesOf(input);
  const [money, , rate] = pieces;
  const reason = schedule.reasonFor(pieces, pieces.some((piece) => note(piece) !== ''));
  startSchedule(reason, `The amount of ${money} at a rate of ${rate} after each period, as the program prints it`);

  result.setAttribute('aria-busy', 'true');
  const timer = setTimeout(() => { if (generation === mine) status.textContent = 'Calculating…'; }, 200);
  let shown = false;
  const show = (text) => {
    if (generation !== mine || shown) return;
    shown = true;
    clearTimeout(timer);
    result.textContent = text;
    result.dataset.input = input;
    result.removeAttribute('aria-busy');
    status.textContent = '';
  };
  if (reason === null) {
    await fillSchedule(mine, input, show);
    if (generation !== mine || shown) return;
  }
  const outcome = await outcomeOf(runs.run(input));
  if (generation !== mine) return;
  if (outcome.status === 0) {
    show(outcome.stdout);
    if (reason !== null) endSchedule(input);
    return;
  }
  // What is still to come of this input is of no use.
  generation += 1;
  runs.cancel();
  clearTimeout(timer);
  result.textContent = '';
  result.dataset.input = input;
  result.removeAttribute('aria-busy');
  status.textContent = failure(outcome);
  if (reason === null) startSchedule('No schedule: the program failed.', '');
  endSchedule(input);
}

// The answer's part of the page, shown, emptied and busy while the solver works.
function startAnswer() {
  answerBox.hidden = false;
  answer.setAttribute('aria-busy', 'true');
  delete answer.dataset.input;
  for (const part of [answer, answerAt, answerShort, answerPercent, answerNote, solverInput]) part.textContent = '';
  answerAt.closest('dl').hidden = true;
}

function endAnswer(input) {
  answer.dataset.input = input;
  answer.removeAttribute('aria-busy');
  answerProgress.classList.add('idle');
}

// No answer for the solver's input `input`, and `why`: nothing to calculate,
// so no grown amount, nor the standard input of one.
function noAnswer(input, why) {
  answerNote.textContent = why;
  endAnswer(input);
  resultBox.hidden = true;
  result.textContent = '';
  result.dataset.input = '';
  result.removeAttribute('aria-busy');
  startSchedule('There is no answer to show a schedule for.', '');
  endSchedule(input);
}

// Finds the field `kind` that makes the other two reach the target, shows
// the answer with the amounts at its boundary, then calculates with the
// answer in its field, so that the row where the target is crossed is in
// the schedule.
async function solve(mine, kind, pieces, targetText) {
  const input = solver.inputFor(pieces, kind, targetText);
  startAnswer();
  solverInput.textContent = input;
  shownInput.textContent = '';
  const solvedField = byId(kind);
  solvedField.value = '';
  startSchedule('The schedule follows the answer.', '');
  result.textContent = '';
  result.setAttribute('aria-busy', 'true');
  status.textContent = '';
  // A field the program would not read as one number (a comma in it would
  // even move the fields after it) asks another question: none is asked.
  const given = [...pieces.filter((_, i) => fields[i].id !== kind), targetText];
  const unasked = solver.reasonFor(given, given.some((piece) => note(piece) !== ''));
  if (unasked !== null) {
    noAnswer(input, unasked);
    return;
  }
  const timer = setTimeout(() => { if (generation === mine) answerProgress.classList.remove('idle'); }, 200);
  const outcome = await outcomeOf(runs.solve(input));
  if (generation !== mine) return;
  clearTimeout(timer);
  const found = outcome.status === 0 ? solver.parse(outcome.stdout) : { none: failure(outcome) };
  if (!('answer' in found)) {
    noAnswer(input, `No answer: ${found.none}.`);
    return;
  }
  const words = solver.labels(kind, found);
  answer.textContent = found.answer;
  answerAt.textContent = found.at;
  byId('answer-at-label').textContent = words.at;
  answerShort.textContent = found.short ?? '';
  byId('answer-short-label').textContent = words.short;
  for (const part of [byId('answer-short-label'), answerShort.parentElement]) part.hidden = found.short === undefined;
  answerAt.closest('dl').hidden = false;
  if (found.percent) answerPercent.textContent = solver.percentText(found.percent);
  endAnswer(input);
  solvedField.value = found.answer;
  await calculate(mine, fields.map((field) => field.value).join(','));
}

function kindChosen() {
  return kinds.find((radio) => radio.checked).value;
}

// A text as the address's query holds it: escaped where the query needs it,
// but with the commas and question marks of an input as typed, which a query
// may hold as they are (URLSearchParams reads either form).
function queryText(text) {
  return encodeURIComponent(text).replace(/%2C/g, ',').replace(/%3F/g, '?');
}

// A new calculation of what the fields hold: the address follows it.
function start() {
  const mine = ++generation;
  runs.cancel();
  const kind = kindChosen();
  byId('target-field').hidden = kind === 'amount';
  fields.forEach((field) => {
    field.readOnly = field.id === kind;
    if (field.readOnly) {
      field.removeAttribute('aria-invalid');
      byId(`${field.id}-note`).textContent = '';
    } else {
      flag(field);
    }
  });
  const pieces = fields.map((field) => field.value);
  if (kind === 'amount') {
    answerBox.hidden = true;
    answer.removeAttribute('aria-busy');
    answerProgress.classList.add('idle');
    const input = pieces.join(',');
    history.replaceState(null, '', `?input=${queryText(input)}`);
    calculate(mine, input);
    return;
  }
  history.replaceState(null, '', `?input=${queryText(solver.askedFor(pieces, kind))}` +
    `&solve=${kind}&target=${queryText(target.value)}`);
  solve(mine, kind, pieces, target.value);
}

// The input given in the address fills the fields; it is the input run, as
// it stands. With solve=years, rate or money, the page finds that field for
// the target given, and the field's text in the input is ignored. Without an
// input, the page opens on an example.
const address = new URLSearchParams(location.search);
const given = address.get('input') ?? '1000,3,0.05';
const givenKind = solver.kindOf(address.get('solve'));
piecesOf(given).forEach((piece, i) => { fields[i].value = piece; });
kinds.forEach((radio) => { radio.checked = radio.value === givenKind; });
target.value = address.get('target') ?? '';
byId('form').addEventListener('submit', (event) => event.preventDefault());
[...fields, target].forEach((field) => {
  flag(field);
  field.addEventListener('input', () => {
    flag(field);
    start();
  });
});
kinds.forEach((radio) => radio.addEventListener('change', start));
if (givenKind === 'amount') {
  // As typed in the address, even where it holds more than three fields.
  const mine = ++generation;
  history.replaceState(null, '', `?input=${queryText(given)}`);
  calculate(mine, given);
} else {
  start();
}

// Kept for a later visit with no network (sw.js).
navigator.serviceWorker?.register('sw.js');
