// The result's view: the grown amount with separators in the program's
// digits (its bytes in data-amount), a plan's totals beside it, and "Run it
// yourself": the console input that prints the figure, and for a plan with a
// deposit, the few lines of the deposits' loop that add the rest.
import { grouped, unfinished } from './words.js';

const byId = (id) => document.getElementById(id);
const result = byId('result');
const totals = byId('totals');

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
  byId('status').textContent = why || unfinished(text);
}

export function clear(input = '') {
  show('', input);
  showTotals(null);
  explain(null);
}

// A plan's totals: { principal, deposited, interest } as the module wrote
// them, or null for none.
export function showTotals(figures) {
  totals.hidden = figures === null;
  for (const key of ['principal', 'deposited', 'interest']) {
    const output = byId(`total-${key}`);
    output.textContent = figures ? grouped(figures[key]) : '';
    if (figures) output.dataset.amount = figures[key];
    else delete output.dataset.amount;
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
    ? 'The principal\'s part is the console program\'s own figure for this input:'
    : 'The console program prints the same figure for this input:';
  const loop = byId('run-loop');
  loop.parentElement.hidden = !run.deposit;
  if (!run.deposit) return;
  const step = run.timing === 'start'
    ? `part = (part + ${run.deposit}) * (1 + ${run.rate})`
    : `part = part * (1 + ${run.rate}) + ${run.deposit}`;
  loop.textContent = `part = 0\nrepeat ${run.periods} times:\n    ${step}\namount = principal's part + part`;
}
