// The page on projectors, laptops, tablets and phones, in the machine's Chromium: the whole picture as large as the
// room allows at 4:3, never cut off and never scrolling sideways, with the program's exact colour at the centre of
// every program pixel on the screen (the browser's own screenshot); turning a phone; hiding the key bar; whole
// factors only; the full-screen button and F11 left to the browser; key-bar buttons for fingers; and what showing
// a new frame at 1920 x 1080 costs.
//
// Needs what tests/web/page.test.mjs needs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readRgbPng } from './png.mjs';
import {
  headlessScreenshot, launchBrowser, rgbOf, typeScript, untilIdle, watchErrors, webDir,
} from './page-driver.mjs';
import { serve } from './server.mjs';

const keys = '8 wait:2 i Left*30';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const screens = [
  { name: 'a 1080p projector', viewport: { width: 1920, height: 1080 } },
  { name: 'a laptop', viewport: { width: 1280, height: 800 } },
  { name: 'an XGA projector', viewport: { width: 1024, height: 768 } },
  { name: 'a tablet upright', viewport: { width: 768, height: 1024 } },
  { name: 'a phone upright', ...phone },
];

let expected;

describe('the page fills the screen', () => {
  let server, url, browser;

  before(async () => {
    expected = rgbOf(headlessScreenshot(keys));
    ({ server, url } = await serve(webDir));
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  async function openPage(options, script = keys, { withoutWebGL = false } = {}) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    // A browser without WebGL 2 (or one that refuses it for this computer's graphics).
    if (withoutWebGL) {
      await page.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
        };
      });
    }
    watchErrors(page, { console: false });
    await page.goto(url);
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    await typeScript(page, script);
    await untilIdle(page);
    return page;
  }

  async function closePage(page) {
    assert.deepEqual(page.errors, [], 'errors on the page');
    await page.context().close();
  }

  // Where the picture is, in CSS pixels, with what limits it: the viewport, and the room the key bar and the
  // tools leave (the boxes of those that are shown).
  function layout(page) {
    return page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
      const shown = [...document.querySelectorAll('#keybar, #tools')].filter((e) => !e.hidden).map(box);
      return {
        picture: box(document.getElementById('picture')),
        room: box(document.getElementById('screen')),
        others: shown,
        viewport: { width: innerWidth, height: innerHeight },
        ratio: devicePixelRatio,
        scrollWidth: document.documentElement.scrollWidth,
      };
    });
  }

  const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  const fill = (picture, space) => Math.max(picture.width / space.width, picture.height / space.height);

  // The picture lies wholly in the viewport beside the key bar and the tools, keeps 4:3, fills at least 90 % of the
  // side of its room that limits it, and the page does not scroll sideways. Gives the layout.
  async function expectFilled(page, what) {
    const l = await layout(page);
    const p = l.picture;
    assert.ok(p.x >= 0 && p.y >= 0 && p.x + p.width <= l.viewport.width && p.y + p.height <= l.viewport.height,
      `${what}: the picture ${JSON.stringify(p)} is not wholly in the viewport ${JSON.stringify(l.viewport)}`);
    // 4:3 within a CSS pixel: the browser shows a canvas exactly only on whole CSS pixels.
    assert.ok(Math.abs(p.width * 3 - p.height * 4) <= 4, `${what}: ${p.width} x ${p.height} is not 4:3`);
    assert.ok(fill(p, l.room) >= 0.9, `${what}: the picture fills ${fill(p, l.room)} of its room ${JSON.stringify(l.room)}`);
    for (const other of l.others) assert.ok(!overlaps(p, other), `${what}: the picture overlaps ${JSON.stringify(other)}`);
    assert.ok(l.scrollWidth <= l.viewport.width, `${what}: the page is ${l.scrollWidth} wide`);
    return l;
  }

  // The program pixels whose centre on the screen, as the browser shows it, has another colour than the headless
  // picture's: how many, and the first.
  async function wrongPixels(page) {
    const { picture, ratio } = await layout(page);
    const shot = readRgbPng(await page.screenshot());
    const [left, top] = [Math.round(picture.x * ratio), Math.round(picture.y * ratio)];
    const [width, height] = [Math.round(picture.width * ratio), Math.round(picture.height * ratio)];
    let wrong = 0, first = null;
    for (let y = 0; y < 480; ++y) {
      const row = top + Math.floor((2 * y + 1) * height / 960);
      for (let x = 0; x < 640; ++x) {
        const at = (row * shot.width + left + Math.floor((2 * x + 1) * width / 1280)) * 3;
        const want = (y * 640 + x) * 3;
        if (shot.rgb[at] !== expected[want] || shot.rgb[at + 1] !== expected[want + 1] || shot.rgb[at + 2] !== expected[want + 2]) {
          ++wrong;
          first ??= [x, y];
        }
      }
    }
    return { wrong, first };
  }

  // The page runs in real time and a busy machine may show the last picture a moment late: a few seconds' grace.
  async function expectExactPixels(page, what) {
    const deadline = Date.now() + 5000;
    for (;;) {
      const { wrong, first } = await wrongPixels(page);
      if (wrong === 0) return;
      if (Date.now() > deadline) {
        assert.fail(`${what}: ${wrong} program pixels show another colour at their centre, the first at ${first}`);
      }
      await page.waitForTimeout(200);
    }
  }

  for (const { name, ...options } of screens) {
    test(`on ${name}, with the key bar and without it`, async () => {
      const page = await openPage(options);
      await expectFilled(page, name);
      await expectExactPixels(page, name);
      const before = (await layout(page)).picture;
      await page.click('#keys');
      const { picture, viewport } = await expectFilled(page, `${name}, the key bar hidden`);
      assert.ok(picture.width >= before.width, `${name}: hiding the key bar made the picture smaller`);
      // Without the key bar only the tools' row stands beside the picture.
      assert.ok(fill(picture, viewport) >= 0.9, `${name}: with the key bar hidden the picture fills ${fill(picture, viewport)} of the viewport`);
      await expectExactPixels(page, `${name}, the key bar hidden`);
      await closePage(page);
    });
  }

  test('on a phone turned to landscape and back, the whole picture as large as it fits; buttons for fingers', async () => {
    const page = await openPage(phone);
    for (const [width, height, what] of [[844, 390, 'landscape'], [390, 844, 'upright again']]) {
      await page.setViewportSize({ width, height });
      await page.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [width, height]);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await expectFilled(page, what);
      await expectExactPixels(page, what);
      // The menu of the picture's forms open, so that its buttons are measured too.
      await page.click('#picture-menu');
      const buttons = await page.$$eval('#keybar button, #tools button', (all) => all.filter((b) => b.checkVisibility())
        .map((b) => { const r = b.getBoundingClientRect(); return { key: b.textContent, left: r.left, right: r.right, top: r.top, height: r.height }; }));
      assert.ok(buttons.some((b) => b.key === 'Bild kopieren'), `${what}: the menu is open`);
      for (const b of buttons) {
        assert.ok(b.height >= 44, `${what}: the button ${b.key} is ${b.height} px tall`);
        assert.ok(b.left >= 0 && b.right <= width, `${what}: the button ${b.key} runs off the edge (${b.left} ... ${b.right})`);
        assert.ok(b.top >= 0, `${what}: the button ${b.key} runs off the top (${b.top})`);
      }
      await page.click('#picture-menu');
    }
    await closePage(page);
  });

  // With the key bar shown the picture keeps at least half the size the whole viewport would give it, the key bar
  // lies beside or under it in the viewport, and every key can be reached and pressed (a key bar that does not fit
  // scrolls).
  const keybarShapes = [
    { name: 'a small phone sideways', viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    { name: 'a small window with a mouse', viewport: { width: 640, height: 360 } },
    { name: 'a small phone upright', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    { name: 'a phone sideways', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    { name: 'an iPad sideways', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    { name: 'an iPad upright', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    { name: 'an iPad Air sideways', viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    { name: 'an iPad Air upright', viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    // At its own two device pixels per CSS pixel every picture of 2688 x 2016 takes the machine long to scale.
    { name: 'an iPad Pro sideways', viewport: { width: 1366, height: 1024 }, hasTouch: true, isMobile: true },
  ];
  for (const { name, ...options } of keybarShapes) {
    test(`on ${name} the picture keeps at least half its size beside the key bar, and every key can be pressed`, async () => {
      // The picture by a link, whose keys go out each when the program is ready for it, however busy the machine.
      const context = await browser.newContext(options);
      const page = await context.newPage();
      watchErrors(page, { console: false });
      await page.goto(`${url}#keys=${encodeURIComponent(keys)}`);
      await page.waitForFunction(() => Module.calledRun && Module.UTF8ToString(Module._volt_web_link_keys()) === '8 i Left*30',
        null, { timeout: 90000 }).catch(async (e) => {
        throw new Error(`${e.message}: the program took ${await page.evaluate(() => Module.UTF8ToString(Module._volt_web_link_keys()))}`);
      });
      await untilIdle(page);
      const l = await expectFilled(page, name);
      const whole = Math.min(l.viewport.width * 3 / 4, l.viewport.height);
      assert.ok(l.picture.height >= whole / 2 - 1,
        `${name}: the picture is ${l.picture.width} x ${l.picture.height}, less than half of ${whole * 4 / 3} x ${whole}`);
      // Every program pixel has a device pixel at its centre only where the picture has at least 640 x 480 of them.
      if (l.picture.width * l.ratio >= 640) await expectExactPixels(page, name);
      assert.ok(await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight), `${name}: the page scrolls`);
      const fingers = options.hasTouch === true;
      const buttons = await page.locator('#keybar button').all();
      for (const button of buttons) {
        await button.scrollIntoViewIfNeeded();
        const b = await button.boundingBox();
        assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= l.viewport.width && b.y + b.height <= l.viewport.height,
          `${name}: the key ${await button.textContent()} lies at ${JSON.stringify(b)}`);
        if (fingers) assert.ok(b.height >= 44 && b.width >= 44, `${name}: the key ${await button.textContent()} is ${b.width} x ${b.height}`);
      }
      // The last key, pressed as a finger or the mouse presses it: "x" in the menu is a key the menu does not know.
      const sent = await page.evaluate(() => window.voltarikum.status.keysSent);
      const last = page.locator('#keybar button').last();
      if (fingers) await last.tap(); else await last.click();
      assert.equal(await page.evaluate(() => window.voltarikum.status.keysSent), sent + 1, `${name}: the key was not sent`);
      await closePage(page);
    });
  }

  test('the key bar stays hidden when the page is opened again, and shows again', async () => {
    const page = await openPage(screens[1], '');
    await page.click('#keys');
    assert.equal(await page.isVisible('#keybar'), false);
    await page.reload();
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    assert.equal(await page.isVisible('#keybar'), false, 'hidden after opening the page again');
    await page.click('#keys');
    assert.equal(await page.isVisible('#keybar'), true);
    await expectFilled(page, 'the key bar shown again');
    await closePage(page);
  });

  test('whole factors only: exact multiples of the picture, remembered', async () => {
    const page = await openPage({ viewport: { width: 1920, height: 1080 } });
    await page.click('#keys');
    await page.check('#whole');
    await page.reload();
    await page.waitForFunction(() => window.voltarikum?.status.shows > 0);
    await typeScript(page, keys);
    await untilIdle(page);
    const { picture } = await layout(page);
    assert.deepEqual([picture.width, picture.height], [1280, 960]);
    await expectExactPixels(page, 'whole factors');
    await page.uncheck('#whole');
    assert.ok((await layout(page)).picture.height > 960, 'back to filling the room');
    await closePage(page);
  });

  test('the full-screen button; F11 stays the browser\'s', async () => {
    const page = await openPage({ viewport: { width: 1280, height: 800 } }, '');
    const button = (text) => document.getElementById('fullscreen').textContent === text;
    await page.click('#fullscreen');
    await page.waitForFunction(button, 'Vollbild beenden');
    assert.notEqual(await page.evaluate(() => document.fullscreenElement), null);
    await page.click('#fullscreen');
    await page.waitForFunction(button, 'Vollbild');
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);

    await page.evaluate(() => {
      window.f11 = [];
      document.addEventListener('keydown', (e) => { if (e.key === 'F11') window.f11.push(e.defaultPrevented); });
    });
    const sent = await page.evaluate(() => window.voltarikum.status.keysSent);
    await page.keyboard.press('F11');
    assert.deepEqual(await page.evaluate(() => window.f11), [false]);
    assert.equal(await page.evaluate(() => window.voltarikum.status.keysSent), sent, 'F11 went to the program');
    await closePage(page);
  });

  // The canvas's every device pixel as the page shows it, in one number.
  function canvasPixels(page) {
    return page.evaluate(() => {
      const canvas = document.getElementById('picture');
      const copy = document.createElement('canvas');
      [copy.width, copy.height] = [canvas.width, canvas.height];
      const context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0);
      const data = context.getImageData(0, 0, copy.width, copy.height).data;
      let hash = 0;
      for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] * 65536 + data[i + 1] * 256 + data[i + 2]) >>> 0;
      return { width: copy.width, height: copy.height, hash };
    });
  }

  test('without WebGL the page scales on the processor, to the same device pixels, at every shape', async () => {
    for (const { name, ...options } of screens) {
      const page = await openPage(options, keys, { withoutWebGL: true });
      assert.equal(await page.evaluate(() => window.voltarikum.status.renderer), '2d', name);
      await expectExactPixels(page, `${name} without WebGL`);
      const scaledOnProcessor = await canvasPixels(page);
      await closePage(page);
      const withWebGL = await openPage(options, keys);
      assert.equal(await withWebGL.evaluate(() => window.voltarikum.status.renderer), 'webgl2', name);
      await expectExactPixels(withWebGL, `${name} with WebGL`);
      // Edges mixed by the same weights: the graphics processor's picture equals the program's own scaler's.
      assert.deepEqual(await canvasPixels(withWebGL), scaledOnProcessor, `${name}: the two scalers differ`);
      await closePage(withWebGL);
    }
  });
});
