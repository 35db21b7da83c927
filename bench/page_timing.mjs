// Times the web page in headless Chromium: how long after a new term is typed
// its result and its whole schedule are shown, for each of the pages given
// (two builds of the page, say, before and after a change), and how long one
// run of the console program on the same input takes in a worker of the same
// browser. The runs take turns, a round at a time, so that a machine that
// drifts slows them all alike; medians are printed, in milliseconds.
//
//   node page_timing.mjs <modules dir> <chromium> <rounds> <input> <web dir>...
//
// <modules dir> holds Playwright (build/wasm32-wasi/tests/browser); <input>
// is money,years,rate, and years is what is typed. A savings plan with a
// deposit is money,years,rate,per-year,deposit,timing: the page opens with
// those controls set, and beside the page's times are printed one run of the
// module's plan entry on the input, its time per period, and one console run
// of the plan's console input (the same term and rate per period), and the
// difference per period, the deposits' loop.
import { consoleRun, entryRun, launch, serve } from './page_server.mjs';

const [modulesDir, chromiumPath, rounds, input, ...webDirs] = process.argv.slice(2);
const [money, years, rate, perYear, deposit, timing] = input.split(',');
const plan = perYear !== undefined;
const controls = plan ? `&per-year=${perYear}&deposit=${encodeURIComponent(deposit)}&timing=${timing}` : '';
const browser = await launch(modulesDir, chromiumPath);
const sites = await Promise.all(webDirs.map(serve));

// The page opened on money,1,rate; then the term typed, and the time until
// #result and #schedule carry the new input.
async function typed(site) {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  const first = `${money},1,${rate}`;
  const rest = plan ? `,${perYear},${deposit},${timing}` : '';
  await page.goto(`${site}index.html?input=${encodeURIComponent(first)}${controls}`);
  await page.waitForFunction((i) => document.getElementById('schedule').dataset.input === i, first + rest);
  const times = await page.evaluate(([term, after]) => new Promise((done) => {
    const want = `${document.getElementById('money').value},${term},${document.getElementById('rate').value}${after}`;
    const result = document.getElementById('result');
    const table = document.getElementById('schedule');
    const times = {};
    let start = 0;
    const check = () => {
      const now = performance.now() - start;
      if (times.result === undefined && result.dataset.input === want) times.result = now;
      if (times.schedule === undefined && table.dataset.input === want) times.schedule = now;
      if (times.result !== undefined && times.schedule !== undefined) done(times);
    };
    new MutationObserver(check).observe(result, { attributes: true, childList: true, subtree: true });
    new MutationObserver(check).observe(table, { attributes: true });
    const field = document.getElementById('years');
    field.value = term;
    start = performance.now();
    field.dispatchEvent(new Event('input'));
  }), [years, rest]);
  await page.close();
  return times;
}

// A plan's console input, from its first line, and its periods.
const planned = plan ? (await entryRun(browser, sites[0].site, input, 'plan')).stdout.split('\n')[0].slice('input '.length) : input;
const periods = Number(planned.split(',')[1]);

const samples = { console: [] };
for (let round = 0; round < Number(rounds); round++) {
  samples.console.push(await consoleRun(browser, sites[0].site, planned));
  if (plan) (samples['one run of the plan entry'] ??= []).push((await entryRun(browser, sites[0].site, input, 'plan')).time);
  for (const [i, { site }] of sites.entries()) {
    const times = await typed(site);
    (samples[`${webDirs[i]} result`] ??= []).push(times.result);
    (samples[`${webDirs[i]} schedule`] ??= []).push(times.schedule);
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const base = median(samples.console);
if (plan) console.log(`${input}: the console's input ${planned}, ${periods} periods`);
for (const [name, values] of Object.entries(samples)) {
  console.log(`${median(values).toFixed(1).padStart(10)} ms  ${(median(values) / base).toFixed(3)} of one run  ${name}` +
    `  (${values.map((v) => v.toFixed(0)).join(' ')})`);
}
if (plan) {
  const perPeriod = (name) => (median(samples[name]) * 1e6) / periods;
  console.log(`${perPeriod('one run of the plan entry').toFixed(2).padStart(10)} ns a period, the plan entry;` +
    ` ${perPeriod('console').toFixed(2)} ns a period, one console run of the same term;` +
    ` ${(perPeriod('one run of the plan entry') - perPeriod('console')).toFixed(2)} ns a period between them,` +
    ' the deposits\' loop (both runs start a worker and grow the factor)');
}
await browser.close();
for (const { server } of sites) server.close();
