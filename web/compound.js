// The page: three fields make the program's standard input, "money,years,rate";
// each change runs the program on it and shows its standard output as it
// stands, and with it the schedule: the program's own pass over the periods
// it chooses, each row its output, in a table, a chart and a CSV file. Asked
// to find the years, the rate or the money that reach a target, the page
// first runs the program's solver, shows its answer and the amounts either
// side of it, and then calculates with the answer in its field. The address
// holds the input (?input=...&solve=...&target=...), so that a link gives
// the same calculation.
//
// With more than one period a year or a deposit, the page runs a savings
// plan (the module's `plan` entry) on "money,years,rate,per-year,deposit,
// timing" in place of the console program and the schedule: its rows carry
// the year, the total deposited and the interest, each as the module writes
// it, and its first line the console's input of the principal's part, which
// is the input shown where there is no deposit.
import * as runs from './runs.js';
import * as schedule from './schedule.js';
import * as chart from './chart.js';
import * as solver from './solve.js';

const byId = (id) => document.getElementById(id);
const fields = solver.fieldNames.map(byId);
const kinds = [...document.querySelectorAll('input[name="solve"]')];
const perYear = byId('per-year');
const deposit = byId('deposit');
const timings = [...document.querySelectorAll('input[name="timing"]')];
const answerPeriods = byId('answer-periods');
const stdinLabel = byId('stdin-label');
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
const inputLabels = {
  console: stdinLabel.textContent,
  plan: 'Input of the plan, for the module\'s plan entry',
};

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
  table.hidden = !shown;
  csvLink.parentElement.hidden = !shown;
  chart.clear(chartBox, chartNote);
  chartBox.hidden = !shown;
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
// the chart. `lastRow` is given the last row's amount, which is the result. A
// plan's first line, the console's input, goes to `calc.named`. Gives the
// pass's outcome.
async function fillSchedule(mine, calc, lastRow) {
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
    body.append(...rows.slice(drawn).map((row) => schedule.tableRow(row, calc.columns)));
    drawn = rows.length;
    showProgress(drawn, total);
    chart.draw(chartBox, chartNote, rows, calc.deposits);
  };
  const running = runs[calc.entry](calc.input, (piece) => {
    if (!live()) return;
    for (const line of read(piece)) {
      if ('input' in line) {
        calc.named?.(line.input);
      } else if ('rows' in line) {
        total = Number(line.rows);
        if (total === 0) startSchedule(schedule.noLastPeriod, '', calc.columns);
        showProgress(0, total);
      } else if ('principal' in line) {
        before = line.principal;
      } else {
        rows.push('deposited' in line ? line : { ...line, change: schedule.change(before, line.amount) });
        before = line.amount;
        if (rows.length === total) lastRow(line.amount);
        frame ||= requestAnimationFrame(draw);
      }
    }
  });
  const outcome = await outcomeOf(running);
  if (!live()) return outcome;
  cancelAnimationFrame(frame);
  if (rows.length > drawn) draw();
  if (outcome.status !== 0 || rows.length !== total) {
    showProgress(total ?? 0, total ?? 0);
    const period = rows.length > 0 ? `after period ${rows.at(-1).period}` : 'before its first period';
    scheduleNote.textContent = `The schedule stops ${period}: ${failure(outcome)}`;
  } else if (total > 0) {
    csvLink.href = URL.createObjectURL(new Blob([schedule.csv(rows, calc.columns)], { type: 'text/csv' }));
  }
  endSchedule(calc.key);
  return outcome;
}

// The periods a year, the deposit and its timing, as their controls hold them.
function planOf() {
  return { perYear: perYear.value, deposit: deposit.value, timing: timings.find((radio) => radio.checked).value };
}

