// The web page as a class uses it, in the machine's Chromium: links that open an exact picture (and broken ones
// that do not), a site's storage that refuses to remember, the texts a screen reader reads, the page by keyboard
// alone, the single file opened from the file system, the page offline after one visit, and the saved picture
// compressed.
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import {
  appendFileSync, copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync,
} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { readIndexedPng } from './png.mjs';
import {
  canvasRgb, expectPicture, headlessScreenshot, rgbOf, startBrowserOnPage, stopBrowserAndPage, typeScript, untilIdle,
  watchErrors, webDir,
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
    watchErrors(page);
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
    // Alternating keys cannot be written as runs: n of them make n characters and n - 1 blanks, each "%20". The
    // power page takes every one of them ("u" and "i" choose the voltage or the current).
    const alternating = (n) => Array.from({ length: n }, (_, i) => (i % 2 ? 'u' : 'i')).join(' ');
    const page = await openProgram(`${url}#keys=${encodeURIComponent(`8 ${alternating(998)}`)}`);
    await page.waitForFunction(() => Module.UTF8ToString(Module._volt_web_link_keys()).split(' ').length === 999,
      null, { timeout: 60000 });
    await untilIdle(page);
    await page.keyboard.press('i');
    await page.waitForFunction(() => Module.UTF8ToString(Module._volt_web_link_keys()).split(' ').length === 1000);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Link kopiert'));
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link.length - `${url}#keys=`.length, 3997);

    await untilIdle(page);
    await page.keyboard.press('u');
    await page.waitForFunction(() => Module.UTF8ToString(Module._volt_web_link_keys()).split(' ').length === 1001);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent.includes('passen nicht'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, 'the clipboard as it was');
    await close(page);
  });

  // The presses a page drops do not go into the link: a Right typed while the menu still answers the "8" waits
  // unread, and an answer typed during a generator's run is read by the question after it, the keys typed with it
  // dropped by the page the answer leads to.
  const livePresses = [
    // [pause in ms, key]
    { what: 'the power page after a Right it did not take', steps: [[0, '8'], [300, 'ArrowRight']], link: '8' },
    // A Right while the menu still answers the "1", then the speed keys during the run, and its answer early.
    { what: 'a generator run answered early',
      steps: [[0, '1'], [300, 'ArrowRight'], [1500, 'ArrowRight'], [50, 'ArrowRight'], [50, 'ArrowRight'],
        [50, 'ArrowRight'], [50, 'ArrowRight'], [50, 'ArrowRight'], [300, 'ArrowLeft'], [300, 'n']],
      link: '1 Right*6 Left n' },
  ];
  for (const { what, steps, link: expectedLink } of livePresses) {
    test(`a link copied after presses the program dropped opens the picture shown: ${what}`, async () => {
      const page = await openProgram(url);
      for (const [pause, key] of steps) {
        if (pause) await page.waitForTimeout(pause);
        await page.keyboard.press(key);
      }
      // Until the runs are over and the page shows what it stays at.
      let shown = null;
      for (const deadline = Date.now() + 90000; Date.now() < deadline;) {
        await untilIdle(page);
        const now = await canvasRgb(page);
        await page.waitForTimeout(1500);
        if (shown && Buffer.from(now).equals(Buffer.from(shown))) break;
        shown = now;
      }
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Link kopiert'));
      const link = await page.evaluate(() => navigator.clipboard.readText());
      if (expectedLink !== null) assert.equal(link, `${url}#keys=${encodeURIComponent(expectedLink)}`);
      // Runs of one key are NAME*N: the presses of the link's script, one by one.
      const presses = decodeURIComponent(link.split('#keys=')[1] ?? '').split(' ').filter(Boolean)
        .flatMap((t) => { const [name, n] = t.split('*'); return Array(Number(n ?? 1)).fill(name); });
      assert.ok(presses.length < steps.length, `the link ${presses.join(' ')} holds every press typed`);
      await expectPicture(page, shown, 'the picture the link was copied from');
      await close(page);

      const copy = await openProgram(link);
      await expectPicture(copy, shown, `the picture the copied link ${decodeURIComponent(link)} opens`, 90);
      await close(copy);
    });
  }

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

  // What the reader says on every topic page: its formulas as they are meant, the values of a panel on their own
  // lines, no scale numbers (lines that are just one), and the menu's keys.
  const readings = [
    { keys: '', lines: ['Programmende = <─┘', 'Hinweise zum Programm = F1', '* Allgemeines: Farbauswahl = f'], no: ['Programmende'] },
    { keys: '1', lines: ['Zeigerdarstellung :', 'Beschreibung :', 'U'], no: ['0', '+1', '-1'] },
    { keys: '2', lines: ['Zeigerdarstellung :', 'Drehstrom-Generator :'], no: ['0', '+1', '-1'] },
    { keys: '3 a', lines: ['U1=100V I1= 80mA', 'phi(U1)= 90° phi(I1)= 0°'], no: ['100', '80', '0', '90'] },
    { keys: '3 b',
      lines: ['+û = 100V Uss = 200V', 'Scheitelwert oder Amplitude:', 'Pmittel gleich Peff gleich ein halb mal Pmax',
        'Ueff Quadrat durch R gleich ein halb mal Umax Quadrat durch R',
        'Ueff gleich Umax durch Wurzel aus 2 gleich 0,707 mal Umax'],
      no: ['80', 'Umax', '√2', '1,0'] },
    { keys: '3 c Enter',
      lines: ['Wellenlänge Lambda gleich Ausbreitungsgeschwindigkeit v durch Frequenz f', 'Lambda gleich c durch f'],
      no: ['c', 'f'] },
    { keys: '4', lines: ['Ändern: U= u I= i'], no: ['60', '20'] },
    { keys: '5 a',
      lines: ['XL gleich UL durch IL gleich 100.0V durch 100.0mA gleich 1.00kΩ', 'UL=100.0V', 'IL=100.0mA',
        'Frequenzgang XL = f(f) <- Bode-Diagramm'],
      no: ['1.6', '.8', 'XL ='] },
    { keys: '5 b',
      lines: ['Xc gleich Uc durch Ic gleich 100.0V durch 100.0mA gleich 1.00kΩ', 'Xc gleich 1 durch 2 mal Pi mal f mal C',
        'gleich 1 durch 2 mal Pi mal 1.00kHz mal 159.2nF gleich 1.00kΩ'],
      no: ['1', 'Xc ='] },
    { keys: '5 c', lines: ['ILc gleich Uges durch XLc gleich 10.0V durch 0.00kΩ gleich unendlich mA'], no: ['ILc= = = oomA'] },
    { keys: '6',
      lines: ['R gleich UR durch I', 'Uges gleich Wurzel aus UR Quadrat plus UL Quadrat',
        'sin phi gleich UL durch Uges gleich XL durch Z', 'Z gleich Wurzel aus R Quadrat plus Xc Quadrat',
        'Z = 1.61kΩ phi= 51.5°'],
      no: ['Uges= UR²+UL²', 'sin phi = ='] },
    { keys: '7',
      lines: ['Iges gleich Wurzel aus IR Quadrat plus IL Quadrat', 'Y gleich Wurzel aus G Quadrat plus Bc Quadrat',
        'tan phi gleich Ic durch IR gleich Bc durch G gleich R durch Xc'],
      no: ['Iges= IR²+IL²'] },
    { keys: '8',
      lines: ['U=100V I=100mA', 'phi(U)= 60° phi(I)= 0°',
        'Scheinleistung S = U * I in VA Es gilt auch: S gleich Wurzel aus P Quadrat plus Q Quadrat'],
      no: ['100', '80', '-10', 'U=100V I=100mA Scheinleistung S = U * I in VA Es gilt auch: S = P² + Q²'] },
  ];
  for (const { keys, lines, no } of readings) {
    test(`the reader of ${keys ? `the page of "${keys}"` : 'the menu'} says its formulas and values as they are meant`, async () => {
      const page = await openProgram(`${url}#keys=${encodeURIComponent(keys)}`);
      const read = () => page.evaluate(() => [...document.querySelectorAll('#reading > *')].map((e) => e.textContent));
      await page.waitForFunction((wanted) => {
        const now = [...document.querySelectorAll('#reading > *')].map((e) => e.textContent);
        return wanted.every((line) => now.includes(line));
      }, lines, { timeout: 20000 }).catch(() => {});
      const now = await read();
      for (const line of lines) assert.ok(now.includes(line), `"${line}" is not read:\n${now.join('\n')}`);
      for (const line of no) assert.ok(!now.includes(line), `"${line}" is read:\n${now.join('\n')}`);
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

  test('by keyboard: the skip link first, then the page\'s buttons, the key bar as one stop, the picture', async () => {
    const page = await openProgram(url);
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      if (e.id === 'picture') return 'canvas';
      if (e === document.body) return 'body';
      return e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent.trim() ?? e.textContent;
    });
    const sent = () => page.evaluate(() => window.voltarikum.status.keysSent);
    await page.evaluate(() => document.activeElement.blur());
    const order = [];
    // From the canvas the browser's own controls come first (the body, headless), then the page from its start.
    for (let i = 0; i < 20 && order.at(-1) !== 'canvas'; ++i) {
      await page.keyboard.press('Tab');
      const now = await focused();
      if (now !== 'body' || order.length > 0) order.push(now);
    }
    const fullscreen = await page.isVisible('#fullscreen');
    assert.deepEqual(order, ['Zum Bild springen', 'Ton aus', 'Bild speichern', 'Weitere Bildformate, Bild kopieren', 'Link kopieren',
      ...(fullscreen ? ['Vollbild'] : []), 'Tasten ausblenden', 'nur ganzzahlig vergrößern', 'Anleitung', 'Stunde …', 'F1', 'canvas']);
    assert.equal(await sent(), 0, 'Tab went to the program');

    // The skip link shows while it has the focus and takes it to the picture, without a key for the program.
    await page.focus('#skip');
    const skip = await page.locator('#skip').boundingBox();
    const viewport = page.viewportSize();
    assert.ok(skip.y >= 0 && skip.x >= 0 && skip.x + skip.width <= viewport.width && skip.height > 10, JSON.stringify(skip));
    await page.keyboard.press('Enter');
    assert.equal(await focused(), 'canvas');
    assert.equal(await sent(), 0, 'the skip link\'s Enter went to the program');

    // In the key bar the arrows, Home and End move the focus, and the program sees none of them; Tab leaves it
    // for the picture, and Shift+Tab comes back to the button last used.
    await page.focus('#keybar button');
    const walk = [];
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowLeft', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'End', 'ArrowRight', 'Home', 'ArrowLeft']) {
      await page.keyboard.press(key);
      walk.push(await focused());
    }
    assert.deepEqual(walk, ['F2', 'F3', 'F2', 'Pfeil nach unten', '1', 'Pfeil nach unten', 'x', 'F1', 'F1', 'x']);
    assert.equal(await sent(), 0, 'a key of the walk went to the program');
    assert.equal(await page.locator('#keybar button[tabindex="0"]').count(), 1, 'one stop of the tab order');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'canvas');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'x', 'back at the button last used');

    for (const name of ['Pfeil nach oben', 'Pfeil nach unten', 'Pfeil nach links', 'Pfeil nach rechts', 'Rücktaste',
      'Eingabetaste', 'F1', 'F12', 'Ton aus', 'Bild speichern', 'Link kopieren']) {
      assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
    }
    assert.equal(await page.getByRole('toolbar', { name: 'Tasten' }).count(), 1, 'the key bar is a toolbar');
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

  // A plain static server, as the guide suggests, sends files with their dates and no Cache-Control; the browser's
  // cache would take month-old files as fresh for days.
  test('a new version served by python3 -m http.server with old file dates reaches a returning visitor at the next visit', async () => {
    const site = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-site-'));
    // The deployable folder holds the page's files and nothing else.
    const deployable = readdirSync(webDir, { withFileTypes: true }).filter((f) => f.isFile()).map((f) => f.name);
    const day = 24 * 3600;
    const dated = (file, daysOld) => utimesSync(file, Date.now() / 1000 - daysOld * day, Date.now() / 1000 - daysOld * day);
    for (const file of deployable) {
      copyFileSync(path.join(webDir, file), path.join(site, file));
      dated(path.join(site, file), 60);
    }
    const python = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0', '--directory', site]);
    try {
      const port = await new Promise((resolve, reject) => {
        python.stdout.on('data', (data) => {
          const found = /port (\d+)/.exec(String(data));
          if (found) resolve(Number(found[1]));
        });
        python.on('exit', reject);
      });
      const address = `http://127.0.0.1:${port}/`;
      const context = await browser.newContext();
      const first = await context.newPage();
      await first.goto(address);
      await first.waitForFunction(() => window.voltarikum?.status.shows > 0);
      await first.evaluate(() => navigator.serviceWorker.ready);
      await first.reload();
      await first.waitForFunction(() => navigator.serviceWorker.controller !== null && window.voltarikum?.status.shows > 0);
      await first.close();

      // The second version: a page and a script of its own, a month old, newer than the first.
      const page = readFileSync(path.join(site, 'index.html'), 'utf8').replace('<title>', '<meta name="version" content="2"><title>');
      writeFileSync(path.join(site, 'index.html'), page);
      appendFileSync(path.join(site, 'links.js'), '\nwindow.voltarikumVersion = 2;\n');
      for (const file of ['index.html', 'links.js']) dated(path.join(site, file), 30);

      const next = await context.newPage();
      await next.goto(address);
      await next.waitForFunction(() => window.voltarikum?.status.shows > 0);
      assert.equal(await next.evaluate(() => document.querySelector('meta[name=version]')?.content ?? 'the first'), '2',
        'the page of the second version');
      assert.equal(await next.evaluate(() => window.voltarikumVersion ?? 'the first'), 2, 'the script of the second version');
      await context.close();
    } finally {
      python.kill();
      rmSync(site, { recursive: true, force: true });
    }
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
