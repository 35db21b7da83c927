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
// is money,years,rate, and years is what is typed.
import { consoleRun, launch, serve } from './page_server.mjs';

const [modulesDir, chromiumPath, rounds, input, ...webDirs] = process.argv.slice(2);
const [money, years, rate] = input.split(',');
const browser = await launch(modulesDir, chromiumPath);
const sites = await Promise.all(webDirs.map(serve));

// The page opened on money,1,rate; then the term typed, and the time until
// #result and #schedule carry the new input.
async function typed(site) {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  const first = `${money},1,${rate}`;
  await page.goto(`${site}index.html?input=${encodeURIComponent(first)}`);
  await page.waitForFunction((i) => document.getElementById('schedule').dataset.input === i, first);
  const times = await page.evaluate((term) => new Promise((done) => {
    const want = `${document.getElementById('money').value},${term},${document.getElementById('rate').value}`;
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
  }), years);
  await page.close();
  return times;
}

const samples = { console: [] };
for (let round = 0; round < Number(rounds); round++) {
  samples.console.push(await consoleRun(browser, sites[0].site, input));
  for (const [i, { site }] of sites.entries()) {
    const times = await typed(site);
    (samples[`${webDirs[i]} result`] ??= []).push(times.result);
    (samples[`${webDirs[i]} schedule`] ??= []).push(times.schedule);
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const base = median(samples.console);
for (const [name, values] of Object.entries(samples)) {
  console.log(`${median(values).toFixed(1).padStart(10)} ms  ${(median(values) / base).toFixed(3)} of one run  ${name}` +
    `  (${values.map((v) => v.toFixed(0)).join(' ')})`);
}
await browser.close();
for (const { server } of sites) server.close();
