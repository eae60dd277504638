// A lesson's worksheet (stunde.html, written by the headless program beside the steps' pictures) printed by the
// machine's Chromium from the folder, as a teacher opens it, and read back with poppler: A4 in portrait, two steps
// a page with their numbers, titles and captions, the lesson's title on the first, and every picture in the PDF
// as the program wrote it, at 150 pixels an inch and not to be smoothed; and on a screen of two device pixels a
// CSS pixel, each program pixel drawn as a block of 2 x 2.
//
// Needs the native program (build/release/voltarikum) and poppler-utils; not the web build.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { readIndexedPng, readRgbPng } from './png.mjs';
import { launchBrowser, program, rgbOf } from './page-driver.mjs';

const a4Portrait = { width: 595.28, height: 841.89 };

const steps = [
  { title: 'Das Hauptmenü', keys: '', text: [] },
  { title: 'Resonanz bei 1 kHz', keys: '5 c Right*20',
    text: ['Bei Resonanz heben sich XL und Xc auf.', 'Nur R begrenzt den Strom.',
           'Eine dritte, lange Zeile mit fast achtzig Zeichen, damit der Platz auch reicht.'] },
  { title: 'Weit unterhalb der Resonanz', keys: '5 c Left*40', text: ['Xc überwiegt: der Kreis verhält sich kapazitiv.'] },
  { title: 'Die Leistung & <Q>', keys: '8 i Left*90', text: ['P, Q und S im Dreieck.'] },
  { title: 'Der Generator', keys: '1 wait:10', text: [] },
];
const lessonTitle = 'Der Reihenschwingkreis';
const lesson = ['# Voltarikum-Stunde 1', `Titel: ${lessonTitle}`, 'Tasten: f c',
  ...steps.flatMap(({ title, keys, text }) => [`## ${title}`, ...(keys ? [`Tasten: ${keys}`] : []),
    ...text.map((line) => `Text: ${line}`)])].join('\n') + '\n';

const words = (text) => text.split(/\s+/).filter(Boolean).join(' ');

describe('the printed worksheet of a lesson', () => {
  let work, browser;

  before(async () => {
    work = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-worksheet-test-'));
    writeFileSync(path.join(work, 'l.stunde'), lesson);
    execFileSync(program, ['--headless', '--lesson', path.join(work, 'l.stunde'), '--screenshot-dir', work]);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  test('two steps a portrait A4 page, each picture in the PDF as written, at 150 pixels an inch', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('requestfailed', (request) => errors.push(`${request.url()} not loaded`));
    await page.goto(pathToFileURL(path.join(work, 'stunde.html')).href);
    await page.waitForFunction(() => [...document.images].every((image) => image.complete && image.naturalWidth));
    const pdf = path.join(work, 'stunde.pdf');
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
    await page.close();
    assert.deepEqual(errors, []);

    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    const pages = Number(info.match(/Pages:\s+(\d+)/)[1]);
    const [, width, height] = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/).map(Number);
    assert.ok(Math.abs(width - a4Portrait.width) < 1 && Math.abs(height - a4Portrait.height) < 1,
              `A4 in portrait, not ${width} x ${height} pt`);
    assert.equal(pages, Math.ceil(steps.length / 2), 'two steps a page');

    // Each page's text: its steps' numbers, titles and captions in order, the lesson's title before the first.
    for (let p = 0; p < pages; ++p) {
      const text = words(execFileSync('pdftotext', ['-f', String(p + 1), '-l', String(p + 1), pdf, '-'], { encoding: 'utf8' }));
      const expected = [p === 0 ? lessonTitle : '', ...steps.slice(2 * p, 2 * p + 2).flatMap(({ title, text: caption }, k) =>
        [`Schritt ${2 * p + k + 1} von ${steps.length}`, title, ...caption])].join(' ');
      assert.equal(text, words(expected), `page ${p + 1}`);
    }

    // pdfimages -list: page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const listed = execFileSync('pdfimages', ['-list', pdf], { encoding: 'utf8' }).split('\n').slice(2)
      .filter(Boolean).map((line) => line.trim().split(/\s+/));
    assert.deepEqual(listed.map((f) => Number(f[0])), steps.map((_, i) => Math.floor(i / 2) + 1), 'each picture on its page');
    for (const f of listed) {
      assert.equal(`${f[3]}x${f[4]} interpolate ${f[9]}`, '640x480 interpolate no');
      assert.ok(Math.abs(Number(f[12]) - 150) <= 1 && Math.abs(Number(f[13]) - 150) <= 1,
                `150 pixels an inch, not ${f[12]} x ${f[13]}`);
    }
    // The pictures themselves, in order, as the program wrote them.
    execFileSync('pdfimages', ['-png', pdf, path.join(work, 'pdf')]);
    const extracted = readdirSync(work).filter((name) => name.startsWith('pdf-')).sort();
    assert.equal(extracted.length, steps.length);
    extracted.forEach((name, i) => {
      const inPdf = readRgbPng(readFileSync(path.join(work, name)));
      const written = rgbOf(readIndexedPng(readFileSync(path.join(work, `0${i + 1}.png`))));
      assert.ok(Buffer.from(inPdf.rgb).equals(Buffer.from(written)), `step ${i + 1}'s picture in the PDF`);
    });
  });

  // The browser's own drawing of the pictures on a screen of two device pixels a CSS pixel: every program pixel is
  // a block of 2 x 2 device pixels of its own colour, nothing smoothed. (In print the PDF holds the pictures
  // themselves, above.)
  test('on the screen each picture as 2 x 2 blocks of its pixels', async () => {
    const context = await browser.newContext({ deviceScaleFactor: 2, viewport: { width: 900, height: 800 } });
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(work, 'stunde.html')).href);
    await page.waitForFunction(() => [...document.images].every((image) => image.complete && image.naturalWidth));
    const images = await page.locator('img').all();
    assert.equal(images.length, steps.length);
    for (const [i, image] of images.entries()) {
      await image.scrollIntoViewIfNeeded();
      const box = await image.boundingBox();
      const shot = readRgbPng(await page.screenshot({ animations: 'disabled' }));
      const written = rgbOf(readIndexedPng(readFileSync(path.join(work, `0${i + 1}.png`))));
      // The device pixels that differ from the blocks of the picture placed at (left, top); the text around the
      // picture lies at fractional CSS pixels, so the picture's first device pixel is near its box, not at it.
      const differing = (left, top) => {
        let count = 0;
        for (let y = 0; y < 960; ++y) {
          for (let x = 0; x < 1280; ++x) {
            const j = ((top + y) * shot.width + left + x) * 3, k = ((y >> 1) * 640 + (x >> 1)) * 3;
            if (shot.rgb[j] !== written[k] || shot.rgb[j + 1] !== written[k + 1] || shot.rgb[j + 2] !== written[k + 2]) ++count;
          }
        }
        return count;
      };
      const near = [-1, 0, 1].flatMap((dy) => [-1, 0, 1].map((dx) =>
        ({ dx, dy, wrong: differing(Math.round(2 * box.x) + dx, Math.round(2 * box.y) + dy) })));
      const best = near.reduce((a, b) => (b.wrong < a.wrong ? b : a));
      assert.equal(best.wrong, 0, `step ${i + 1}: ${best.wrong} device pixels are not their program pixel's`);
    }
    await context.close();
  });
});
