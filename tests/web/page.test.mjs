// The web page end to end in the machine's Chromium: what it shows, pixel for pixel against the headless program
// given the same keys; the keys the browser must not act on; the key bar; the screenshot button; the end and the
// new start; and that it loads fast, stays small and fetches nothing but its own files.
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures;
// VOLTARIKUM_WEB_DIR and VOLTARIKUM_BINARY choose others, CHROMIUM another browser.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { readIndexedPng } from './png.mjs';
import {
  expectPicture, headlessScreenshot, rgbOf, startBrowserOnPage, stopBrowserAndPage, typeScript, untilIdle, watchErrors, webDir,
} from './page-driver.mjs';

// The pictures the page must show exactly as the headless program does after the same key script (the command
// line's key script), one line per page. The page runs in real time, so a script should end on a still picture;
// `seconds` (default 15) is how long the page may take to get there, for a page that animates first. The page
// gets them as a person's keys, which act when they arrive, as the pages define (only the key script waits until
// the program is ready), and a topic page is on screen only after the menu's prompt has finished blinking: so its
// keys come after `wait:2`.
const pictures = [
  { name: 'the main menu', keys: '' },
  { name: 'the colour page', keys: 'f' },
  { name: 'the menu in white on black', keys: 'f w' },
  { name: 'the first help page', keys: 'F1' },
  { name: 'the second help page', keys: 'F2' },
  { name: 'the exit question', keys: 'Enter' },
  { name: 'a three-phase generator run, made faster', keys: '2 wait:2 Right*3', seconds: 60 },
  { name: 'the amplitude page after keys', keys: '3 a wait:2 Up*3 Left F6' },
  { name: 'the wavelength page after two steps', keys: '3 c wait:2 Right*2' },
  { name: 'the series circuits with circuit 2 changed', keys: '6 wait:2 2 Up*2' },
  { name: 'the parallel circuits at a higher frequency', keys: '7 wait:2 Right' },
  { name: 'R, L and C with the currents raised and turned', keys: '4 wait:2 i Up*5 Left*30' },
  { name: 'the XL page at a higher frequency', keys: '5 a wait:2 Right*3' },
  { name: 'the series L-C page with the cursor moved off resonance', keys: '5 c wait:2 F8 Right*2' },
  { name: 'the power page with the current turned', keys: '8 wait:2 i Left*90' },
];

