// The web page in a real browser: the page is served from the build tree on
// 127.0.0.1 and driven in headless Chromium. Every page it opens must raise no
// Content-Security-Policy violation and log no error.
//
//   node page_test.mjs <mode> <web dir> <modules dir> <chromium> [<rows.json> | <version>]
//
// cases:      every row of the case table, given as ?input=, shows the console's
//             bytes in #result, and a schedule whose every row is the console's
//             output for its period, with exact changes.
// typing:     typing into the fields computes, updates the address and the
//             standard input shown, flags a field that is not one number, and
//             the page fits 360 pixels with every field labelled.
// schedule:   the periods the program shows for terms of 1 to 1e30 periods,
//             pinned rows and changes, the chart and its marks, the CSV, the
//             rows as the pass reaches them, cancellation.
// solve:      each kind of answer, given in the address and typed, is the
//             solver's, its amounts the console's, then calculated with; the
//             input shown gives the result shown, the address reads as typed,
//             no amount wraps at 390 pixels, and axe finds nothing.
// offline:    a second visit with no network opens and computes; a new release
//             replaces the cache (<version> is the release's).
// plan:       savings plans, given in the address and typed: every row is the
//             plan entry's, the last the result, the input shown is the
//             console's without a deposit (and gives the result through it),
//             the plan's with one; the CSV, the chart, the address read back,
//             a flagged deposit, the solver's extended input, cancellation,
//             and axe.
// plansolve:  each kind of answer with a plan (the solver's extended input),
//             checked by the definition against the plan entry's amounts.
// saver:      what a saver reads, as one table of rows (an address or steps,
//             and what must hold): the layout at 1,280, 390 and 320 pixels,
//             amounts with separators that are the module's bytes, totals,
//             "Run it yourself", answers in years and months, per cents and
//             units, a rate typed as a per cent, nothing typed lost, address
//             values kept and named, messages naming their field, the chart's
//             marks, key and values, "Copy link", and the rows by year.
// audit:      axe-core finds nothing in four states, and the page's files stay
//             within their byte budget.
// lighthouse: Lighthouse's scores of the page.
import { createServer } from 'node:http';
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { extname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [mode, webDir, modulesDir, chromiumPath, extra] = process.argv.slice(2);
const modules = createRequire(resolve(modulesDir, 'node_modules') + '/');
const load = async (name) => import(pathToFileURL(modules.resolve(name)));
const { chromium } = modules('playwright-core');

// The page's files, as a static host serves them. `broken` serves a program
// that does not compile; `release` gives sw.js another cache name.
const served = { broken: false, release: null };
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  let body;
  try {
    body = readFileSync(join(webDir, path === '/' ? 'index.html' : path));
  } catch {
    response.writeHead(404).end();
    return;
  }
  if (served.broken && path === '/compound.wasm') body = Buffer.from('not a program');
  if (served.release && path === '/sw.js') {
    body = Buffer.from(String(body).replace(/const cacheName = '[^']*'/, `const cacheName = '${served.release}'`));
  }
  response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
  response.end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const site = `http://127.0.0.1:${server.address().port}/`;
const pageUrl = `${site}index.html`;
const at = (input) => `${pageUrl}?input=${encodeURIComponent(input)}`;

const failures = [];
// How long a wait may take before the page counts as hung: more than ten
// times the slowest whole test seen here with another process holding a
// core (44 s). No check depends on how soon anything happens.
const guard = 600000;
function expect(what, actual, expected) {
  const [a, e] = [JSON.stringify(actual), JSON.stringify(expected)];
  if (a !== e) failures.push(`${what}: got ${a}, expected ${e}`);
}

// Flags that keep Chromium off the network, which is closed here.
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
const requests = [];

async function newPage(options = {}) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, acceptDownloads: true, ...options });
  await context.exposeFunction('reportViolation', (text) => failures.push(`CSP violation: ${text}`));
  await context.addInitScript(() => document.addEventListener('securitypolicyviolation',
    (event) => window.reportViolation(`${event.violatedDirective} ${event.blockedURI}`)));
  const page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') failures.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  page.on('request', (request) => requests.push(request.url()));
  return page;
}

// The program as a console program: the same module, its standard input the
// given bytes, its standard output collected. It is run here, not under
// Node's own WASI, which crashes Node 20 after some hundreds of runs in one
// process; the first runs are also run under it, a process each
// (cmake/wasi-run.mjs, as the case table runs the module), and must agree.
const program = await WebAssembly.compile(readFileSync(join(webDir, 'compound.wasm')));
const wasiRun = fileURLToPath(new URL('../cmake/wasi-run.mjs', import.meta.url));
let crossChecked = 0;
function consoleOutput(input, entry = '_start') {
  const stdin = Buffer.from(input);
  let offset = 0;
  let stdout = '';
  let memory = null;
  // Each iovec is a (pointer, length) pair of 32-bit words.
  const iovecs = (at, count) => Array.from({ length: count }, (_, i) => {
    const words = new Uint32Array(memory.buffer, at + 8 * i, 2);
    return new Uint8Array(memory.buffer, words[0], words[1]);
  });
  const done = (at, bytes) => { new Uint32Array(memory.buffer, at, 1)[0] = bytes; return 0; };
  const calls = {
    fd_read: (fd, at, count, out) => done(out, iovecs(at, count).reduce((sum, buffer) => {
      const piece = stdin.subarray(offset, offset + buffer.length);
      buffer.set(piece);
      offset += piece.length;
      return sum + piece.length;
    }, 0)),
    fd_write: (fd, at, count, out) => done(out, iovecs(at, count).reduce((sum, buffer) => {
      if (fd === 1) stdout += Buffer.from(buffer).toString('latin1');
      return sum + buffer.length;
    }, 0)),
    // A regular file, every right granted.
    fd_fdstat_get: (fd, at) => { new Uint8Array(memory.buffer, at, 24).fill(0, 0, 8).fill(0xff, 8)[0] = 4; return 0; },
    fd_seek: () => 70,
    fd_close: () => 0,
    proc_exit: (status) => { throw new Error(`${input}: exit status ${status}`); },
  };
  const instance = new WebAssembly.Instance(program, { wasi_snapshot_preview1: calls });
  memory = instance.exports.memory;
  instance.exports[entry]();
  if (entry === '_start' && crossChecked++ < 10) {
    const run = spawnSync(process.execPath, ['--no-warnings', wasiRun, join(webDir, 'compound.wasm')], { input });
    expect(`${input} under Node's WASI`, String(run.stdout), stdout);
  }
  return stdout;
}

// An amount shown, as the program's bytes (data-amount); its text, with the
// separators taken out, must be those bytes.
async function shownAmount(page, selector) {
  const [text, bytes] = await page.$eval(selector, (e) => [e.textContent, e.dataset.amount ?? '']);
  if (text.replace(/,/g, '') !== bytes) failures.push(`${selector}: "${text}" is not the program's ${JSON.stringify(bytes)} with separators`);
  return bytes;
}
// The answer as it goes into its field.
const answerOf = (page) => page.$eval('#answer', (e) => e.dataset.value ?? '');

// The result, and the table's rows as [period, amount, change] (a plan's as
// [period, year, amount, deposited, interest], or with one period a year
// [year, amount, deposited, interest]), the program's bytes, once the page
// has computed them for `input`. Every cell's text is its bytes with
// separators.
async function resultFor(page, input) {
  await page.waitForFunction((i) => document.getElementById('result').dataset.input === i, input, { timeout: guard });
  return shownAmount(page, '#result');
}
async function scheduleFor(page, input) {
  await page.waitForFunction((i) => document.getElementById('schedule').dataset.input === i, input, { timeout: guard });
  const rows = await page.$$eval('#schedule tbody tr', (trs) => trs.map((row) =>
    Object.fromEntries([...row.cells].map((cell) => [cell.dataset.key, [cell.textContent, cell.dataset.value]]))));
  return rows.map((row) => {
    for (const [key, [text, bytes]] of Object.entries(row)) {
      if (text.replace(/,/g, '') !== bytes) failures.push(`${input}, the ${key} "${text}" is not the program's ${bytes}`);
    }
    const order = row.period ? ['period', 'year', 'amount', 'change', 'deposited', 'interest'] : ['year', 'amount', 'deposited', 'interest'];
    return order.filter((key) => key in row).map((key) => row[key][1]);
  });
}

// The chart scrolled into view, where the page draws it: how many canvases
// it has once drawn (none if it is never drawn).
async function chartInView(page) {
  await page.locator('#chart').scrollIntoViewIfNeeded();
  await page.waitForSelector('#chart canvas', { timeout: guard }).catch(() => {});
  return page.locator('#chart canvas').count();
}

// Where the chart has ink about its axes: below the plot, for the periods'
// marks, at its two ends and in its middle; left of it, for the amounts', at
// its top (a mark there is centred on the plot's edge) and its bottom; and in
// the canvas's last columns, where a mark would be cut off. Text is dark; the
// line, the grid and the ticks are not.
async function chartInk(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('#chart canvas');
    const over = document.querySelector('#chart .u-over').getBoundingClientRect();
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / box.width;
    const inked = (left, top, width, height) => {
      const pixels = canvas.getContext('2d').getImageData(
        Math.round((left - box.left) * scale), Math.round((top - box.top) * scale),
        Math.round(width * scale), Math.round(height * scale)).data;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i + 3] > 128 && Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) < 100) return true;
      }
      return false;
    };
    const [quarter, fifth] = [over.width / 4, over.height / 5];
    return {
      ends: [inked(over.left, over.bottom, quarter, 20), inked(over.right - quarter, over.bottom, quarter, 20)],
      middle: inked(over.left + 1.5 * quarter, over.bottom, quarter, 20),
      amounts: [inked(over.left - 30, over.top - 8, 30, fifth), inked(over.left - 30, over.bottom - fifth, 30, fifth)],
      cut: inked(box.right - 3, box.top, 3, box.height),
    };
  });
}

// The fields of a standard input, cut as the page cuts them.
function fieldsOf(input) {
  const [money, years, ...rest] = input.split(',');
  return [money, years ?? '', rest.join(',')];
}
// A "%.2f" text in whole cents, or null where it is no finite number.
const centsOf = (text) => (/^-?[0-9]+\.[0-9]{2}$/.test(text) ? BigInt(text.replace('.', '')) : null);

