// The page's files, clipboard and address in headless Chromium, used as a user uses them: a net
// loaded through the file chooser and dropped on the picture, nets and pictures saved as
// downloads named in the page's box, the picture and the link copied, the state kept in the
// address's fragment. Every picture is compared with the native renderer's for the same state.
//
// PATCHJOIN_WEB_PAGE: the folder with index.html; PATCHJOIN_RENDER: the native patchjoin-render;
// PATCHJOIN_SCREENS (optional): a folder for screenshots.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');
const { pathToFileURL } = require('node:url');
const h = require('./harness');

const t = h.pageTests();
const { screens, picture } = t;
const kDome = path.join(__dirname, 'nets', 'dome.cpt');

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

// Waits until the world window's left bound differs from old (a load fits the view).
async function refitted(page, old) {
  await page.waitForFunction((o) => document.getElementById('EditX1').value !== o, { timeout: h.kWaitMs }, old);
}

// Returns the numbers of a net file's text, row by row: comments and blanks left out.
function netNumbers(text) {
  return text.split(/\r?\n/).map((l) => l.replace(/#.*/, '').trim()).filter((l) => l)
    .map((l) => l.split(';').map((p) => p.split(',').map(Number)));
}

// Returns the net file's net as a link's fragment writes it: "RxC." and the base64url of its
// doubles, little-endian, row by row, X, Y, Z.
function netLinkText(text) {
  const rows = netNumbers(text), flat = rows.flat(2), bytes = Buffer.alloc(8 * flat.length);
  flat.forEach((v, i) => bytes.writeDoubleLE(v, 8 * i));
  return `${rows.length}x${rows[0].length}.` + bytes.toString('base64url');
}

async function openView(url) {
  const page = await h.openPage(t.chromium.browser, url || t.server.url);
  await page.bringToFront(); // the clipboard serves the page in front only
  return page;
}

// Chooses Save net… or Save picture… and answers the page's box: name typed over the suggestion
// (null: the suggestion kept), Enter to confirm.
async function saveAs(page, caption, name) {
  await h.openMenu(page, 30, 30);
  await h.choose(page, caption);
  await page.waitForSelector('#SaveBox[open]', { timeout: h.kWaitMs });
  if (name !== null) {
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type(name);
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('#SaveBox:not([open])', { timeout: h.kWaitMs });
}

// Drops files ({ name, text }) on the picture as a drag from the desktop would.
async function drop(page, files) {
  await page.$eval('#Image', (canvas, list) => {
    const transfer = new DataTransfer();
    for (const f of list) transfer.items.add(new File([f.text], f.name));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      canvas.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
    }
  }, files);
}

describe('the page\'s files', () => {
  it('loads a net through the file chooser, fits the view to it, and Ctrl+Z brings the design net back', async () => {
    const page = await openView();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    const before = await value(page, 'EditX1');
    await h.openMenu(page, 30, 30);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: h.kWaitMs }), h.choose(page, 'Load net\u2026')]);
    assert.equal(await page.$eval('#FileInput', (i) => i.accept), '.cpt');
    await chooser.accept([kDome]);
    await refitted(page, before);
    const fitted = await stateOptions(page);
    await h.waitForCanvas(page, picture(...fitted, '--net', kDome), 'the loaded net');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await h.waitForCanvas(page, picture(...fitted), 'after Ctrl+Z: the design net in the fitted view');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('saves the net and the picture as downloads under the names given in the page\'s box', async () => {
    const page = await openView();
    const downloads = await h.watchDownloads(t.chromium.browser);
    try {
      await h.openMenu(page, 30, 30);
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: h.kWaitMs }), h.choose(page, 'Load net\u2026')]);
      await chooser.accept([kDome]);
      await refitted(page, '-3');
      const state = await stateOptions(page);
      // The box: a dialog named by its caption, the suggestion's stem selected; Escape cancels.
      await h.openMenu(page, 30, 30);
      await h.choose(page, 'Save net\u2026');
      await page.waitForSelector('#SaveBox[open]', { timeout: h.kWaitMs });
      assert.deepEqual(await page.$eval('#SaveBoxName', (f) => [f.value, f.selectionStart, f.selectionEnd, document.activeElement === f]),
        ['net.cpt', 0, 3, true]);
      const box = await page.accessibility.snapshot({ root: await page.$('#SaveBox'), interestingOnly: false });
      assert.equal(`${box.role}: ${box.name}`, 'dialog: Save as');
      await page.keyboard.press('Escape');
      await page.waitForSelector('#SaveBox:not([open])', { timeout: h.kWaitMs });
      // The net saved reads back as the same doubles and draws the same picture.
      await saveAs(page, 'Save net\u2026', 'my dome.cpt');
      const net = await downloads.next();
      assert.equal(net.name, 'my dome.cpt');
      assert.deepEqual(netNumbers(net.bytes.toString('utf8')), netNumbers(fs.readFileSync(kDome, 'utf8')));
      assert.equal(downloads.count(), 1, 'the cancelled box saved nothing');
      // Each picture format by its name's extension, the renderer's bytes for the same state.
      for (const name of ['patchjoin.png', 'view.bmp', 'view.SVG']) {
        await saveAs(page, 'Save picture\u2026', name === 'patchjoin.png' ? null : name);
        const saved = await downloads.next();
        assert.equal(saved.name, name);
        assert.ok(saved.bytes.equals(t.file(name.toLowerCase(), ...state, '--net', kDome)), `${name}: the renderer's bytes`);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await downloads.close();
    }
    await page.close();
  });

  it('loads the first net file of those dropped on the picture, and refuses a drop without one', async () => {
    const page = await openView();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await drop(page, [{ name: 'notes.txt', text: 'not a net' }]);
    await page.waitForFunction(() => window.__boxes.length === 1, { timeout: h.kWaitMs });
    assert.match(await page.$eval('#ErrorBoxMessage', (e) => e.textContent), /notes\.txt/);
    await page.click('#ErrorBoxOK');
    await drop(page, [{ name: 'notes.txt', text: 'not a net' }, { name: 'DOME.CPT', text: fs.readFileSync(kDome, 'utf8') }]);
    await refitted(page, '-3');
    await h.waitForCanvas(page, picture(...await stateOptions(page), '--net', kDome), 'the dropped net');
    assert.equal(await page.evaluate(() => window.__boxes.length), 1);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('takes a dropped net file of the largest size whole, and refuses one a byte larger', async () => {
    const page = await openView();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    // The net, then a comment that brings the file to its size.
    const sized = (size) => {
      const net = fs.readFileSync(kDome, 'utf8') + '#';
      return net + 'x'.repeat(size - Buffer.byteLength(net) - 1) + '\n';
    };
    await drop(page, [{ name: 'large.cpt', text: sized(1024 * 1024 + 1) }]);
    await page.waitForFunction(() => window.__boxes.length === 1, { timeout: h.kWaitMs });
    assert.match(await page.$eval('#ErrorBoxMessage', (e) => e.textContent), /large\.cpt/);
    await page.click('#ErrorBoxOK');
    await h.waitForCanvas(page, picture(), 'the refused net left the picture as it was');
    await drop(page, [{ name: 'largest.cpt', text: sized(1024 * 1024) }]);
    await refitted(page, '-3');
    await h.waitForCanvas(page, picture(...await stateOptions(page), '--net', kDome), 'the largest net file');
    assert.equal(await page.evaluate(() => window.__boxes.length), 1);
    await page.close();
  });

  it('copies the picture to the clipboard where the browser allows it, else offers it as a download', async () => {
    const context = t.chromium.browser.defaultBrowserContext(), origin = t.server.url.replace(/\/$/, '');
    const downloads = await h.watchDownloads(t.chromium.browser);
    try {
      await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      let page = await openView();
      await page.click('#Start_Button');
      await h.waitForCanvas(page, picture(), 'after Start');
      // The page writes the clipboard asynchronously: each copy is awaited on the clipboard itself,
      // which holds a known text before.
      const clipboardHolds = (condition) => page.waitForFunction(condition, { timeout: h.kWaitMs, polling: 50 });
      await page.evaluate(() => navigator.clipboard.writeText('nothing yet'));
      await h.openMenu(page, 30, 30);
      await h.choose(page, 'Copy picture');
      await clipboardHolds(async () => (await navigator.clipboard.read()).some((i) => i.types.includes('image/png')));
      const png = await page.evaluate(async () => {
        const item = (await navigator.clipboard.read()).find((i) => i.types.includes('image/png'));
        const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
        return btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
      });
      // The browser writes the clipboard's PNG anew: its pixels are the picture's.
      assert.ok(h.readPng(Buffer.from(png, 'base64')).rgba.equals(picture().rgba), 'the clipboard holds the picture');
      await page.evaluate(() => navigator.clipboard.writeText('nothing yet'));
      await h.openMenu(page, 30, 30);
      await h.choose(page, 'Copy link');
      await clipboardHolds(async () => (await navigator.clipboard.readText()) !== 'nothing yet');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await page.evaluate(() => location.href));
      await page.close();
      // Refused: the same picture comes as a download.
      await context.clearPermissionOverrides();
      const cdp = await t.chromium.browser.target().createCDPSession();
      await cdp.send('Browser.setPermission', { permission: { name: 'clipboard-write' }, setting: 'denied', origin });
      page = await openView();
      await page.click('#Start_Button');
      await h.waitForCanvas(page, picture(), 'after Start');
      await page.focus('#Draw3D');
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      const offered = await downloads.next();
      assert.equal(offered.name, 'patchjoin.png');
      assert.ok(offered.bytes.equals(t.file('patchjoin.png')), 'the download holds the renderer\'s PNG');
      await cdp.send('Browser.resetPermissions');
      await cdp.detach();
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await context.clearPermissionOverrides();
      await downloads.close();
    }
  });
});

