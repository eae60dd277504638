// The printed sheet in the machine's Chromium: the page's PDF (page.pdf, the sheet's size taken from the page's own
// print style sheet) read back with poppler (pdfinfo, pdftotext, and pdftoppm to render it): one A4 page in
// landscape with the title, the picture across the sheet with every program pixel's colour at its centre and no
// colour that is not the picture's, a lesson step's caption where one is open, and the link; nothing else.
//
// Needs the web build (build/web/site), the native program (build/release/voltarikum) and poppler-utils.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { readRgbPng } from './png.mjs';
import {
  expectPicture, headlessScreenshot, rgbOf, startBrowserOnPage, stopBrowserAndPage, untilIdle,
} from './page-driver.mjs';

// poppler smooths an image that it enlarges less than four times, whatever the PDF asks: the sheet is rendered
// at a resolution where a program pixel is more than four pixels wide.
const renderedPerProgramPixel = 4.5;
const a4Landscape = { width: 841.89, height: 595.28 };

// The sheet as poppler reads it: its pages, its page size in points, its text, its images ("WIDTHxHEIGHT sharp"
// where the PDF does not ask to smooth it) and the sheet rendered, the picture's pixels 4.5 pixels wide.
function readSheet(pdf) {
  const work = mkdtempSync(path.join(os.tmpdir(), 'voltarikum-print-test-'));
  try {
    const file = path.join(work, 'sheet.pdf');
    writeFileSync(file, pdf);
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    const [, width, height] = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    const listed = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' }).split('\n').slice(2)
      .filter(Boolean).map((line) => line.trim().split(/\s+/));
    const images = listed.map(([, , , width, height, , , , , interpolated]) =>
      `${width}x${height} ${interpolated === 'no' ? 'sharp' : 'smoothed'}`);
    // The image's pixels per inch on the sheet.
    const ppi = Math.max(0, ...listed.map((fields) => Number(fields[12])));
    const dpi = Math.max(150, Math.ceil(renderedPerProgramPixel * ppi));
    execFileSync('pdftoppm', ['-r', String(dpi), '-png', '-f', '1', '-singlefile', file, path.join(work, 'sheet')]);
    return {
      pages: Number(info.match(/Pages:\s+(\d+)/)[1]),
      size: { width: Number(width), height: Number(height) },
      text,
      images,
      png: readRgbPng(readFileSync(path.join(work, 'sheet.png'))),
    };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The picture's edge may be the paper's white: before printing, the test draws a frame of a colour the program
// never shows around the picture's box (an outline, which moves nothing). Inside the frame lies the picture.
const frame = [255, 0, 128];
const frameStyle = `1mm solid rgb(${frame.join(', ')})`;

function pictureBox({ width, height, rgb }) {
  const isFrame = (x, y) => frame.every((c, k) => rgb[(y * width + x) * 3 + k] === c);
  // From the sheet's edge to the frame, over it, and the first pixel after it.
  const inside = (from, step, limit, at) => {
    let i = from;
    while (i !== limit && !at(i)) i += step;
    while (i !== limit && at(i)) i += step;
    assert.notEqual(i, limit, 'the picture\'s frame on the sheet');
    return i;
  };
  // Down the middle column: the frame's top, the picture, the frame's bottom; across the picture's middle row.
  const midX = Math.floor(width / 2);
  const top = inside(0, 1, height, (y) => isFrame(midX, y));
  let bottom = top;
  while (bottom < height && !isFrame(midX, bottom)) ++bottom;
  --bottom;
  const midY = Math.floor((top + bottom) / 2);
  const left = inside(0, 1, width, (x) => isFrame(x, midY));
  const right = inside(width - 1, -1, -1, (x) => isFrame(x, midY));
  return { left, top, width: right - left + 1, height: bottom - top + 1 };
}

// Every program pixel's centre on the sheet has the headless picture's colour; and inside the picture's edge no
// rendered pixel has a colour the picture does not have, so nothing was smoothed.
function checkSharp(png, box, headless) {
  const expected = rgbOf(headless);
  const colours = new Set(headless.palette.map(([r, g, b]) => (r << 16) | (g << 8) | b));
  const at = (x, y) => (y * png.width + x) * 3;
  let wrong = 0, first = null;
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const i = at(Math.floor(box.left + (x + 0.5) * box.width / 640), Math.floor(box.top + (y + 0.5) * box.height / 480));
      const j = (y * 640 + x) * 3;
      if (png.rgb[i] !== expected[j] || png.rgb[i + 1] !== expected[j + 1] || png.rgb[i + 2] !== expected[j + 2]) {
        ++wrong;
        first ??= `(${x}, ${y})`;
      }
    }
  }
  assert.equal(wrong, 0, `${wrong} program pixels differ at their centre on the sheet, the first at ${first}`);
  let foreign = 0;
  // The edge's pixels may mix the picture with its frame.
  for (let y = box.top + 1; y < box.top + box.height - 1; ++y) {
    for (let x = box.left + 1; x < box.left + box.width - 1; ++x) {
      const i = at(x, y);
      if (!colours.has((png.rgb[i] << 16) | (png.rgb[i + 1] << 8) | png.rgb[i + 2])) ++foreign;
    }
  }
  assert.equal(foreign, 0, `${foreign} rendered pixels of the picture have a colour that is not the picture's`);
}

