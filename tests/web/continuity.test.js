// The continuity lab's seam chosen on the page as a user chooses it: "Show seam" from the view's
// menu, a click beside the green boundary (the native renderer's --seam-at picture: the seam 3
// pixels wide, alone with combs), and a click on it again, which lets it go; the page's address
// records the chosen seam. The lab's window: each slider moved by its keys (the renderer's --break
// picture of every setting so far), Join again, Ctrl+Z and Ctrl+Y; a click on a row of the seam
// report chooses its seam.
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

// Clicks the open menu's submenu caption, then its item caption; waits until the menus have closed.
async function chooseInSubmenu(page, submenu, caption) {
  const labels = () => page.$$eval('[role="menu"] > *', (items) => items.map((i) => (i.querySelector('.menulabel') || i).textContent));
  const open = async (text) => {
    for (const item of await page.$$('[role="menu"] > *'))
      if ((await item.evaluate((i) => (i.querySelector('.menulabel') || i).textContent)) === text) return item;
    assert.fail(`no menu item "${text}" among ${(await labels()).join(', ')}`);
  };
  await (await open(submenu)).click();
  await page.waitForFunction(() => document.querySelectorAll('[role="menu"]').length === 2, { timeout: h.kWaitMs });
  await (await open(caption)).click();
  await page.waitForFunction(() => !document.querySelector('[role="menu"]'), { timeout: h.kWaitMs });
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

  it('breaks the join slider by slider, joins it again, and Undo and Redo bring the break back', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await h.openMenu(page, 60, 60);
    await h.choose(page, 'Show seam');
    await h.openMenu(page, 60, 60);
    await chooseInSubmenu(page, 'Continuity', 'Continuity lab\u2026');
    await page.waitForSelector('#KinkSlider', { visible: true, timeout: h.kWaitMs });
    // Each slider, the keys that move it, the setting it then gives.
    const steps = [['Gap', ['ArrowRight', 'ArrowRight'], 'gap=0.04'], ['Kink', Array(5).fill('ArrowRight'), 'kink=3'],
      ['Speed', ['End'], 'speed=4'], ['Bend', Array(5).fill('ArrowLeft'), 'bend=-0.1'], ['Drift', ['PageUp'], 'drift=0.2']];
    const settings = [];
    for (const [slider, keys, setting] of steps) {
      await page.focus(`#${slider}Slider`);
      for (const key of keys) await page.keyboard.press(key);
      settings.push(setting);
      await h.waitForCanvas(page, picture('--show-seam', '--break', settings.join(',')), `${slider} by ${keys.join(' ')}`);
    }
    if (screens) await page.screenshot({ path: path.join(screens, 'lab-window-all.png') });
    await page.click('#JoinAgain');
    await h.waitForCanvas(page, picture('--show-seam'), 'Join again');
    const ctrl = async (key) => {
      await page.keyboard.down('Control');
      await page.keyboard.press(key);
      await page.keyboard.up('Control');
    };
    await page.focus('#Image');
    await ctrl('z');
    await h.waitForCanvas(page, picture('--show-seam', '--break', settings.join(',')), 'Ctrl+Z after Join again');
    await ctrl('z');
    await h.waitForCanvas(page, picture('--show-seam', '--break', settings.slice(0, -1).join(',')), 'Ctrl+Z again: Drift only');
    await ctrl('y');
    await h.waitForCanvas(page, picture('--show-seam', '--break', settings.join(',')), 'Ctrl+Y');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('chooses the seam a row of the seam report names', async () => {
    const page = await h.openPage(t.chromium.browser, t.server.url);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await h.openMenu(page, 60, 60);
    await h.choose(page, 'Seam report\u2026');
    const text = '#SeamReport_Form #StaticText1';
    await page.waitForSelector(text, { visible: true, timeout: h.kWaitMs });
    const [x, y, lineHeight] = await page.$eval(text, (e) => {
      const r = e.getBoundingClientRect();
      return [r.x, r.y, parseFloat(getComputedStyle(e).lineHeight)];
    });
    await page.mouse.click(x + 40, y + 9.5 * lineHeight); // the 10th line: a row of the seam's figures
    await h.waitForCanvas(page, picture('--show-seam', '--seam-at', '1,1,rows'), 'a click on a row of the report');
    if (screens) await page.screenshot({ path: path.join(screens, 'lab-report-row-chosen.png') });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