describe('the menu\'s Examples', () => {
  it('loads each example net bundled with the page as the renderer draws its file fitted', async () => {
    const folder = path.join(__dirname, '..', '..', 'examples');
    const names = fs.readdirSync(folder).filter((f) => f.endsWith('.cpt')).map((f) => f.slice(0, -4)).sort();
    const requests = [];
    const page = await h.openPage(t.chromium.browser, t.server.url, (p) => p.on('request', (r) => requests.push(r.url())));
    for (const name of names) {
      await h.openMenu(page, 30, 30);
      for (const item of await page.$$('[role="menu"] > [role^="menuitem"]')) {
        if (await item.evaluate((e) => (e.querySelector('.menulabel') || e).textContent === 'Examples')) await item.hover();
      }
      await page.waitForFunction(() => document.querySelectorAll('[role="menu"]').length === 2, { timeout: h.kWaitMs });
      const listed = await page.$$eval('[role="menu"]:last-of-type > *', (items) =>
        items.map((i) => (i.querySelector('.menulabel') || i).textContent));
      assert.deepEqual(listed, names, 'the submenu lists the examples, sorted');
      if (name === 'wave') await shoot(page, 'examples-submenu');
      await h.choose(page, name);
      await h.waitForCanvas(page, picture('--net', path.join(folder, name + '.cpt'), '--fit'), `Examples > ${name}`);
    }
    await shoot(page, 'example-wave');
    assert.deepEqual(page.errors, []);
    assert.deepEqual(requests.filter((url) => !url.startsWith(t.server.url) && !url.startsWith('data:')), [],
      'the page fetches nothing but its own files: the examples are inside it');
    await page.close();
  });
});