// What to calculate for the console's input `input` (the fields' texts
// joined) and the plan's controls: the console program and its schedule with
// one period a year and no deposit, else the module's plan. `key` is the input
// shown, and the result's and the table's data-input: the console's input,
// where there is no deposit (a plan's comes from its first line), else the
// plan's own.
function calculation(input) {
  const plan = planOf();
  const pieces = piecesOf(input);
  const [money, , rate] = pieces;
  const flagged = pieces.some((piece) => note(piece) !== '');
  if (plan.perYear === '1' && plan.deposit === '') {
    return { entry: 'schedule', input, key: input, pieces, flagged, label: inputLabels.console,
      columns: schedule.columns.schedule,
      caption: `The amount of ${money} at a rate of ${rate} after each period, as the program prints it` };
  }
  const deposits = plan.deposit !== '';
  const planInput = `${input},${plan.perYear},${plan.deposit || '0'},${plan.timing}`;
  const often = perYear.selectedOptions[0].textContent.toLowerCase();
  const calc = { entry: 'plan', input: planInput, key: planInput, pieces, deposits,
    flagged: flagged || note(plan.deposit) !== '', label: deposits ? inputLabels.plan : inputLabels.console,
    columns: plan.perYear === '1' ? schedule.columns.plan : schedule.columns.planByYear,
    caption: `The amount of ${money} at a rate of ${rate} a year compounded ${often}` +
      (deposits ? `, with ${plan.deposit} at the ${plan.timing} of each period` : '') +
      ', after each period, as the program prints it' };
  if (!deposits) {
    calc.named = (consoleInput) => {
      calc.key = consoleInput;
      shownInput.textContent = consoleInput;
    };
  }
  return calc;
}

// The result of the calculation `calc` and its schedule, for the calculation
// `mine`. The periods are run once: where there is a schedule, its last row
// is the result, the very amount the console program writes for the console's
// input; the console program runs on its own only where there is no last row
// and no deposit. The input shown with the result is the one that gives it.
async function calculate(mine, calc) {
  resultBox.hidden = false;
  const reason = schedule.reasonFor(calc.pieces, calc.flagged);
  // A plan not run has no console input: its own input is shown.
  const named = calc.named && reason === null;
  stdinLabel.textContent = calc.named && !named ? inputLabels.plan : calc.label;
  shownInput.textContent = named ? '' : calc.key;
  startSchedule(reason, calc.caption, calc.columns);

  result.setAttribute('aria-busy', 'true');
  const timer = setTimeout(() => { if (generation === mine) status.textContent = 'Calculating…'; }, 200);
  let shown = false;
  const show = (text, why = '') => {
    if (generation !== mine || shown) return;
    shown = true;
    clearTimeout(timer);
    result.textContent = text;
    result.dataset.input = calc.key;
    result.removeAttribute('aria-busy');
    status.textContent = why;
  };
  let outcome = { status: 0 };
  if (reason === null) {
    outcome = await fillSchedule(mine, calc, show);
    if (generation !== mine || shown) return;
  }
  // A plan with no last row: a field it cannot take, or an infinite term.
  if (calc.entry === 'plan' && outcome.status === 0 && (reason !== null || calc.deposits)) {
    show('', reason !== null ? 'No plan: every field but the deposit must hold one number.'
      : 'No amount: a plan with a deposit needs a finite term.');
    if (reason !== null) endSchedule(calc.key);
    return;
  }
  if (outcome.status === 0) outcome = await outcomeOf(runs.run(calc.key));
  if (generation !== mine) return;
  if (outcome.status === 0) {
    show(outcome.stdout);
    if (reason !== null) endSchedule(calc.key);
    return;
  }
  // What is still to come of this input is of no use.
  generation += 1;
  runs.cancel();
  clearTimeout(timer);
  result.textContent = '';
  result.dataset.input = calc.key;
  result.removeAttribute('aria-busy');
  status.textContent = failure(outcome);
  if (reason === null) startSchedule('No schedule: the program failed.', '');
  endSchedule(calc.key);
}

