// The page's speed on the computers schools have: Chromium with its processor slowed down (the DevTools protocol's
// Emulation.setCPUThrottlingRate) and on a slow line, at 1920 x 1080. A benchmark, not a test: it prints its
// figures beside their goals and fails only when the page cannot be driven at all.
// Usage: node bench-page.mjs [--quick]   (--quick: fewer presses, no generator run; needs build/web/site and
// build/release/voltarikum, as the browser tests do)
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, webDir } from './page-driver.mjs';
import { serve } from './server.mjs';

const quick = process.argv.includes('--quick');
const frameMs = 1000 / 60;
const viewport = { width: 1920, height: 1080 };
const program = process.env.VOLTARIKUM_BINARY ?? path.resolve(webDir, '../../release/voltarikum');

// What the page's script tells: when keys arrived and pictures were drawn, on the page's own clock.
function watchPage() {
  window.bench = { keyDownMs: [], question: null };
  window.addEventListener('keydown', () => window.bench.keyDownMs.push(performance.now()), true);
  new MutationObserver(() => {
    const reading = document.getElementById('reading');
    if (window.bench.question === null && reading?.textContent.includes('nochmals')) window.bench.question = performance.now();
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

async function openPage(browser, url, { cpu = 1, network = null } = {}) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.addInitScript(watchPage);
  const cdp = await context.newCDPSession(page);
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.voltarikum?.status.shows > 0, null, { timeout: 60000 });
  return { page, cdp };
}

const status = (page) => page.evaluate(() => ({
  ...window.voltarikum.status, pending: window.voltarikum.pendingKeys(), keyDownMs: window.bench.keyDownMs.at(-1),
}));

// The program has answered every key and the page has drawn: idle at two looks 60 ms apart. On a page that waits
// for a key without a blinking prompt, `calm` also asks that it has nothing of its own to do before the next key
// (a page's entry may have timed steps).
async function settled(page, { calm: needCalm = true } = {}) {
  const idle = () => page.evaluate((needCalm) => {
    const s = window.voltarikum.status;
    return window.voltarikum.pendingKeys() === 0 && s.sleeping && !s.framePending
      && (!needCalm || s.wakeMs > performance.now() + 300);
  }, needCalm);
  const deadline = Date.now() + 60000;
  for (let calm = 0; calm < 2;) {
    if (Date.now() > deadline) throw new Error('the page did not come to rest within a minute');
    await page.waitForTimeout(60);
    calm = (await idle()) ? calm + 1 : 0;
  }
}

async function press(page, key, options) {
  await page.keyboard.press(key);
  await settled(page, options);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// Key to final picture for presses of Right on a page: each press's time from its key-down to the last picture
// drawn for it, and how many pictures that took.
async function presses(page, keys, count) {
  for (const key of keys.split(' ')) await press(page, key, { calm: false });
  await settled(page);
  const times = [];
  const pictures = [];
  for (let i = 0; i < count; ++i) {
    const before = await status(page);
    await press(page, i % 4 < 2 ? 'ArrowRight' : 'ArrowLeft');
    const after = await status(page);
    // A press that changes nothing on the screen (a value at its end) has no picture of its own.
    if (after.shows > before.shows) times.push(after.lastShowMs - after.keyDownMs);
    pictures.push(after.shows - before.shows);
  }
  return { times, pictures };
}

// Right held for a while at 30 presses a second: how long after the release the picture is final, and whether the
// program still took presses typed before the release once 100 ms had passed.
async function heldArrow(page, cdp, seconds) {
  const key = { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 };
  const end = Date.now() + seconds * 1000;
  let sent = 0;
  while (Date.now() < end) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', autoRepeat: sent > 0, ...key });
    ++sent;
    await new Promise((resolve) => setTimeout(resolve, 1000 / 30));
  }
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  const release = await page.evaluate(() => window.bench.keyDownMs.at(-1));
  await page.waitForTimeout(100);
  const at100 = await page.evaluate(() => window.voltarikum.pendingKeys());
  await settled(page);
  const after = await status(page);
  return { sent, finalMs: after.lastShowMs - release, pendingAfter100: at100, lastTakenMs: after.lastKeyTakenMs - release };
}

// The generator's run from point 1 to 360 on the page against the same run's ticks in the headless program.
function headlessRunMs() {
  const work = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-bench-'));
  try {
    const trace = path.join(work, 'run.jsonl');
    execFileSync(program, ['--headless', '--keys', '1', '--settle', '60', '--trace', trace]);
    const records = readFileSync(trace, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
    const question = records.find((r) => r.op === 'text' && r.text.includes('nochmals'));
    return question.t * 1e6 / 18206.5;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

async function generatorRun(page) {
  await page.keyboard.press('1');
  await page.waitForFunction(() => window.bench.question !== null, null, { timeout: 120000, polling: 100 });
  return page.evaluate(() => window.bench.question - window.bench.keyDownMs.at(-1));
}

// A plain static server of Python's, as the guide suggests: no compression, no cache headers of its own.
async function pythonServer() {
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '0', '--directory', webDir],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = /port (\d+)/.exec(String(data));
      if (found) resolve(Number(found[1]));
    });
    server.once('exit', () => reject(new Error('python3 -m http.server did not start')));
  });
  return { server, url: `http://127.0.0.1:${port}/` };
}

