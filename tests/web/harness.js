// What the page's tests share: a static server on 127.0.0.1, headless Chromium through
// puppeteer-core, the page opened with a few observers, and the native renderer's pictures to
// compare the canvas with.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

// Long enough for a 2-core machine with four busy loops beside the browser.
const kWaitMs = 30000;

// Serves the files of folder on 127.0.0.1 at a port the system picks; resolves to { url, close,
// missing }, missing the paths asked for that were not there.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const missing = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      missing.push(name);
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({ url, close: () => new Promise((r) => server.close(r)), missing });
    });
  });
}

// Starts Debian's Chromium headless with a fresh profile, in the language lang (a BCP 47 tag) when
// given; resolves to { browser, close }.
async function launch(lang) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.PATCHJOIN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--headless', '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
      '--allow-file-access-from-files', ...(lang ? [`--lang=${lang}`] : [])],
    env: lang ? { ...process.env, LANG: lang.replace('-', '_') + '.UTF-8', LANGUAGE: lang.replace('-', '_') } : process.env,
    timeout: kWaitMs,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Watches, from before the page's own script runs, what a user would notice: each beep (an
// oscillator started), each error box opened, each picture put into the canvas, and the timers
// the page keeps running.
function observers() {
  window.__beeps = 0;
  window.__boxes = [];
  window.__paints = [];
  window.__intervals = new Set();
  window.__pressedAt = 0;
  document.addEventListener('pointerdown', (e) => { window.__pressedAt = e.timeStamp; }, true);
  const createOscillator = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    window.__beeps++;
    return createOscillator.call(this);
  };
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    const alfa = document.getElementById('SpinEditAlfa'), beta = document.getElementById('SpinEditBeta');
    window.__paints.push({ t: performance.now(), alfa: alfa && alfa.value, beta: beta && beta.value });
  };
  const setInterval = window.setInterval, clearInterval = window.clearInterval;
  window.setInterval = (...args) => {
    const id = setInterval(...args);
    window.__intervals.add(id);
    return id;
  };
  window.clearInterval = (id) => {
    window.__intervals.delete(id);
    clearInterval(id);
  };
  // The SHA-256 of the canvas's R, G, B, A bytes, computed in the page.
  window.__canvasDigest = async () => {
    const canvas = document.getElementById('Image');
    if (!canvas || !canvas.width) return '';
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  };
  document.addEventListener('DOMContentLoaded', () => {
    const box = document.getElementById('ErrorBox');
    new MutationObserver(() => {
      if (box.open) window.__boxes.push(document.getElementById('ErrorBoxMessage').textContent);
    }).observe(box, { attributes: true, attributeFilter: ['open'] });
  });
}

// Opens the page at url with the observers in place and waits until the windows (the ids of
// their elements; by default the program's two) are shown; prepare(page), when given, runs before
// the page is opened (to listen to its console, say).
async function openPage(browser, url, prepare, windows = ['Control_Panel', 'Draw3D']) {
  const page = await browser.newPage();
  if (prepare) prepare(page);
  await page.setViewport({ width: 900, height: 680, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.evaluateOnNewDocument(observers);
  await page.goto(url);
  for (const id of windows) await page.waitForSelector(`#${id}:not([hidden])`, { timeout: kWaitMs });
  return page;
}

// Returns the 24-bit BMP in buffer as { width, height, rgba } (R, G, B, A bytes, top row first).
function readBmp(buffer) {
  assert.equal(buffer.toString('latin1', 0, 2), 'BM');
  const offset = buffer.readUInt32LE(10), width = buffer.readInt32LE(18), rawHeight = buffer.readInt32LE(22);
  assert.equal(buffer.readUInt16LE(28), 24);
  const height = Math.abs(rawHeight), stride = (width * 3 + 3) & ~3;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (rawHeight > 0 ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const i = row + 3 * x, o = 4 * (y * width + x);
      rgba[o] = buffer[i + 2];
      rgba[o + 1] = buffer[i + 1];
      rgba[o + 2] = buffer[i];
      rgba[o + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// Returns the 8-bit RGB or RGBA PNG in buffer (as Chromium writes screenshots) as { width, height, rgba }.
function readPng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'PNG bit depth');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, 'PNG colour type or interlace');
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4), previous = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x], a = x >= channels ? line[x - channels] : 0, b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[x] = (v + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) rgba[4 * (y * width + x) + k] = line[x * channels + k];
      rgba[4 * (y * width + x) + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(previous);
  }
  return { width, height, rgba };
}

