// A net from a file on the page, turned as a user turns it: a drag to a vertical angle of 150 and
// the arrow keys keep the middle of its surface's box within a pixel of its place (found by
// tests/gui/middle_place.py, independently of the page), each picture the native renderer's of
// the panel's state, the item in the address only where it differs from the default. And the
// pointer: the canvas's CSS cursor is a grab hand over a net point, the move cross while dragging
// it and the default elsewhere; moves without a button change nothing else.
//
// PATCHJOIN_WEB_PAGE: the folder with index.html; PATCHJOIN_RENDER: the native patchjoin-render;
// PATCHJOIN_SCREENS (optional): a folder for screenshots.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it } = require('node:test');
const h = require('./harness');

const t = h.pageTests();
const { screens, picture } = t;
const kMiddlePlace = path.join(__dirname, '..', 'gui', 'middle_place.py');

async function shoot(page, name) {
  if (!screens) return;
  fs.mkdirSync(screens, { recursive: true });
  await page.screenshot({ path: path.join(screens, name + '.png') });
}

// A net of 6 x 7 points far from the world's origin, with a wave (the Linux test's NET_FAR).
function farNetText() {
  const rows = [];
  for (let r = 0; r < 6; ++r) {
    const points = [];
    for (let c = 0; c < 7; ++c) points.push([4000 + 60 * r, -2500 + 55 * c, 900 + 12.5 * (((r * 7 + c * 5) % 11) - 5)].join(','));
    rows.push(points.join('; '));
  }
  return rows.join('\n') + '\n';
}

const value = (page, id) => page.$eval('#' + id, (e) => e.value);
async function state(page) {
  const v = await Promise.all(['SpinEditAlfa', 'SpinEditBeta', 'EditX1', 'EditX2', 'EditY1'].map((id) => value(page, id)));
  return { angles: v.slice(0, 2), bounds: v.slice(2), options: ['--alfa', v[0], '--beta', v[1], '--x1', v[2], '--x2', v[3], '--y1', v[4]] };
}
// Waits until the world window's left bound differs from old.
async function moved(page, old) {
  await page.waitForFunction((o) => document.getElementById('EditX1').value !== o, { timeout: h.kWaitMs }, old);
}
// Returns where the picture of state s shows the middle of the net file's surface box.
function middlePlace(net, s) {
  const out = execFileSync('python3', [kMiddlePlace, t.renderer, net, ...s.angles, ...s.bounds], { encoding: 'utf8' });
  return out.trim().split(' ').map(Number);
}
const cursor = (page) => page.$eval('#Image', (c) => getComputedStyle(c).cursor);
const waitForCursor = (page, name) =>
  page.waitForFunction((n) => getComputedStyle(document.getElementById('Image')).cursor === n, { timeout: h.kWaitMs, polling: 20 }, name);