describe('the page\'s address', () => {
  const dome = netLinkText(fs.readFileSync(kDome, 'utf8'));
  const linked = ['--alfa', '45', '--beta', '30', '--x1', '-3.5', '--x2', '2.5', '--y1', '-2.25'];

  // Opened from a server and from disk alike.
  for (const [where, url] of [['a server', () => t.server.url], ['disk', () => pathToFileURL(path.join(t.pageFolder, 'index.html')).href]]) {
    it(`opens on the state its fragment holds, and keeps the fragment up to date in place (from ${where})`, async () => {
      const page = await openView(`${url()}#alfa=45&beta=30&x1=-3.5&x2=2.5&y1=-2.25&shownet=1&showseam=1&net=${dome}`);
      await h.waitForCanvas(page, picture(...linked, '--show-net', '--show-seam', '--net', kDome), 'the linked state');
      await shoot(page, 'linked-dome-seam');
      const entries = await page.evaluate(() => history.length);
      // A turn by the keys: the fragment follows, no history entry is added.
      await page.focus('#Draw3D');
      await page.keyboard.press('ArrowLeft');
      await page.waitForFunction(() => location.hash.includes('alfa=50&'), { timeout: h.kWaitMs });
      const hash = await page.evaluate(() => location.hash);
      assert.ok(hash.includes(`net=${dome}`) && hash.includes('shownet=1') && hash.includes('showseam=1'), hash);
      assert.equal(await page.evaluate(() => history.length), entries);
      // The address changed by the user: the page draws what it holds now.
      await page.evaluate(() => { location.hash = 'alfa=60&beta=25'; });
      // What it leaves out takes the design value: the design net, no overlays.
      await h.waitForCanvas(page, picture('--alfa', '60', '--beta', '25'), 'after the address changed');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  it('draws the surface mode its fragment names, as the renderer draws it, and keeps it in the address', async () => {
    const page = await openView(`${t.server.url}#alfa=45&beta=30&x1=-3&x2=3&y1=-2&shade=zebra&stripes=16`);
    await h.waitForCanvas(page, picture('--alfa', '45', '--beta', '30', '--shade', 'zebra', '--stripes', '16'), 'zebra from the link');
    await shoot(page, 'linked-zebra');
    await page.focus('#Draw3D');
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => location.hash.includes('alfa=50&'), { timeout: h.kWaitMs });
    assert.ok((await page.evaluate(() => location.hash)).endsWith('&shade=zebra&stripes=16'));
    await h.waitForCanvas(page, picture('--alfa', '50', '--beta', '30', '--shade', 'zebra', '--stripes', '16'), 'zebra turned');
    // The typed keys: 8 the largest curvature, 5 and ] isophotes with a level more, 1 the wireframe.
    await page.keyboard.press('8');
    await h.waitForCanvas(page, picture('--alfa', '50', '--beta', '30', '--shade', 'maxcurv', '--stripes', '16'), 'the key 8');
    await page.keyboard.press('5');
    await page.keyboard.press(']');
    await h.waitForCanvas(page, picture('--alfa', '50', '--beta', '30', '--shade', 'isophotes', '--stripes', '17'), '5 and ]');
    await shoot(page, 'keys-isophotes');
    await page.keyboard.press('1');
    await h.waitForCanvas(page, picture('--alfa', '50', '--beta', '30'), 'the key 1: the wireframe');
    // The page writes the address at most every 100 ms: a fragment given before its last write
    // has landed would be written over, so each is given once the address names the state shown.
    await page.waitForFunction(() => !location.hash.includes('shade='), { timeout: h.kWaitMs });
    for (const [mode, more] of [['gauss', ['--range', '0.5']], ['hidden', ['--isolines']], ['isophotes', ['--isolines']]]) {
      const parts = more[0] === '--range' ? '&range=0.5' : '&isolines=1';
      await page.evaluate((f) => { location.hash = f; }, `alfa=30&beta=40&shade=${mode}${parts}`);
      await h.waitForCanvas(page, picture('--beta', '40', '--shade', mode, ...more), `${mode} from the address`);
      await page.waitForFunction((m) => location.hash.includes('&x1=') && location.hash.includes(`&shade=${m}`),
        { timeout: h.kWaitMs }, mode);
      await shoot(page, `linked-${mode}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('leaves out each malformed part of a fragment with a line in the console, and works on', async () => {
    const warnings = [];
    const page = await h.openPage(t.chromium.browser, `${t.server.url}#beta=40&colour=red&net=3x3.AAAA&beta=50&x1=%zz`,
      (p) => p.on('console', (m) => { if (m.type() === 'warn') warnings.push(m.text()); }));
    await h.waitForCanvas(page, picture('--beta', '40'), 'the fragment\'s good part');
    assert.ok(warnings.length >= 4, `a line for each bad part: ${JSON.stringify(warnings)}`);
    assert.deepEqual(page.errors, []);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture('--beta', '40'), 'Start after the link');
    await page.close();
  });
});
