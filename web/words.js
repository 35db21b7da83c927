// Figures in people's words. Every amount stays the program's own digits: a
// separator goes between each three digits of its whole part, and nothing is
// rounded again, so taking the separators out gives the program's bytes back.
// The only sums here are on whole periods and whole cents, taken on the texts.

// "1234567.89" is "1,234,567.89"; a text that is no plain decimal (inf, nan,
// an error) is left as it is.
export function grouped(text) {
  const parts = /^([+-]?)([0-9]+)(\.[0-9]*)?$/.exec(text);
  if (!parts) return text;
  const [, sign, whole, decimals = ''] = parts;
  return `${sign}${whole.replace(/\B(?=([0-9]{3})+$)/g, ',')}${decimals}`;
}

// What a printed amount that is no finite number means, or ''.
export function unfinished(amount) {
  if (/^[+-]?inf$/.test(amount)) {
    return `The amount overflows: it is beyond the largest number the program holds, which it prints as ${amount}.`;
  }
  if (/^[+-]?nan$/.test(amount)) return 'The amount is no number (nan): the figures given leave it undefined.';
  return '';
}

// A rate typed as a per cent, "5%" or "7.125 %", as the fraction the program
// reads: the decimal point moved two places to the left in the text ("0.05",
// "0.07125"), with no division. Any other text is given back as it is.
export function fractionOf(text) {
  const parts = /^[ \t]*([+-]?)([0-9]*)(?:\.([0-9]*))?[ \t]*%[ \t]*$/.exec(text);
  if (!parts || (parts[2] + (parts[3] ?? '')) === '') return text;
  const [, sign, whole, decimals = ''] = parts;
  const padded = whole.padStart(2, '0');
  return `${sign}${padded.slice(0, -2).replace(/^0+(?=[0-9])/, '') || '0'}.${padded.slice(-2)}${decimals}`;
}

// Whether a bare rate is likely meant as a per cent: a plain number above 1.
export function looksLikePercent(text) {
  return /^[ \t]*\+?[0-9]*\.?[0-9]+(e[+-]?[0-9]+)?[ \t]*$/i.test(text) && Number(text) > 1;
}

const periodWords = { 1: 'year', 2: 'half-year', 4: 'quarter', 12: 'month', 52: 'week', 365: 'day' };
const oftenWords = { 1: 'yearly', 2: 'half-yearly', 4: 'quarterly', 12: 'monthly', 52: 'weekly', 365: 'daily' };

export function counted(count, word) {
  return `${grouped(String(count))} ${word}${String(count) === '1' ? '' : 's'}`;
}

// The period of a plan with `perYear` periods a year: "month".
export function periodWord(perYear) {
  return periodWords[perYear] ?? 'period';
}

// "244 monthly periods".
export function periodsOf(count, perYear) {
  return `${grouped(String(count))} ${oftenWords[perYear] ?? ''} period${String(count) === '1' ? '' : 's'}`.replace('  ', ' ');
}

// A term of whole years and periods beyond them: "20 years and 4 months",
// "15 years", "3 months".
export function termOf(years, beyond, perYear) {
  const parts = [];
  if (String(years) !== '0') parts.push(counted(years, 'year'));
  if (String(beyond) !== '0' || parts.length === 0) parts.push(counted(beyond, periodWord(perYear)));
  return parts.join(' and ');
}

// The term one period shorter than `years` and `beyond` periods.
export function termBefore(years, beyond, perYear) {
  const [y, b] = [BigInt(years), BigInt(beyond)];
  if (b > 0n) return termOf(y, b - 1n, perYear);
  return termOf(y - 1n, BigInt(perYear) - 1n, perYear);
}

// The labels of the fields `named` ({ label: text }) that hold nothing but the
// white space the C library skips before a number.
export function emptyOf(named) {
  return Object.keys(named).filter((label) => /^[ \t\n\v\f\r]*$/.test(named[label]));
}

// A two-decimal text, as the program prints an amount ("%.2f"), in whole
// cents; null for a text that is no finite number, such as "inf" or "nan".
export function cents(text) {
  const parts = /^(-?)([0-9]+)\.([0-9]{2})$/.exec(text);
  return parts ? BigInt(parts[1] + parts[2] + parts[3]) : null;
}

// Whole cents as a two-decimal text: -5n is "-0.05".
export function centsText(value) {
  const digits = (value < 0n ? -value : value).toString().padStart(3, '0');
  return `${value < 0n ? '-' : ''}${digits.slice(0, -2)}.${digits.slice(-2)}`;
}

// A two-decimal text one step (0.01) up or down: "243.29" nearer zero is
// "243.28".
export function stepped(text, up) {
  const value = cents(text);
  return value === null ? null : centsText(value + (up ? 1n : -1n));
}

// The deposit's words: "at the end of each month".
export function eachPeriod(timing, perYear) {
  return `at the ${timing === 'start' ? 'start' : 'end'} of each ${periodWord(perYear)}`;
}
