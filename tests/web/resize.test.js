// "Picture follows the window" on the page: the view takes the room right of and below its place,
// its picture in device pixels (sharp at any pixel ratio), the world window widened or narrowed
// about its middle at the same scale; each picture the renderer's --size picture of the bounds
// the panel then shows; the link records it. The phone layout has it from the start.
//
// PATCHJOIN_WEB_PAGE, PATCHJOIN_RENDER, PATCHJOIN_SCREENS: as in page.test.js.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');
const h = require('./harness');

const t = h.pageTests();
const { screens, picture } = t;

const value = (page, id) => page.$eval('#' + id, (e) => e.value);
const bounds = async (page) => Promise.all(['EditX1', 'EditX2', 'EditY1'].map((id) => value(page, id)));
const canvasSize = (page) => page.$eval('#Image', (c) => [c.width, c.height]);
const canvasRect = (page) => page.$eval('#Image', (c) => {
  const r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height };
});

// Returns the length of the picture plane a pixel and the middle of the window that the bounds
// give a width x height picture, its top bound derived as a drawing derives it.
function scaleAndMiddle([x1, x2, y1], width, height) {
  [x1, x2, y1] = [x1, x2, y1].map(Number);
  const y2 = (x2 - x1) * height / width + y1;
  return { scale: (x2 - x1) / width, middle: [(x1 + x2) / 2, (y1 + y2) / 2] };
}
const kDesign = scaleAndMiddle(['-3', '3', '-2'], 500, 505);

// Waits until the picture is no longer size `from`, then checks it against the renderer's --size
// picture of the bounds the panel shows and the design scale and middle; returns its size.
async function followed(page, from, what) {
  await page.waitForFunction((w, h) => {
    const c = document.getElementById('Image');
    return c.width !== w || c.height !== h;
  }, { timeout: h.kWaitMs }, ...from);
  const [width, height] = await canvasSize(page);
  const shown = await bounds(page);
  const { scale, middle } = scaleAndMiddle(shown, width, height);
  assert.ok(Math.abs(scale - kDesign.scale) < 1e-12, `${what}: the scale stays (${scale})`);
  assert.ok(Math.abs(middle[0] - kDesign.middle[0]) < 1e-9 && Math.abs(middle[1] - kDesign.middle[1]) < 1e-9,
    `${what}: the middle stays (${middle})`);
  await h.waitForCanvas(page, picture('--size', `${width}x${height}`, '--x1', shown[0], '--x2', shown[1], '--y1', shown[2]),
    `${what}: the renderer's --size ${width}x${height} picture of the bounds ${shown}`);
  return [width, height];
}

// Returns how many of the picture's pixels (all but its last column and row, which the window's
// edge hides) a screenshot of the canvas shows otherwise than the canvas holds: at the device's
// pixel ratio, one device pixel a pixel.
async function unsharpPixels(page) {
  const [width, height] = await canvasSize(page);
  const r = await canvasRect(page), ratio = await page.evaluate(() => window.devicePixelRatio);
  // Whole CSS pixels, within the part the window shows.
  const clip = { x: r.left, y: r.top, width: Math.floor((width - 1) / ratio), height: Math.floor((height - 1) / ratio) };
  const shot = h.readPng(await page.screenshot({ clip }));
  const held = await h.canvasPixels(page);
  assert.deepEqual([shot.width, shot.height], [clip.width * ratio, clip.height * ratio],
    `the screenshot in device pixels (${r.width} CSS pixels at ${ratio})`);
  let differ = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = 4 * (y * shot.width + x), j = 4 * (y * width + x);
      if (shot.rgba[i] !== held[j] || shot.rgba[i + 1] !== held[j + 1] || shot.rgba[i + 2] !== held[j + 2]) differ++;
    }
  }
  return differ;
}

describe('picture follows the window on the page', () => {
  it('takes the room the view has, at the same scale, sharp at the pixel ratio, and the link keeps it', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await h.openMenu(page, 60, 60);
    await h.choose(page, 'Picture follows the window');
    // 900 x 680: right of 350 and below 90, less the frame and a margin of 8.
    let size = await followed(page, [500, 505], 'the item chosen');
    const room = await page.evaluate(() => {
      const d = document.getElementById('Desktop').getBoundingClientRect(), e = document.documentElement;
      return [e.clientWidth - d.left - 350 - 8 - 8, e.clientHeight - d.top - 90 - 27 - 8];
    });
    assert.deepEqual(size, room, 'the room right of and below the view');
    const r = await canvasRect(page);
    assert.deepEqual([r.width, r.height], size, 'one CSS pixel a pixel at a pixel ratio of 1');
    assert.equal(await unsharpPixels(page), 0, 'the screenshot shows the picture pixel for pixel');
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'page-follows.png') });
    }
    // A larger page, then an odd size.
    await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: 1 });
    size = await followed(page, size, 'the page at 1280 x 900');
    await page.setViewport({ width: 777, height: 611, deviceScaleFactor: 1 });
    size = await followed(page, size, 'the page at 777 x 611');
    // At a pixel ratio of 2 the picture has twice the pixels each way, shown one device pixel a pixel.
    await page.setViewport({ width: 900, height: 680, deviceScaleFactor: 2 });
    size = await followed(page, size, 'the page at a pixel ratio of 2');
    assert.deepEqual(size, room.map((n) => 2 * n), 'the room in device pixels');
    const r2 = await canvasRect(page);
    assert.deepEqual([r2.width, r2.height], room, 'the CSS size of the room');
    assert.equal(await unsharpPixels(page), 0, 'sharp: the screenshot shows each pixel in one device pixel');
    if (screens) await page.screenshot({ path: path.join(screens, 'page-follows-ratio-2.png') });

    // The link records the item; opened again, the picture follows at once.
    const address = await page.evaluate(() => location.href);
    assert.match(address, /&followwindow=1/);
    const again = await h.openPage(t.chromium.browser, address);
    await again.waitForFunction(() => document.getElementById('Image').width === 900 - 350 - 16, { timeout: h.kWaitMs });
    await h.openMenu(again, 60, 60);
    assert.equal(await again.$$eval('[role="menu"] > *', (items) => items.find((i) => i.textContent.startsWith('Picture follows'))
      .getAttribute('aria-checked')), 'true', 'the item is checked');
    // Off again: the design picture, today's bytes.
    await h.choose(again, 'Picture follows the window');
    await again.waitForFunction(() => document.getElementById('Image').width === 500, { timeout: h.kWaitMs });
    assert.deepEqual(page.errors, []);
    assert.deepEqual(again.errors, []);
    await again.close();
    await page.close();
  });
});
