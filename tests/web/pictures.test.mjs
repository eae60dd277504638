// The pictures the page saves and copies, in the machine's Chromium: "Bild speichern" as the 640 x 480 PNG, the
// 2560 x 1920 PNG and the SVG, chosen beside the button by keyboard, and "Bild kopieren" putting the 2560 x 1920
// PNG on the clipboard, each the headless program's picture of the same keys; and what the page says where the
// browser takes no picture on the clipboard.
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readIndexedPng, readRgbPng } from './png.mjs';
import { expectPicture, headlessFile, rgbOf, startBrowserOnPage, stopBrowserAndPage } from './page-driver.mjs';

const keys = '8 Right*7 u Up*3';

describe('the pictures of the page', () => {
  let server, url, browser;

  before(async () => {
    ({ server, url, browser } = await startBrowserOnPage());
  });
  after(() => stopBrowserAndPage({ server, browser }));

  async function openPicture({ initScript = null } = {}) {
    const context = await browser.newContext({ acceptDownloads: true });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    const page = await context.newPage();
    if (initScript) await page.addInitScript(initScript);
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(`${url}#keys=${encodeURIComponent(keys)}`);
    await expectPicture(page, rgbOf(readIndexedPng(headlessFile(keys, 'shot.png'))), 'the power page');
    return page;
  }
  async function close(page) {
    await page.close();
    await page.context().close();
    assert.deepEqual(page.errors, [], 'errors on the page');
  }

  async function save(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
  }

  function assertSameIndexedPicture(saved, expected, what) {
    assert.deepEqual([saved.width, saved.height], [expected.width, expected.height], what);
    assert.deepEqual(saved.palette, expected.palette, what);
    assert.ok(Buffer.from(saved.indices).equals(Buffer.from(expected.indices)), `${what}: the pixel indices differ`);
  }

  test('"Bild speichern" saves the 640 x 480 PNG, the 2560 x 1920 PNG and the SVG of the headless program', async () => {
    const page = await openPicture();
    assert.equal(await page.inputValue('#save-as'), '1', 'the 640 x 480 PNG is the default');
    const plain = await save(page);
    assert.match(plain.name, /^voltarikum-\d{8}-\d{6}\.png$/);
    assertSameIndexedPicture(readIndexedPng(plain.bytes), readIndexedPng(headlessFile(keys, 'shot.png')), '640 x 480');

    // The choice by keyboard: from the button, Tab reaches it and the arrow keys choose.
    await page.focus('#save');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'save-as');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.inputValue('#save-as'), '4');
    const large = await save(page);
    assert.match(large.name, /^voltarikum-\d{8}-\d{6}-4x\.png$/);
    assertSameIndexedPicture(readIndexedPng(large.bytes),
      readIndexedPng(headlessFile(keys, 'shot.png', ['--picture-scale', '4'])), '2560 x 1920');
    console.log(`saved: the PNG ${plain.bytes.length} bytes, at 4x ${large.bytes.length} bytes`);

    await page.selectOption('#save-as', 'svg');
    const svg = await save(page);
    assert.match(svg.name, /^voltarikum-\d{8}-\d{6}\.svg$/);
    assert.ok(svg.bytes.equals(headlessFile(keys, 'shot.svg')), 'the SVG is the headless one');
    const labels = await page.$$eval('#save-as option', (options) => options.map((o) => o.textContent));
    assert.deepEqual(labels, ['PNG 640 × 480', 'PNG 2560 × 1920', 'SVG']);
    await close(page);
  });

  test('"Bild kopieren" puts the 2560 x 1920 PNG on the clipboard', async () => {
    const page = await openPicture();
    await page.click('#copy-picture');
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.equal(await page.textContent('#notice'), 'Bild kopiert (PNG, 2560 × 1920 Pixel).');
    // The browser hands out its own encoding of the picture: its colours are compared.
    const copied = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(s);
    });
    const picture = readRgbPng(Buffer.from(copied, 'base64'));
    const expected = readIndexedPng(headlessFile(keys, 'shot.png', ['--picture-scale', '4']));
    assert.deepEqual([picture.width, picture.height], [2560, 1920]);
    assert.ok(Buffer.from(picture.rgb).equals(Buffer.from(rgbOf(expected))), 'the copied picture differs');
    await close(page);
  });

  test('where the browser takes no picture on the clipboard, the page says so in German', async () => {
    const page = await openPicture({ initScript: () => { delete window.ClipboardItem; } });
    await page.click('#copy-picture');
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.equal(await page.textContent('#notice'),
      'Der Browser lässt kein Bild in die Zwischenablage; „Bild speichern“ speichert es als Datei.');
    await close(page);
  });
});
