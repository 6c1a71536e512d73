// The view on the page in headless Chromium, driven as a user drives it: a drag turns it, the wheel
// and a pinch zoom it, the context menu and the keys do what they say, a point of the net follows
// the pointer and Ctrl+Z puts it back. Each picture is compared pixel for pixel with the native
// renderer's for the state the panel then shows.
//
// PATCHJOIN_WEB_PAGE: the folder with index.html; PATCHJOIN_RENDER: the native patchjoin-render;
// PATCHJOIN_SCREENS (optional): a folder for screenshots.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');
const h = require('./harness');

const t = h.pageTests();
const { screens, picture } = t;

async function shoot(page, name) {
  if (!screens) return;
  fs.mkdirSync(screens, { recursive: true });
  await page.screenshot({ path: path.join(screens, name + '.png') });
}

const value = (page, id) => page.$eval('#' + id, (e) => e.value);
// The world window as the panel's edits hold it: X1, X2, Y1.
const bounds = async (page) => [await value(page, 'EditX1'), await value(page, 'EditX2'), await value(page, 'EditY1')];
const boundOptions = (b) => ['--x1', b[0], '--x2', b[1], '--y1', b[2]];
const angleOptions = async (page) => ['--alfa', await value(page, 'SpinEditAlfa'), '--beta', await value(page, 'SpinEditBeta')];

const { at, openMenu, choose } = h; // the bitmap's pixel on the page, the view's menu

// Waits until the world window differs from old; returns it.
async function changedBounds(page, old) {
  await page.waitForFunction((o) => ['EditX1', 'EditX2', 'EditY1'].some((id, i) => document.getElementById(id).value !== o[i]),
    { timeout: h.kWaitMs }, old);
  return bounds(page);
}

// Returns whether the world window after a zoom by 1/factor keeps the world point at bitmap place p.
function zoomKept(old, now, p, factor) {
  const [x1, x2, y1] = old.map(Number), [u1, u2, v1] = now.map(Number);
  const y2 = y1 + 505 * (x2 - x1) / 500, v2 = v1 + 505 * (u2 - u1) / 500;
  const world = (a1, a2, b1, b2) => [a1 + p[0] * (a2 - a1) / 500, b2 - p[1] * (b2 - b1) / 505];
  const a = world(x1, x2, y1, y2), b = world(u1, u2, v1, v2), tolerance = 1e-9 * (Math.abs(x2 - x1) + 1);
  return Math.abs(a[0] - b[0]) <= tolerance && Math.abs(a[1] - b[1]) <= tolerance &&
    Math.abs((u2 - u1) * factor - (x2 - x1)) <= tolerance;
}