// Every row against the console program: its amount is the output for
// money,period,rate; its change, added to the amount before (the first row's
// the principal, money,1,0), gives its amount to the cent, and is empty where
// either is no finite number; the periods increase from 1, each a double the
// program reads back exactly; the last row's amount is the result.
function checkRows(name, input, rows) {
  const [money, , rate] = fieldsOf(input);
  let before = consoleOutput(`${money},1,0`);
  rows.forEach(([period, amount, change], i) => {
    const expected = consoleOutput(`${money},${period},${rate}`);
    expect(`${name}, the amount of period ${period}`, amount, expected);
    const [from, to] = [centsOf(before), centsOf(expected)];
    if (from === null || to === null) {
      expect(`${name}, the change at period ${period}`, change, '');
    } else if (!/^-?(0|[1-9][0-9]*)\.[0-9]{2}$/.test(change) || change === '-0.00' || from + centsOf(change) !== to) {
      failures.push(`${name}, the change at period ${period}: ${change} from ${before} does not give ${expected}`);
    }
    if (i > 0 && !(BigInt(period) > BigInt(rows[i - 1][0]))) failures.push(`${name}: period ${period} out of order`);
    if (BigInt(Number(period)) !== BigInt(period)) failures.push(`${name}: period ${period} is no double`);
    before = expected;
  });
  expect(`${name}, the first period`, rows[0]?.[0], '1');
  expect(`${name}, the last row is the result`, rows.at(-1)?.[1], consoleOutput(input));
  if (rows.length > 100) failures.push(`${name}: ${rows.length} rows`);
}

// A plan run through the module's plan entry: the console's input of its
// principal's part, and its rows as [period, year, amount, deposited, interest].
function planLines(input) {
  const lines = consoleOutput(input, 'plan').trim().split('\n');
  return { input: lines[0].slice('input '.length), rows: lines.slice(3).map((line) => line.split(' ')) };
}

async function axe(page, state) {
  const { default: AxeBuilder } = await load('@axe-core/playwright');
  const { violations } = await new AxeBuilder({ page })
    .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice']).analyze();
  for (const v of violations) failures.push(`axe, ${state}: ${v.id} at ${v.nodes.map((n) => n.target).join(' ')}`);
}

