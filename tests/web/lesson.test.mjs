// Lessons on the web page, in the machine's Chromium: a lesson of every gallery script stepped forward and back with
// the presenter's keys, each step's picture its gallery picture, the page never reloaded and full screen kept; a
// broken lesson refused in one German line; a lesson kept step by step, saved and copied as a link, opened again.
//
// Needs the web build (build/web/site) and the native program (build/release/voltarikum) for the reference pictures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readIndexedPng } from './png.mjs';
import {
  expectPicture, headlessScreenshot, rgbOf, startBrowserOnPage, stopBrowserAndPage, typeScript, untilIdle, watchErrors,
} from './page-driver.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const gallery = readdirSync(path.join(root, 'docs/gallery')).filter((f) => f.endsWith('.keys')).map((f) => f.slice(0, -5)).sort();
// The generators go on turning once their step is shown: their picture is the gallery's only at the hand-over.
const moving = new Set(['single-phase-generator', 'three-phase-generator']);
const galleryPicture = (name) => rgbOf(readIndexedPng(readFileSync(path.join(root, `docs/images/${name}.png`))));

function galleryLesson() {
  const lines = ['# Voltarikum-Stunde 1'];
  for (const name of gallery) {
    lines.push(`## ${name}`);
    for (const keys of readFileSync(path.join(root, `docs/gallery/${name}.keys`), 'utf8').split('\n')) lines.push(`Tasten: ${keys}`);
  }
  return `${lines.join('\n')}\n`;
}