// Returns the centres of the 5 × 5 squares of (r, g, b) in the canvas, in bitmap pixels.
function markers(page, rgb) {
  return page.evaluate((colour) => {
    const c = document.getElementById('Image'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const hit = (x, y) => x >= 0 && y >= 0 && x < c.width && y < c.height &&
      d[4 * (y * c.width + x)] === colour[0] && d[4 * (y * c.width + x) + 1] === colour[1] && d[4 * (y * c.width + x) + 2] === colour[2];
    const found = [];
    for (let y = 0; y + 5 <= c.height; ++y) {
      for (let x = 0; x + 5 <= c.width; ++x) {
        if (!hit(x, y) || hit(x - 1, y) || hit(x, y - 1)) continue;
        let all = true;
        for (let j = 0; j < 5 && all; ++j) for (let i = 0; i < 5 && all; ++i) all = hit(x + i, y + j);
        if (all) found.push([x + 2, y + 2]);
      }
    }
    return found;
  }, rgb);
}

describe('the view', () => {
  it('says in one line above the windows how to use it', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    assert.equal(await page.$eval('#Hint', (e) => e.textContent),
      'Press Start to draw. Drag the picture to turn it, use the wheel to zoom, right-click for more.');
    const [hint, panel, view] = await Promise.all(['#Hint', '#Control_Panel', '#Draw3D'].map((s) =>
      page.$eval(s, (e) => e.getBoundingClientRect().bottom + ' ' + e.getBoundingClientRect().top)));
    assert.ok(Number(hint.split(' ')[0]) <= Number(panel.split(' ')[1]) && Number(hint.split(' ')[0]) <= Number(view.split(' ')[1]),
      `the line lies above the windows (${hint}; ${panel}; ${view})`);
    await page.close();
  });

  it('turns with a drag, zooms with the wheel about the pointer, shows the net, moves a point and undoes it', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    // A drag by (+40, +22) from the middle, through fractional places: 40 / 2 = 20 degrees.
    await page.mouse.move(...(await at(page, 250.25, 250.5)));
    await page.mouse.down();
    await page.mouse.move(...(await at(page, 270.25, 260.5)), { steps: 3 });
    await page.mouse.move(...(await at(page, 290.25, 272.5)), { steps: 3 });
    await h.waitForCanvas(page, picture('--alfa', '10', '--beta', '31'), 'during the drag');
    await page.mouse.up();
    assert.deepEqual([await value(page, 'SpinEditAlfa'), await value(page, 'SpinEditBeta')], ['10', '31']);
    // Half a notch changes nothing; the second half zooms about the pointer.
    const place = [150, 300], old = await bounds(page);
    await page.mouse.move(...(await at(page, ...place)));
    await page.mouse.wheel({ deltaY: -50 });
    await page.mouse.wheel({ deltaY: -50 });
    const zoomed = await changedBounds(page, old);
    assert.ok(zoomKept(old, zoomed, place, 1.25), `a notch zooms by 1.25 about the pointer: ${old} -> ${zoomed}`);
    const angles = await angleOptions(page);
    await h.waitForCanvas(page, picture(...angles, ...boundOptions(zoomed)), 'after the wheel');
    // The context menu: its items in their order, the net shown from it.
    assert.deepEqual(await openMenu(page, 100, 100), ['Show control net', 'Fit view', 'Reset view', 'Picture follows the window',
      'Turn about the model', 'Legend', 'Show axes', '-', 'Undo', 'Redo', 'Reset net', '-', 'Surface', '-', 'Show seam',
      'Seam report\u2026', 'Continuity', '-', 'Load net\u2026', 'Examples', 'Save net\u2026', 'Save picture\u2026', 'Copy picture',
      'Copy link', '-', 'Control panel', 'Mouse and keys\u2026']);
    assert.deepEqual(await h.menuKeys(page), { 'Fit view': 'F', 'Reset view': 'Home', 'Undo': 'Ctrl+Z', 'Redo': 'Ctrl+Y',
      'Copy picture': 'Ctrl+C', 'Mouse and keys\u2026': 'F1' });
    assert.equal(await page.$eval('[role="menu"] > *', (i) => i.getAttribute('role') + ' ' + i.getAttribute('aria-checked')),
      'menuitemcheckbox false');
    await choose(page, 'Show control net');
    await h.waitForCanvas(page, picture(...angles, ...boundOptions(zoomed), '--show-net'), 'the net shown');
    // F fits the view to the patches and the net.
    await page.keyboard.press('f');
    const fitted = await changedBounds(page, zoomed);
    const net = picture(...angles, ...boundOptions(fitted), '--show-net');
    await h.waitForCanvas(page, net, 'after F');
    await shoot(page, 'net-shown');
    // A shared point dragged by (30, -24): its marker follows the pointer; Ctrl+Z puts it back.
    const shared = await markers(page, [160, 0, 160]);
    assert.ok(shared.length > 0, 'the net shows its shared points');
    const point = shared[Math.floor(shared.length / 2)], target = [point[0] + 30, point[1] - 24];
    await page.mouse.move(...(await at(page, ...point)));
    await page.mouse.down();
    await page.mouse.move(...(await at(page, ...target)), { steps: 4 });
    await page.waitForFunction(async (t) => {
      const c = document.getElementById('Image'), d = c.getContext('2d').getImageData(t[0] - 2, t[1] - 2, 5, 5).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] !== 160 || d[i + 1] !== 0 || d[i + 2] !== 160) return false;
      return true;
    }, { timeout: h.kWaitMs, polling: 50 }, target);
    await page.mouse.up();
    await shoot(page, 'point-dragged');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await h.waitForCanvas(page, net, 'after Ctrl+Z');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('zooms with a pinch of two touches about their middle', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    const old = await bounds(page);
    const middle = [250, 250], [x, y] = await at(page, ...middle);
    const touch = (type, spread) => ({ type, touchPoints: type === 'touchEnd' ? [] :
      [{ x: x - spread, y, id: 1 }, { x: x + spread, y, id: 2 }] });
    const cdp = await page.target().createCDPSession();
    await cdp.send('Input.dispatchTouchEvent', touch('touchStart', 40));
    for (const spread of [50, 60, 70, 80]) await cdp.send('Input.dispatchTouchEvent', touch('touchMove', spread));
    await cdp.send('Input.dispatchTouchEvent', touch('touchEnd'));
    const now = await changedBounds(page, old);
    assert.ok(Number(now[1]) - Number(now[0]) < 6, `spreading two touches zooms in: ${old} -> ${now}`);
    await h.waitForCanvas(page, picture(...await angleOptions(page), ...boundOptions(now)), 'after the pinch');
    await page.close();
  });

  it('shows the closed panel again, and the window of mouse and keys, from the menu', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Control_Panel .close');
    await page.waitForSelector('#Control_Panel[hidden]', { timeout: h.kWaitMs });
    await openMenu(page, 200, 200);
    await choose(page, 'Control panel');
    await page.waitForSelector('#Control_Panel:not([hidden])', { timeout: h.kWaitMs });
    await openMenu(page, 200, 200);
    await choose(page, 'Mouse and keys\u2026');
    await page.waitForSelector('#MouseKeys_Form:not([hidden])', { timeout: h.kWaitMs });
    const text = await page.$eval('#MouseKeys_Form .text', (e) => e.textContent);
    assert.match(text, /^Drag with the left button: turn the view/);
    const lines = await page.$eval('#MouseKeys_Form .text', (e) => {
      const range = document.createRange();
      range.selectNodeContents(e);
      return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
    });
    assert.equal(lines, text.split('\n').length, 'one line on screen for each line of the text');
    await shoot(page, 'mouse-and-keys');
    // Escape closes it: the window has the keys once it appears.
    await page.keyboard.press('Escape');
    await page.waitForSelector('#MouseKeys_Form[hidden]', { timeout: h.kWaitMs });
    // The seam report: on a page too narrow to hold it beside the view, the view raised by a
    // click does not hide it; a press on it gives it the keys, and Escape closes it.
    const reportOnTop = () => page.evaluate(() => {
      const r = document.getElementById('SeamReport_Form').getBoundingClientRect();
      const at = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
      return Boolean(at && at.closest('#SeamReport_Form'));
    });
    await openMenu(page, 200, 200);
    await choose(page, 'Seam report\u2026');
    await page.waitForSelector('#SeamReport_Form:not([hidden])', { timeout: h.kWaitMs });
    await page.mouse.click(...(await at(page, 5, 5)));
    assert.ok(await reportOnTop(), 'the view raised does not hide the seam report');
    const report = await page.$eval('#SeamReport_Form .client', (e) => { const r = e.getBoundingClientRect(); return [r.x + 20, r.y + 20]; });
    await page.mouse.click(...report);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#SeamReport_Form[hidden]', { timeout: h.kWaitMs });
    // On a page that has room, it opens beside the view, over none of it.
    await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
    await openMenu(page, 200, 200);
    await choose(page, 'Seam report\u2026');
    await page.waitForSelector('#SeamReport_Form:not([hidden])', { timeout: h.kWaitMs });
    const [shown, view] = await Promise.all(['#SeamReport_Form', '#Draw3D'].map((s) => page.$eval(s, (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    })));
    assert.ok(shown.left >= view.right || shown.top >= view.bottom || shown.right <= view.left,
      `the seam report beside the view: ${JSON.stringify(shown)} and ${JSON.stringify(view)}`);
    await shoot(page, 'seam-report-beside');
    await page.setViewport({ width: 900, height: 680, deviceScaleFactor: 1 });
    // Escape closes a menu without a choice; the menu key opens it from the keyboard.
    await openMenu(page, 10, 10);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('[role="menu"]'), { timeout: h.kWaitMs });
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await page.waitForSelector('[role="menu"]', { timeout: h.kWaitMs });
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await h.waitForCanvas(page, picture('--show-net'), 'Shift+F10, Down, Enter: the net shown');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
