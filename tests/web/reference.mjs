// What the browser tests share: where the page and the native program are, the browser, the headless program's
// pictures of a key script, and typing a key script into the page as the headless program receives it.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { readIndexedPng } from './png.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = process.env.VOLTARIKUM_WEB_DIR ?? path.join(root, 'build/web');
const program = process.env.VOLTARIKUM_BINARY ?? path.join(root, 'build/release/voltarikum');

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

// The machine's Chromium (CHROMIUM another), quiet: no updates, no sync, nothing fetched of its own accord.
export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? onPath('chromium'),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// The headless program's screenshot after the key script.
export function headlessScreenshot(keys) {
  const work = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-web-test-'));
  try {
    const file = path.join(work, 'headless.png');
    execFileSync(program, ['--headless', '--keys', keys, '--screenshot', file]);
    return readIndexedPng(readFileSync(file));
  } finally {
    rmSync(work, { recursive: true, force: true });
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

// The program has taken every key and waits.
export async function untilIdle(page) {
  await page.waitForFunction(() => window.voltarikum.pendingKeys() === 0 && window.voltarikum.status.sleeping);
}

// Types the script as the headless program receives it: each press once the program waits for more.
export async function typeScript(page, script) {
  for (const step of scriptSteps(script)) {
    await untilIdle(page);
    if (step.pauseMs !== undefined) await page.waitForTimeout(step.pauseMs);
    else await page.keyboard.press(step.key);
  }
}