describe('lessons on the web page', () => {
  let server, url, browser;

  before(async () => {
    ({ server, url, browser } = await startBrowserOnPage());
  });
  after(() => stopBrowserAndPage({ server, browser }));

  async function open(address = url) {
    // A projector's screen: the caption under the picture leaves it more than twice its size, so that every program
    // pixel's centre shows its own colour.
    const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1920, height: 1200 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    const page = await context.newPage();
    watchErrors(page);
    await page.goto(address);
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    return page;
  }
  async function close(page) {
    const context = page.context();
    await page.close();
    await context.close();
    assert.deepEqual(page.errors, [], 'errors on the page');
  }
  async function openLessonFile(page, text, name = 'gallery.stunde') {
    // The file chooser's input, as "Stunde öffnen" uses it.
    await page.setInputFiles('#lesson-file', { name, mimeType: 'text/plain', buffer: Buffer.from(text) });
  }
  const counter = (page) => page.locator('#lesson-counter');

  test('a lesson of every gallery script shows each gallery picture forward and back, without reloading', async () => {
    const page = await open();
    await page.evaluate(() => { window.notReloaded = true; });
    await openLessonFile(page, galleryLesson());
    const check = async (i) => {
      await page.waitForFunction((text) => document.getElementById('lesson-counter').textContent === text,
        `Schritt ${i + 1} von ${gallery.length}`);
      assert.equal(await page.locator('#lesson-step-title').textContent(), gallery[i]);
      if (!moving.has(gallery[i])) await expectPicture(page, galleryPicture(gallery[i]), `step ${i + 1} (${gallery[i]})`);
    };
    await check(0);
    for (let i = 1; i < gallery.length; ++i) {
      await page.keyboard.press('PageDown');
      await check(i);
    }
    for (let i = gallery.length - 2; i >= 0; --i) {
      await page.keyboard.press('PageUp');
      await check(i);
    }
    await page.keyboard.press('End');
    await check(gallery.length - 1);
    await page.keyboard.press('Home');
    await check(0);
    assert.equal(await page.evaluate(() => window.notReloaded), true, 'the page was not reloaded');
    assert.equal(await page.locator('#lesson-caption').getAttribute('aria-live'), 'polite');
    await close(page);
  });

  test('full screen stays across ten steps, "." blanks and shows again, and types a decimal point at a line input', async () => {
    const page = await open();
    await openLessonFile(page, galleryLesson());
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.locator('#picture').focus();
    for (let i = 0; i < 10; ++i) await page.keyboard.press('PageDown');
    await page.waitForFunction(() => document.getElementById('lesson-counter').textContent.startsWith('Schritt 11 '));
    assert.equal(await page.evaluate(() => document.fullscreenElement !== null), true, 'still in full screen');
    await page.keyboard.press('.');
    assert.equal(await page.locator('#lesson-blank').isVisible(), true, '"." blanks');
    await page.keyboard.press('.');
    assert.equal(await page.locator('#lesson-blank').isVisible(), false, '"." shows again');
    await close(page);

    const input = await open();
    await openLessonFile(input, '# Voltarikum-Stunde 1\n## Zweites Signal\nTasten: 3 a F10\n');
    await input.waitForFunction(() => document.getElementById('lesson-counter').textContent === 'Schritt 1 von 1');
    await untilIdle(input);
    await typeScript(input, '. 5');
    assert.equal(await input.locator('#lesson-blank').isVisible(), false);
    await expectPicture(input, rgbOf(headlessScreenshot('3 a F10 . 5')), 'the decimal point typed');
    await close(input);
  });

  test('a step with covered values: Page Down uncovers them, the next goes on, Page Up covers them again', async () => {
    const page = await open();
    await openLessonFile(page, '# Voltarikum-Stunde 1\n## Xc ausrechnen\nTasten: 5 b\nWerte: verdeckt\n## Reihenschaltung\nTasten: 6\n');
    const covered = rgbOf(headlessScreenshot('5 b', ['--hide-values']));
    const shown = rgbOf(headlessScreenshot('5 b'));
    assert.notDeepEqual(covered, shown, '--hide-values covers something');
    const reading = () => page.evaluate(() => document.getElementById('reading').textContent);
    const untilRead = (text, present) => page.waitForFunction(([t, p]) =>
      document.getElementById('reading').textContent.includes(t) === p, [text, present]);
    await expectPicture(page, covered, 'the step with its values covered');
    await untilRead('verdeckt', true);
    assert.ok(!(await reading()).includes('1.00kΩ'), `a covered value is read:\n${await reading()}`);
    await page.locator('#picture').focus();
    await page.keyboard.press('PageDown');
    await expectPicture(page, shown, 'Page Down uncovers the values');
    await untilRead('gleich 100.0V durch 100.0mA gleich 1.00kΩ', true);
    assert.equal(await counter(page).textContent(), 'Schritt 1 von 2');
    await page.keyboard.press('PageDown');
    await expectPicture(page, rgbOf(headlessScreenshot('6')), 'the next Page Down goes on to the next step');
    await page.keyboard.press('PageUp');
    await expectPicture(page, shown, 'Page Up goes back to the values shown');
    await page.keyboard.press('PageUp');
    await expectPicture(page, covered, 'Page Up from the values shown covers them again');
    await untilRead('verdeckt', true);
    await close(page);

    const link = await open(`${url}#keys=${encodeURIComponent('5 b')}&werte=verdeckt`);
    await expectPicture(link, covered, 'a link with &werte=verdeckt covers the values');
    await close(link);
  });

  test('a broken lesson is refused in one German line naming the line, and nothing is played', async () => {
    const page = await open();
    const menu = rgbOf(headlessScreenshot(''));
    for (const [text, message] of [
      ['# Voltarikum-Stunde 1\n## A\nTaste: 5\n', 'Zeile 3: Unbekannte Zeile „Taste: 5“.'],
      ['# Voltarikum-Stunde 2\n## A\n', 'Zeile 1: Die Stunde hat das Format 2'],
      ['# Voltarikum-Stunde 1\n## A\nTasten: 5 Rigth\n', 'Zeile 3: Die Tasten lassen sich nicht lesen.'],
    ]) {
      await openLessonFile(page, text, 'kaputt.stunde');
      await page.waitForFunction((m) => document.getElementById('notice').textContent.includes(m), message);
      assert.equal(await page.locator('#lesson-caption').isVisible(), false);
      await expectPicture(page, menu, 'the menu, as before');
    }
    await close(page);
    const link = await open(`${url}#stunde=not-a-lesson`);
    await link.waitForFunction(() => document.getElementById('notice').textContent.includes('keine lesbare Stunde'));
    await close(link);
  });

  // The presses the program has taken, once it has taken no more for a while (a page may still read a press a
  // moment after it looks idle, while its prompt blinks).
  async function takenWhenSettled(page) {
    const taken = () => page.evaluate(() => Module.UTF8ToString(Module._volt_web_link_keys()));
    for (let before = null; ;) {
      await untilIdle(page);
      await page.waitForTimeout(300);
      const now = await taken();
      if (now === before) return now;
      before = now;
    }
  }

  test('steps kept on the page are saved and copied as a link, and both open the same lesson', async () => {
    const page = await open();
    const kept = [['8 Right*30', 'Leistung', 'Die Phase ist verschoben.'], ['Enter 5 c Right*8', 'Reihenschwingkreis', '']];
    // A step keeps the presses the program took (a press typed while a page still draws may be dropped), and so
    // the picture on view.
    const taken = [];
    for (const [keys, title, text] of kept) {
      await untilIdle(page);
      await typeScript(page, keys);
      taken.push(await takenWhenSettled(page));
      await expectPicture(page, rgbOf(headlessScreenshot(taken.at(-1))), `the picture kept as step ${taken.length}`);
      if (!(await page.locator('#lesson-keep').isVisible())) await page.click('#lesson-menu');
      await page.click('#lesson-keep');
      await page.fill('#lesson-form-title', title);
      if (text) await page.locator('.lesson-form-text').first().fill(text);
      await page.click('#lesson-form button[type=submit]');
      await page.waitForFunction((t) => document.getElementById('notice').textContent.includes(`gemerkt: ${t}`), title);
      await page.locator('#picture').focus();
    }
    if (!(await page.locator('#lesson-save').isVisible())) await page.click('#lesson-menu');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#lesson-save')]);
    assert.match(download.suggestedFilename(), /\.stunde$/);
    const saved = readFileSync(await download.path(), 'utf8');
    const scripts = saved.split('## ').slice(1).map((step) => (step.match(/^Tasten: (.*)$/m) ?? ['', ''])[1]);
    assert.deepEqual(scripts, taken, 'each step the keys to its picture');
    assert.match(taken[0], /^8 Right\*\d+$/);
    assert.match(taken[1], /^8 Right\*\d+ Enter 5 c( Right\*\d+)?$/);
    assert.ok(saved.includes(`## Leistung\nTasten: ${taken[0]}\nText: Die Phase ist verschoben.\n`), saved);
    await page.click('#lesson-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent.includes('#stunde='));
    const link = (await page.locator('#notice').textContent()).match(/(http\S+#stunde=\S+)/)[1];
    await close(page);

    const fromFile = await open();
    await openLessonFile(fromFile, saved, 'gespeichert.stunde');
    for (const opened of [await open(link), fromFile]) {
      for (let i = 0; i < kept.length; ++i) {
        await opened.waitForFunction((t) => document.getElementById('lesson-counter').textContent === t, `Schritt ${i + 1} von 2`);
        assert.equal(await opened.locator('#lesson-step-title').textContent(), kept[i][1]);
        // The printed sheet names the step under its picture.
        assert.deepEqual(await opened.evaluate(() => [...document.getElementById('print-caption').children].map((e) => e.textContent)),
                         [`Schritt ${i + 1} von 2: ${kept[i][1]}`, ...(kept[i][2] ? [kept[i][2]] : [])]);
        await expectPicture(opened, rgbOf(headlessScreenshot(scripts[i])), `step ${i + 1}`);
        await opened.locator('#picture').focus();
        await opened.keyboard.press('PageDown');
      }
      await close(opened);
    }
  });
});
