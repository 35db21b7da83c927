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
import { consoleRun, launch, serve } from './page_server.mjs';

const [modulesDir, chromiumPath, webDir, rounds, ...questions] = process.argv.slice(2);
const { server, site } = await serve(webDir);
const browser = await launch(modulesDir, chromiumPath);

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

const samples = {};
for (let round = 0; round < Number(rounds); round++) {
  for (const question of questions) {
    const parts = question.split(',');
    const [input, solve, target] = [parts.slice(0, 3).join(','), parts[3], parts[4]];
    const { time, answer } = await answered(input, solve, target);
    (samples[`${question} answer`] ??= []).push(time);
    const field = ['money', 'years', 'rate'].indexOf(solve);
    const solved = parts.slice(0, 3).map((p, i) => (i === field ? answer : p)).join(',');
    (samples[`${question} one console run of ${solved}`] ??= []).push(await consoleRun(browser, site, solved));
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [name, values] of Object.entries(samples)) {
  console.log(`${median(values).toFixed(1).padStart(10)} ms  ${name}  (${values.map((v) => v.toFixed(0)).join(' ')})`);
}
await browser.close();
server.close();