describe('a net from a file on the page', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-web-turn-'));
  const net = path.join(folder, 'far.cpt');
  fs.writeFileSync(net, farNetText());

  it('turns about its middle by a drag and the arrow keys, and the pointer shows what a press will do', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    const design = await value(page, 'EditX1');
    await h.openMenu(page, 30, 30);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: h.kWaitMs }), h.choose(page, 'Load net\u2026')]);
    await chooser.accept([net]);
    await moved(page, design);
    const fitted = await state(page);
    await h.waitForCanvas(page, picture(...fitted.options, '--net', net), 'the loaded net, fitted');
    assert.ok(!(await page.evaluate(() => location.hash)).includes('turn='), 'on by default for a net: not in the address');
    const start = middlePlace(net, fitted);

    // A drag left and far down: 30 + 20 = 50, 20 + 130 = 150.
    await page.mouse.move(...(await h.at(page, 260.5, 110.25)));
    await page.mouse.down();
    await page.mouse.move(...(await h.at(page, 240.5, 240.25)), { steps: 3 });
    await page.mouse.move(...(await h.at(page, 220.5, 370.25)), { steps: 3 });
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById('SpinEditBeta').value === '150', { timeout: h.kWaitMs });
    const dragged = await state(page);
    assert.deepEqual(dragged.angles, ['50', '150']);
    await h.waitForCanvas(page, picture(...dragged.options, '--net', net), 'dragged to 50/150');
    let now = middlePlace(net, dragged);
    assert.ok(Math.abs(now[0] - start[0]) < 1 && Math.abs(now[1] - start[1]) < 1, `the middle ${start} stays: ${now}`);
    await shoot(page, 'turn-dragged-150');

    // The arrow keys: Left twice, 60/150.
    await page.focus('#Draw3D');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => document.getElementById('SpinEditAlfa').value === '60', { timeout: h.kWaitMs });
    const keyed = await state(page);
    await h.waitForCanvas(page, picture(...keyed.options, '--net', net), 'Left twice');
    now = middlePlace(net, keyed);
    assert.ok(Math.abs(now[0] - start[0]) < 1 && Math.abs(now[1] - start[1]) < 1, `the middle ${start} stays after the keys: ${now}`);

    // Switched off: the address says so, and a turn leaves the window as it was.
    await h.openMenu(page, 30, 30);
    await h.choose(page, 'Turn about the model');
    await page.waitForFunction(() => location.hash.endsWith('&turn=origin'), { timeout: h.kWaitMs });
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => document.getElementById('SpinEditAlfa').value === '65', { timeout: h.kWaitMs });
    assert.deepEqual((await state(page)).bounds, keyed.bounds, 'off: the world window stays');

    // The pointer, with the net shown and fitted.
    await h.openMenu(page, 30, 30);
    await h.choose(page, 'Show control net');
    await page.keyboard.press('f');
    await moved(page, keyed.bounds[0]);
    const shown = await state(page);
    const netPicture = picture(...shown.options, '--net', net, '--show-net');
    await h.waitForCanvas(page, netPicture, 'the net shown, fitted');
    const shared = await page.evaluate(() => {
      const c = document.getElementById('Image'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const hit = (x, y) => x >= 0 && y >= 0 && x < c.width && y < c.height &&
        d[4 * (y * c.width + x)] === 160 && d[4 * (y * c.width + x) + 1] === 0 && d[4 * (y * c.width + x) + 2] === 160;
      for (let y = 0; y + 5 <= c.height; ++y) for (let x = 0; x + 5 <= c.width; ++x) {
        if (!hit(x, y) || hit(x - 1, y) || hit(x, y - 1)) continue;
        let all = true;
        for (let j = 0; j < 5 && all; ++j) for (let i = 0; i < 5 && all; ++i) all = hit(x + i, y + j);
        if (all) return [x + 2, y + 2];
      }
      return null;
    });
    assert.ok(shared, 'a shared point shows');
    // The address follows the drawing; once it holds the fitted window, it is read.
    await page.waitForFunction((x1) => location.hash.includes(`x1=${x1}&`) && location.hash.includes('shownet=1'),
      { timeout: h.kWaitMs }, shown.bounds[0]);
    const hash = await page.evaluate(() => location.hash);
    await page.mouse.move(...(await h.at(page, 3, 3)));
    await waitForCursor(page, 'auto');
    await page.mouse.move(...(await h.at(page, shared[0] + 3, shared[1] - 2)), { steps: 5 });
    await waitForCursor(page, 'grab');
    await page.mouse.move(...(await h.at(page, shared[0] + 9, shared[1])));
    await waitForCursor(page, 'auto');
    await page.mouse.move(...(await h.at(page, ...shared)), { steps: 3 });
    await waitForCursor(page, 'grab');
    await h.waitForCanvas(page, netPicture, 'moves without a button draw nothing');
    assert.deepEqual(await state(page), shown, 'and change no edit');
    assert.equal(await page.evaluate(() => location.hash), hash, 'nor the address');
    await page.mouse.down();
    await waitForCursor(page, 'move');
    await page.mouse.move(...(await h.at(page, shared[0] + 20, shared[1] + 15)), { steps: 4 });
    assert.equal(await cursor(page), 'move');
    await page.mouse.up();
    await waitForCursor(page, 'grab');
    await page.mouse.move(...(await h.at(page, 3, 3)), { steps: 3 });
    await waitForCursor(page, 'auto');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
