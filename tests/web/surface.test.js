// The surface's modes and settings on the page in headless Chromium, chosen as a user chooses
// them: the view's menu (its "Surface" submenu, clicked) and the typed keys 1 to 8, [ and ], on
// the design net and on examples/wave.cpt loaded through the file chooser. Every picture is
// compared with the native renderer's for the same state.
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
const kWave = path.join(__dirname, '..', '..', 'examples', 'wave.cpt');

// The modes as the submenu names them and --shade names them, top to bottom, with their keys.
const kModes = [['Wireframe', 'wireframe', '1'], ['Hidden lines', 'hidden', '2'], ['Shaded', 'shaded', '3'],
  ['Zebra', 'zebra', '4'], ['Isophotes', 'isophotes', '5'], ['Gaussian curvature', 'gauss', '6'],
  ['Mean curvature', 'mean', '7'], ['Largest curvature', 'maxcurv', '8']];

async function shoot(page, name) {
  if (!screens) return;
  fs.mkdirSync(screens, { recursive: true });
  await page.screenshot({ path: path.join(screens, name + '.png') });
}

const value = (page, id) => page.$eval('#' + id, (e) => e.value);

// The panel's state as the renderer's options: angles and world window.
async function stateOptions(page) {
  const v = await Promise.all(['SpinEditAlfa', 'SpinEditBeta', 'EditX1', 'EditX2', 'EditY1'].map((id) => value(page, id)));
  return ['--alfa', v[0], '--beta', v[1], '--x1', v[2], '--x2', v[3], '--y1', v[4]];
}

// Returns the open menus' item of that caption.
async function item(page, caption) {
  for (const i of await page.$$('[role="menu"] > [role^="menuitem"]')) {
    if ((await i.evaluate((e) => (e.querySelector('.menulabel') || e).textContent)) === caption) return i;
  }
  return assert.fail(`no menu item ${caption}`);
}

// Opens the view's menu with a right click, Surface's submenu with a click, and clicks caption in it.
async function fromSurface(page, caption) {
  await h.openMenu(page, 100, 100);
  await (await item(page, 'Surface')).click();
  await page.waitForFunction(() => document.querySelectorAll('[role="menu"]').length === 2, { timeout: h.kWaitMs });
  await (await item(page, caption)).click();
  await page.waitForFunction(() => !document.querySelector('[role="menu"]'), { timeout: h.kWaitMs });
}

// Drags the picture from its middle by (dx, dy), as view.test.js's turn does.
async function drag(page, dx, dy) {
  await page.mouse.move(...(await h.at(page, 250.25, 250.5)));
  await page.mouse.down();
  await page.mouse.move(...(await h.at(page, 250.25 + dx / 2, 250.5 + dy / 2)), { steps: 3 });
  await page.mouse.move(...(await h.at(page, 250.25 + dx, 250.5 + dy)), { steps: 3 });
  await page.mouse.up();
}

