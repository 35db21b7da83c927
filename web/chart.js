// The chart: the amount after each row (and for a plan with a deposit, the
// total deposited, dashed), drawn with uPlot from the table's rows, with a
// key to its lines and, under the pointer or the keyboard's focus, the row's
// own figures. The amounts' marks are round values with separators (powers of
// ten on a logarithmic scale); the periods' marks are the rows' own periods
// or years. Where the amounts span more than three powers of ten, and all are
// above zero, the scale is logarithmic; amounts that are no finite number are
// left out, with a note.
//
// uPlot's scales draw no marks for values as large as long terms and large
// amounts reach (1e200 and up, say), so each point is drawn at a place of its
// own on linear scales: the logarithm of its amount on a logarithmic chart,
// else its value over a power of ten near the largest, and a mark's text
// carries that power.

import { grouped } from './words.js';

const height = 260;
const ink = '#1b1b1b';
const font = '12px system-ui, sans-serif';
let plot = null;
let resizing = null;
let waiting = null; // the chart to draw once the library is in
let nearing = null;
let library = null;

// A figure as the program printed it, cut to its leading digits and its
// power of ten where it would not fit beside the chart: 1234567890123.45 is
// "1.234… × 10¹²".
function short(text) {
  const parts = /^(-?)([0-9]+)/.exec(text);
  if (text.length <= 10 || !parts) return text;
  const [, sign, whole] = parts;
  const power = String(whole.length - 1).replace(/[0-9]/g, (d) => '⁰¹²³⁴⁵⁶⁷⁸⁹'[d]);
  return `${sign}${whole[0]}.${whole.slice(1, 4)}… × 10${power}`;
}

// The smallest round number of rows, 1, 2 or 5 times a power of ten, for
// which `fits` holds.
function roundStep(fits) {
  for (let power = 1; ; power *= 10) {
    const step = [power, 2 * power, 5 * power].find(fits);
    if (step) return step;
  }
}

// Marks for the period axis, at most about `most`: the first row, every row of
// a round number of steps of the rows' own spacing (a round period, where the
// spacing is 1), and the last, in place of the one before where the two would
// be nearer than a `most`th of the axis. A row's number of steps is its period
// over the spacing, rounded: beyond 2^53 the periods are the nearest doubles
// to their multiples, not the multiples themselves.
function periodMarks(points, most) {
  const spacing = points.length > 2 ? points[2].x - points[1].x : 1;
  const steps = points.map((point) => point.x / spacing);
  const round = roundStep((j) => points.length <= most * j || points.length <= most + 1);
  const marks = points.filter((point, i) => i === 0 || Math.round(steps[i]) % round === 0);
  const last = points.at(-1);
  if (marks.at(-1) !== last) {
    const near = (steps.at(-1) - steps[points.indexOf(marks.at(-1))]) * most < steps.at(-1) - steps[0];
    if (near && marks.length > 1) marks.pop();
    marks.push(last);
  }
  return marks;
}

const superscript = (k) => String(k).replace(/[-0-9]/g, (d) => (d === '-' ? '⁻' : '⁰¹²³⁴⁵⁶⁷⁸⁹'[d]));

// A tick's value with separators, to twelve significant digits, which is
// all a round tick has.
function tickText(value) {
  return grouped(String(Number(value.toPrecision(12))));
}

// Round marks for the amount axis, from `low` to `high` on the scale: on a
// linear scale the multiples of 1, 2 or 5 times a power of ten, some five of
// them; on a logarithmic one the powers of ten. Gives the scale's range,
// widened to the marks at either end, the marks, and their texts, each a
// value times `unit`.
function amountMarks(low, high, logarithmic, unit) {
  if (logarithmic) {
    const [from, to] = [Math.floor(low), Math.max(Math.ceil(high), Math.floor(low) + 1)];
    const step = Math.max(1, Math.ceil((to - from) / 5));
    const marks = [];
    for (let k = from; k <= to + step - 1; k += step) marks.push(k);
    const texts = marks.map((k) => (k >= 0 && k <= 15 ? grouped(`1${'0'.repeat(k)}`)
      : k < 0 && k >= -6 ? `0.${'0'.repeat(-k - 1)}1` : `10${superscript(k)}`));
    return { range: [marks[0], marks.at(-1)], marks, texts };
  }
  const span = high - low || Math.abs(high) || 1;
  const power = 10 ** Math.floor(Math.log10(span / 4));
  const step = [1, 2, 5, 10].map((f) => f * power).find((s) => span / s <= 5);
  const [from, to] = [Math.floor(low / step), Math.max(Math.ceil(high / step), Math.floor(low / step) + 1)];
  const marks = Array.from({ length: to - from + 1 }, (_, i) => (from + i) * step);
  const power10 = Math.round(Math.log10(unit));
  const texts = marks.map((v) => (unit === 1 ? tickText(v) : `${tickText(v)} × 10${superscript(power10)}`));
  return { range: [marks[0], marks.at(-1)], marks, texts };
}