describe('the web page', () => {
  let server, url, browser;
  const requests = [];

  before(async () => {
    ({ server, url, browser } = await startBrowserOnPage());
  });
  after(() => stopBrowserAndPage({ server, browser }));

  async function openPage() {
    const page = await browser.newPage({ acceptDownloads: true });
    page.on('request', (request) => requests.push(request.url()));
    watchErrors(page);
    await page.goto(url);
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    return page;
  }

  async function closePage(page) {
    await page.close();
    assert.deepEqual(page.errors, [], 'errors on the page');
  }

  test('shows the menu within a second, from at most 300 KB of files a server need not compress, fetching only its own files', async () => {
    const page = await openPage();
    const shownMs = await page.evaluate(() => window.voltarikum.status.firstShowMs);
    // What a visitor's browser fetches, at its size on a server that compresses nothing: every file of the site but
    // the wasm as it is (for browsers that cannot inflate), the single file and the guide ("Anleitung" opens it).
    assert.ok(!requests.some((r) => r.endsWith('/voltarikum.wasm')), 'the wasm is fetched compressed');
    const notLoaded = ['voltarikum.wasm', 'voltarikum.html', 'Bedienung.html', 'images'];
    const files = readdirSync(webDir).filter((f) => !notLoaded.includes(f));
    const bytes = files.reduce((sum, f) => sum + statSync(path.join(webDir, f)).size, 0);
    // The single file (voltarikum.html) is the same page once more, for use without a server.
    const single = statSync(path.join(webDir, 'voltarikum.html')).size;
    console.log(`menu on screen ${shownMs.toFixed(0)} ms after the start of loading; ${files.length} files, ${bytes} bytes; the single file ${single} bytes`);
    assert.ok(shownMs < 1000, `the menu came after ${shownMs} ms`);
    assert.ok(bytes <= 300_000, `the files take ${bytes} bytes`);
    assert.ok(single <= 600_000, `the single file takes ${single} bytes`);

    // Once loaded the page needs no network: offline, the program still goes to the colour page and back.
    const loaded = requests.length;
    await page.context().setOffline(true);
    await typeScript(page, 'f s');
    await expectPicture(page, rgbOf(headlessScreenshot('f s')), 'offline');
    await page.context().setOffline(false);
    assert.equal(requests.length, loaded, 'requests after loading');
    assert.deepEqual(requests.filter((r) => !r.startsWith(url) && !r.startsWith('data:')), []);
    await closePage(page);
  });

  for (const { name, keys, seconds } of pictures) {
    test(`shows ${name} as the headless program does`, async () => {
      const expected = rgbOf(headlessScreenshot(keys));
      const page = await openPage();
      await typeScript(page, keys);
      await expectPicture(page, expected, name, seconds);
      await closePage(page);
    });
  }

  // Headless Chromium does not act on F5 and the like from synthetic input at all, so the test checks what makes a
  // real browser leave them alone: the page has cancelled every one of them before the browser's turn.
  test('keeps the program\'s keys from the browser: F5 does not reload, F3 F7 and the arrows do nothing there', async () => {
    const page = await openPage();
    await page.evaluate(() => {
      window.notReloaded = true;
      window.browserActed = [];
      document.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.browserActed.push(e.key); });
    });
    for (const key of ['F5', 'F3', 'F7', 'F10', 'F12', 'ArrowDown', 'ArrowUp', 'Backspace', 'Enter']) {
      await untilIdle(page);
      await page.keyboard.press(key);
    }
    await untilIdle(page);
    assert.equal(await page.evaluate(() => window.notReloaded), true);
    assert.deepEqual(await page.evaluate(() => window.browserActed), []);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    // The keys reached the program: Enter came last and asks whether to end it.
    await expectPicture(page, rgbOf(headlessScreenshot('F5 F3 F7 F10 F12 Down Up Backspace Enter')), 'after the keys');
    await closePage(page);
  });

  test('leaves every Alt combination to the browser: the program sees none of them', async () => {
    const page = await openPage();
    await page.evaluate(() => {
      window.altKeys = [];
      document.addEventListener('keydown', (e) => { if (e.altKey && e.key !== 'Alt') window.altKeys.push([e.key, e.defaultPrevented]); });
    });
    const sent = await page.evaluate(() => window.voltarikum.status.keysSent);
    const combinations = ['ArrowLeft', 'ArrowRight', 'Home', 'd', 'f', 'e', '1'];
    for (const key of combinations) await page.keyboard.press(`Alt+${key}`);
    await untilIdle(page);
    assert.deepEqual(await page.evaluate(() => window.altKeys), combinations.map((key) => [key, false]),
      'each reached the browser, none of them prevented');
    assert.equal(await page.evaluate(() => window.voltarikum.status.keysSent), sent, 'the program saw a key');
    // Alt+F would have opened the colour page, Alt+1 the generator: the menu is still there.
    await expectPicture(page, rgbOf(headlessScreenshot('')), 'the menu');
    await closePage(page);
  });

  test('works with the key bar alone, a held arrow repeating', async () => {
    const page = await openPage();
    const bar = (key) => page.locator(`#keybar button[data-key="${key}"]`);
    await bar('t:f').click();
    await untilIdle(page);
    await bar('t:c').click();
    await expectPicture(page, rgbOf(headlessScreenshot('f c')), 'the menu, white background, by the key bar');

    const before = await page.evaluate(() => window.voltarikum.status.keysSent);
    const box = await bar('n:Down').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.waitForTimeout(1000);
    await page.mouse.up();
    const presses = (await page.evaluate(() => window.voltarikum.status.keysSent)) - before;
    assert.ok(presses >= 5, `a held arrow gave ${presses} presses`);
    await closePage(page);
  });

  test('is silent with the sound switched off', async () => {
    const page = await openPage();
    await page.click('#mute');
    await typeScript(page, 'Enter Enter');
    await page.waitForFunction(() => window.voltarikum.status.exitStatus === 0);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.voltarikum.status.soundSamples), 0);
    await closePage(page);
  });

  test('saves the screen as the indexed PNG the headless program writes', async () => {
    const page = await openPage();
    await typeScript(page, 'f');
    const expected = headlessScreenshot('f');
    await expectPicture(page, rgbOf(expected), 'the colour page');
    // Colours can coincide (the background and light grey), so the indices may settle a moment after the colours.
    const deadline = Date.now() + 10000;
    for (;;) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
      assert.match(download.suggestedFilename(), /^voltarikum-\d{8}-\d{6}\.png$/);
      const saved = readIndexedPng(readFileSync(await download.path()));
      assert.deepEqual([saved.width, saved.height], [640, 480]);
      assert.deepEqual(saved.palette, expected.palette);
      if (Buffer.from(saved.indices).equals(Buffer.from(expected.indices))) break;
      assert.ok(Date.now() < deadline, 'the pixel indices differ');
      await page.waitForTimeout(200);
    }
    await closePage(page);
  });

  test('plays the tones of the end, says the program has ended and starts it again; a key reaches the program within a frame', async () => {
    const page = await openPage();
    await typeScript(page, 'Enter Enter');
    await page.waitForFunction(() => window.voltarikum.status.exitStatus === 0);
    assert.equal(await page.isVisible('#ended'), true);
    await page.waitForFunction(() => window.voltarikum.status.soundSamples > 0);
    await page.click('#restart');
    await page.waitForFunction(() => window.voltarikum.status.running);
    await expectPicture(page, rgbOf(headlessScreenshot('')), 'the menu after the new start');

    await untilIdle(page);
    await page.evaluate(() => window.addEventListener('keydown', (e) => { window.keyDownMs = e.timeStamp; }, true));
    const shows = await page.evaluate(() => window.voltarikum.status.shows);
    await page.keyboard.press('f');
    await page.waitForFunction((n) => window.voltarikum.status.shows > n, shows);
    const { taken, shown } = await page.evaluate(() => ({
      taken: window.voltarikum.status.lastKeyTakenMs - window.keyDownMs,
      shown: window.voltarikum.status.lastShowMs - window.keyDownMs,
    }));
    console.log(`key-down to the program ${taken.toFixed(1)} ms, to the first picture of the colour page on the canvas ${shown.toFixed(1)} ms`);
    assert.ok(taken < 1000 / 60, `the key took ${taken} ms to reach the program`);
    await closePage(page);
  });
});
