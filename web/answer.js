// The answer's view: the solver's lines in a saver's words. The headline is
// the answer in people's units (a term in years and months, a rate as a per
// cent, money with its unit), the exact value below it, as it goes into its
// field; the amounts at the answer and one step short of it, each named for
// what it is. Every amount is the program's digits with separators, its bytes
// in data-amount; the answer as typed into its field is in data-value.
import * as words from './words.js';
import { reachable } from './result.js';

const byId = (id) => document.getElementById(id);

// A period fewer, a cent nearer zero: the step short of the answer, named.
function nearerZero(text) {
  return words.stepped(text, text.startsWith('-'));
}

// The words for an answer `found` of `kind`, with the plan's controls `plan`
// ({ perYear, deposit, timing }).
export function wordsFor(kind, found, plan) {
  const { answer } = found;
  const m = plan.perYear;
  if (kind === 'years') {
    const principal = 'The principal, before any period';
    if (found.periods) {
      const { count, years, beyond } = found.periods;
      const term = words.termOf(years, beyond, m);
      return { headline: term, detail: `${words.periodsOf(count, m)}; in the Years field: ${answer}`,
        at: `After ${term}`, short: count === '1' ? principal : `After ${words.termBefore(years, beyond, m)}` };
    }
    const whole = /^[0-9]+$/.test(answer);
    return { headline: whole ? words.counted(answer, 'year') : `${answer} years`, detail: '',
      at: whole ? `After ${words.counted(answer, 'year')}` : 'With the answer',
      short: answer === '1' ? principal : whole ? `After ${words.counted(BigInt(answer) - 1n, 'year')}` : 'With one period fewer' };
  }
  if (kind === 'rate') {
    const at = 'At the exact rate';
    const short = 'At the rate just short of it';
    if (!found.percent) return { headline: `${answer} a year, as a fraction`, detail: '', at, short };
    const { text, beyond, beside } = found.percent;
    return { headline: `${text}% a year`, detail: `The exact rate, as a fraction a year, in the Rate field: ${answer}`,
      percent: `At ${text}% a year: ${words.grouped(found.percent.at)}; at ${beside}%: ${words.grouped(beyond)}, short of the target.`,
      at, short };
  }
  const nearer = nearerZero(answer) ?? 'one cent less';
  if (kind === 'money') {
    return { headline: `${words.grouped(answer)} put in at the start`, detail: '',
      at: `Putting in ${words.grouped(answer)}`, short: `Putting in ${words.grouped(nearer)}` };
  }
  const each = `a ${words.periodWord(m)}`;
  // A deposit below zero is a withdrawal: said so, its digits without the sign.
  if (answer.startsWith('-') && nearer.startsWith('-')) {
    const out = (text) => words.grouped(text.slice(1));
    return { headline: `${out(answer)} withdrawn ${words.eachPeriod(plan.timing, m)}`, detail: '',
      at: `Withdrawing ${out(answer)} ${each}`, short: `Withdrawing ${out(nearer)} ${each}` };
  }
  return { headline: `${words.grouped(answer)} ${words.eachPeriod(plan.timing, m)}`, detail: '',
    at: `With ${words.grouped(answer)} ${each}`, short: `With ${words.grouped(nearer)} ${each}` };
}

function amount(output, text) {
  output.textContent = words.grouped(text ?? '');
  if (text === undefined) delete output.dataset.amount;
  else output.dataset.amount = text;
}

// Empties the view, busy while the solver works.
export function start(box) {
  box.hidden = false;
  const answer = byId('answer');
  answer.setAttribute('aria-busy', 'true');
  delete answer.dataset.input;
  delete answer.dataset.value;
  for (const id of ['answer', 'answer-periods', 'answer-percent', 'answer-note', 'solver-stdin']) byId(id).textContent = '';
  amount(byId('answer-at'));
  amount(byId('answer-short'));
  byId('answer-at').closest('dl').hidden = true;
}

export function end(input) {
  const answer = byId('answer');
  answer.dataset.input = input;
  answer.removeAttribute('aria-busy');
  byId('answer-progress-line').classList.add('idle');
}

// Shows the answer `found` with its words.
export function show(found, said) {
  const answer = byId('answer');
  answer.textContent = said.headline;
  answer.dataset.value = found.answer;
  byId('answer-periods').textContent = said.detail;
  byId('answer-percent').textContent = said.percent ?? '';
  amount(byId('answer-at'), found.at);
  byId('answer-at-label').textContent = said.at;
  amount(byId('answer-short'), found.short);
  byId('answer-short-label').textContent = said.short;
  for (const part of [byId('answer-short-label'), byId('answer-short').parentElement]) part.hidden = found.short === undefined;
  byId('answer-at').closest('dl').hidden = false;
  for (const id of ['answer-at', 'answer-short']) reachable(byId(id).parentElement);
}
