// The solver's side of the page: its standard input, "money,years,rate,target"
// with "?" in the field solved for, followed for a plan by
// ",per-year,deposit,timing" (the deposit "?" where it is solved for), and its
// standard output taken apart. No number is read or computed here: the
// program finds the answer, writes it and the amounts at its boundary, and the
// page shows them as written.

import { fieldNames } from './state.js';
import { emptyOf } from './words.js';

// The fields' texts as one input, with "?" for `kind`, as the address holds them.
export function askedFor(pieces, kind) {
  return pieces.map((piece, i) => (fieldNames[i] === kind ? '?' : piece)).join(',');
}

// The solver's standard input: those fields, then the target; then, where
// the plan has more than one period a year or a deposit, or the deposit is
// asked for, its periods a year, its deposit ("0" for none) and its timing.
// `plan` holds their texts: { perYear, deposit, timing }.
export function inputFor(pieces, kind, target, plan) {
  const asked = `${askedFor(pieces, kind)},${target}`;
  if (plan.perYear === '1' && plan.deposit === '' && kind !== 'deposit') return asked;
  return `${asked},${plan.perYear},${kind === 'deposit' ? '?' : plan.deposit || '0'},${plan.timing}`;
}

// Why the question is not asked of the program, for the fields given
// ({ label: text }, the target among them), or null if it is. `flagged`
// names a field flagged, or is null.
export function reasonFor(given, flagged) {
  const empty = emptyOf(given);
  if (empty.length > 0) return `Give ${empty.join(' and ')}: the target and every field but the one to find are needed.`;
  if (flagged) return `${flagged} is flagged: the program does not read it as one number, so the question is not asked.`;
  return null;
}

// The solver's lines: { answer, at, short, percent: { text, at, beyond, beside },
// periods: { count, years, beyond } } where it has an answer, { none } where
// it has none, { error: { field, words } } where the question cannot be asked. The per cent's `at` is the amount at its rate of four
// decimals, which reaches the target; `beyond` the amount at `beside`, the
// per cent 0.01 beyond it on the side that does not reach. A term of a plan with more than one period a
// year comes as its periods, its whole years and the periods beyond them.
export function parse(stdout) {
  const outcome = {};
  for (const line of stdout.split('\n')) {
    const space = line.indexOf(' ');
    if (space < 0) continue;
    const [head, tail] = [line.slice(0, space), line.slice(space + 1)];
    if (head === 'percent') {
      const [text, at, beyond, beside] = tail.split(' ');
      outcome.percent = { text, at, beyond, beside };
    } else if (head === 'error') {
      const gap = tail.indexOf(' ');
      outcome.error = { field: tail.slice(0, gap), words: tail.slice(gap + 1) };
    } else if (head === 'periods') {
      const [count, years, beyond] = tail.split(' ');
      outcome.periods = { count, years, beyond };
    } else {
      outcome[head] = tail;
    }
  }
  return outcome;
}

