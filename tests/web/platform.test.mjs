// The page where a school has it, in the machine's Chromium: its guide beside it ("Anleitung", also from the single
// file), and the page inside a course page of another origin (an iframe as a learning platform shows it, the course
// page served from 127.0.0.1 and the page from localhost): the link's picture, keys once it has the focus, full
// screen from inside, "&tasten=aus" and "&sperre".
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { readIndexedPng } from './png.mjs';
import { serve } from './server.mjs';
import {
  expectPicture, headlessScreenshot, launchBrowser, rgbOf, untilIdle, watchErrors, webDir,
} from './page-driver.mjs';

const guideSource = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs/Bedienung.md');
// The pictures the guide shows, as its Markdown names them.
const guidePictures = [...readFileSync(guideSource, 'utf8').matchAll(/!\[[^\]]*\]\(([^)]+)\)/g)].map((m) => m[1]);

// Opens the guide from a page's "Anleitung" and checks it: a new tab with the guide, every picture shown, every
// link inside it leading to a heading.
async function checkGuideOpensFrom(page) {
  const [guide] = await Promise.all([page.context().waitForEvent('page'), page.click('#guide')]);
  await guide.waitForLoadState('load');
  assert.match(guide.url(), /\/Bedienung\.html$/);
  assert.equal(await guide.title(), 'Voltarikum – Bedienungsanleitung');
  const pictures = await guide.evaluate(() => [...document.images].map((img) => ({
    src: img.getAttribute('src'), shown: img.complete && img.naturalWidth === 640 && img.naturalHeight === 480,
  })));
  assert.deepEqual(pictures.map((p) => p.src), guidePictures);
  assert.deepEqual(pictures.filter((p) => !p.shown), [], 'pictures not shown');
  const deadLinks = await guide.evaluate(() => [...document.querySelectorAll('a[href^="#"]')]
    .map((a) => decodeURIComponent(a.getAttribute('href').slice(1))).filter((id) => !document.getElementById(id)));
  assert.deepEqual(deadLinks, []);
  await guide.close();
}

describe('the guide beside the page', () => {
  let server, url, browser;

  before(async () => {
    ({ server, url } = await serve(webDir));
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  test('"Anleitung" on the served page opens the guide with its pictures in a new tab', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    await checkGuideOpensFrom(page);
    // The program's keys went nowhere meanwhile.
    assert.equal(await page.evaluate(() => window.voltarikum.status.keysSent), 0);
    await context.close();
  });

  test('the single file opened from the disk finds the guide beside it', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(webDir, 'voltarikum.html')).href);
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    assert.match(await page.locator('#guide').getAttribute('title'), /Bedienung\.html/);
    await checkGuideOpensFrom(page);
    await context.close();
  });
});