async function type(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

const range = (from, to, step = 1) => Array.from({ length: Math.floor((to - from) / step) + 1 }, (_, i) => String(from + i * step));

if (mode === 'cases') {
  const page = await newPage();
  const rows = JSON.parse(readFileSync(extra, 'utf8'));
  for (const { name, input, expected } of rows) {
    await page.goto(at(input));
    expect(name, await resultFor(page, input), expected);
    expect(`${name}, the input shown`, await page.textContent('#stdin'), input);
    // The fields hold it, cut at its first two commas (a field holds no line break).
    if ((input.match(/,/g) ?? []).length >= 2 && !/[\r\n]/.test(input)) {
      const values = await page.$$eval('#money, #years, #rate', (inputs) => inputs.map((i) => i.value));
      expect(`${name}, the fields`, values.join(','), input);
    }
    const schedule = await scheduleFor(page, input);
    if (schedule.length > 0) {
      checkRows(name, input, schedule);
    } else if ((await page.textContent('#schedule-note')) === '') {
      failures.push(`${name}: no schedule, and no note saying why`);
    }
  }
  console.log(`${rows.length} rows`);
} else if (mode === 'typing') {
  const page = await newPage();
  await page.goto(pageUrl);
  expect('the example', await resultFor(page, '1000,3,0.05'), '1157.63');
  for (const [id, text] of [['money', '5000'], ['years', '3'], ['rate', '0.01']]) await type(page, id, text);
  expect('typed 5000,3,0.01', await resultFor(page, '5000,3,0.01'), '5151.50');
  expect('its schedule', (await scheduleFor(page, '5000,3,0.01')).map((row) => row[1]), ['5050.00', '5100.50', '5151.50']);
  expect('the address, its commas as typed', new URL(page.url()).search, '?input=5000,3,0.01');
  expect('the input shown', await page.textContent('#stdin'), '5000,3,0.01');
  expect('a number is not flagged', await page.getAttribute('#money', 'aria-invalid'), 'false');

  // Digit grouping gives the program more numbers: flagged, computed as the
  // console does, and no schedule.
  await type(page, 'money', '1,000');
  expect('typed 1,000,3,0.01', await resultFor(page, '1,000,3,0.01'), '4.00');
  expect('1,000 is flagged', await page.getAttribute('#money', 'aria-invalid'), 'true');
  expect('its note', (await page.textContent('#money-note')) !== '', true);
  expect('no schedule for a flagged field', await scheduleFor(page, '1,000,3,0.01'), []);

  // Tab moves through the fields in order, and each has its label.
  await page.focus('#money');
  await page.keyboard.press('Tab');
  expect('Tab from money', await page.evaluate(() => document.activeElement.id), 'years');
  expect('labels', await page.evaluate(() =>
    [...document.querySelectorAll('input, select')].map((i) => i.labels.length === 1).join()), Array(13).fill(true).join());
  expect('no scrolling sideways at 360 pixels',
    await page.evaluate(() => document.documentElement.scrollWidth <= 360), true);

  // A link with the address computes the same.
  await page.goto(page.url());
  expect('the shared link', await resultFor(page, '1,000,3,0.01'), '4.00');

  // What the console reads as one number, and what it does not.
  const flagged = [
    ['0.05', false], ['-1e3', false], ['.5E-1', false], ['1e', false], ['0x1.8p1', false],
    ['0x.', false], ['INFINITY', false], ['nan', false], [' 7', false], ['', false],
    ['1 000', true], ['7 ', true], ['5%', false], ['7.5 %', false], ['5%%', true], ['1.2.3', true], ['0x', true], ['0x.p1', true],
    ['infinit', true], ['nan(1)', true], ['.', true], ['e5', true],
  ];
  for (const [text, expected] of flagged) {
    await page.fill('#rate', text);
    expect(`rate [${text}] flagged`, await page.getAttribute('#rate', 'aria-invalid'), String(expected));
  }
} else if (mode === 'schedule') {
  const page = await newPage();
  const beyond31 = ['1', ...range(50000000, 2100000000, 50000000), '2147483647'];
  // The periods shown, where years is read as the program reads it
  // (100.00000000000001 is above 100 as a double, 100.000000000000001 is
  // not), and rows pinned to the digit.
  const terms = [
    { input: '1000,1,0.05', periods: ['1'], amounts: ['1050.00'], changes: ['50.00'] },
    { input: '1000,0,0.05', periods: ['1'] },
    { input: '1000,3,0.05', periods: ['1', '2', '3'], changes: ['50.00', '52.50', '55.13'] },
    { input: '1000,2.5,0.05', periods: ['1', '2', '3'] },
    { input: '1000,100,0.05', periods: range(1, 100), linear: true },
    { input: '1000,100.000000000000001,0.05', periods: range(1, 100) },
    { input: '1000,100.00000000000001,0.05', periods: ['1', ...range(2, 100, 2), '101'] },
    { input: '1000,101,0.05', periods: ['1', ...range(2, 100, 2), '101'] },
    { input: '1000,1e3,0.05', periods: ['1', ...range(20, 1000, 20)], logarithmic: true, marked: true },
    { input: '1000,2147483647,1e-12', periods: beyond31 },
    { input: '1000,2147483647,0.05', periods: beyond31, left: 'inf' },
    { input: '1000,0x3,0.05', periods: ['1', '2', '3'] },
    { input: '1000,-0x3,0.05', periods: ['1'] },
    { input: '1000,0x1.8p1,0.05', periods: ['1', '2', '3'] },
    { input: '1000,0X.Cp+2,0.05', periods: ['1', '2', '3'] },
    { input: '1000,-inf,0.05', periods: ['1'], amounts: ['1050.00'] },
    { input: '1000,-1e400,0.05', periods: ['1'] },
    { input: '1000,nan,0.05', periods: ['1'], amounts: ['1050.00'] },
    { input: '1000,inf,0.05', periods: [], note: /no last period/ },
    // Beyond 2^53 and 2^64 periods: each multiple of the step 2e28 taken to
    // the nearest double, 11 of them not the double 2e28 times 11.
    { input: '1000,1e30,-2', amounts: Array.from({ length: 51 }, (_, i) => (i === 0 ? '-1000.00' : '1000.00')),
      pinned: { 1: '19999999999999999166239473664', 11: '220000000000000012818866765824', 50: '1000000000000000019884624838656' },
      marked: true },
    { input: '1e300,30,0.01', linear: true, marked: true },
    { input: '1e200,100,1', logarithmic: true, marked: true },
    { input: '-1000,2,-1', amounts: ['-0.00', '-0.00'], changes: ['1000.00', '0.00'] },
    { input: '1000,4,-2', amounts: ['-1000.00', '1000.00', '-1000.00', '1000.00'],
      changes: ['-2000.00', '2000.00', '-2000.00', '2000.00'] },
    { input: '1000,50,-0.5', zero: true },
    { input: '1e308,2,1', amounts: ['inf', 'inf'], changes: ['', ''], left: 'inf' },
  ];
  // The chart library is loaded only once the chart comes near the screen.
  const chartLibrary = () => requests.filter((url) => url.endsWith('/uPlot.iife.min.js')).length;
  const before = chartLibrary();
  await page.goto(at('1000,3,0.05'));
  await scheduleFor(page, '1000,3,0.05');
  expect('the chart library before the chart is near', chartLibrary() - before, 0);
  const canvases = await chartInView(page);
  expect('the chart library once it is near', [chartLibrary() - before, canvases], [1, 1]);

  for (const term of terms) {
    await page.goto(at(term.input));
    const rows = await scheduleFor(page, term.input);
    if (rows.length > 0) checkRows(term.input, term.input, rows);
    if (term.periods) expect(`${term.input}, the periods`, rows.map((row) => row[0]), term.periods);
    if (term.amounts) expect(`${term.input}, the amounts`, rows.map((row) => row[1]), term.amounts);
    if (term.changes) expect(`${term.input}, the changes`, rows.map((row) => row[2]), term.changes);
    for (const [i, period] of Object.entries(term.pinned ?? {})) expect(`${term.input}, row ${i}`, rows[i]?.[0], period);
    if (term.note) expect(`${term.input}, the note`, term.note.test(await page.textContent('#schedule-note')), true);
    const chartNote = await page.textContent('#chart-note');
    const named = await page.getAttribute('#chart', 'aria-label');
    if (term.left) expect(`${term.input}, the chart's note`, chartNote.includes(term.left), true);
    if (term.zero) expect(`${term.input}, the chart's note of zero`, /zero/.test(chartNote), true);
    if (term.logarithmic) expect(`${term.input}, the scale`, /logarithmic scale/.test(named), true);
    if (term.linear) expect(`${term.input}, the scale`, /linear scale/.test(named), true);
    if (rows.length > 0 && !term.amounts?.every((amount) => amount === 'inf')) {
      expect(`${term.input}, a chart`, await chartInView(page), 1);
    }
    // Marks at both ends of both axes, none cut off; and on a wider page,
    // between the ends too.
    if (term.marked) {
      const { middle, ...narrow } = await chartInk(page);
      expect(`${term.input}, the chart's marks`, narrow, { ends: [true, true], amounts: [true, true], cut: false });
      const narrowWidth = await page.$eval('#chart canvas', (canvas) => canvas.width);
      await page.setViewportSize({ width: 800, height: 740 });
      await page.waitForFunction((before) => document.querySelector('#chart canvas').width > before, narrowWidth);
      expect(`${term.input}, the chart's marks on a wide page`, (await chartInk(page)).middle, true);
      await page.setViewportSize({ width: 360, height: 740 });
    }
  }

  // The CSV: the header, then the rows exactly as shown.
  for (const input of ['1000,3,0.05', '1000,101,0.05']) {
    await page.goto(at(input));
    const rows = await scheduleFor(page, input);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#csv')]);
    const text = readFileSync(await download.path(), 'utf8');
    expect(`${input}, the CSV`, text, ['period,amount,change', ...rows.map((row) => row.join(','))].join('\r\n') + '\r\n');
  }

  // Progress: the rows of a long term come as the one pass reaches them, and
  // the progress says how many of how many are in; the result is shown at the
  // latest with the last row.
  await page.addInitScript(() => document.addEventListener('DOMContentLoaded', () => {
    window.shown = [];
    new MutationObserver(() => window.shown.push('result'))
      .observe(document.getElementById('result'), { childList: true, characterData: true, subtree: true });
    new MutationObserver((changes) => changes.some((c) => c.addedNodes.length > 0) && window.shown.push('row'))
      .observe(document.querySelector('#schedule tbody'), { childList: true });
  }));
  const long = '1000,3000000000,1e-7';
  await page.goto(at(long));
  await page.waitForFunction(() => {
    const progress = document.getElementById('progress');
    return progress.value > 0 && progress.value < progress.max && !progress.closest('.idle');
  }, null, { timeout: guard });
  expect('the progress, of how many', await page.getAttribute('#progress', 'max'), '61');
  expect('the progress, its label', await page.$eval('#progress', (p) => [...p.labels].map((l) => l.textContent)),
    ['Rows computed']);
  const rows = await scheduleFor(page, long);
  const printed = consoleOutput(long);
  expect('the result', await resultFor(page, long), printed);
  expect('the last row', rows.at(-1)?.[1], printed);
  expect('the result, at the latest with the last row',
    await page.evaluate(() => window.shown.indexOf('result') >= 0 && window.shown.indexOf('result') <= 61), true);
  expect('the progress at the end', await page.$eval('#progress', (p) => [p.value, p.max, Boolean(p.closest('.idle'))]), [61, 61, true]);

  // Cancellation: a new input ends the worker that runs the pass of a long
  // term (some 70 s here). The page keeps two workers, so the new input's
  // schedule comes even if that one goes on; what tells is the worker itself:
  // asked to evaluate, one that was ended fails, and one that goes on answers
  // once its pass is over.
  const longer = '1000,1e13,1e-9';
  const created = page.waitForEvent('worker', { timeout: guard });
  await page.goto(at(longer));
  const passing = await created;
  await page.waitForFunction(() => document.getElementById('progress').value > 0, null, { timeout: guard });
  await type(page, 'years', '3');
  expect('after cancelling', (await scheduleFor(page, '1000,3,1e-9')).length, 3);
  const hung = new Promise((done) => setTimeout(done, guard, 'hung').unref());
  expect('the cancelled pass\'s worker, ended',
    await Promise.race([passing.evaluate(() => 'still running').catch(() => 'ended'), hung]), 'ended');
} else if (mode === 'solve') {
  // Each kind through the address: the answer is the solver's own, its
  // amounts the console program's for the answer and one step short of it,
  // and the page then calculates with the answer in its field. On a phone's
  // width, 390 pixels.
  const page = await newPage({ viewport: { width: 390, height: 844 } });
  // The standard input shown with the grown amount gives it, through the
  // console program; where there is no answer, neither is shown.
  const inputGivesResult = async (state) => {
    const shown = await page.evaluate(() => ({
      hidden: document.getElementById('result').closest('section').hidden,
      stdin: document.getElementById('stdin').textContent,
      result: document.getElementById('result').dataset.amount ?? '',
      input: document.getElementById('result').dataset.input,
    }));
    if (shown.hidden) {
      expect(`${state}, nothing of a grown amount`, [shown.stdin, shown.result], ['', '']);
      return shown.hidden;
    }
    expect(`${state}, the input shown is the result's`, shown.stdin, shown.input);
    expect(`${state}, the input shown gives the result`, consoleOutput(shown.stdin), shown.result);
    return shown.hidden;
  };
  // How many lines each amount takes that is shown: one, where none wraps
  // inside itself.
  const amountLines = () => page.$$eval('#answer-at, #answer-short, #result, #schedule td', (elements) =>
    elements.filter((e) => e.textContent !== '' && e.getClientRects().length > 0).map((e) => {
      const text = document.createRange();
      text.selectNodeContents(e);
      const lines = new Set([...text.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      return `${e.id || e.cellIndex}: ${e.textContent} in ${lines.size}`;
    }));
  const audited = new Set();
  const below = (x) => {
    const bits = new DataView(new ArrayBuffer(8));
    bits.setFloat64(0, x);
    bits.setBigUint64(0, bits.getBigUint64(0) - 1n);
    return String(bits.getFloat64(0));
  };
  // Whether a printed amount reaches a target coming from `from`, all three
  // finite amounts with two decimals, compared as exact decimals.
  const cents = (text) => BigInt(text.replace('.', ''));
  const reaches = (amount, targetText, from) => (cents(targetText) >= cents(from)
    ? cents(amount) >= cents(targetText) : cents(amount) <= cents(targetText));
  const asked = [
    { input: '1000,?,0.05', solve: 'years', target: '2000.00', answer: '15', at: '1000,15,0.05', short: '1000,14,0.05' },
    { input: '100,?,0.02', solve: 'years', target: '200.00', answer: '36', at: '100,36,0.02', short: '100,35,0.02' },
    { input: '1000,5,?', solve: 'rate', target: '1500.00', at: (a) => `1000,5,${a}`, short: (a) => `1000,5,${below(Number(a))}` },
    { input: '1000,10,?', solve: 'rate', target: '2000.00', answer: '0.07177319459262621', at: '1000,10,0.07177319459262621',
      short: `1000,10,${below(0.07177319459262621)}`, percent: ['7.18', '1000,10,0.0718', '1000,10,0.0717'] },
    // A negative principal reaches coming down, and its per cent short of the target is below too.
    { input: '-1000,10,?', solve: 'rate', target: '-2000.00', answer: '0.07177319459262621', at: '-1000,10,0.07177319459262621',
      short: `-1000,10,${below(0.07177319459262621)}`, percent: ['7.18', '-1000,10,0.0718', '-1000,10,0.0717'] },
    { input: '?,20,0.05', solve: 'money', target: '5000.00', answer: '1884.45', at: '1884.45,20,0.05', short: '1884.44,20,0.05' },
    { input: '1000,?,0.05', solve: 'years', target: '1050.00', answer: '1', at: '1000,1,0.05', short: '1000,1,0' },
    { input: '1000,?,0', solve: 'years', target: '2000', none: /settles at 1000\.00/ },
    { input: '?,10,-1', solve: 'money', target: '5', none: /./ },
  ];
  for (const c of asked) {
    const solverInput = `${c.input},${c.target}`;
    await page.goto(`${pageUrl}?input=${encodeURIComponent(c.input)}&solve=${c.solve}&target=${encodeURIComponent(c.target)}`);
    await page.waitForFunction((i) => document.getElementById('answer').dataset.input === i, solverInput, { timeout: guard });
    const own = Object.fromEntries(consoleOutput(solverInput, 'solve').trim().split('\n').map((line) => [line.split(' ')[0], line.slice(line.indexOf(' ') + 1)]));
    const shown = await answerOf(page);
    expect(`${solverInput}, the answer is the solver's`, shown, own.answer ?? '');
    expect(`${solverInput}, the solver's input, in the answer's box`, await page.textContent('#solver-stdin'), solverInput);
    // Given escaped, written back as typed.
    expect(`${solverInput}, the address`, new URL(page.url()).search, `?input=${c.input}&solve=${c.solve}&target=${c.target}`);
    const state = c.none ? 'no answer' : c.solve;
    if (c.none) {
      expect(`${solverInput}, the note`, c.none.test(await page.textContent('#answer-note')), true);
      expect(`${solverInput}, no grown amount`, await inputGivesResult(solverInput), true);
      if (!audited.has(state)) await axe(page, `${state}, ${solverInput}`);
      audited.add(state);
      continue;
    }
    if (c.answer && shown !== c.answer) {
      expect(`${solverInput}, the answer`, shown, c.answer);
      continue; // its calculation would never come
    }
    const calc = typeof c.at === 'function' ? c.at(shown) : c.at;
    const short = typeof c.short === 'function' ? c.short(shown) : c.short;
    expect(`${solverInput}, the amount at it`, await shownAmount(page, '#answer-at'), consoleOutput(calc));
    expect(`${solverInput}, one step short`, await shownAmount(page, '#answer-short'), consoleOutput(short));
    // By the definition: the answer reaches the target, one step short does not.
    const from = c.solve === 'money' ? '0.00' : consoleOutput(`${c.input.split(',')[0]},1,0`);
    expect(`${solverInput}, the answer reaches`, reaches(consoleOutput(calc), c.target, from), true);
    if (c.answer !== '1') {
      expect(`${solverInput}, one step short does not reach`, reaches(consoleOutput(short), c.target, from), false);
    }
    if (c.percent) {
      const [percent, at, beyond] = c.percent;
      const [next, sep] = [(Number(percent.replace('.', '')) - 1) / 100, (t) => t.replace(/\B(?=([0-9]{3})+\.)/g, ',')];
      expect(`${solverInput}, the per cent`, [await page.textContent('#answer'), await page.textContent('#answer-percent')],
        [`${percent}% a year`, `At ${percent}% a year: ${sep(consoleOutput(at))}; at ${next.toFixed(2)}%: ${sep(consoleOutput(beyond))}, short of the target.`]);
    }
    // The calculation with the answer in its field: its last row reaches.
    expect(`${solverInput}, the result`, await resultFor(page, calc), consoleOutput(calc));
    const rows = await scheduleFor(page, calc);
    checkRows(solverInput, calc, rows);
    expect(`${solverInput}, the field solved`, await page.inputValue(`#${c.solve}`), shown);
    expect(`${solverInput}, a grown amount`, await inputGivesResult(solverInput), false);
    const lines = await amountLines();
    expect(`${solverInput}, no amount wraps at 390 pixels`, lines.filter((line) => !line.endsWith(' in 1')), []);
    if (!audited.has(state)) await axe(page, `${state}, ${solverInput}`);
    audited.add(state);
  }
  // No target yet: the question is not asked.
  await page.goto(`${pageUrl}?input=${encodeURIComponent('1000,?,0.05')}&solve=years`);
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,?,0.05,', null, { timeout: guard });
  expect('no target, the note', await page.textContent('#answer-note'), 'Give Target: the target and every field but the one to find are needed.');

  // Typed: the choice, the target, and the address that follows them.
  await page.goto(pageUrl);
  await resultFor(page, '1000,3,0.05');
  await page.check('input[name="solve"][value="years"]');
  await type(page, 'target', '2000');
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,?,0.05,2000', null, { timeout: guard });
  const typed = await answerOf(page);
  expect('typed, the answer', typed, '15');
  expect('typed, the address', new URL(page.url()).search, '?input=1000,?,0.05&solve=years&target=2000');
  expect('typed, the result', await resultFor(page, `1000,${typed},0.05`), consoleOutput(`1000,${typed},0.05`));
  await inputGivesResult('typed');
  // The address as written, read back: the same question.
  await page.goto(page.url());
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,?,0.05,2000', null, { timeout: guard });
  expect('the address read back, the answer', await answerOf(page), typed);
  await resultFor(page, `1000,${typed},0.05`);
  await type(page, 'rate', '0.1');
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,?,0.1,2000', null, { timeout: guard });
  const retyped = await answerOf(page);
  expect('retyped, the answer', retyped, '8');
  // A field the program would not read as one number asks no question: a
  // comma in it would move the fields after it.
  await type(page, 'money', '1000,5');
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,5,?,0.1,2000', null, { timeout: guard });
  expect('a flagged field, no answer', await answerOf(page), '');
  expect('a flagged field, the note', /flagged/.test(await page.textContent('#answer-note')), true);
  expect('a flagged field, no grown amount', await inputGivesResult('a flagged field'), true);
  await axe(page, 'a flagged field while solving');
  await type(page, 'money', '1000');
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,?,0.1,2000', null, { timeout: guard });
  // Back to the amount: the page works as before, the answer in its field.
  await resultFor(page, `1000,${retyped},0.1`);
  await page.check('input[name="solve"][value="amount"]');
  expect('the amount again', await resultFor(page, `1000,${retyped},0.1`), consoleOutput(`1000,${retyped},0.1`));
  expect('the amount again, its address', new URL(page.url()).search, `?input=1000,${retyped},0.1`);
  expect('the amount again, the input shown', await page.textContent('#stdin'), `1000,${retyped},0.1`);
} else if (mode === 'plan') {
  // Savings plans through the page: every row the plan entry's own, the
  // last one the result; with no deposit the input shown is the console's,
  // and gives the result through it.
  const page = await newPage();
  const state = () => page.evaluate(() => ({
    stdin: document.getElementById('stdin').textContent,
    label: document.getElementById('stdin-label').textContent,
    status: document.getElementById('status').textContent,
    heading: [...document.querySelectorAll('#schedule thead th')].map((th) => th.textContent),
  }));
  const checkPlan = async (name, planInput, expected) => {
    const module = planLines(planInput);
    const deposited = planInput.split(',')[4] !== '0';
    const key = deposited ? planInput : module.input;
    const result = await resultFor(page, key);
    if (expected) expect(`${name}, the amount`, result, expected);
    const rows = await scheduleFor(page, key);
    const byYear = planInput.split(',')[3] !== '1';
    expect(`${name}, the rows are the module's`, rows, module.rows.map((row) => (byYear ? row : [row[0], ...row.slice(2)])));
    expect(`${name}, the last row is the result`, module.rows.at(-1)?.[2], result);
    const shown = await state();
    expect(`${name}, the input shown`, shown.stdin, key);
    expect(`${name}, its label`, shown.label, deposited ? 'Input of the plan: money, years, rate, periods a year, deposit, timing' : 'Standard input given to the program');
    expect(`${name}, the headings`, shown.heading, ['Year', ...(byYear ? ['Period'] : []), 'Deposited', 'Interest', 'Amount']);
    if (!deposited) expect(`${name}, the input shown gives the result`, consoleOutput(shown.stdin), result);
    return rows;
  };
  const plans = [
    { query: 'input=1000,10,0.05&per-year=12', input: '1000,10,0.05,12,0,end', expected: '1647.01',
      stdin: '1000,120,0.004166666666666667' },
    { query: 'input=1000,10,0.05&per-year=12&deposit=100', input: '1000,10,0.05,12,100,end', expected: '17175.24' },
    { query: 'input=1000,10,0.05&per-year=12&deposit=100&timing=start', input: '1000,10,0.05,12,100,start', expected: '17239.94' },
    { query: 'input=1000,10,0&deposit=100', input: '1000,10,0,1,100,end', expected: '2000.00' },
    { query: 'input=1000,0.1,0.05&per-year=12', input: '1000,0.1,0.05,12,0,end', stdin: '1000,2,0.004166666666666667' },
    { query: 'input=1000,30,0.04&per-year=365&deposit=-100', input: '1000,30,0.04,365,-100,end' },
  ];
  for (const p of plans) {
    await page.goto(`${pageUrl}?${p.query}`);
    await checkPlan(p.query, p.input, p.expected);
    if (p.stdin) expect(`${p.query}, the console's input`, await page.textContent('#stdin'), p.stdin);
    expect(`${p.query}, the address as given`, new URL(page.url()).search, `?${p.query}`);
  }
  // The chart draws the amount and, with a deposit, the total deposited.
  await page.goto(`${pageUrl}?input=1000,10,0.05&per-year=12`);
  await checkPlan('the chart', '1000,10,0.05,12,0,end');
  expect('a plan\'s chart', await chartInView(page), 1);
  expect('its name', /the amount after/.test(await page.getAttribute('#chart', 'aria-label')), true);
  await page.goto(`${pageUrl}?input=1000,10,0.05&per-year=12&deposit=100`);
  await checkPlan('the chart', '1000,10,0.05,12,100,end');
  expect('a plan\'s chart with deposits', await chartInView(page), 1);
  expect('its name', /the amount and the total deposited/.test(await page.getAttribute('#chart', 'aria-label')), true);
  await axe(page, 'a monthly plan with a deposit');
  // The CSV: the columns and rows as shown.
  const csvRows = await scheduleFor(page, '1000,10,0.05,12,100,end');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#csv')]);
  expect('a plan\'s CSV', readFileSync(await download.path(), 'utf8'),
    ['year,period,deposited,interest,amount', ...csvRows.map(([p, y, a, d, i]) => [y, p, d, i, a].join(','))].join('\r\n') + '\r\n');

  // Typed: each control, and the address that follows them.
  await page.goto(pageUrl);
  await resultFor(page, '1000,3,0.05');
  for (const [id, text] of [['years', '10'], ['rate', '0.05']]) await type(page, id, text);
  await page.selectOption('#per-year', '12');
  await checkPlan('typed, monthly', '1000,10,0.05,12,0,end', '1647.01');
  expect('typed, monthly, the address', new URL(page.url()).search, '?input=1000,10,0.05&per-year=12');
  await type(page, 'deposit', '100');
  await checkPlan('typed, a deposit', '1000,10,0.05,12,100,end', '17175.24');
  await page.check('input[name="timing"][value="start"]');
  await checkPlan('typed, at the start', '1000,10,0.05,12,100,start', '17239.94');
  const typedAddress = new URL(page.url()).search;
  expect('typed, the address', typedAddress, '?input=1000,10,0.05&per-year=12&deposit=100&timing=start');
  // The address read back: the same controls and the same plan.
  await page.goto(page.url());
  await checkPlan('read back', '1000,10,0.05,12,100,start', '17239.94');
  expect('read back, the controls', await page.evaluate(() => [document.getElementById('per-year').value,
    document.getElementById('deposit').value, document.querySelector('input[name="timing"]:checked').value]), ['12', '100', 'start']);
  expect('read back, the address', new URL(page.url()).search, typedAddress);
  // A deposit the program would not read as one number: flagged, no plan.
  await type(page, 'deposit', '5%');
  await resultFor(page, '1000,10,0.05,12,5%,start');
  expect('a flagged deposit', [await page.getAttribute('#deposit', 'aria-invalid'), await page.textContent('#result'),
    await page.textContent('#deposit-note') !== '', (await scheduleFor(page, '1000,10,0.05,12,5%,start')).length],
  ['true', '', true, 0]);
  await axe(page, 'a flagged deposit');
  // Back to the defaults: the console's page, and its address.
  await page.fill('#deposit', '');
  await page.check('input[name="timing"][value="end"]');
  await page.selectOption('#per-year', '1');
  expect('the defaults, the result', await resultFor(page, '1000,10,0.05'), consoleOutput('1000,10,0.05'));
  checkRows('the defaults', '1000,10,0.05', await scheduleFor(page, '1000,10,0.05'));
  expect('the defaults, the address', new URL(page.url()).search, '?input=1000,10,0.05');
  expect('the defaults, the page', await state(), { stdin: '1000,10,0.05', label: 'Standard input given to the program',
    status: '', heading: ['Period', 'Amount', 'Change'] });
  // Values the controls do not offer leave their defaults.
  await page.goto(`${pageUrl}?input=1000,3,0.05&per-year=3&timing=later`);
  expect('per-year=3, the console', await resultFor(page, '1000,3,0.05'), '1157.63');
  expect('per-year=3, kept in the address', new URL(page.url()).search, '?input=1000,3,0.05&per-year=3&timing=later');

  // The solver's input: the console's question where the plan is the default; extended where
  // it has more periods a year or a deposit, or the deposit is asked for.
  // The deposit found is no parameter of the address.
  const questions = [
    ['input=1000,?,0.05&timing=start&solve=years&target=2000', '1000,?,0.05,2000'],
    ['input=1000,?,0.05&per-year=12&solve=years&target=2000', '1000,?,0.05,2000,12,0,end'],
    ['input=1000,?,0.05&deposit=100&timing=start&solve=years&target=20000', '1000,?,0.05,20000,1,100,start'],
    ['input=1000,10,0.05&per-year=12&deposit=7&solve=deposit&target=20000', '1000,10,0.05,20000,12,?,end'],
    ['input=?,10,0.05&per-year=4&deposit=-5&solve=money&target=2000', '?,10,0.05,2000,4,-5,end'],
  ];
  for (const [query, input, written = query] of questions) {
    await page.goto(`${pageUrl}?${query}`);
    await page.waitForFunction((i) => document.getElementById('answer').dataset.input === i, input, { timeout: guard });
    expect(`${query}, the solver's input`, await page.textContent('#solver-stdin'), input);
    expect(`${query}, the address`, new URL(page.url()).search, `?${written}`);
  }

  // A long plan's rows come as the pass reaches them, and a new input ends
  // its worker at once (see the schedule's test).
  const longer = '1000,1e8,1e-9,365,1,end';
  const created = page.waitForEvent('worker', { timeout: guard });
  await page.goto(`${pageUrl}?input=1000,1e8,1e-9&per-year=365&deposit=1`);
  const passing = await created;
  await page.waitForFunction(() => {
    const progress = document.getElementById('progress');
    return progress.value > 0 && progress.value < progress.max && !progress.closest('.idle');
  }, null, { timeout: guard });
  expect('a long plan, busy', await page.getAttribute('#schedule', 'aria-busy'), 'true');
  await type(page, 'years', '3');
  expect('after cancelling', (await scheduleFor(page, '1000,3,1e-9,365,1,end')).length, planLines('1000,3,1e-9,365,1,end').rows.length);
  const hung = new Promise((done) => setTimeout(done, guard, 'hung').unref());
  expect(`the cancelled plan's worker (${longer}), ended`,
    await Promise.race([passing.evaluate(() => 'still running').catch(() => 'ended'), hung]), 'ended');
} else if (mode === 'plansolve') {
  // The solver with plans (its extended input): each kind's answer is the
  // solver's own, its amounts the plan's for the answer and one step short,
  // the first reaching the target and the second not, then the calculation
  // with the answer in its field.
  const page = await newPage({ viewport: { width: 390, height: 844 } });
  // An amount or a target, with two decimals or none, in cents.
  const cents = (text) => BigInt(text.includes('.') ? text.replace('.', '') : `${text}00`);
  const reaches = (amount, targetText, from) => (cents(targetText) >= cents(from)
    ? cents(amount) >= cents(targetText) : cents(amount) <= cents(targetText));
  // One cent nearer zero, as a deposit's text.
  const nearerZero = (text) => {
    const c = cents(text);
    const d = c > 0n ? c - 1n : c + 1n;
    const digits = (d < 0n ? -d : d).toString().padStart(3, '0');
    return `${d < 0n ? '-' : ''}${digits.slice(0, -2)}.${digits.slice(-2)}`;
  };
  const amountOf = (planInput) => planLines(planInput).rows.at(-1)[2];
  const asked = [
    { query: 'input=1000,?,0.05&per-year=12&solve=years&target=2000', kind: 'years', plan: ['1000', null, '0.05', '12', '0', 'end'], target: '2000', word: 'month' },
    { query: 'input=1000,?,0.05&per-year=12&solve=years&target=1004', kind: 'years', plan: ['1000', null, '0.05', '12', '0', 'end'], target: '1004', word: 'month', one: true },
    { query: 'input=1000,?,0.05&per-year=12&deposit=100&solve=years&target=20000', kind: 'years', plan: ['1000', null, '0.05', '12', '100', 'end'], target: '20000', word: 'month' },
    { query: 'input=500000,?,0.04&per-year=12&deposit=-3000&solve=years&target=0', kind: 'years', plan: ['500000', null, '0.04', '12', '-3000', 'end'], target: '0', word: 'month' },
    { query: 'input=1000,10,0.05&per-year=12&solve=deposit&target=20000', kind: 'deposit', plan: ['1000', '10', '0.05', '12', null, 'end'], target: '20000' },
    { query: 'input=1000,10,0.05&timing=start&solve=deposit&target=500', kind: 'deposit', plan: ['1000', '10', '0.05', '1', null, 'start'], target: '500' },
    { query: 'input=1000,10,?&per-year=4&deposit=50&solve=rate&target=5000', kind: 'rate', plan: ['1000', '10', null, '4', '50', 'end'], target: '5000' },
    { query: 'input=?,10,0.05&per-year=12&deposit=100&solve=money&target=20000', kind: 'money', plan: [null, '10', '0.05', '12', '100', 'end'], target: '20000' },
  ];
  const slot = { money: 0, years: 1, rate: 2, deposit: 4 };
  for (const c of asked) {
    const solverInput = c.plan.map((piece) => piece ?? '?').slice(0, 3).join(',') + `,${c.target},` + c.plan.slice(3).map((piece) => piece ?? '?').join(',');
    await page.goto(`${pageUrl}?${c.query}`);
    await page.waitForFunction((i) => document.getElementById('answer').dataset.input === i, solverInput, { timeout: guard });
    const own = Object.fromEntries(consoleOutput(solverInput, 'solve').trim().split('\n').map((line) => [line.split(' ')[0], line.slice(line.indexOf(' ') + 1)]));
    const shown = await answerOf(page);
    expect(`${solverInput}, the answer is the solver's`, shown, own.answer ?? '');
    if (!own.answer) {
      failures.push(`${solverInput}: no answer (${own.none})`);
      continue;
    }
    const at = c.plan.map((piece) => piece ?? shown);
    const short = [...at];
    if (c.kind === 'deposit' && own.short !== undefined) short[4] = nearerZero(shown);
    const from = c.kind === 'deposit' ? amountOf([...at.slice(0, 4), '0', at[5]].join(','))
      : c.kind === 'money' ? '0.00' : consoleOutput(`${at[0]},1,0`);
    expect(`${solverInput}, the amount at it`, await shownAmount(page, '#answer-at'), amountOf(at.join(',')));
    expect(`${solverInput}, the answer reaches`, reaches(amountOf(at.join(',')), c.target, from), true);
    expect(`${solverInput}, one step short does not reach`, reaches(await shownAmount(page, '#answer-short'), c.target, from), false);
    if (c.kind === 'deposit' && own.short !== undefined) {
      expect(`${solverInput}, one cent nearer zero`, await shownAmount(page, '#answer-short'), amountOf(short.join(',')));
    }
    if (c.word && own.periods === undefined) {
      failures.push(`${solverInput}: no periods line`);
    } else if (c.word) {
      // The term in periods: the plan of the answer's years has that many.
      const [count, years, beyond] = own.periods.split(' ');
      expect(`${solverInput}, the periods`, planLines(at.join(',')).rows.at(-1)[0], count);
      const text = await page.textContent('#answer-periods');
      const headline = await page.textContent('#answer');
      expect(`${solverInput}, the periods shown`, text.startsWith(`${count.replace(/\B(?=([0-9]{3})+$)/g, ',')} monthly period`) &&
        (years === '0' || headline.includes(`${years} year`)) &&
        (beyond === '0' || headline.includes(`${beyond} ${c.word}`)), true);
    }
    // An answer of one period has the principal short of it.
    if (c.one) expect(`${solverInput}, the label short of it`, await page.textContent('#answer-short-label'), 'The principal, before any period');
    expect(`${solverInput}, the field solved`, await page.inputValue(`#${c.kind}`), shown);
    const planInput = at.join(',');
    const key = at[4] === '0' ? planLines(planInput).input : planInput;
    expect(`${solverInput}, the result`, await resultFor(page, key), amountOf(planInput));
    expect(`${solverInput}, the input shown`, await page.textContent('#stdin'), key);
    expect(`${solverInput}, the last row`, (await scheduleFor(page, key)).at(-1)?.at(-3), amountOf(planInput));
    if (c.kind === 'deposit') await axe(page, `the deposit found, ${solverInput}`);
  }
  // Typed: the deposit chosen, the target typed.
  await page.goto(`${pageUrl}?input=1000,10,0.05&per-year=12`);
  await resultFor(page, '1000,120,0.004166666666666667');
  await page.check('input[name="solve"][value="deposit"]');
  await type(page, 'target', '20000');
  await page.waitForFunction(() => document.getElementById('answer').dataset.input === '1000,10,0.05,20000,12,?,end', null, { timeout: guard });
  expect('typed, the deposit', await answerOf(page), consoleOutput('1000,10,0.05,20000,12,?,end', 'solve').match(/^answer (.*)$/m)?.[1] ?? '');
  expect('typed, the address', new URL(page.url()).search, '?input=1000,10,0.05&per-year=12&solve=deposit&target=20000');
  expect('typed, the deposit field', await page.getAttribute('#deposit', 'readonly'), '');
} else if (mode === 'saver') {
  // What a saver reads, at 1,280 and 390 pixels (and 320), as ONE table:
  // each row an address, or steps typed and pressed after it, and what must
  // hold then. Every row also checks that every amount on the page, taken
  // without its separators, is the program's bytes, and that the result is
  // the module's own for the calculation (the plan entry's last row, or the
  // console's output). Rows marked `rule` check the table's rows by year,
  // which the plan entry writes.
  const pages = {};
  const pageAt = async (width) => {
    pages[width] ??= await newPage({ viewport: { width, height: width >= 900 ? 800 : 844 },
      permissions: ['clipboard-read', 'clipboard-write'] });
    return pages[width];
  };
  const sep = (text) => text.replace(/\B(?=([0-9]{3})+(\.|$))/g, ',');
  // The plan entry's lines for a plan's input, taken apart.
  const planOf = (input) => {
    const lines = consoleOutput(input, 'plan').trim().split('\n');
    const get = (head) => lines.find((line) => line.startsWith(`${head} `))?.slice(head.length + 1);
    return { input: get('input'), principal: get('principal'), rows: lines.filter((line) => /^[0-9]/.test(line)).map((line) => line.split(' ')) };
  };
  const solved = (input) => Object.fromEntries(consoleOutput(input, 'solve').trim().split('\n')
    .map((line) => [line.split(' ')[0], line.slice(line.indexOf(' ') + 1)]));
  // A deposit's or a principal's text one cent nearer zero.
  const nearer = (text) => {
    const c = BigInt(text.replace('.', ''));
    const d = c > 0n ? c - 1n : c + 1n;
    const digits = (d < 0n ? -d : d).toString().padStart(3, '0');
    return `${d < 0n ? '-' : ''}${digits.slice(0, -2)}.${digits.slice(-2)}`;
  };
  // A per cent with two decimals as the fraction typed: "7.18" is "0.0718".
  const fraction = (percent) => `0.${percent.replace('.', '').padStart(4, '0')}`;
  // The rows of a plan by year: with m periods a year and n periods, the
  // first year end, the year ends whose year is a multiple of the smallest
  // round step s keeping them to 100, and the last period; with fewer than
  // two year ends, every period up to 100, else 1, the multiples of the
  // smallest round step and the last.
  const rounds = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000];
  const rowsRule = (m, n) => {
    const ends = Math.floor(n / m);
    const pick = (all) => rounds.map(all).find((periods) => periods.length <= 100);
    if (ends < 2) {
      if (n <= 100) return Array.from({ length: n }, (_, i) => i + 1);
      return pick((s) => [...new Set([1, ...Array.from({ length: Math.floor(n / s) }, (_, i) => (i + 1) * s), n])]);
    }
    return pick((s) => [...new Set([m, ...Array.from({ length: Math.floor(ends / s) }, (_, i) => (i + 1) * s * m), n])]);
  };
  const table = [
    { name: 'a monthly plan, wide: side by side, in view, totals, CSV, chart, link', width: 1280,
      go: 'input=1000,10,0.05&per-year=12&deposit=100', plan: '1000,10,0.05,12,100,end',
      holds: { sideBySide: true, totals: true, run: true, noBreak: true, progress: ['Periods computed', '120 of 120'],
        csv: true, chart: true, copy: true, axe: true } },
    { name: 'the same plan on a phone: the result under the fields', width: 390,
      go: 'input=1000,10,0.05&per-year=12&deposit=100', plan: '1000,10,0.05,12,100,end',
      holds: { under: true, totals: true, noBreak: true, axe: true } },
    { name: 'large figures at 320 pixels: nothing breaks inside a number', width: 320,
      go: 'input=1e15,30,0.05&per-year=12&deposit=1e12', plan: '1e15,30,0.05,12,1e12,end', holds: { noBreak: true } },
    { name: 'yearly, the console: result, no totals, its input runs', width: 390,
      go: 'input=1000,30,0.05', input: '1000,30,0.05', holds: { hidden: ['#totals'], run: true, progress: ['Rows computed', '30 of 30'] } },
    { name: 'the term of a plan in years and months', width: 1280,
      go: 'input=1000,?,0.05&per-year=12&deposit=100&solve=years&target=100000', ask: '1000,?,0.05,100000,12,100,end',
      holds: { term: 'month', sideBySide: true, axe: true } },
    { name: 'the term in whole years', width: 390, go: 'input=1000,?,0.05&solve=years&target=2000', ask: '1000,?,0.05,2000',
      holds: { answer: ['15 years', 'After 15 years', 'After 14 years'], fields: { years: '15' } } },
    { name: 'the rate as a per cent, the right way round', width: 1280,
      go: 'input=1000,10,?&per-year=12&deposit=100&solve=rate&target=20000', ask: '1000,10,?,20000,12,100,end',
      holds: { percent: true, axe: true } },
    { name: 'the money with its unit', width: 390, go: 'input=?,10,0.05&per-year=12&deposit=100&solve=money&target=20000',
      ask: '?,10,0.05,20000,12,100,end', holds: { unit: 'money' } },
    { name: 'the deposit with its unit, a cent short named', width: 390,
      go: 'input=1000,10,0.05&per-year=12&solve=deposit&target=100000', ask: '1000,10,0.05,100000,12,?,end',
      holds: { unit: 'deposit', axe: true } },
    { name: 'a rate typed as a per cent is read by moving its point', width: 390, go: 'input=1000,3,0.05',
      steps: [['type', 'rate', '7.125 %']], input: '1000,3,0.07125',
      holds: { stdin: '1000,3,0.07125', address: '?input=1000,3,7.125%20%25', invalid: { rate: 'false' }, notes: { 'rate-note': /given 0\.07125/ } } },
    { name: 'a bare rate above 1 is computed, with a word beside it', width: 390, go: 'input=1000,3,0.05',
      steps: [['type', 'rate', '5']], input: '1000,3,5', holds: { invalid: { rate: 'false' }, notes: { 'rate-note': /5%/ } } },
    { name: 'choosing the years and back keeps every field', width: 1280, go: 'input=1000,10,0.05&per-year=12&deposit=100',
      steps: [['choose', 'years'], ['choose', 'amount']], plan: '1000,10,0.05,12,100,end',
      holds: { fields: { money: '1000', years: '10', rate: '0.05', deposit: '100' }, address: '?input=1000,10,0.05&per-year=12&deposit=100' } },
    { name: 'arrowing through Find and back keeps every field as typed', width: 390, go: 'input=1000,10,0.05&per-year=12&deposit=100',
      steps: [['type', 'rate', '5%'], ['keys', 'input[name="solve"]:checked', 'ArrowDown', 4], ['keys', 'input[name="solve"]:checked', 'ArrowUp', 4]],
      plan: '1000,10,0.05,12,100,end', holds: { fields: { money: '1000', years: '10', rate: '5%', deposit: '100', target: '' } } },
    { name: 'the field found shows its answer, the others as typed', width: 390, go: 'input=1000,10,0.05&per-year=12&deposit=100',
      steps: [['choose', 'years'], ['type', 'target', '50000']], ask: '1000,?,0.05,50000,12,100,end',
      holds: { fields: { money: '1000', rate: '0.05', deposit: '100' }, answerInField: 'years',
        address: '?input=1000,?,0.05&per-year=12&deposit=100&solve=years&target=50000' } },
    { name: 'the deposit found keeps the deposit typed, in the address too', width: 390,
      go: 'input=1000,10,0.05&per-year=12&deposit=100&solve=deposit&target=20000', ask: '1000,10,0.05,20000,12,?,end',
      holds: { answerInField: 'deposit', address: '?input=1000,10,0.05&per-year=12&deposit=100&solve=deposit&target=20000' } },
    { name: 'and back to the amount, the deposit typed again', width: 390,
      go: 'input=1000,10,0.05&per-year=12&deposit=100&solve=deposit&target=20000', steps: [['choose', 'amount']],
      plan: '1000,10,0.05,12,100,end', holds: { fields: { deposit: '100' } } },
    { name: 'address values no control offers are kept and named', width: 390, go: 'input=1000,3,0.05&per-year=7&timing=sideways',
      input: '1000,3,0.05', holds: { address: '?input=1000,3,0.05&per-year=7&timing=sideways',
        notes: { 'per-year-note': /^per-year=7: the choices are 1, 2, 4, 12, 52 and 365/, 'timing-note': /^timing=sideways:/ }, axe: true } },
    { name: 'a kept value goes once its control is changed', width: 390, go: 'input=1000,3,0.05&per-year=abc',
      steps: [['select', '12']], plan: '1000,3,0.05,12,0,end',
      holds: { address: '?input=1000,3,0.05&per-year=12', notes: { 'per-year-note': /^$/ } } },
    { name: 'a flagged deposit is named', width: 390, go: 'input=1000,10,0.05&deposit=abc', plan: '1000,10,0.05,1,abc,end', empty: true,
      holds: { notes: { 'deposit-note': /^Deposit: /, 'money-note': /^$/ }, status: /^No plan: Deposit /, invalid: { deposit: 'true' } } },
    { name: 'an overflowing amount says so', width: 390, go: 'input=1000,10,0.05&per-year=12&deposit=1e400', plan: '1000,10,0.05,12,1e400,end',
      holds: { status: /overflows.*inf/ } },
    { name: 'no answer: its reason, and nothing empty shown', width: 390, go: 'input=1000,?,0&solve=years&target=2000', ask: '1000,?,0,2000',
      holds: { none: /^No answer: .*1000\.00/, hidden: ['#answer-at', '#answer-short', '#result', '#totals', '.chart-box'] } },
    { name: 'a deposit of zero is no deposit: no word of magnitudes', width: 390, go: 'input=1000,10,0.05&deposit=0', input: '1000,10,0.05',
      holds: { chartNote: '' } },
    { name: 'an infinite term with a deposit', width: 390, go: 'input=1000,inf,0.05&per-year=12&deposit=100', plan: '1000,inf,0.05,12,100,end',
      empty: true, holds: { status: /infinite/, hidden: ['#schedule'] } },
    { name: 'a withdrawal less than the interest: no answer, in words', width: 390,
      go: 'input=500000,?,4%25&solve=years&target=0&per-year=12&deposit=-1000', ask: '500000,?,0.04,0,12,-1000,end',
      holds: { none: /^No answer: the amount rises for good, until it overflows: withdrawals of 1000\.00 are less than the interest\.$/,
        hidden: ['#answer-at', '#result', '.chart-box', '#answer-periods', '#answer-progress-line'], flat: ['#answer'] } },
    { name: 'a field cleared: the result\'s words name it', width: 390, go: 'input=1000,10,0.05',
      steps: [['clear', 'money']], input: ',10,0.05', holds: { status: /^Money is empty: .* prints nan\.$/ } },
    { name: 'an unreadable field: the result\'s words name it', width: 390, go: 'input=1000,abc,0.05',
      input: '1000,abc,0.05', holds: { status: /^Years is flagged: .* prints nan\.$/, notes: { 'years-note': /^Years: / } } },
    { name: 'totals that are no finite number, in words', width: 390, go: 'input=1000,10,0.05&per-year=12&deposit=1e400',
      plan: '1000,10,0.05,12,1e400,end', holds: { status: /The total deposited is inf: .* The total interest is no number \(nan\)/ } },
    { name: 'a deposit given and found: the one given named beside it', width: 390,
      go: 'input=1000,3,0.05&solve=deposit&deposit=100&target=2000', ask: '1000,3,0.05,2000,1,?,end',
      holds: { answerInField: 'deposit', notes: { 'deposit-note': /^Deposit is what is found here; the 100 given is kept/ },
        address: '?input=1000,3,0.05&deposit=100&solve=deposit&target=2000' } },
    { name: 'and once another question is chosen, the deposit given and no word', width: 390,
      go: 'input=1000,3,0.05&solve=deposit&deposit=100&target=2000', steps: [['choose', 'amount']], plan: '1000,3,0.05,1,100,end',
      holds: { fields: { deposit: '100' }, notes: { 'deposit-note': /^$/ } } },
    { name: 'a total wider than the box scrolls in its own line, the others in view', width: 1280,
      go: 'input=1e308,2,1&per-year=12', plan: '1e308,2,1,12,0,end', holds: { noBreak: true, inView: ['#total-deposited', '#total-interest'], axe: true } },
    { name: 'a result wider than its box scrolls there, and the keyboard reaches it', width: 390,
      go: 'input=1e308,1,0.5', input: '1e308,1,0.5', holds: { noBreak: true, axe: true } },
    { name: 'a deposit found below zero is a withdrawal, said so', width: 390,
      go: 'input=1000,10,0.05&per-year=12&solve=deposit&target=500', ask: '1000,10,0.05,500,12,?,end',
      holds: { withdrawal: true } },
    { name: 'run it yourself names the console input of the principal\'s part', width: 1280,
      go: 'input=1000,10,0.05&per-year=12&deposit=100', plan: '1000,10,0.05,12,100,end',
      holds: { run: true, runWords: /^The principal's part is what the console program prints for the input 1000,120,0\.004166666666666667: .*the 120 periods/ } },
    ...[[12, '10', 120], [12, '20.333333333333332', 244], [365, '30', 10950], [12, '0.5', 6], [52, '1.5', 78],
      [365, '1.9', 694], [12, '150', 1800], [1, '1000', 1000], [4, '1e3', 4000]].map(([m, years, n]) => (
      { name: `rows by year, ${m} a year for ${years} years`, width: 390, go: `input=1000,${years},0.01&per-year=${m}&deposit=1`,
        plan: `1000,${years},0.01,${m},1,end`, rule: [m, n] })),
  ];
  for (const row of table) {
    const page = await pageAt(row.width);
    const fail = (what, got, want) => expect(`${row.name}: ${what}`, got, want);
    await page.goto(`${pageUrl}?${row.go}`);
    for (const [step, a, b, times = 1] of row.steps ?? []) {
      if (step === 'type') await type(page, a, b);
      if (step === 'clear') {
        await page.click(`#${a}`);
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Backspace');
      }
      if (step === 'choose') await page.check(`input[name="solve"][value="${a}"]`);
      if (step === 'select') await page.selectOption('#per-year', a);
      if (step === 'keys') {
        await page.focus(a);
        for (let i = 0; i < times; i++) await page.keyboard.press(b);
      }
    }
    // The module's own figures for the row: the result, and a plan's lines.
    const lines = row.plan ? planOf(row.plan) : null;
    const deposited = row.plan && !/^(0|abc)$/.test(row.plan.split(',')[4]);
    const key = row.plan ? (deposited || row.empty ? row.plan : lines.input) : row.input;
    let own = null;
    if (row.ask) {
      await page.waitForFunction((i) => document.getElementById('answer').dataset.input === i, row.ask, { timeout: guard });
      own = solved(row.ask);
    }
    if (key || own?.answer) {
      const resultKey = key ?? null;
      if (resultKey) {
        const shown = await resultFor(page, resultKey);
        if (!row.empty) fail('the result is the module\'s', shown, lines ? lines.rows.at(-1)?.[2] : consoleOutput(resultKey));
        await scheduleFor(page, resultKey);
      } else {
        await page.waitForFunction(() => document.getElementById('schedule').dataset.input !== undefined
          && document.getElementById('result').dataset.input !== '', null, { timeout: guard });
      }
    }
    // Every amount shown: its text without separators is its bytes.
    const amounts = await page.$$eval('[data-amount]', (all) => all.map((e) => [e.id || e.dataset.key, e.textContent, e.dataset.amount]));
    for (const [where, text, bytes] of amounts) if (text.replace(/,/g, '') !== bytes) fail(`${where} "${text}"`, text, bytes);
    const h = row.holds ?? {};
    const text = (selector) => page.textContent(selector);
    if (h.sideBySide) {
      const box = await page.evaluate(() => {
        const rect = (s) => document.querySelector(s).getBoundingClientRect();
        document.getElementById('deposit').focus();
        return { form: rect('#form').right, outcome: rect('.outcome').left, top: rect('#result').top,
          bottom: rect(document.getElementById('totals').hidden ? '#result' : '#totals').bottom, height: innerHeight };
      });
      fail('side by side, and in view while typing', [box.outcome >= box.form, box.top >= 0, box.bottom <= box.height], [true, true, true]);
    }
    if (h.under) {
      const gap = await page.evaluate(() => document.querySelector('.outcome').getBoundingClientRect().top - document.getElementById('form').getBoundingClientRect().bottom);
      fail('the result directly under the fields', gap >= 0 && gap < 40, true);
    }
    if (h.noBreak) {
      // Each number in a text (its digits, separators and point) on one line.
      const broken = await page.$$eval('#result, #answer, #answer-periods, #answer-percent, [data-amount], #schedule th, #schedule td',
        (all) => all.flatMap((e) => [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).flatMap((node) =>
          [...node.data.matchAll(/[0-9][0-9,.]*/g)].filter((match) => {
            const range = document.createRange();
            range.setStart(node, match.index);
            range.setEnd(node, match.index + match[0].length);
            return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size > 1;
          }).map((match) => match[0]))));
      fail('no number breaks inside itself', broken, []);
      fail('no scrolling sideways', await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true);
    }
    if (h.totals) {
      const last = lines.rows.at(-1);
      fail('the totals', [await shownAmount(page, '#total-principal'), await shownAmount(page, '#total-deposited'), await shownAmount(page, '#total-interest')],
        [lines.principal, last[3], last[4]]);
    }
    if (h.run) {
      const consoleInput = await text('#run-console');
      const given = lines ? lines.input : key;
      fail('run it yourself, the console input', consoleInput, `printf '%s\\n' '${given}' | compound`);
      if (!lines) fail('run it yourself prints the result', consoleOutput(given), await resultFor(page, key));
      if (deposited) {
        const [, periods, rate] = lines.input.split(',');
        fail('run it yourself, the deposits\' loop', (await text('#run-loop')).split('\n').slice(1, 3),
          [`repeat ${periods} times:`, `    part = part * (1 + ${rate}) + ${row.plan.split(',')[4]}`]);
      }
    }
    if (h.progress) fail('the progress', [await text('#progress-label'), await text('#progress-text')], h.progress);
    if (h.csv) {
      const cells = await page.$$eval('#schedule tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.dataset.value).join(',')));
      const heads = await page.$$eval('#schedule thead th', (ths) => ths.map((th) => th.dataset.key).join(','));
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#csv')]);
      fail('the CSV, the rows without separators', readFileSync(await download.path(), 'utf8'), [heads, ...cells].join('\r\n') + '\r\n');
    }
    if (h.chart) {
      fail('the chart drawn', await chartInView(page), 1);
      const marks = (await page.getAttribute('#chart', 'data-marks')).split('|');
      const values = marks.map((m) => Number(m.replace(/,/g, '')));
      const step = values[1] - values[0];
      fail('the chart\'s marks: round, evenly spaced, with separators', [
        /^[125]0*$/.test(String(step)), values.every((v, i) => i === 0 || v - values[i - 1] === step),
        marks.every((m, i) => m === sep(String(values[i])))], [true, true, true]);
      fail('the chart\'s key', await page.$$eval('.chart-key .key', (keys) => keys.filter((k) => !k.hidden).map((k) => k.textContent)), ['Amount', 'Deposited']);
      const first = await page.$eval('#schedule tbody tr', (tr) => Object.fromEntries([...tr.cells].map((c) => [c.dataset.key, c.textContent])));
      await page.focus('#chart');
      await page.keyboard.press('Home');
      fail('the values at the point in focus', await text('#chart-point'), `Year ${first.year}: amount ${first.amount}, deposited ${first.deposited}`);
      const over = await page.$eval('#chart .u-over', (e) => { const r = e.getBoundingClientRect(); return [r.right - 2, r.top + r.height / 2]; });
      await page.mouse.move(...over);
      const last = await page.$eval('#schedule tbody tr:last-child', (tr) => Object.fromEntries([...tr.cells].map((c) => [c.dataset.key, c.textContent])));
      fail('the values under the pointer', await text('#chart-point'), `Year ${last.year}: amount ${last.amount}, deposited ${last.deposited}`);
    }
    if (h.copy) {
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
      fail('the link copied', await page.evaluate(() => navigator.clipboard.readText()), page.url());
    }
    if (h.term) {
      const [count, years, beyond] = own.periods.split(' ');
      const word = (n, w) => `${n} ${w}${n === '1' ? '' : 's'}`;
      const term = [years !== '0' ? word(years, 'year') : '', beyond !== '0' ? word(beyond, h.term) : ''].filter(Boolean).join(' and ');
      fail('the term in years and months', [await text('#answer'), (await text('#answer-periods')).split(';')[0], await text('#answer-at-label')],
        [term, `${sep(count)} monthly periods`, `After ${term}`]);
      const [money, , rate, , m, deposit, timing] = row.ask.split(',');
      fail('the years field gives those periods', [await page.inputValue('#years'),
        planOf([money, own.answer, rate, m, deposit, timing].join(',')).input.split(',')[1]], [own.answer, count]);
    }
    if (h.answer) fail('the answer\'s words', [await text('#answer'), await text('#answer-at-label'), await text('#answer-short-label')], h.answer);
    if (h.percent) {
      const [percent, at, beyond] = own.percent.split(' ');
      const below = nearer(percent);
      const [money, years, , , m, deposit] = row.ask.split(',');
      const amountAt = (p) => planOf(`${money},${years},${fraction(p)},${m},${deposit},end`).rows.at(-1)[2];
      fail('the per cent, the right way round', [await text('#answer'), await text('#answer-percent'), amountAt(percent), amountAt(below)],
        [`${percent}% a year`, `At ${percent}% a year: ${sep(at)}; at ${below}%: ${sep(beyond)}, short of the target.`, at, beyond]);
      fail('the exact rate below it', (await text('#answer-periods')).endsWith(`: ${own.answer}`), true);
    }
    if (h.unit) {
      const money = h.unit === 'money';
      const unit = money ? 'put in at the start' : 'at the end of each month';
      const say = (t) => (money ? `Putting in ${sep(t)}` : `With ${sep(t)} a month`);
      fail('the answer with its unit, each amount named', [await text('#answer'), await text('#answer-at-label'), await text('#answer-short-label')],
        [`${sep(own.answer)} ${unit}`, say(own.answer), say(nearer(own.answer))]);
      if (!money) fail('a cent short, the module\'s amount', own.short, planOf(`1000,10,0.05,12,${nearer(own.answer)},end`).rows.at(-1)[2]);
    }
    if (h.withdrawal) {
      const out = (t) => sep(t.replace(/^-/, ''));
      fail('a withdrawal found, each amount named', [own.answer.startsWith('-'), await text('#answer'), await text('#answer-at-label'), await text('#answer-short-label')],
        [true, `${out(own.answer)} withdrawn at the end of each month`, `Withdrawing ${out(own.answer)} a month`, `Withdrawing ${out(nearer(own.answer))} a month`]);
    }
    if (h.answerInField) fail('the field found holds the answer', await page.inputValue(`#${h.answerInField}`), own.answer);
    if (h.none) {
      fail(`the reason for no answer ("${await text('#answer-note')}")`, h.none.test(await text('#answer-note')), true);
      // The module's own reason, kept as it wrote it.
      if (own?.none) fail('the module\'s reason kept', await page.getAttribute('#answer-note', 'data-none'), own.none);
    }
    if (h.runWords) fail(`the words of run it yourself ("${await text('#run-console-words')}")`, h.runWords.test(await text('#run-console-words')), true);
    if (h.fields) {
      for (const [id, value] of Object.entries(h.fields)) fail(`the field ${id}`, await page.inputValue(`#${id}`), value);
    }
    if (h.address) fail('the address', new URL(page.url()).search, h.address);
    if (h.stdin) fail('the input shown', await text('#stdin'), h.stdin);
    for (const [id, value] of Object.entries(h.invalid ?? {})) fail(`${id} flagged`, await page.getAttribute(`#${id}`, 'aria-invalid'), value);
    for (const [id, pattern] of Object.entries(h.notes ?? {})) fail(`#${id} ("${await text(`#${id}`)}")`, pattern.test(await text(`#${id}`)), true);
    if (h.status) fail(`the status ("${await text('#status')}")`, h.status.test(await text('#status')), true);
    if (h.chartNote !== undefined) {
      await chartInView(page);
      fail('the chart\'s note', await text('#chart-note'), h.chartNote);
    }
    for (const selector of h.hidden ?? []) {
      fail(`${selector} hidden`, await page.$eval(selector, (e) => e.getClientRects().length), 0);
    }
    for (const selector of h.inView ?? []) {
      fail(`${selector} in view across`, await page.$eval(selector, (e) => e.getBoundingClientRect().right <= innerWidth), true);
    }
    for (const selector of h.flat ?? []) fail(`${selector} takes no room`, await page.$eval(selector, (e) => e.getBoundingClientRect().height), 0);
    if (row.rule) {
      const [m, n] = row.rule;
      const shown = await page.$$eval('#schedule tbody tr', (trs) => trs.map((tr) =>
        Number((tr.querySelector('[data-key="period"]') ?? tr.querySelector('[data-key="year"]')).dataset.value)));
      fail('the rows by year', shown, rowsRule(m, n));
      fail('the rows, the module\'s', shown, lines.rows.map((r) => Number(r[0])));
    }
    if (h.axe) await axe(page, row.name);
  }
  console.log(`${table.length} rows`);
} else if (mode === 'offline') {
  // Each step's time is printed, since the service worker's are the browser's to pace.
  const began = Date.now();
  const step = (what) => console.log(`${((Date.now() - began) / 1000).toFixed(1).padStart(6)} s  ${what}`);
  const page = await newPage();
  await page.goto(pageUrl);
  await scheduleFor(page, '1000,3,0.05');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: guard });
  step('the first visit, its service worker in control');
  const first = await page.evaluate(() => caches.keys());
  expect('the cache, keyed to the version', first.length === 1 && first[0].startsWith(`compound-${extra}-`), true);

  // A new release, with a cache of its own, replaces the old one. (Before
  // the server goes: a browser brought back online after it had been
  // offline was seen to take three minutes over the update.)
  served.release = 'compound-next-release';
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  step('the update checked');
  let names = [];
  for (let tries = 0; tries < guard / 200 && names.join() !== served.release; tries++) {
    await page.waitForTimeout(200);
    names = await page.evaluate(() => caches.keys());
  }
  step('the caches replaced');
  expect('the caches after a new release', names, [served.release]);

  // No network at all: the server gone, and the browser offline.
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.context().setOffline(true);
  await page.goto(at('5000,3,0.01'));
  expect('offline, the result', await resultFor(page, '5000,3,0.01'), '5151.50');
  checkRows('offline', '5000,3,0.01', await scheduleFor(page, '5000,3,0.01'));
  await axe(page, 'an offline reload');
  step('the offline visit');
} else if (mode === 'audit') {
  const page = await newPage({ serviceWorkers: 'block' });
  await page.goto(pageUrl);
  await scheduleFor(page, '1000,3,0.05');
  await axe(page, 'opening');
  await type(page, 'rate', '5%%');
  await scheduleFor(page, '1000,3,5%%');
  await axe(page, 'a flagged field');
  await page.goto(at('1000,100,0.05'));
  expect('100 rows', (await scheduleFor(page, '1000,100,0.05')).length, 100);
  await axe(page, 'a 100-row schedule');
  served.broken = true;
  await page.goto(at('1000,3,0.05'));
  expect('a failed run, its result', await resultFor(page, '1000,3,0.05'), '');
  expect('a failed run, its status', /^The program failed/.test(await page.textContent('#status')), true);
  expect('a failed run, no schedule', await scheduleFor(page, '1000,3,0.05'), []);
  await axe(page, 'a failed run');

  // Everything the page can load, which the service worker keeps.
  const bytes = readdirSync(webDir).reduce((sum, file) => sum + statSync(join(webDir, file)).size, 0);
  console.log(`the page's files: ${bytes} bytes`);
  if (bytes > 350000) failures.push(`the page's files take ${bytes} bytes, above 350000`);
} else if (mode === 'lighthouse') {
  // Accessibility, best practices and SEO must score 100. The performance
  // score moves with whatever else the machine runs, so it is printed, not
  // checked (bench/lighthouse.sh gives its median over several runs). A run
  // that does not complete is Lighthouse's or Chromium's stumble, not the
  // page's: it is run once more, and said so.
  const { default: lighthouse } = await load('lighthouse');
  const chromeLauncher = await load('chrome-launcher');
  const audit = async () => {
    const chrome = await chromeLauncher.launch({ chromePath: chromiumPath, chromeFlags: ['--headless=new', ...chromiumFlags] });
    try {
      const { lhr } = await lighthouse(pageUrl, { port: chrome.port, logLevel: 'error', output: 'json' });
      if (lhr.runtimeError) throw new Error(`${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
      return lhr;
    } finally {
      await chrome.kill();
    }
  };
  const lhr = await audit().catch((error) => {
    console.log(`Lighthouse did not complete (${error.message}); running it once more`);
    return audit();
  });
  const scores = Object.fromEntries(Object.entries(lhr.categories).map(([id, c]) => [id, Math.round(c.score * 100)]));
  const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time']
    .map((id) => `${id} ${Math.round(lhr.audits[id].numericValue)} ms`)
    .concat(`cumulative-layout-shift ${lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3)}`);
  console.log('Lighthouse', lhr.lighthouseVersion, JSON.stringify(scores), metrics.join(', '));
  for (const id of ['accessibility', 'best-practices', 'seo']) {
    if (!(scores[id] >= 100)) {
      const missed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && lhr.categories[id].auditRefs.some((r) => r.id === a.id && r.weight > 0));
      failures.push(`Lighthouse ${id}: ${scores[id]}, below 100: ${missed.map((a) => a.id).join(', ')}`);
    }
  }
} else {
  throw new Error(`unknown mode ${mode}`);
}

const elsewhere = requests.filter((url) => !url.startsWith(site) && !url.startsWith('blob:'));
expect('requests beyond the page\'s own files', elsewhere.join(' '), '');
await browser.close();
server.closeAllConnections();
server.close();
for (const failure of failures) console.error(failure);
process.exitCode = failures.length > 0 ? 1 : 0;
