// Times the page's answers in headless Chromium: how long after the last
// keystroke of a target its answer is shown, for the questions given, beside
// one run of the console program on the answer's input in a worker of the
// same browser. The runs take turns, a round at a time; medians are printed,
// in milliseconds.
//
//   node solve_timing.mjs <modules dir> <chromium> <web dir> <rounds> <input>,<solve>,<target>...
//
// <modules dir> holds Playwright (build/wasm32-wasi/tests/browser); each
// question is money,years,rate with ? in the field found, the field's name,
// and the target, such as "1000,?,0.001,years,2716".
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { extname, join, resolve } from 'node:path';

const [modulesDir, chromiumPath, webDir, rounds, ...questions] = process.argv.slice(2);
const { chromium } = createRequire(resolve(modulesDir, 'node_modules') + '/')('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  try {
    const body = readFileSync(join(webDir, path === '/' ? 'index.html' : path));
    response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const site = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox',
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'] });

// The page opened solving with the target less its last character; then
// that character typed, and the time until #answer carries the new input.
async function answered(input, solve, target) {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  const before = target.slice(0, -1);
  await page.goto(`${site}index.html?input=${encodeURIComponent(input)}&solve=${solve}&target=${encodeURIComponent(before)}`);
  await page.waitForFunction((i) => document.getElementById('answer').dataset.input === i, `${input},${before}`);
  const outcome = await page.evaluate((want) => new Promise((done) => {
    const answer = document.getElementById('answer');
    let start = 0;
    new MutationObserver(() => {
      if (answer.dataset.input === want) done({ time: performance.now() - start, answer: answer.textContent });
    }).observe(answer, { attributes: true });
    const field = document.getElementById('target');
    field.value = want.slice(want.lastIndexOf(',') + 1);
    start = performance.now();
    field.dispatchEvent(new Event('input'));
  }), `${input},${target}`);
  await page.close();
  return outcome;
}

// One run of the console program (_start) on `stdin`, in a worker.
async function consoleRun(stdin) {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  await page.goto(`${site}index.html?input=1000,1,0`);
  const time = await page.evaluate(async (input) => {
    const module = await WebAssembly.compile(await (await fetch('compound.wasm')).arrayBuffer());
    const worker = new Worker('worker.js');
    const start = performance.now();
    await new Promise((done) => {
      worker.onmessage = ({ data }) => { if (!('output' in data)) done(data); };
      worker.postMessage({ module, input, entry: '_start', stream: false });
    });
    return performance.now() - start;
  }, stdin);
  await page.close();
  return time;
}

const samples = {};
for (let round = 0; round < Number(rounds); round++) {
  for (const question of questions) {
    const parts = question.split(',');
    const [input, solve, target] = [parts.slice(0, 3).join(','), parts[3], parts[4]];
    const { time, answer } = await answered(input, solve, target);
    (samples[`${question} answer`] ??= []).push(time);
    const field = ['money', 'years', 'rate'].indexOf(solve);
    const solved = parts.slice(0, 3).map((p, i) => (i === field ? answer : p)).join(',');
    (samples[`${question} one console run of ${solved}`] ??= []).push(await consoleRun(solved));
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [name, values] of Object.entries(samples)) {
  console.log(`${median(values).toFixed(1).padStart(10)} ms  ${name}  (${values.map((v) => v.toFixed(0)).join(' ')})`);
}
await browser.close();
server.close();
