// The result's view: the grown amount with separators in the program's
// digits (its bytes in data-amount), a plan's totals beside it, and "Run it
// yourself": the console input that prints the figure, and for a plan with a
// deposit, the few lines of the deposits' loop that add the rest.
import { grouped, unfinished } from './words.js';

const byId = (id) => document.getElementById(id);
const result = byId('result');
const totals = byId('totals');

// A figure wider than its box scrolls there; the keyboard can reach it then.
export function reachable(box) {
  if (box.scrollWidth > box.clientWidth) box.tabIndex = 0;
  else box.removeAttribute('tabindex');
}

export function busy() {
  result.setAttribute('aria-busy', 'true');
}

// Shows `text`, the program's output (an amount where all went well), for the
// input `input`, and `why` in the status line; an amount that is no finite
// number says so in words.
export function show(text, input, why = '') {
  result.textContent = grouped(text);
  result.classList.toggle('long', text.length > 16);
  result.dataset.amount = text;
  result.dataset.input = input;
  result.removeAttribute('aria-busy');
  reachable(result);
  byId('status').textContent = why || unfinished(text);
}

export function clear(input = '') {
  show('', input);
  showTotals(null);
  explain(null);
}

const totalNames = { principal: 'The principal', deposited: 'The total deposited', interest: 'The total interest' };

// A plan's totals: { principal, deposited, interest } as the module wrote
// them, or null for none; one that is no finite number is said in words in
// the status line too.
export function showTotals(figures) {
  totals.hidden = figures === null;
  // A total that is no finite number, in words after the amount's.
  const odd = figures ? Object.keys(totalNames).filter((key) => /^[+-]?(inf|nan)$/.test(figures[key])) : [];
  const said = odd.map((key) => `${totalNames[key]} is ${/nan/.test(figures[key])
    ? 'no number (nan): the figures leave it undefined' : `${figures[key]}: beyond the largest number the program holds`}.`);
  if (said.length > 0) byId('status').textContent = [byId('status').textContent, ...said].filter(Boolean).join(' ');
  for (const key of ['principal', 'deposited', 'interest']) {
    const output = byId(`total-${key}`);
    output.textContent = figures ? grouped(figures[key]) : '';
    if (figures) output.dataset.amount = figures[key];
    else delete output.dataset.amount;
    reachable(output.parentElement);
  }
}

// "Run it yourself" for `run`: { console } the console input that prints the
// figure, and for a plan with a deposit { deposit, timing, periods, rate } as
// the plan's texts give them; null where there is nothing to run.
export function explain(run) {
  const part = byId('run-yourself');
  part.hidden = run === null;
  if (run === null) return;
  byId('run-console').textContent = `printf '%s\\n' '${run.console}' | compound`;
  byId('run-console-words').textContent = run.deposit
    ? `The principal's part is what the console program prints for the input ${run.console}: the money, ` +
      `the ${grouped(run.periods)} periods as its years and the rate of one period. The command:`
    : 'The console program prints the same figure for this input:';
  const loop = byId('run-loop');
  loop.parentElement.hidden = !run.deposit;
  if (!run.deposit) return;
  const step = run.timing === 'start'
    ? `part = (part + ${run.deposit}) * (1 + ${run.rate})`
    : `part = part * (1 + ${run.rate}) + ${run.deposit}`;
  loop.textContent = `part = 0\nrepeat ${run.periods} times:\n    ${step}\namount = principal's part + part`;
}
