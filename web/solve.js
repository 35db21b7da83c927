// The solver's side of the page: its standard input, "money,years,rate,target"
// with "?" in the field solved for, followed for a plan by
// ",per-year,deposit,timing" (the deposit "?" where it is solved for), and its
// standard output taken apart. No number is read or computed here: the
// program finds the answer, writes it and the amounts at its boundary, and the
// page shows them as written.

export const fieldNames = ['money', 'years', 'rate'];

// What the page can be asked to find: the amount (no solving), or a field.
export function kindOf(text) {
  return [...fieldNames, 'deposit'].includes(text) ? text : 'amount';
}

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

const cSpace = /^[ \t\n\v\f\r]*/;

// Why the question is not asked of the program, for the texts of the fields
// given and the target, or null if it is.
export function reasonFor(given, flagged) {
  if (given.some((text) => text.replace(cSpace, '') === '')) {
    return 'Give the target and every field but the one to find.';
  }
  if (flagged) return 'A field is flagged: the program does not read it as one number, so the question is not asked.';
  return null;
}

// The solver's lines: { answer, at, short, percent: { text, at, beyond },
// periods: { count, years, beyond } } where it has an answer, { none } where
// it has none. The per cent's `at` is the amount at its rate of four
// decimals, which reaches the target; `beyond` the amount at the rate 0.0001
// beyond it, which does not. A term of a plan with more than one period a
// year comes as its periods, its whole years and the periods beyond them.
export function parse(stdout) {
  const outcome = {};
  for (const line of stdout.split('\n')) {
    const space = line.indexOf(' ');
    if (space < 0) continue;
    const [head, tail] = [line.slice(0, space), line.slice(space + 1)];
    if (head === 'percent') {
      const [text, at, beyond] = tail.split(' ');
      outcome.percent = { text, at, beyond };
    } else if (head === 'periods') {
      const [count, years, beyond] = tail.split(' ');
      outcome.periods = { count, years, beyond };
    } else {
      outcome[head] = tail;
    }
  }
  return outcome;
}

// The words about the boundary, for an answer of `kind`.
export function labels(kind, outcome) {
  if (kind === 'years' && (outcome.periods?.count ?? outcome.answer) === '1') {
    return { at: 'After that one period', short: 'The principal, before any period' };
  }
  const step = { years: 'one period fewer', rate: 'the neighbouring rate short of it', money: 'one cent nearer zero',
    deposit: 'one cent nearer zero' }[kind];
  return { at: 'With the answer', short: `With ${step}` };
}

export function percentText(percent) {
  return `As a per cent with two decimals: ${percent.text}%, which gives ${percent.at}; ` +
    `0.01 of a per cent beyond it, which does not reach the target, gives ${percent.beyond}.`;
}

// A term in periods, as the solver writes it, for `perYear` periods a year:
// "171 periods: 14 years and 3 months".
const periodWords = { 2: 'half-year', 4: 'quarter', 12: 'month', 52: 'week', 365: 'day' };
export function periodsText(periods, perYear) {
  const counted = (text, word) => `${text} ${word}${text === '1' ? '' : 's'}`;
  const parts = [];
  if (periods.years !== '0') parts.push(counted(periods.years, 'year'));
  if (periods.beyond !== '0' || parts.length === 0) parts.push(counted(periods.beyond, periodWords[perYear] ?? 'period'));
  return `${counted(periods.count, 'period')}: ${parts.join(' and ')}`;
}
