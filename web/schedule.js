// The table: the lines of the program's pass over the periods (or of a
// plan's), the change from row to row, the table's rows and the CSV. No amount
// or period is computed here: the program chooses the rows and writes each
// amount (a plan's year, deposited and interest too), and a change is the
// exact difference of two amounts, taken on their digits. Cells show the
// figures with separators; each keeps the program's bytes in data-value (and
// an amount's in data-amount too), and the CSV holds those bytes.
import { cents, centsText, emptyOf, grouped } from './words.js';

// Why there is no table for the fields `named` ({ label: text }), or null if
// the program is to make one. `flagged` names a field flagged, or is null.
export function reasonFor(named, flagged) {
  const empty = emptyOf(named);
  if (empty.length > 0) return `${empty.join(' and ')} ${empty.length > 1 ? 'are' : 'is'} empty: the program reads no number there, so there is no schedule.`;
  if (flagged) return `${flagged} is flagged: the program does not read it as one number, so there is no schedule.`;
  return null;
}

export const noLastPeriod = 'The term is infinite, so there is no last period to show.';

// The columns of the table, and their headings: the console schedule's, and a
// plan's by year, with the period where a year has more than one.
export const columns = {
  schedule: ['period', 'amount', 'change'],
  plan: ['year', 'deposited', 'interest', 'amount'],
  planByYear: ['year', 'period', 'deposited', 'interest', 'amount'],
};
const headings = { year: 'Year', period: 'Period', amount: 'Amount', change: 'Change', deposited: 'Deposited', interest: 'Interest' };

// A reader of the schedule's or a plan's standard output as it comes: given
// each piece, it returns the lines that piece completes, each taken apart
// ("input <console input>", "rows <count>", "principal <amount>",
// "error <field> <words>", "<period> <amount>", or
// "<period> <year> <amount> <deposited> <interest>").
export function lineReader() {
  let pending = '';
  return (piece) => {
    const lines = (pending + piece).split('\n');
    pending = lines.pop();
    return lines.map((line) => {
      const space = line.indexOf(' ');
      const [head, tail] = [line.slice(0, space), line.slice(space + 1)];
      if (head === 'input' || head === 'rows' || head === 'principal') return { [head]: tail };
      if (head === 'error') {
        const gap = tail.indexOf(' ');
        return { error: tail.slice(0, gap), words: tail.slice(gap + 1) };
      }
      const [year, amount, deposited, interest] = tail.split(' ');
      return amount === undefined ? { period: head, amount: year } : { period: head, year, amount, deposited, interest };
    });
  };
}

// The exact difference after - before of two printed amounts, with two
// decimals; empty where either is no finite number.
export function change(before, after) {
  const from = cents(before);
  const to = cents(after);
  return from === null || to === null ? '' : centsText(to - from);
}

// The table's rows as CSV: a header line, then one line per row, its bytes.
export function csv(rows, shown) {
  const lines = [shown.join(','), ...rows.map((row) => shown.map((key) => row[key]).join(','))];
  return `${lines.join('\r\n')}\r\n`;
}

// The table's heading row for the columns `shown`.
export function headingRow(shown) {
  const tr = document.createElement('tr');
  for (const key of shown) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.dataset.key = key;
    cell.textContent = headings[key];
    tr.append(cell);
  }
  return tr;
}

// One body row of the table: the first column a row header, then the others.
export function tableRow(row, shown) {
  const tr = document.createElement('tr');
  shown.forEach((key, i) => {
    const cell = document.createElement(i === 0 ? 'th' : 'td');
    if (i === 0) cell.scope = 'row';
    cell.dataset.key = key;
    cell.dataset.value = row[key];
    if (key === 'amount') cell.dataset.amount = row[key];
    cell.textContent = grouped(row[key]);
    tr.append(cell);
  });
  return tr;
}