// The answer's part of the page, shown, emptied and busy while the solver works.
function startAnswer() {
  answerBox.hidden = false;
  answer.setAttribute('aria-busy', 'true');
  delete answer.dataset.input;
  for (const part of [answer, answerAt, answerShort, answerPeriods, answerPercent, answerNote, solverInput]) part.textContent = '';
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

// Finds the field `kind` that makes the others reach the target, shows the
// answer with the amounts at its boundary, then calculates with the answer
// in its field, so that the row where the target is crossed is in the
// schedule.
async function solve(mine, kind, pieces, targetText, plan) {
  const input = solver.inputFor(pieces, kind, targetText, plan);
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
  const flagged = [...given, kind === 'deposit' ? '' : plan.deposit].some((piece) => note(piece) !== '');
  const unasked = solver.reasonFor(given, flagged);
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
  if (found.periods) answerPeriods.textContent = solver.periodsText(found.periods, plan.perYear);
  endAnswer(input);
  solvedField.value = found.answer;
  await calculate(mine, calculation(fields.map((field) => field.value).join(',')));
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

// The plan's controls in the address, where they differ from their
// defaults; the deposit not where it is the field found.
function planQuery(plan, kind) {
  return (plan.perYear !== '1' ? `&per-year=${plan.perYear}` : '') +
    (plan.deposit !== '' && kind !== 'deposit' ? `&deposit=${queryText(plan.deposit)}` : '') +
    (plan.timing !== 'end' ? `&timing=${plan.timing}` : '');
}

// A new calculation of what the fields hold: the address follows it.
function start() {
  const mine = ++generation;
  runs.cancel();
  const kind = kindChosen();
  byId('target-field').hidden = kind === 'amount';
  [...fields, deposit].forEach((field) => {
    field.readOnly = field.id === kind;
    if (field.readOnly) {
      field.removeAttribute('aria-invalid');
      byId(`${field.id}-note`).textContent = '';
    } else {
      flag(field);
    }
  });
  const pieces = fields.map((field) => field.value);
  const plan = planOf();
  if (kind === 'amount') {
    answerBox.hidden = true;
    answer.removeAttribute('aria-busy');
    answerProgress.classList.add('idle');
    const input = pieces.join(',');
    history.replaceState(null, '', `?input=${queryText(input)}${planQuery(plan, kind)}`);
    calculate(mine, calculation(input));
    return;
  }
  history.replaceState(null, '', `?input=${queryText(solver.askedFor(pieces, kind))}${planQuery(plan, kind)}` +
    `&solve=${kind}&target=${queryText(target.value)}`);
  solve(mine, kind, pieces, target.value, plan);
}

// The input given in the address fills the fields; it is the input run, as
// it stands. With solve=years, rate, money or deposit, the page finds that
// field for the target given, and the field's text is ignored. per-year,
// deposit and timing set the plan's controls (a value they do not offer
// leaves the default). Without an input, the page opens on an example.
const address = new URLSearchParams(location.search);
const given = address.get('input') ?? '1000,3,0.05';
const givenKind = solver.kindOf(address.get('solve'));
piecesOf(given).forEach((piece, i) => { fields[i].value = piece; });
kinds.forEach((radio) => { radio.checked = radio.value === givenKind; });
target.value = address.get('target') ?? '';
perYear.value = address.get('per-year') ?? '1';
if (perYear.selectedIndex < 0) perYear.value = '1';
deposit.value = address.get('deposit') ?? '';
const givenTiming = address.get('timing') === 'start' ? 'start' : 'end';
timings.forEach((radio) => { radio.checked = radio.value === givenTiming; });
byId('form').addEventListener('submit', (event) => event.preventDefault());
[...fields, deposit, target].forEach((field) => {
  flag(field);
  field.addEventListener('input', () => {
    flag(field);
    start();
  });
});
[...kinds, ...timings, perYear].forEach((control) => control.addEventListener('change', start));
const givenPlan = planOf();
if (givenKind === 'amount' && givenPlan.perYear === '1' && givenPlan.deposit === '') {
  // As typed in the address, even where it holds more than three fields.
  const mine = ++generation;
  history.replaceState(null, '', `?input=${queryText(given)}${planQuery(givenPlan, givenKind)}`);
  calculate(mine, calculation(given));
} else {
  start();
}

// Kept for a later visit with no network (sw.js).
navigator.serviceWorker?.register('sw.js');