describe('the page inside a course page of another origin', () => {
  let pageServer, courseServer, browser, courseDir, pageOrigin, courseUrl;
  let pages = 0;

  before(async () => {
    const served = await serve(webDir);
    pageServer = served.server;
    // Another site than the course page's: localhost, not 127.0.0.1.
    pageOrigin = `http://localhost:${new URL(served.url).port}`;
    courseDir = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-course-'));
    const course = await serve(courseDir);
    courseServer = course.server;
    courseUrl = course.url;
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    pageServer?.close();
    courseServer?.close();
    rmSync(courseDir, { recursive: true, force: true });
  });

  // A course page with the page in an iframe, as the guide shows it; its page and frame, the frame loaded.
  async function openCourse(hash, { allow = 'fullscreen; clipboard-write', context = null } = {}) {
    const name = `course-${++pages}.html`;
    writeFileSync(path.join(courseDir, name), `<!DOCTYPE html><html lang="de"><head><meta charset="utf-8">
<title>Kurs</title></head><body><h1>Wechselstrom</h1>
<iframe src="${pageOrigin}/index.html${hash}" allow="${allow}" width="1024" height="800"
 title="Voltarikum"></iframe></body></html>`);
    // A frame large enough for the whole picture at 640 x 480 or more, on a course page that holds it unscrolled.
    const own = context ?? await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 1000 } });
    await own.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: pageOrigin });
    await own.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(courseUrl).origin });
    const page = await own.newPage();
    watchErrors(page, { console: false });
    await page.goto(`${courseUrl}${name}`);
    const frame = page.frames().find((f) => f.url().startsWith(pageOrigin));
    assert.ok(frame, 'the page in its frame');
    await frame.waitForFunction(() => window.voltarikum?.status.shows > 0);
    return { page, frame };
  }
  async function close(page, { keepContext = false } = {}) {
    await page.close();
    if (!keepContext) await page.context().close();
    assert.deepEqual(page.errors, [], 'errors on the page');
  }
  // Presses keys on the keyboard, each once the program waits for more: they go where the focus is.
  async function press(page, frame, keys) {
    for (const key of keys) {
      await untilIdle(frame);
      await page.keyboard.press(key);
    }
    await untilIdle(frame);
  }

  test('the link\'s picture, and keys once the frame has the focus', async () => {
    const { page, frame } = await openCourse(`#keys=${encodeURIComponent('8 Right*3')}`);
    await expectPicture(frame, rgbOf(headlessScreenshot('8 Right*3')), 'the link\'s picture in the frame', 30);
    await frame.click('#picture');
    await press(page, frame, ['ArrowLeft', 'ArrowLeft', 'i', 'ArrowUp']);
    await expectPicture(frame, rgbOf(headlessScreenshot('8 Right*3 Left*2 i Up')), 'the picture after the keys');
    // The keys were the program's, not the course page's: it did not scroll.
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    await close(page);
  });

  for (const { allow, fullscreen } of [
    { allow: 'fullscreen; clipboard-write', fullscreen: true },
    { allow: 'clipboard-write', fullscreen: false },
  ]) {
    test(`full screen from inside the frame ${fullscreen ? 'where it allows it' : 'is not offered where it does not allow it'} (allow="${allow}")`, async () => {
      const { page, frame } = await openCourse('', { allow });
      const button = frame.locator('#fullscreen');
      assert.equal(await button.isVisible(), fullscreen);
      if (fullscreen) {
        await button.click();
        await frame.waitForFunction(() => document.fullscreenElement === document.documentElement);
        // The button says so once the page has heard of the change, a moment after the browser made it.
        await frame.waitForFunction(() => document.getElementById('fullscreen').textContent === 'Vollbild beenden');
        // The program still has the keys.
        await press(page, frame, ['8']);
        await expectPicture(frame, rgbOf(headlessScreenshot('8')), 'the power page in full screen');
        await button.click();
        await frame.waitForFunction(() => document.fullscreenElement === null);
      }
      await close(page);
    });
  }

  test('"&tasten=aus" starts without the key bar, and the page\'s own setting stays as it was', async () => {
    const context = await browser.newContext();
    const { page, frame } = await openCourse(`#keys=8&tasten=aus`, { context });
    assert.equal(await frame.locator('#keybar').isHidden(), true);
    assert.equal(await frame.locator('#keys').textContent(), 'Tasten einblenden');
    // The keyboard still works.
    await expectPicture(frame, rgbOf(headlessScreenshot('8')), 'the link\'s picture', 30);
    await frame.click('#picture');
    await press(page, frame, ['ArrowRight']);
    await expectPicture(frame, rgbOf(headlessScreenshot('8 Right')), 'the picture after a key');
    await close(page, { keepContext: true });

    const again = await openCourse('#keys=8', { context });
    assert.equal(await again.frame.locator('#keybar').isVisible(), true, 'the key bar is back without "tasten=aus"');
    await close(again.page);
  });

  test('"&sperre" keeps the link\'s picture against every key; saving it and copying its link still work', async () => {
    const keys = '8 Right*3';
    const headless = headlessScreenshot(keys);
    const { page, frame } = await openCourse(`#keys=${encodeURIComponent(keys)}&sperre`);
    await expectPicture(frame, rgbOf(headless), 'the locked picture', 30);
    assert.equal(await frame.locator('#keybar').isHidden(), true);
    assert.equal(await frame.locator('#keys').isHidden(), true);
    await frame.click('#picture');
    for (const key of ['ArrowLeft', 'ArrowUp', 'i', 'F10', 'Enter', 'Escape', '5']) await page.keyboard.press(key);
    await page.waitForTimeout(500);
    await untilIdle(frame);
    assert.equal(await frame.evaluate(() => window.voltarikum.status.keysSent), 0, 'no key went to the program');
    await expectPicture(frame, rgbOf(headless), 'the locked picture after keys', 1);

    const [download] = await Promise.all([page.waitForEvent('download'), frame.click('#save')]);
    const saved = readIndexedPng(readFileSync(await download.path()));
    assert.deepEqual([saved.width, saved.height], [640, 480]);
    assert.deepEqual(Buffer.from(saved.indices), Buffer.from(headless.indices), 'the saved picture');

    await frame.click('#copy-link');
    await frame.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Link kopiert'));
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, `${pageOrigin}/index.html#keys=${encodeURIComponent(keys)}`);
    await close(page);
  });
});