// A power of ten to divide values by, so that the largest keeps few integer digits.
function unitOf(values) {
  const largest = Math.max(...values.map(Math.abs));
  return largest >= 1e15 ? 10 ** Math.floor(Math.log10(largest)) : 1;
}

function widen(low, high) {
  return low !== high ? [low, high] : [low - 1, high + 1];
}

export function clear(container, note) {
  plot?.destroy();
  plot = null;
  waiting = null;
  resizing?.disconnect();
  resizing = null;
  container.parentElement.hidden = true;
  note.textContent = '';
  say(null);
}

// The point under the pointer or the keyboard's focus, in words: the row's
// own figures with separators.
let readout = null;
let shownPoints = [];
function say(index) {
  if (!readout) return;
  const point = shownPoints[index];
  if (index === null || index === undefined || !point) {
    readout.textContent = '';
    return;
  }
  const where = point.year !== undefined && point.byYear ? `Year ${grouped(point.year)}` : `Period ${grouped(point.period)}`;
  readout.textContent = `${where}: amount ${grouped(point.amount)}` +
    (point.deposited !== undefined && point.showDeposited ? `, deposited ${grouped(point.deposited)}` : '');
}

// Draws `rows` ({ period, amount } texts, with `year` and `deposited` for a
// plan) in `container`, saying in `note` what the chart leaves out or how its
// scale is chosen; a plan's rows by year are drawn against their years.
export function draw(container, note, rows, deposits = false, byYear = false) {
  const years = byYear && rows.every((row, i) => i === 0 || Number(row.year) > Number(rows[i - 1].year));
  const points = rows.map((row) => ({ x: Number(years ? row.year : row.period), y: Number(row.amount), ...row,
    byYear: years, showDeposited: deposits }))
    .filter((point) => Number.isFinite(point.y));
  const paid = deposits ? points.filter((point) => Number.isFinite(Number(point.deposited))) : [];
  const left = [...new Set(rows.filter((row) => !Number.isFinite(Number(row.amount))).map((row) => row.amount))];
  const notes = [];
  if (left.length > 0) {
    notes.push(`${rows.length - points.length} of the amounts (${left.join(', ')}) are no finite number, and are not drawn.`);
  }
  if (points.length === 0) {
    clear(container, note);
    note.textContent = notes.join(' ');
    return;
  }
  const ys = [...points.map((point) => point.y), ...paid.map((point) => Number(point.deposited))];
  const positive = ys.every((y) => y > 0);
  // The amounts alone decide the scale: deposits rising from one deposit are
  // no reason for a logarithmic one.
  const amounts = points.map((point) => Math.abs(point.y));
  const spansOrders = Math.max(...amounts) > 1000 * Math.min(...amounts);
  const logarithmic = positive && spansOrders;
  if (spansOrders && !positive && ys.some((y) => y !== 0)) {
    notes.push('The amounts span more than three powers of ten, but a logarithmic scale cannot show an amount at or below zero, so the scale is linear.');
  }
  if (logarithmic) notes.push('The amounts span more than three powers of ten: each mark is ten times the one below it.');
  note.textContent = notes.join(' ');

  const [across, up] = [unitOf(points.map((point) => point.x)), logarithmic ? 1 : unitOf(ys)];
  for (const point of points) {
    point.along = point.x / across;
    point.top = logarithmic ? Math.log10(point.y) : point.y / up;
  }
  const place = (text) => (logarithmic ? Math.log10(Number(text)) : Number(text) / up);
  const tops = [...points.map((point) => point.top), ...paid.map((point) => place(point.deposited))];
  const { range, marks, texts } = amountMarks(Math.min(...tops), Math.max(...tops), logarithmic, up);
  const labelWidth = Math.max(...texts.map((label) => label.length));
  // A mark's text is about 7 pixels a character; marks keep 16 apart.
  const periodText = new Map(points.map((point) => [point.along, short(years ? point.year : point.period)]));
  const periodWidth = 7 * Math.max(...[...periodText.values()].map((label) => label.length));
  const fitting = (u) => Math.max(1, Math.floor(u.bbox.width / devicePixelRatio / (periodWidth + 16)));
  shownPoints = points;
  const options = {
    width: container.clientWidth,
    height,
    legend: { show: false },
    // Room on the right for half the last period's mark, which is centred there.
    padding: [null, Math.max(12, Math.ceil(periodWidth / 2) + 4), null, null],
    cursor: { show: true, drag: { x: false, y: false }, points: { show: true } },
    hooks: { setCursor: [(u) => say(u.cursor.idx)] },
    scales: {
      x: { time: false, range: (u, low, high) => widen(low, high) },
      y: { range: () => range },
    },
    axes: [
      { label: years ? 'Year' : 'Period', stroke: ink, font, labelFont: font,
        splits: (u) => periodMarks(points, fitting(u)).map((point) => point.along),
        values: (u, splits) => splits.map((along) => periodText.get(along)) },
      { label: 'Amount', stroke: ink, font, labelFont: font,
        size: 24 + 7 * labelWidth,
        splits: () => marks,
        values: () => texts },
    ],
    series: [{}, { label: 'Amount', stroke: '#1a5fb4', width: 2, points: { show: points.length <= 40 } }],
  };
  const data = [points.map((point) => point.along), points.map((point) => point.top)];
  if (deposits) {
    options.series.push({ label: 'Deposited', stroke: '#9c4a00', width: 2, dash: [6, 4], points: { show: false } });
    data.push(points.map((point) => (paid.includes(point) ? place(point.deposited) : null)));
  }
  container.parentElement.hidden = false;
  container.parentElement.querySelector('.deposited-key').hidden = !deposits;
  const drawn = deposits ? 'the amount and the total deposited' : 'the amount';
  // The amounts' marks, for tools and tests.
  container.dataset.marks = texts.join('|');
  container.setAttribute('aria-label', `Chart of ${drawn} after each ${years ? 'year' : 'period'}, on a ${logarithmic ? 'logarithmic' : 'linear'} scale; the arrow keys go from point to point, and the table below holds its figures`);
  waiting = { container, note, options, data };
  if (globalThis.uPlot) {
    show();
  } else if (!nearing) {
    // The chart sits below the result, off a phone's first screen.
    nearing = new IntersectionObserver((entries) => {
      if (!entries.some((entry) => entry.isIntersecting)) return;
      nearing.disconnect();
      nearing = null;
      loadLibrary().then(show, (error) => { if (waiting) waiting.note.textContent = error.message; });
    });
    nearing.observe(container);
  }
}

