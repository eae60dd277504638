// The web page as a class uses it, in the machine's Chromium: links that open an exact picture (and broken ones
// that do not), a site's storage that refuses to remember, the texts a screen reader reads, the page by keyboard
// alone, the single file opened from the file system, the page offline after one visit, and the saved picture
// compressed.
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { readIndexedPng } from './png.mjs';
import {
  expectPicture, headlessScreenshot, rgbOf, startBrowserOnPage, stopBrowserAndPage, typeScript, untilIdle, webDir,
} from './page-driver.mjs';

// The address's script plays as key scripts play: each press when the program is ready for it, so the keys after
// the one that opens a page reach that page without a pause.
const links = [
  { name: 'the power page with phi(U) moved 30 steps', keys: '8 Right*30' },
  { name: 'the menu in white on black', keys: 'f w' },
  { name: 'the amplitude page after keys', keys: '3 a Up*3 Left F6' },
];

describe('the web page in class', () => {
  let server, url, browser;

  before(async () => {
    ({ server, url, browser } = await startBrowserOnPage());
  });
  after(() => stopBrowserAndPage({ server, browser }));

  // Opens the address in a new context of its own (clipboard, service worker and offline state are per context).
  async function open(address, { context = null, initScript = null } = {}) {
    const own = context ?? await browser.newContext({ acceptDownloads: true });
    await own.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    const page = await own.newPage();
    if (initScript) await page.addInitScript(initScript);
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') page.errors.push(message.text());
    });
    await page.goto(address);
    return page;
  }
  async function openProgram(address, options) {
    const page = await open(address, options);
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    return page;
  }
  async function close(page) {
    const context = page.context();
    await page.close();
    await context.close();
    assert.deepEqual(page.errors, [], 'errors on the page');
  }
  const notice = (page) => page.locator('#notice');

  for (const { name, keys } of links) {
    test(`a link with keys opens ${name} as the headless program shows it`, async () => {
      const page = await openProgram(`${url}index.html#keys=${encodeURIComponent(keys)}`);
      await expectPicture(page, rgbOf(headlessScreenshot(keys)), name);
      assert.equal(await notice(page).isHidden(), true);
      await close(page);
    });
  }

  test('"Link kopieren" copies a link to the picture shown: the address\'s keys and the keys typed since', async () => {
    const page = await openProgram(`${url}#keys=8`);
    // Typed keys act when they arrive: the typing begins once the page the address's key opens is on screen.
    await typeScript(page, 'wait:2 Right*3 i Left*2', { gapMs: 200 });
    await untilIdle(page);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Link kopiert'));
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, `${url}#keys=${encodeURIComponent('8 Right*3 i Left*2')}`);
    const expected = rgbOf(headlessScreenshot('8 Right*3 i Left*2'));
    await expectPicture(page, expected, 'the picture the link was copied from');
    await close(page);

    const copy = await openProgram(link);
    await expectPicture(copy, expected, 'the picture the copied link opens');
    await close(copy);
  });

  test('a link holds keys up to 4000 characters; with more the page says so and copies nothing', async () => {
    // Alternating keys cannot be written as runs: n of them make n characters and n - 1 blanks, each "%20".
    const page = await openProgram(url);
    for (let i = 0; i < 1000; ++i) await page.keyboard.press(i % 2 ? 'u' : 'i');
    await untilIdle(page);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Link kopiert'));
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link.length - `${url}#keys=`.length, 3997);

    await page.keyboard.press('i');
    await untilIdle(page);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent.includes('passen nicht'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, 'the clipboard as it was');
    await close(page);
  });

  const brokenLinks = [
    { keys: '8 Foo Right', says: "unbekannte Taste 'Foo'" },
    { keys: 'Right*x', says: "ungültige Anzahl 'Right*x'" },
    { keys: 'wait:-1', says: "ungültige Pause 'wait:-1'" },
    // The address's script is only ever key presses: markup in it is shown as the text it is.
    { keys: '<img src=x onerror=alert(1)>', says: "unbekannte Taste '<img'" },
    // A NUL is refused as the command line refuses it, not taken for the end of the script ("f" played alone).
    { keys: 'f\0Esc', says: "unbekannte Taste 'f?Esc'", shown: 'f%00Esc' },
    { keys: 'f \0', says: "ein Bildzeichen, das eine Steuertaste drücken würde, in '?'", shown: 'f %00' },
  ];
  for (const { keys, says, shown = keys } of brokenLinks) {
    test(`a link whose keys do not parse (${shown}) says so in German and starts the menu`, async () => {
      const page = await openProgram(`${url}#keys=${encodeURIComponent(keys)}`);
      const text = await notice(page).textContent();
      assert.ok(text.startsWith('Die Tasten im Link sind fehlerhaft') && text.includes(says), text);
      assert.equal(await page.locator('#notice *').count(), 0, 'no markup in the message');
      await expectPicture(page, rgbOf(headlessScreenshot('')), 'the menu');
      await close(page);
    });
  }

  // Remembering the key bar and the whole factors is a convenience: whatever the site's storage does, the page
  // starts, and works as on a first visit.
  const hostileStorages = [
    { what: 'full to its quota (other programs of the same origin)', full: true },
    {
      what: 'throwing on every call',
      initScript: () => {
        for (const name of ['getItem', 'setItem', 'removeItem', 'clear', 'key']) {
          Storage.prototype[name] = () => { throw new DOMException('refused', 'SecurityError'); };
        }
      },
    },
    {
      what: 'whose getter throws (storage disabled for the site)',
      initScript: () => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
      },
    },
    { what: 'missing', initScript: () => { Object.defineProperty(window, 'localStorage', { value: null }); } },
    {
      what: 'giving values of another type',
      initScript: () => {
        Storage.prototype.getItem = () => ({ toString() { throw new TypeError('not a text'); } });
      },
    },
  ];
  for (const { what, full, initScript } of hostileStorages) {
    test(`the page starts and works with a storage ${what}`, async () => {
      let page;
      if (full) {
        // The origin's storage filled to the brim before the page ever remembered anything.
        page = await openProgram(url);
        const refused = await page.evaluate(() => {
          localStorage.clear();
          for (let size = 1 << 20, i = 0; size >= 1; size = Math.floor(size / 2)) {
            try {
              for (const filler = 'x'.repeat(size); ; ++i) localStorage.setItem(`other-program-${i}`, filler);
            } catch { /* full at this size: on with smaller ones */ }
          }
          try {
            localStorage.setItem('voltarikum.keybar', 'shown');
            return false;
          } catch (e) {
            return e.name;
          }
        });
        assert.equal(refused, 'QuotaExceededError', 'the storage is full');
        await page.reload();
        await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
      } else {
        page = await openProgram(url, { initScript });
      }
      await expectPicture(page, rgbOf(headlessScreenshot('')), 'the menu');
      assert.equal(await page.isVisible('#keybar'), true, 'the key bar is shown, as on a first visit');
      assert.equal(await page.isChecked('#whole'), false);
      await page.click('#keys');
      assert.equal(await page.isVisible('#keybar'), false, 'the key bar hides');
      await page.click('#whole');
      assert.equal(await page.isChecked('#whole'), true);
      await typeScript(page, 'f');
      await expectPicture(page, rgbOf(headlessScreenshot('f')), 'the colour page');
      if (full) await page.evaluate(() => localStorage.clear());
      await close(page);
    });
  }

  test('the live region reads the title as a heading and after a key the new values, not the old ones', async () => {
    const page = await openProgram(url);
    const region = page.locator('#reading');
    await page.waitForFunction(() => document.querySelector('#reading h1')?.textContent.includes('Voltarikum'));
    assert.match(await region.ariaSnapshot(), /- heading ">>>>> Voltarikum <<<<<" \[level=1\]/);
    assert.match(await region.ariaSnapshot(), /Entstehung einer sinusförmigen Wechselspannung = 1/);

    await typeScript(page, '8 wait:2');
    await page.waitForFunction(() => document.querySelector('#reading h1')?.textContent.includes('Wechselstromleistungen'));
    await page.evaluate(() => {
      window.kept = [...document.querySelectorAll('#reading > *')];
    });
    await typeScript(page, 'Right');
    await page.waitForFunction(() => document.getElementById('reading').textContent.includes('phi(U)= 59°'));
    const tree = await page.locator('body').ariaSnapshot();
    assert.match(tree, /- 'heading ">>>> Wechselstromleistungen: Wirkleistung - Blindleistung - Scheinleistung <<<<" \[level=1\]'/);
    for (const shown of ['phi(U)= 59° phi(I)= 0°', 'phi(S)= 59°', 'cos 59° = 5.0VA * 0.52 = 2.57W', 'sin 59°']) {
      assert.ok(tree.includes(shown), `${shown} is read`);
    }
    for (const stale of ['60°', 'Entstehung']) assert.ok(!tree.includes(stale), `${stale} is not read any more`);
    // Only the lines with the values changed: the heading and the key legend are the same elements as before.
    const unchanged = await page.evaluate(() => {
      const now = [...document.querySelectorAll('#reading > *')];
      return now.filter((e) => window.kept.includes(e)).map((e) => e.textContent);
    });
    assert.ok(unchanged.some((t) => t.includes('Wechselstromleistungen')), 'the heading stayed');
    assert.ok(unchanged.some((t) => t.startsWith('Ändern:')), 'the key legend stayed');
    assert.ok(!unchanged.some((t) => t.includes('59°')), 'the lines with new values are new');
    await close(page);
  });

  test('Tab reaches every button and the guide\'s link and comes back to the canvas; Enter and Space press the focused button', async () => {
    const page = await openProgram(url);
    const buttons = await page.locator('button:visible, input:visible, a[href]:visible').count();
    await page.focus('#picture');
    const reached = new Set();
    let backAtCanvas = false;
    for (let i = 0; i <= buttons + 3 && !backAtCanvas; ++i) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => {
        const e = document.activeElement;
        if (e.id === 'picture') return 'canvas';
        return e === document.body ? 'body' : `${e.tagName} ${e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent}`;
      });
      // After the page's last button the browser's own controls have their turn (the body, headless).
      if (focused === 'canvas') backAtCanvas = true;
      else if (focused !== 'body') reached.add(focused);
    }
    assert.ok(backAtCanvas, 'Tab came back to the canvas');
    assert.equal(reached.size, buttons, [...reached].join(' | '));
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture', 'Shift+Tab went back to the canvas');

    for (const name of ['Pfeil nach oben', 'Pfeil nach unten', 'Pfeil nach links', 'Pfeil nach rechts', 'Rücktaste',
      'Eingabetaste', 'F1', 'F12', 'Ton aus', 'Bild speichern', 'Link kopieren']) {
      assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
    }
    assert.ok(await page.evaluate(() => {
      const button = document.getElementById('mute');
      button.focus();
      return getComputedStyle(button).outlineStyle !== 'none';
    }), 'the focus is visible');

    const mute = page.locator('#mute');
    await mute.focus();
    await page.keyboard.press('Enter');
    assert.deepEqual([await mute.getAttribute('aria-pressed'), await mute.textContent()], ['true', 'Ton an']);
    await page.keyboard.press(' ');
    assert.deepEqual([await mute.getAttribute('aria-pressed'), await mute.textContent()], ['false', 'Ton aus']);
    // The checkbox takes Space itself, as every checkbox does.
    const whole = page.locator('#whole');
    await whole.focus();
    await page.keyboard.press(' ');
    assert.equal(await whole.isChecked(), true, 'Space ticks the checkbox');
    await page.keyboard.press(' ');
    assert.equal(await whole.isChecked(), false, 'Space clears the checkbox');
    // The key bar's buttons by keyboard: each press goes to the program once.
    await page.getByRole('button', { name: 'f', exact: true }).focus();
    await page.keyboard.press('Enter');
    await untilIdle(page);
    await page.getByRole('button', { name: 'w', exact: true }).focus();
    await page.keyboard.press(' ');
    await expectPicture(page, rgbOf(headlessScreenshot('f w')), 'the menu in white on black by the key bar');
    await close(page);
  });

  test('the single file opened from the file system shows the menu and reacts to keys', async () => {
    const page = await openProgram(pathToFileURL(path.join(webDir, 'voltarikum.html')).href);
    await expectPicture(page, rgbOf(headlessScreenshot('')), 'the menu');
    await typeScript(page, 'f');
    await expectPicture(page, rgbOf(headlessScreenshot('f')), 'the colour page');
    await close(page);
  });

  test('the served page opened from a file says in German what to do', async () => {
    const page = await open(pathToFileURL(path.join(webDir, 'index.html')).href);
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.match(await notice(page).textContent(), /braucht einen Webserver.*voltarikum\.html/);
    for (const part of ['#picture', '#keybar', '#tools']) assert.equal(await page.locator(part).isVisible(), false, part);
    // Its errors are the browser refusing the program's files, which the page has just explained.
    await page.context().close();
  });

  test('after one visit the page loads offline and installs as an app', async () => {
    const page = await openProgram(url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.display, 'standalone');
    await page.context().setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    await expectPicture(page, rgbOf(headlessScreenshot('')), 'the menu offline');
    await typeScript(page, 'f');
    await expectPicture(page, rgbOf(headlessScreenshot('f')), 'the colour page offline');
    await close(page);
  });

  const savings = [
    { how: "with the browser's own deflate", initScript: null, atMost: 30 * 1024 },
    { how: 'stored, where the browser has no CompressionStream', initScript: () => { delete window.CompressionStream; },
      atLeast: 300 * 1024 },
  ];
  for (const { how, initScript, atMost, atLeast } of savings) {
    test(`saves the picture as the headless program's PNG, ${how}`, async () => {
      const page = await openProgram(url, { initScript });
      await typeScript(page, '8 wait:2');
      const expected = headlessScreenshot('8 wait:2');
      await expectPicture(page, rgbOf(expected), 'the power page');
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
      const bytes = readFileSync(await download.path());
      const saved = readIndexedPng(bytes);
      assert.deepEqual(saved.palette, expected.palette);
      assert.ok(Buffer.from(saved.indices).equals(Buffer.from(expected.indices)), 'the pixel indices differ');
      console.log(`the power page saved ${how}: ${bytes.length} bytes`);
      if (atMost) assert.ok(bytes.length <= atMost, `${bytes.length} bytes`);
      if (atLeast) assert.ok(bytes.length >= atLeast, `${bytes.length} bytes`);
      await close(page);
    });
  }
});
