// Driving the web page in Chromium as the browser tests do: typing key scripts as the headless program receives
// them, reading the canvas, and comparing it pixel for pixel with the headless program's screenshot of the same
// script. VOLTARIKUM_WEB_DIR and VOLTARIKUM_BINARY choose another page and program, CHROMIUM another browser.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { readIndexedPng } from './png.mjs';
import { serve } from './server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = process.env.VOLTARIKUM_WEB_DIR ?? path.join(root, 'build/web/site');
export const program = process.env.VOLTARIKUM_BINARY ?? path.join(root, 'build/release/voltarikum');

function onPath(name) {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch { /* not here */ }
  }
  throw new Error(`${name} is not on PATH (scripts/install-deps.sh installs it)`);
}

// The bytes of the headless program's screenshot FILE after the key script, made with the further options.
export function headlessFile(keys, file, options = []) {
  const work = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-web-test-'));
  try {
    execFileSync(program, ['--headless', '--keys', keys, ...options, '--screenshot', path.join(work, file)]);
    return readFileSync(path.join(work, file));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The headless program's screenshot after the key script; options: more of the command line's, such as
// ['--hide-values'].
export function headlessScreenshot(keys, options = []) {
  return readIndexedPng(headlessFile(keys, 'headless.png', options));
}

// Collects in page.errors what goes wrong on the page: uncaught errors and, unless console is false, the console's
// errors (a file refused by the Content-Security-Policy, or one that is missing, shows there). A test ends by finding
// page.errors empty.
export function watchErrors(page, { console = true } = {}) {
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (console) {
    page.on('console', (message) => {
      if (message.type() === 'error') page.errors.push(message.text());
    });
  }
}

export function rgbOf(png) {
  const rgb = new Uint8Array(png.indices.length * 3);
  png.indices.forEach((index, i) => rgb.set(png.palette[index], i * 3));
  return rgb;
}

// The key script's names as Playwright's keyboard calls them.
const playwrightNames = {
  Esc: 'Escape', Space: ' ', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

// The presses and pauses of a key script, in order: { key } or { pauseMs }.
function scriptSteps(script) {
  const steps = [];
  for (const token of script.split(/\s+/).filter(Boolean)) {
    if (token.startsWith('wait:')) steps.push({ pauseMs: Number(token.slice(5)) * 1000 });
    else if (token.startsWith('text:')) for (const c of token.slice(5)) steps.push({ key: c });
    else {
      const [name, count] = token.includes('*') && token.length > 1 ? token.split('*') : [token, '1'];
      for (let i = 0; i < Number(count); ++i) steps.push({ key: playwrightNames[name] ?? name });
    }
  }
  return steps;
}

// The program has taken every key and waits, and the page has drawn its last picture. Seen twice, 40 ms apart, in
// the same wait: a wait of a moment (a picture held for a frame, a step of an animation) may take no keys.
export async function untilIdle(page) {
  const look = () => page.waitForFunction(() => {
    const { status } = window.voltarikum;
    return window.voltarikum.pendingKeys() === 0 && status.sleeping && !status.framePending && status.sleeps;
  });
  for (;;) {
    const before = await (await look()).jsonValue();
    await page.waitForTimeout(40);
    const after = await page.evaluate(() => {
      const { status } = window.voltarikum;
      return window.voltarikum.pendingKeys() === 0 && status.sleeping && !status.framePending && status.sleeps;
    });
    if (after === before) return;
  }
}

// Types the script as the headless program receives it: each press once the program waits for more, and
// `gapMs` later, as a person would (a wait can also be a pause in the middle of a long drawing, and a page that
// empties the keyboard when it has drawn loses a press typed then).
export async function typeScript(page, script, { gapMs = 0 } = {}) {
  for (const step of scriptSteps(script)) {
    await untilIdle(page);
    if (step.pauseMs !== undefined) await page.waitForTimeout(step.pauseMs);
    else {
      if (gapMs > 0) await page.waitForTimeout(gapMs);
      await page.keyboard.press(step.key);
    }
  }
}

export async function canvasRgb(page) {
  const text = await page.evaluate(() => {
    // The canvas holds the picture at its size on the screen: each program pixel is read at its centre.
    // Copied into a 2D canvas first, since the page's canvas may be a WebGL one.
    const canvas = document.getElementById('picture');
    const copy = document.createElement('canvas');
    [copy.width, copy.height] = [canvas.width, canvas.height];
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(640 * 480 * 3);
    for (let y = 0, j = 0; y < 480; ++y) {
      const row = Math.floor((2 * y + 1) * canvas.height / 960) * canvas.width;
      for (let x = 0; x < 640; ++x, j += 3) {
        const i = (row + Math.floor((2 * x + 1) * canvas.width / 1280)) * 4;
        rgb.set(data.subarray(i, i + 3), j);
      }
    }
    let s = '';
    for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return new Uint8Array(Buffer.from(text, 'base64'));
}

function firstDifference(actual, expected) {
  let count = 0, first = -1;
  for (let i = 0; i < expected.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
      if (first < 0) first = i / 3;
      ++count;
    }
  }
  return { count, first };
}

// Waits until the canvas shows the picture (animations take their real time); fails with the differences.
export async function expectPicture(page, expected, what, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const diff = firstDifference(await canvasRgb(page), expected);
    if (diff.count === 0) return;
    if (Date.now() > deadline) {
      assert.fail(`${what}: ${diff.count} pixels differ, the first at (${diff.first % 640}, ${Math.floor(diff.first / 640)})`);
    }
    await page.waitForTimeout(100);
  }
}


// The machine's Chromium (CHROMIUM another), quiet: no updates, no sync, nothing fetched of its own accord.
export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? onPath('chromium'),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// The page served on localhost and the browser to open it in.
export async function startBrowserOnPage() {
  const { server, url } = await serve(webDir);
  return { server, url, browser: await launchBrowser() };
}

export async function stopBrowserAndPage({ server, browser }) {
  await browser?.close();
  server?.close();
}