// Runs the native renderer with args in a fresh folder; returns { status, stderr, picture }
// (the BMP it wrote, read, or null).
function render(renderer, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-render-'));
  try {
    const run = spawnSync(renderer, [...args, '-o', 'picture.bmp'], { cwd: folder, encoding: 'latin1' });
    const file = path.join(folder, 'picture.bmp');
    return { status: run.status, stderr: run.stderr, picture: fs.existsSync(file) ? readBmp(fs.readFileSync(file)) : null };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Runs the native renderer with args, writing the picture called name (its extension names the
// format) in a fresh folder; returns the file's bytes.
function renderFile(renderer, name, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-render-'));
  try {
    const run = spawnSync(renderer, [...args, '-o', name], { cwd: folder, encoding: 'latin1' });
    assert.equal(run.status, 0, `patchjoin-render ${args.join(' ')} -o ${name}: ${run.stderr}`);
    return fs.readFileSync(path.join(folder, name));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Lets the browser save its downloads in a fresh folder and watches them; resolves to { next,
// close }: next() resolves to the next download finished, { name, bytes }, its name the one the
// page gave it.
async function watchDownloads(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
  const names = new Map(), finished = [], waiting = [];
  cdp.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
  cdp.on('Browser.downloadProgress', (e) => {
    if (e.state !== 'completed') return;
    finished.push({ name: names.get(e.guid), bytes: fs.readFileSync(path.join(folder, e.guid)) });
    while (waiting.length && finished.length) waiting.shift()(finished.shift());
  });
  return {
    next: () => new Promise((resolve, reject) => {
      if (finished.length) return resolve(finished.shift());
      const timer = setTimeout(() => reject(new Error('no download came')), kWaitMs);
      waiting.push((d) => { clearTimeout(timer); resolve(d); });
    }),
    count: () => names.size,
    close: async () => {
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'default' });
      await cdp.detach();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

// The page's point of the bitmap's pixel (x, y): the canvas shows the bitmap unscaled.
async function at(page, x, y) {
  const r = await page.$eval('#Image', (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y]; });
  return [r[0] + x, r[1] + y];
}

// Opens the view's menu with a right click at bitmap place (x, y); returns the items' captions
// (each without its key; "-" for a separator).
async function openMenu(page, x, y) {
  await page.mouse.click(...(await at(page, x, y)), { button: 'right' });
  await page.waitForSelector('[role="menu"]', { timeout: kWaitMs });
  return page.$$eval('[role="menu"] > *', (lines) => lines.map((line) => {
    if (line.getAttribute('role') === 'separator') return '-';
    const label = line.querySelector('.menulabel');
    return (label || line).textContent;
  }));
}

// Returns the key texts shown beside the open menu's items, by caption (only the items that show one).
async function menuKeys(page) {
  return page.$$eval('[role="menu"] > *', (lines) => Object.fromEntries(lines
    .filter((line) => line.querySelector('.menukey'))
    .map((line) => [line.querySelector('.menulabel').textContent, line.querySelector('.menukey').textContent])));
}

// Clicks the open menu's item caption and waits until the menu has closed.
async function choose(page, caption) {
  const items = await page.$$('[role="menu"] > *');
  for (const item of items) {
    if ((await item.evaluate((i) => (i.querySelector('.menulabel') || i).textContent)) === caption) {
      await item.click();
      await page.waitForFunction(() => !document.querySelector('[role="menu"]'), { timeout: kWaitMs });
      return;
    }
  }
  assert.fail(`no menu item "${caption}"`);
}

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// Waits until the canvas holds exactly expected ({ rgba } of 500 × 505); on a timeout, fails
// with how many pixels differ.
async function waitForCanvas(page, expected, what) {
  const digest = sha256(expected.rgba);
  try {
    await page.waitForFunction(async (d) => (await window.__canvasDigest()) === d, { polling: 50, timeout: kWaitMs }, digest);
  } catch (e) {
    const shown = await canvasPixels(page);
    let differ = 0;
    for (let i = 0; i < shown.length; i += 4) if (shown.compare(expected.rgba, i, i + 4, i, i + 4) !== 0) differ++;
    assert.fail(`${what}: the canvas differs from the renderer's picture in ${differ} pixels (${shown.length / 4} shown)`);
  }
}

// Returns the canvas's R, G, B, A bytes, passed as one base64 string.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('Image');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The set-up every page test file shares, from its environment: the page's folder
// (PATCHJOIN_WEB_PAGE), the native renderer (PATCHJOIN_RENDER), a folder for screenshots
// (PATCHJOIN_SCREENS, optional); a server and a browser started before the file's tests and
// ended after them; picture(...args), the native renderer's picture, which must have been drawn
// to the end; file(name, ...args), the bytes of the renderer's picture file called name.
function pageTests() {
  const { after, before } = require('node:test');
  const assert = require('node:assert/strict');
  const t = {
    pageFolder: path.resolve(process.env.PATCHJOIN_WEB_PAGE || 'build-web/web'),
    renderer: path.resolve(process.env.PATCHJOIN_RENDER || 'build/patchjoin-render'),
    screens: process.env.PATCHJOIN_SCREENS,
    server: null,
    chromium: null,
  };
  before(async () => {
    t.server = await serve(t.pageFolder);
    t.chromium = await launch();
  });
  after(async () => {
    if (t.chromium) await t.chromium.close();
    if (t.server) await t.server.close();
  });
  t.file = (name, ...args) => renderFile(t.renderer, name, args);
  t.picture = (...args) => {
    const run = render(t.renderer, args);
    assert.equal(run.status, 0, `patchjoin-render ${args.join(' ')}: ${run.stderr}`);
    return run.picture;
  };
  return t;
}

// Returns the points of the 32 × 32 net of the benchmarks, a wave over about the 10 × 10 one's square, row by row.
function bigNetPoints() {
  const points = [];
  for (let r = 0; r < 32; ++r) {
    for (let c = 0; c < 32; ++c) points.push([-300 + 15 * r, -200 + 15 * c, 60 * Math.sin(r * 0.25) * Math.cos(c * 0.22)]);
  }
  return points;
}

// Returns the 32 × 32 net as a link's fragment writes it.
function bigNetText() {
  const bytes = Buffer.alloc(8 * 3 * 32 * 32);
  let at = 0;
  for (const p of bigNetPoints()) for (const v of p) at = bytes.writeDoubleLE(v, at);
  return '32x32.' + bytes.toString('base64url');
}

module.exports = {
  kWaitMs, serve, launch, openPage, pageTests, readBmp, readPng, render, renderFile, sha256, waitForCanvas, canvasPixels,
  watchDownloads, at, openMenu, menuKeys, choose, bigNetPoints, bigNetText,
};