// The keys that move the chart's cursor from point to point, with `readout`
// saying the values there: arrows, Home and End.
export function keys(container, said) {
  readout = said;
  let index = null;
  container.addEventListener('keydown', (event) => {
    if (!plot || shownPoints.length === 0) return;
    const last = shownPoints.length - 1;
    const moves = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 };
    if (event.key in moves) index = Math.min(last, Math.max(0, (index ?? -1) + moves[event.key]));
    else if (event.key === 'Home') index = 0;
    else if (event.key === 'End') index = last;
    else return;
    event.preventDefault();
    plot.setCursor({ left: plot.valToPos(plot.data[0][index], 'x'), top: plot.valToPos(plot.data[1][index], 'y') });
    say(index);
  });
  container.addEventListener('blur', () => {
    index = null;
    plot?.setCursor({ left: -10, top: -10 });
    say(null);
  });
}

// The chart library is loaded when a chart first comes near the screen: its
// start-up, which sets up number and date formats, holds up a phone's page
// for some tenths of a second, and the chart is below the first screen.
function loadLibrary() {
  library ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'uPlot.iife.min.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('The chart cannot be drawn: its library did not load.'));
    document.head.append(script);
  });
  return library;
}

// Draws the chart that waits, if any.
function show() {
  if (!waiting) return;
  const { container, options, data } = waiting;
  waiting = null;
  plot?.destroy();
  plot = new globalThis.uPlot(options, data, container);
  if (!resizing) {
    // Observing calls back at once too; a chart of the same width is not redrawn.
    resizing = new ResizeObserver(() => {
      if (plot && plot.width !== container.clientWidth) plot.setSize({ width: container.clientWidth, height });
    });
    resizing.observe(container);
  }
}
