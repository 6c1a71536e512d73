// The page on a phone held upright (390 x 844 CSS pixels, touch): the panel above the picture,
// buttons a finger can hit, the picture as wide as the screen, a long press for the menu, a hint
// line that speaks of touch and goes once something is drawn. The picture follows the window there:
// as wide as the screen in device pixels (780 at a pixel ratio of 2), in the design picture's
// proportions, so the renderer's --size 780x788 picture of the design window.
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

const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The picture's size there: 390 CSS pixels at a pixel ratio of 2, and 780 * 505 / 500 rounded.
const kPhoneSize = ['--size', '780x788'];

async function openPhone() {
  const page = await h.openPage(t.chromium.browser, t.server.url);
  await page.setViewport(kPhone);
  await page.reload();
  for (const id of ['Control_Panel', 'Draw3D']) await page.waitForSelector(`#${id}:not([hidden])`, { timeout: h.kWaitMs });
  return page;
}

const rect = (page, id) => page.$eval('#' + id, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
});

describe('the page on a phone', () => {
  it('lays itself out for the narrow screen: the panel above the picture, the picture as wide as the screen', async () => {
    const page = await openPhone();
    await page.waitForFunction(() => document.body.classList.contains('narrow'), { timeout: h.kWaitMs });
    const panel = await rect(page, 'Control_Panel'), view = await rect(page, 'Draw3D'), image = await rect(page, 'Image');
    assert.ok(panel.bottom <= view.top, `the panel (bottom ${panel.bottom}) above the view (top ${view.top})`);
    assert.ok(Math.abs(panel.left) < 0.5 && Math.abs(panel.width - 390) < 0.5, `the panel at the screen's width: ${JSON.stringify(panel)}`);
    assert.ok(Math.abs(image.left) < 0.5 && Math.abs(image.width - 390) < 0.5, `the picture at the screen's width: ${JSON.stringify(image)}`);
    assert.deepEqual(await page.$eval('#Image', (c) => [c.width, c.height]), [780, 788],
      'the picture follows the window: one device pixel a pixel, not zoomed');
    for (const id of ['Start_Button', 'Exit_Button']) {
      const r = await rect(page, id);
      assert.ok(r.width >= 44 && r.height >= 24, `${id} is ${r.width} x ${r.height}`);
    }
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, 'nothing wider than the screen');
    assert.deepEqual(await page.$eval('#Hint', (e) => [e.hidden, /hold a finger/.test(e.textContent)]), [false, true],
      'the hint line speaks of touch');
    const hint = await rect(page, 'Hint');
    assert.ok(hint.bottom <= panel.top, 'the hint line above the panel');
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'phone-hint.png') });
    }
    // A tap on Start draws; the hint line goes.
    await page.tap('#Start_Button');
    await h.waitForCanvas(page, picture(...kPhoneSize), 'after Start');
    await page.waitForFunction(() => document.getElementById('Hint').hidden, { timeout: h.kWaitMs });
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'phone-layout.png') });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('opens the menu on a long press of the picture, and a tap chooses in it', async () => {
    const page = await openPhone();
    await page.tap('#Start_Button');
    await h.waitForCanvas(page, picture(...kPhoneSize), 'after Start');
    const image = await rect(page, 'Image');
    const x = image.left + image.width / 2, y = image.top + image.height / 2;
    await page.touchscreen.touchStart(x, y);
    await page.waitForSelector('#PopupMenu', { timeout: h.kWaitMs });
    await page.touchscreen.touchEnd();
    assert.ok(await page.$('#PopupMenu'), 'the menu stays open when the finger lifts');
    if (screens) await page.screenshot({ path: path.join(screens, 'phone-menu.png') });
    // The held press turned nothing.
    assert.equal(await page.$eval('#SpinEditAlfa', (e) => e.value), '30');
    const item = await page.$$eval('#PopupMenu > .menuitem', (items) => {
      const i = items.find((e) => e.textContent.startsWith('Show control net'));
      const r = i.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await page.touchscreen.tap(item[0], item[1]);
    await h.waitForCanvas(page, picture(...kPhoneSize, '--show-net'), 'the net shown');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
