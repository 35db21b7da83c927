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
// and the target, such as "1000,?,0.001,years,2716"; a plan's question goes on
// with per-year,deposit,timing, the deposit ? where it is found, such as
// "1000,10,0.05,deposit,20000,12,?,end". Beside a plan's answer, one run of
// the plan entry on the answer's plan is timed.
import { consoleRun, entryRun, launch, serve } from './page_server.mjs';

const [modulesDir, chromiumPath, webDir, rounds, ...questions] = process.argv.slice(2);
const { server, site } = await serve(webDir);
const browser = await launch(modulesDir, chromiumPath);

// The page opened solving with the target less its last character; then
// that character typed, and the time until #answer carries the new input.
async function answered(input, solve, target, plan) {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  const before = target.slice(0, -1);
  const [perYear, deposit, timing] = plan;
  const controls = plan.length === 0 ? '' : `&per-year=${perYear}&timing=${timing}` +
    (deposit === '?' ? '' : `&deposit=${encodeURIComponent(deposit)}`);
  const rest = plan.length === 0 ? '' : `,${plan.join(',')}`;
  await page.goto(`${site}index.html?input=${encodeURIComponent(input)}${controls}&solve=${solve}&target=${encodeURIComponent(before)}`);
  await page.waitForFunction((i) => document.getElementById('answer').dataset.input === i, `${input},${before}${rest}`);
  const outcome = await page.evaluate((want) => new Promise((done) => {
    const answer = document.getElementById('answer');
    let start = 0;
    new MutationObserver(() => {
      if (answer.dataset.input === want) done({ time: performance.now() - start, answer: answer.dataset.value });
    }).observe(answer, { attributes: true });
    const field = document.getElementById('target');
    field.value = want.split(',')[3];
    start = performance.now();
    field.dispatchEvent(new Event('input'));
  }), `${input},${target}${rest}`);
  await page.close();
  return outcome;
}

const samples = {};
for (let round = 0; round < Number(rounds); round++) {
  for (const question of questions) {
    const parts = question.split(',');
    const [input, solve, target, plan] = [parts.slice(0, 3).join(','), parts[3], parts[4], parts.slice(5)];
    const { time, answer } = await answered(input, solve, target, plan);
    (samples[`${question} answer`] ??= []).push(time);
    const field = ['money', 'years', 'rate'].indexOf(solve);
    const solved = parts.slice(0, 3).map((p, i) => (i === field ? answer : p)).join(',');
    if (plan.length === 0) {
      (samples[`${question} one console run of ${solved}`] ??= []).push(await consoleRun(browser, site, solved));
    } else {
      const planInput = `${solved},${plan.map((p) => (p === '?' ? answer : p)).join(',')}`;
      (samples[`${question} one plan run of ${planInput}`] ??= []).push((await entryRun(browser, site, planInput, 'plan')).time);
    }
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [name, values] of Object.entries(samples)) {
  console.log(`${median(values).toFixed(1).padStart(10)} ms  ${name}  (${values.map((v) => v.toFixed(0)).join(' ')})`);
}
await browser.close();
server.close();
