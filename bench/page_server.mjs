// What the page benchmarks share: a folder served as a static host on
// 127.0.0.1, and headless Chromium, driven by the Playwright in <modules dir>
// (build/wasm32-wasi/tests/browser), kept off the network.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { extname, join, resolve } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

// Serves `dir`; gives the server and its address.
export async function serve(dir) {
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    try {
      const body = readFileSync(join(dir, path === '/' ? 'index.html' : path));
      response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, site: `http://127.0.0.1:${server.address().port}/` };
}

export function launch(modulesDir, chromiumPath) {
  const { chromium } = createRequire(resolve(modulesDir, 'node_modules') + '/')('playwright-core');
  return chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox', '--disable-gpu',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'] });
}

// One run of the module's `entry` (the console program's _start by default)
// on `stdin`, in a new worker of a page of `site`: how long it takes, in
// milliseconds, and what it writes.
export async function entryRun(browser, site, stdin, entry = '_start') {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  await page.goto(`${site}index.html?input=1000,1,0`);
  const outcome = await page.evaluate(async ([input, name]) => {
    const module = await WebAssembly.compile(await (await fetch('compound.wasm')).arrayBuffer());
    const worker = new Worker('worker.js');
    const start = performance.now();
    const data = await new Promise((done) => {
      worker.onmessage = ({ data }) => { if (!('output' in data)) done(data); };
      worker.postMessage({ module, input, entry: name, stream: false });
    });
    return { time: performance.now() - start, stdout: data.stdout };
  }, [stdin, entry]);
  await page.close();
  return outcome;
}

// How long one run of the console program on `stdin` takes, as entryRun.
export async function consoleRun(browser, site, stdin) {
  return (await entryRun(browser, site, stdin)).time;
}