// A lesson's Page Down on the page: from the key-down to the first picture of the next step, whose script plays
// unseen first. The steps: the menu, then the costliest of the gallery's (the single-phase generator, 28 s of
// program time), then the menu again.
async function lessonLink(baseUrl) {
  const script = readFileSync(new URL('../../docs/gallery/single-phase-generator.keys', import.meta.url), 'utf8').trim();
  const text = `# Voltarikum-Stunde 1\n## Menü\n## Generator\nTasten: ${script}\n## Menü\n`;
  const packed = await new Response(new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
  return `${baseUrl}#stunde=${Buffer.from(packed).toString('base64url')}`;
}

async function lessonPageDown(page) {
  // The menu's prompt blinks: it is never calm.
  await settled(page, { calm: false });
  await page.evaluate(() => {
    // The first picture after the key: the page's count of pictures, watched as it changes.
    const status = window.voltarikum.status;
    let shows = status.shows;
    window.bench.stepShownMs = null;
    Object.defineProperty(status, 'shows', {
      configurable: true,
      get: () => shows,
      set: (n) => { shows = n; if (window.bench.stepShownMs === null && window.bench.armed) window.bench.stepShownMs = performance.now(); },
    });
    window.bench.armed = true;
  });
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => window.bench.stepShownMs !== null, null, { timeout: 60000 });
  return page.evaluate(() => window.bench.stepShownMs - window.bench.keyDownMs.at(-1));
}

const rows = [];
function report(what, value, goal, met) {
  rows.push({ what, value, goal, met: met ? 'met' : 'NOT met' });
  console.log(`${what}: ${value} (goal ${goal}) ${met ? 'met' : 'NOT met'}`);
}
const ms = (v) => `${v.toFixed(1)} ms`;

const pages = [['4', 'R, L, C'], ['3 c', 'wavelength'], ['8', 'AC power'], ['3 a', 'amplitude']];
const { server, url } = await serve(webDir);
const browser = await launchBrowser();
try {
  for (const cpu of [4, 1]) {
    const all = [];
    for (const [keys, name] of pages) {
      const { page } = await openPage(browser, url, { cpu });
      const { times, pictures } = await presses(page, keys, quick ? 8 : 20);
      all.push(...times);
      if (process.env.BENCH_VERBOSE) console.log(name, times.map((t) => t.toFixed(1)).join(" "), pictures.join(" "));
      const most = Math.max(...pictures);
      report(`${cpu}x CPU, ${name} (${keys}): key to final picture, median / 95 % / worst`,
             `${ms(percentile(times, 50))} / ${ms(percentile(times, 95))} / ${ms(Math.max(...times))}, at most ${most} pictures a press`,
             cpu > 1 ? '95 % within 33 ms, at most 2 pictures' : 'every press within one frame',
             cpu > 1 ? percentile(times, 95) <= 33 && most <= 2 : Math.max(...times) <= frameMs);
      await page.context().close();
    }
    if (cpu > 1) {
      const { page, cdp } = await openPage(browser, url, { cpu });
      await press(page, '4');
      const held = await heldArrow(page, cdp, quick ? 2 : 5);
      report(`${cpu}x CPU, Right held on page 4 (${held.sent} presses)`,
             `picture final ${ms(held.finalMs)} after the release, ${held.pendingAfter100} presses waiting 100 ms after it`,
             'final within 100 ms, none queued past it', held.finalMs <= 100 && held.pendingAfter100 === 0);
      await page.context().close();

      const start = await openPage(browser, url, { cpu });
      const shown = await start.page.evaluate(() => window.voltarikum.status.firstShowMs);
      report(`${cpu}x CPU, the menu after navigation`, ms(shown), 'within 1 s', shown <= 1000);
      await start.page.context().close();
    }
    {
      const { page } = await openPage(browser, await lessonLink(url), { cpu });
      const times = [];
      for (let i = 0; i < (quick ? 2 : 5); ++i) {
        times.push(await lessonPageDown(page));
        await page.keyboard.press('Home');
      }
      report(`${cpu}x CPU, a lesson's Page Down to the generator step (28 s of program time caught up), median / worst`,
             `${ms(percentile(times, 50))} / ${ms(Math.max(...times))}`, 'within 250 ms', Math.max(...times) <= 250);
      await page.context().close();
    }
    if (!quick) {
      const { page } = await openPage(browser, url, { cpu });
      const expected = headlessRunMs();
      const run = await generatorRun(page);
      const off = (run - expected) / expected * 100;
      report(`${cpu}x CPU, single-phase run to its question`, `${(run / 1000).toFixed(2)} s for ${(expected / 1000).toFixed(2)} s of ticks (${off >= 0 ? '+' : ''}${off.toFixed(1)} %)`,
             'within 2 %', Math.abs(off) <= 2);
      await page.context().close();
    }
  }

  // A slow school line from a plain server: 2 Mbit/s, 100 ms each way, nothing in the cache.
  const python = await pythonServer();
  try {
    const line = { latency: 100, downloadThroughput: 2e6 / 8, uploadThroughput: 1e6 / 8 };
    const { page } = await openPage(browser, python.url, { network: line });
    const shown = await page.evaluate(() => window.voltarikum.status.firstShowMs);
    const bytes = await page.evaluate(() => performance.getEntriesByType('resource')
      .reduce((sum, r) => sum + r.transferSize, 0) + performance.getEntriesByType('navigation')[0].transferSize);
    report('2 Mbit/s and 100 ms from python3 -m http.server: the menu after navigation', `${ms(shown)}, ${(bytes / 1000).toFixed(0)} KB over the line`,
           'within 1.5 s', shown <= 1500);
    await page.context().close();
  } finally {
    python.server.kill();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`\n${rows.filter((r) => r.met === 'met').length} of ${rows.length} goals met`);
