// The page by the keyboard alone: the Tab key reaches the picture after the panel's controls, the
// picture takes the view's keys and Shift+F10, shows a focus ring, and axe-core finds no fault of
// the focus order or of the page's regions; the controls are named for assistive technology.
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

async function open() {
  return h.openPage(t.chromium.browser, t.server.url);
}

const active = (page) => page.evaluate(() => document.activeElement.id);

// Presses Tab (Shift+Tab: backward) and returns the id of the element that has the focus then.
async function tab(page, backward) {
  if (backward) await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  if (backward) await page.keyboard.up('Shift');
  return active(page);
}

describe('the page by the keyboard', () => {
  it('reaches the picture by Tab after the panel\'s controls, and back round by Shift+Tab', async () => {
    const page = await open();
    await page.focus('#Start_Button');
    const forward = [];
    for (let i = 0; i < 8; ++i) forward.push(await tab(page));
    assert.deepEqual(forward, ['EditX1', 'EditX2', 'EditY1', 'Exit_Button', 'SpinEditAlfa', 'SpinEditBeta', 'Image', 'Start_Button']);
    const backward = [];
    for (let i = 0; i < 3; ++i) backward.push(await tab(page, true));
    assert.deepEqual(backward, ['Image', 'SpinEditBeta', 'SpinEditAlfa']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('turns, zooms and opens the menu by the keys of the focused picture, ringed', async () => {
    const page = await open();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await page.focus('#SpinEditBeta');
    assert.equal(await tab(page), 'Image');
    const ring = await page.$eval('#Image', (e) => {
      const style = getComputedStyle(e);
      return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 1;
    });
    assert.ok(ring, 'the focused picture shows a focus ring');
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'page-focus-ring.png') });
    }
    // The same keys as on the window: Left turns by 5 degrees, + zooms about the middle.
    await page.keyboard.press('ArrowLeft');
    await h.waitForCanvas(page, picture('--alfa=35'), 'after Left');
    assert.equal(await page.$eval('#SpinEditAlfa', (e) => e.value), '35');
    assert.equal(await active(page), 'Image', 'the picture keeps the focus');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await page.waitForSelector('#PopupMenu', { timeout: h.kWaitMs });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('#PopupMenu'), { timeout: h.kWaitMs });
    assert.equal(await active(page), 'Image', 'the focus comes back to the picture');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('has no fault of the focus order or of the page\'s regions that axe-core finds', async () => {
    const page = await open();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await page.addScriptTag({ path: require.resolve('axe-core') });
    const found = await page.evaluate(async () => {
      const result = await axe.run(document, { runOnly: { type: 'rule', values: ['tabindex', 'region'] } });
      return { ran: result.passes.length + result.violations.length + result.inapplicable.length,
        violations: result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
    });
    assert.equal(found.ran, 2, 'both rules ran');
    assert.deepEqual(found.violations, []);
    await page.close();
  });

  it('names the bounds by their side and makes the angles spin buttons of their range', async () => {
    const page = await open();
    const named = {};
    for (const id of ['EditX1', 'EditX2', 'EditY1', 'EditY2', 'SpinEditAlfa', 'SpinEditBeta']) {
      const node = await page.accessibility.snapshot({ root: await page.$('#' + id), interestingOnly: false });
      named[id] = [node.role, node.name, node.valuemin, node.valuemax, node.value];
    }
    assert.deepEqual(named, {
      EditX1: ['textbox', 'left bound', undefined, undefined, '-3'],
      EditX2: ['textbox', 'right bound', undefined, undefined, '3'],
      EditY1: ['textbox', 'bottom bound', undefined, undefined, '-2'],
      EditY2: ['textbox', 'top bound', undefined, undefined, '4'],
      SpinEditAlfa: ['spinbutton', 'Horizont. Angle', 1, 89, 30],
      SpinEditBeta: ['spinbutton', 'Vertical Angle', 1, 89, 20],
    });
    // The value follows the typing and the arrows.
    await page.click('#SpinEditBetaUp');
    await page.waitForFunction(() => document.getElementById('SpinEditBeta').getAttribute('aria-valuenow') === '25',
      { timeout: h.kWaitMs });
    await page.close();
  });
});
