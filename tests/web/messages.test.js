// What the page tells the user in its hint line and its boxes: "Link copied", why a link's net
// was refused, why a dropped file could not be read; and Reset net, which fits the view where
// the window would show none of the design net.
//
// PATCHJOIN_WEB_PAGE, PATCHJOIN_RENDER, PATCHJOIN_SCREENS: as in page.test.js.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it } = require('node:test');
const h = require('./harness');

const t = h.pageTests();
const { picture } = t;

async function open(url) {
  const page = await h.openPage(t.chromium.browser, url || t.server.url);
  await page.bringToFront(); // the clipboard serves the page in front only
  return page;
}

const value = (page, id) => page.$eval('#' + id, (e) => e.value);
const hint = (page) => page.$eval('#Hint', (e) => (e.hidden ? null : e.textContent));

// Waits until the hint line says text.
async function hintSays(page, text) {
  await page.waitForFunction((x) => document.getElementById('Hint').textContent === x && !document.getElementById('Hint').hidden,
    { timeout: h.kWaitMs }, text);
}

// The panel's state as the renderer's options: angles and world window.
async function stateOptions(page) {
  const v = await Promise.all(['SpinEditAlfa', 'SpinEditBeta', 'EditX1', 'EditX2', 'EditY1'].map((id) => value(page, id)));
  return ['--alfa', v[0], '--beta', v[1], '--x1', v[2], '--x2', v[3], '--y1', v[4]];
}

// Drops the files and folders at paths on the picture through the browser's own drag and drop.
async function dropPaths(page, paths) {
  const box = await page.$eval('#Image', (e) => {
    const r = e.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  const cdp = await page.createCDPSession();
  const data = { items: [], files: paths, dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await cdp.send('Input.dispatchDragEvent', { type, x: box[0], y: box[1], data });
  }
  await cdp.detach();
}

describe('the page\'s messages', () => {
  it('says "Link copied" in the hint line after Copy link', async () => {
    const context = t.chromium.browser.defaultBrowserContext();
    await context.overridePermissions(t.server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await open();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    assert.match(await hint(page), /^Press Start/);
    await h.openMenu(page, 30, 30);
    await h.choose(page, 'Copy link');
    await hintSays(page, 'Link copied');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await page.evaluate(() => location.href));
    await context.clearPermissionOverrides();
    await page.close();
  });

  it('says why a link\'s net was refused, as a refused file is told, and draws the rest', async () => {
    const page = await open(`${t.server.url}#alfa=40&net=3x4.AAAA`);
    await hintSays(page, 'cannot load net from the link: a net needs at least 4 rows');
    await h.waitForCanvas(page, picture('--alfa', '40'), 'the design net at the link\'s angle');
    assert.ok(!(await page.evaluate(() => location.hash)).includes('net='), 'the address holds no refused net');
    await page.close();
  });

  it('fits the view on Reset net where the window would show none of the design net', async () => {
    // A window far to the right of the design surface: Reset net would show nothing there.
    const page = await open(`${t.server.url}#x1=100&x2=106&y1=-2`);
    await h.waitForCanvas(page, picture('--x1', '100', '--x2', '106', '--y1', '-2'), 'the far window');
    await h.openMenu(page, 30, 30);
    await h.choose(page, 'Reset net');
    await page.waitForFunction(() => document.getElementById('EditX1').value !== '100', { timeout: h.kWaitMs });
    const fitted = await stateOptions(page);
    await h.waitForCanvas(page, picture(...fitted), 'the design net fitted');
    // Fit view finds nothing to change.
    await h.openMenu(page, 30, 30);
    await h.choose(page, 'Fit view');
    assert.deepEqual(await stateOptions(page), fitted);
    await page.close();
  });

  it('names why a dropped net file could not be read: a folder, a file the browser cannot read', async () => {
    const page = await open();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-drop-'));
    try {
      const nets = path.join(folder, 'nets.cpt');
      fs.mkdirSync(nets);
      await dropPaths(page, [nets]);
      await page.waitForFunction(() => window.__boxes.length === 1, { timeout: h.kWaitMs });
      assert.equal(await page.$eval('#ErrorBoxMessage', (e) => e.textContent), 'cannot load net from \'nets.cpt\': is a folder.');
      await page.click('#ErrorBoxOK');
      // A file that changed on disk after it was dropped, which the browser no longer reads.
      const file = path.join(folder, 'gone.cpt');
      fs.writeFileSync(file, fs.readFileSync(path.join(__dirname, 'nets', 'dome.cpt')));
      await page.evaluate(() => {
        const slice = Blob.prototype.slice;
        Blob.prototype.slice = function (...args) {
          const part = slice.apply(this, args);
          if (this.name === 'gone.cpt') part.arrayBuffer = () => Promise.reject(new DOMException('changed', 'NotReadableError'));
          return part;
        };
      });
      await dropPaths(page, [file]);
      await page.waitForFunction(() => window.__boxes.length === 2, { timeout: h.kWaitMs });
      assert.equal(await page.$eval('#ErrorBoxMessage', (e) => e.textContent), 'cannot load net from \'gone.cpt\': cannot be read.');
      await page.click('#ErrorBoxOK');
      await h.waitForCanvas(page, picture(), 'the design net as before');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
