// "Legend" and "Show axes" on the page, turned on from the view's menu as a user turns them on:
// each picture the native renderer's for the same state, the address keeping them, and a page
// opened on that address drawing them again.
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
const { openMenu, choose } = h;

describe('the legend and the axes', () => {
  it('come from the menu, each picture the renderer\'s, and the address keeps them', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    const steps = [['Legend', ['--legend']], ['Show axes', ['--legend', '--axes']],
      ['Show seam', ['--legend', '--axes', '--show-seam']]];
    for (const [caption, options] of steps) {
      await openMenu(page, 100, 100);
      await choose(page, caption);
      await h.waitForCanvas(page, picture(...options), `after ${caption}`);
    }
    await page.waitForFunction(() => /&showseam=1/.test(location.hash) && /&legend=1&axes=1$/.test(location.hash),
      { timeout: h.kWaitMs });
    const address = await page.evaluate(() => location.href);
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'legend-axes-page.png') });
    }
    await page.close();
    // A link to the shaded surface: the legend's rows follow the surface's mode.
    const shaded = await h.openPage(t.chromium.browser, `${t.server.url}#alfa=60&beta=20&x1=-3&x2=3&y1=-2&shade=shaded&legend=1&axes=1`);
    await h.waitForCanvas(shaded, picture('--alfa', '60', '--shade', 'shaded', '--legend', '--axes'), 'shaded from a link');
    await shaded.close();
    // A page opened on the address draws them at once.
    const again = await h.openPage(t.chromium.browser, address);
    await h.waitForCanvas(again, picture('--legend', '--axes', '--show-seam'), 'opened on the address');
    // Both off again: the picture without them, bit for bit.
    for (const caption of ['Show seam', 'Show axes', 'Legend']) {
      await openMenu(again, 100, 100);
      await choose(again, caption);
    }
    await h.waitForCanvas(again, picture(), 'all off again');
    assert.deepEqual(again.errors, []);
    await again.close();
  });
});