const words = (text) => text.split(/\s+/).filter(Boolean).join(' ');

// Alternating keys cannot be written as runs: the longest link the page makes, about 4000 characters. The last key
// makes a picture that none before it shows, so the picture on the canvas is the one at the script's end.
const longScript = ['8', ...Array.from({ length: 997 }, (_, i) => (i % 2 ? 'u' : 'i')), 'Right'].join(' ');
const caption = { title: 'Schritt 2: Die Phasenverschiebung', text: 'Die Spannung eilt dem Strom um 90° voraus.' };

const sheets = [
  { name: 'a picture', keys: '8 Right*3', minWidth: 0.8 },
  { name: 'a page in white on black', keys: 'f w 6', minWidth: 0.8 },
  { name: 'a lesson step\'s title and caption', keys: '4 Left*20', caption, minWidth: 0.6 },
  { name: 'the longest link the page makes', keys: longScript, minWidth: 0.5 },
];

describe('the printed sheet', () => {
  let server, url, browser;

  before(async () => {
    ({ server, url, browser } = await startBrowserOnPage());
  });
  after(() => stopBrowserAndPage({ server, browser }));

  for (const { name, keys, caption: step, minWidth } of sheets) {
    test(`the sheet of ${name}: one A4 page in landscape, the title, the picture sharp, the link, nothing else`, async () => {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(`${url}index.html#keys=${encodeURIComponent(keys)}`);
      const headless = headlessScreenshot(keys);
      await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
      await expectPicture(page, rgbOf(headless), name, 30);
      await untilIdle(page);
      // The reader follows the picture.
      await page.waitForFunction(() => document.getElementById('reading').childElementCount > 0);
      if (step) {
        // What the lesson does with an open step.
        await page.evaluate(({ title, text }) => {
          const box = document.getElementById('print-caption');
          box.append(Object.assign(document.createElement('h2'), { textContent: title }),
                     Object.assign(document.createElement('p'), { textContent: text }));
        }, step);
      }
      const { title, link } = await page.evaluate(() => ({
        title: document.getElementById('reading').firstElementChild.textContent,
        link: window.voltLinks.currentLink(),
      }));
      assert.ok(link, 'the page makes a link');
      await page.evaluate((outline) => { document.getElementById('print-picture').style.outline = outline; }, frameStyle);

      const sheet = readSheet(await page.pdf({ preferCSSPageSize: true }));
      assert.equal(sheet.pages, 1, 'one sheet');
      assert.ok(Math.abs(sheet.size.width - a4Landscape.width) < 1 && Math.abs(sheet.size.height - a4Landscape.height) < 1,
                `A4 in landscape, not ${sheet.size.width} x ${sheet.size.height} pt`);
      // The title, the step, the link, in this order, and no other text: no button, no key of the key bar.
      const expectedText = [title, ...(step ? [step.title, step.text] : [])].join(' ');
      const text = words(sheet.text);
      assert.ok(text.startsWith(expectedText), text.slice(0, 300));
      assert.equal(text.slice(expectedText.length).replace(/\s/g, ''), link, 'the link after the title and the step');

      // The picture is in the PDF as it is, and no viewer is asked to smooth it.
      assert.deepEqual(sheet.images, ['640x480 sharp']);
      const box = pictureBox(sheet.png);
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `the picture at 4:3, not ${box.width} x ${box.height}`);
      assert.ok(box.width >= minWidth * sheet.png.width,
                `the picture is ${(100 * box.width / sheet.png.width).toFixed(1)} % of the sheet's width`);
      checkSharp(sheet.png, box, headless);
      assert.deepEqual(errors, [], 'errors on the page');
      await page.close();
    });
  }

  test('a sheet printed before the program has drawn holds no picture of an earlier run and no error', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The program's script never arrives: the page is printed as it loads.
    await page.route('**/voltarikum.js', (route) => route.abort());
    await page.goto(url);
    const sheet = readSheet(await page.pdf({ preferCSSPageSize: true }));
    assert.equal(sheet.pages, 1);
    assert.equal(words(sheet.text), '');
    assert.deepEqual(errors, []);
    await page.close();
  });
});