// Waits until the canvas shows the renderer's picture of the state the panel shows (a turn of a
// net from a file moves the world window); returns that state.
async function settled(page, net, what, ...options) {
  const end = Date.now() + h.kWaitMs;
  for (;;) {
    const state = [...net, ...(await stateOptions(page))];
    const expected = picture(...state, ...options);
    if (h.sha256(expected.rgba) === (await page.evaluate(() => window.__canvasDigest()))) return state;
    if (Date.now() > end) {
      await h.waitForCanvas(page, expected, what);
      return state;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Returns the colour range the renderer finds for a curvature picture of these options: the
// number 1, 2 or 5 x 10^k whose --range draws the same picture.
function rangeOf(...options) {
  const found = picture(...options).rgba;
  for (let k = -9; k < 5; ++k) {
    for (const m of [1, 2, 5]) {
      const r = `${m}e${k}`;
      if (picture(...options, '--range', r).rgba.equals(found)) return r;
    }
  }
  return assert.fail(`no range found for ${options.join(' ')}`);
}

// Every mode by the menu and by its key, and every setting of the submenu, on the net shown
// (net: the renderer's options for it).
async function modesAndSettings(page, name, net) {
  let state = [...net, ...(await stateOptions(page))];
  for (const [caption, mode] of [...kModes.slice(1), kModes[0]]) {
    await fromSurface(page, caption);
    await h.waitForCanvas(page, picture(...state, '--shade', mode), `${name}: the menu's ${caption}`);
    await shoot(page, `surface-${name}-${mode}`);
  }
  await page.focus('#Draw3D');
  for (const [caption, mode, key] of [...kModes.slice(1), kModes[0]]) {
    await page.keyboard.press(key);
    await h.waitForCanvas(page, picture(...state, '--shade', mode), `${name}: the key ${key} (${caption})`);
  }
  const zebra = ['--shade', 'zebra'];
  await fromSurface(page, 'Zebra');
  await fromSurface(page, 'More stripes');
  await h.waitForCanvas(page, picture(...state, ...zebra, '--stripes', '13'), `${name}: More stripes`);
  await fromSurface(page, 'Fewer stripes');
  await h.waitForCanvas(page, picture(...state, ...zebra), `${name}: Fewer stripes`);
  await page.focus('#Draw3D');
  await page.keyboard.press(']');
  await page.keyboard.press(']');
  await h.waitForCanvas(page, picture(...state, ...zebra, '--stripes', '14'), `${name}: ] twice`);
  await page.keyboard.press('[');
  await page.keyboard.press('[');
  await h.waitForCanvas(page, picture(...state, ...zebra), `${name}: [ twice`);
  // Turned by a drag, the model's stripes are not the view's.
  await drag(page, 40, 22);
  state = await settled(page, net, `${name}: zebra turned`, ...zebra);
  const follow = ['--stripes-follow', 'model'];
  assert.ok(!picture(...state, ...zebra).rgba.equals(picture(...state, ...zebra, ...follow).rgba), `${name}: the model's stripes differ`);
  await fromSurface(page, 'Stripes follow the model');
  await h.waitForCanvas(page, picture(...state, ...zebra, ...follow), `${name}: Stripes follow the model`);
  await fromSurface(page, 'Show isolines');
  await h.waitForCanvas(page, picture(...state, ...zebra, ...follow, '--isolines'), `${name}: Show isolines`);
  await shoot(page, `surface-${name}-zebra-isolines`);
  // The range found at these angles, locked, stays while the view turns back, and in another mode.
  const gauss = ['--shade', 'gauss', ...follow, '--isolines'];
  await fromSurface(page, 'Gaussian curvature');
  await h.waitForCanvas(page, picture(...state, ...gauss), `${name}: gauss turned`);
  const locked = rangeOf(...state, ...gauss);
  await fromSurface(page, 'Lock colour range');
  await h.waitForCanvas(page, picture(...state, ...gauss, '--range', locked), `${name}: Lock colour range (${locked})`);
  await drag(page, -40, -22);
  state = await settled(page, net, `${name}: turned back, the range kept`, ...gauss, '--range', locked);
  await shoot(page, `surface-${name}-gauss-locked`);
  const largest = ['--shade', 'maxcurv', ...follow, '--isolines'];
  assert.ok(!picture(...state, ...largest).rgba.equals(picture(...state, ...largest, '--range', locked).rgba),
    `${name}: the largest curvature's own range is not ${locked}`);
  await fromSurface(page, 'Largest curvature');
  await h.waitForCanvas(page, picture(...state, ...largest, '--range', locked), `${name}: maxcurv in the locked range`);
  await fromSurface(page, 'Lock colour range');
  await h.waitForCanvas(page, picture(...state, ...largest), `${name}: the lock let go`);
  await fromSurface(page, 'Wireframe');
  await h.waitForCanvas(page, picture(...state), `${name}: the wireframe again`);
}

describe('the page\'s surface', () => {
  it('draws every mode and setting of the Surface submenu and the keys as the renderer does, on the design net', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await modesAndSettings(page, 'design', []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('does the same on examples/wave.cpt loaded through the file chooser', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await h.openMenu(page, 30, 30);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: h.kWaitMs }), h.choose(page, 'Load net\u2026')]);
    await chooser.accept([kWave]);
    await page.waitForFunction(() => document.getElementById('EditX1').value !== '-3', { timeout: h.kWaitMs });
    await h.waitForCanvas(page, picture('--net', kWave, ...(await stateOptions(page))), 'the wave loaded');
    await modesAndSettings(page, 'wave', ['--net', kWave]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
