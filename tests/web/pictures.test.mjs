// The pictures the page saves and copies, in the machine's Chromium: "Bild speichern" and the menu beside it (by
// mouse and by keyboard) as the 640 x 480 PNG, the 2560 x 1920 PNG and the SVG, and its "Bild kopieren" putting the
// 2560 x 1920 PNG on the clipboard, each the headless program's picture of the same keys; and what the page says where the
// browser takes no picture on the clipboard.
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readIndexedPng, readRgbPng } from './png.mjs';
import {
  expectPicture, headlessFile, rgbOf, startBrowserOnPage, stopBrowserAndPage, watchErrors,
} from './page-driver.mjs';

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
    watchErrors(page, { console: false });
    await page.goto(`${url}#keys=${encodeURIComponent(keys)}`);
    await expectPicture(page, rgbOf(readIndexedPng(headlessFile(keys, 'shot.png'))), 'the power page');
    return page;
  }
  async function close(page) {
    await page.close();
    await page.context().close();
    assert.deepEqual(page.errors, [], 'errors on the page');
  }

  async function download(page, click) {
    const [file] = await Promise.all([page.waitForEvent('download'), click()]);
    return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
  }
  // A choice of the menu beside "Bild speichern", by mouse.
  async function choose(page, label) {
    await page.click('#picture-menu');
    await page.getByRole('button', { name: label, exact: true }).click();
  }

  function assertSameIndexedPicture(saved, expected, what) {
    assert.deepEqual([saved.width, saved.height], [expected.width, expected.height], what);
    assert.deepEqual(saved.palette, expected.palette, what);
    assert.ok(Buffer.from(saved.indices).equals(Buffer.from(expected.indices)), `${what}: the pixel indices differ`);
  }

  test('"Bild speichern" and its menu save the 640 x 480 PNG, the 2560 x 1920 PNG and the SVG of the headless program', async () => {
    const page = await openPicture();
    const headlessPng = readIndexedPng(headlessFile(keys, 'shot.png'));
    const plain = await download(page, () => page.click('#save'));
    assert.match(plain.name, /^voltarikum-\d{8}-\d{6}\.png$/);
    assertSameIndexedPicture(readIndexedPng(plain.bytes), headlessPng, '640 x 480');
    const chosen = await download(page, () => choose(page, 'PNG 640 × 480'));
    assertSameIndexedPicture(readIndexedPng(chosen.bytes), headlessPng, '640 x 480 from the menu');

    // By keyboard: Tab from the button reaches the menu's button, Enter opens it at its first choice, Tab goes on
    // to the next, Enter saves and closes it.
    await page.focus('#save');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture-menu');
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('#picture-menu', 'aria-expanded'), 'true');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'PNG 640 × 480');
    await page.keyboard.press('Tab');
    const large = await download(page, () => page.keyboard.press('Enter'));
    assert.equal(await page.isHidden('#picture-choices'), true, 'the menu closes after the choice');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture-menu');
    assert.match(large.name, /^voltarikum-\d{8}-\d{6}-4x\.png$/);
    assertSameIndexedPicture(readIndexedPng(large.bytes),
      readIndexedPng(headlessFile(keys, 'shot.png', ['--picture-scale', '4'])), '2560 x 1920');
    console.log(`saved: the PNG ${plain.bytes.length} bytes, at 4x ${large.bytes.length} bytes`);

    const svg = await download(page, () => choose(page, 'SVG'));
    assert.match(svg.name, /^voltarikum-\d{8}-\d{6}\.svg$/);
    assert.ok(svg.bytes.equals(headlessFile(keys, 'shot.svg')), 'the SVG is the headless one');

    // Esc closes the menu and reaches no program.
    const sent = await page.evaluate(() => window.voltarikum.status.keysSent);
    await page.focus('#picture-menu');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#picture-choices'), true);
    assert.equal(await page.evaluate(() => window.voltarikum.status.keysSent), sent, 'Esc went to the program');
    await close(page);
  });

  test('"Bild kopieren" puts the 2560 x 1920 PNG on the clipboard', async () => {
    const page = await openPicture();
    await choose(page, 'Bild kopieren');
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
    await choose(page, 'Bild kopieren');
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.equal(await page.textContent('#notice'),
      'Der Browser lässt kein Bild in die Zwischenablage; „Bild speichern“ speichert es als Datei.');
    await close(page);
  });
});
