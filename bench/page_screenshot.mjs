// Takes the README's picture of the page, web/screenshot.png: a monthly plan
// with a deposit at 1,280 × 800 pixels, its result and totals beside the
// fields, once the table and the chart are in.
//
//   node bench/page_screenshot.mjs <modules dir> <chromium> <web dir> <png>
import { serve, launch } from './page_server.mjs';

const [modulesDir, chromiumPath, webDir, png] = process.argv.slice(2);
const { server, site } = await serve(webDir);
const browser = await launch(modulesDir, chromiumPath);
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.goto(`${site}index.html?input=1000,10,5%25&per-year=12&deposit=100`);
await page.waitForFunction(() => document.getElementById('schedule').dataset.input !== undefined);
await page.locator('#chart').scrollIntoViewIfNeeded();
await page.waitForSelector('#chart canvas');
await page.evaluate(() => window.scrollTo(0, 0));
await page.screenshot({ path: png });
await browser.close();
server.close();
