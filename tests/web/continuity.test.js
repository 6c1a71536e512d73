// The continuity lab's seam chosen on the page as a user chooses it: "Show seam" from the view's
// menu, a click beside the green boundary (the native renderer's --seam-at picture: the seam 3
// pixels wide, alone with combs), and a click on it again, which lets it go; the page's address
// records the chosen seam.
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

// Returns a bitmap pixel of the canvas in the seam's green, the middle one of them in reading order.
function greenPixel(page) {
  return page.evaluate(() => {
    const c = document.getElementById('Image'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const found = [];
    for (let i = 0; i < d.length; i += 4)
      if (d[i] === 0 && d[i + 1] === 160 && d[i + 2] === 0) found.push([(i / 4) % c.width, Math.floor(i / 4 / c.width)]);
    return found.length ? found[Math.floor(found.length / 2)] : null;
  });
}

describe('the continuity lab', () => {
  it('chooses a seam by a click on it, lets it go by another, and the address records it', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await h.openMenu(page, 60, 60);
    await h.choose(page, 'Show seam');
    await h.waitForCanvas(page, picture('--show-seam'), 'Show seam');
    const green = await greenPixel(page);
    assert.ok(green, 'the seam is drawn in green');
    await page.mouse.click(...(await h.at(page, green[0] + 2.5, green[1] + 0.5)));
    await h.waitForCanvas(page, picture('--show-seam', '--seam-at', '1,1,rows'), 'a click beside the seam chooses it');
    await page.waitForFunction(() => location.hash.includes('seamat=1,1,rows'), { timeout: h.kWaitMs });
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'lab-seam-chosen.png') });
    }
    await page.mouse.click(...(await h.at(page, green[0] + 0.5, green[1] + 0.5)));
    await h.waitForCanvas(page, picture('--show-seam'), 'a click on the chosen seam lets it go');
    await page.waitForFunction(() => !location.hash.includes('seamat'), { timeout: h.kWaitMs });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
