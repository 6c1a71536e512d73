// Figures of the page in headless Chromium, printed, not judged: the time from opening the page
// to both windows shown, from a spin step (key or arrow) or a pointer move in a drag to the
// repainted canvas, the same for a point of a 10 × 10 net dragged, for a 32 × 32 net (841
// patches) turned, turned with Show seam, a point of it dragged, the same with Show seam, and its
// file loaded, a pointer move in Zebra (the design net and the benchmarks' 10 x 10 wave), and a whole
// drawing (DrawConnection, and each surface mode as core_bench's BM_Shade_<Mode>_*) as WebAssembly in the browser.
//
// Usage: node tests/web/measure.js PAGE_DIR DRAW_TIMING_JS [ROUNDS]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

const [pageFolder, drawTiming, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 20);

// Records, from before the page's script runs, when both windows are first shown, and when each
// key or pointer press came and the canvas was repainted after it.
function timeline() {
  window.__shown = 0;
  window.__input = 0;
  window.__steps = [];
  const note = (e) => { window.__input = e.timeStamp; };
  document.addEventListener('keydown', note, true);
  document.addEventListener('pointerdown', note, true);
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    const painted = performance.now(), input = window.__input;
    requestAnimationFrame(() => window.__steps.push({ painted: painted - input, frame: performance.now() - input }));
  };
  new MutationObserver(() => {
    const shown = (id) => { const e = document.getElementById(id); return e && !e.hidden; };
    if (!window.__shown && shown('Draw3D') && shown('Control_Panel')) window.__shown = performance.now();
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const ms = (v) => v.toFixed(1) + ' ms';

async function measurePage(browser, url) {
  const opens = [];
  let page;
  for (let i = 0; i < 5; ++i) {
    if (page) await page.close();
    page = await browser.newPage();
    await page.evaluateOnNewDocument(timeline);
    await page.goto(url);
    await page.waitForFunction(() => window.__shown > 0, { timeout: h.kWaitMs });
    opens.push(await page.evaluate(() => window.__shown));
  }
  console.log(`page open to both windows shown: median ${ms(median(opens))} of ${opens.length} (${opens.map(ms).join(', ')})`);
  for (const [what, act] of [['Up key', async () => page.keyboard.press(page.__up ? 'ArrowUp' : 'ArrowDown')],
    ['arrow click', async () => page.click(page.__up ? '#SpinEditAlfaUp' : '#SpinEditAlfaDown')]]) {
    await page.click('#SpinEditAlfa');
    await page.evaluate(() => { window.__steps = []; });
    for (let i = 0; i < rounds; ++i) {
      page.__up = i % 2 === 0; // 30, 35, 30, ...: every step redraws
      await act();
      await page.waitForFunction((n) => window.__steps.length >= n, { timeout: h.kWaitMs }, i + 1);
    }
    const steps = await page.evaluate(() => window.__steps);
    console.log(`spin step by ${what} to repainted canvas: median ${ms(median(steps.map((s) => s.painted)))}, ` +
      `to the next frame ${ms(median(steps.map((s) => s.frame)))} (${steps.length} steps)`);
  }
  await measurePointer(page);
  await page.close();
}

// From a pointermove over the picture during a drag to the repainted canvas and to the next frame:
// each move turns the view by one degree (2 pixels) and back.
async function measurePointer(page) {
  await page.click('#Start_Button');
  const [x, y] = await page.$eval('#Image', (c) => { const r = c.getBoundingClientRect(); return [r.x + 250, r.y + 250]; });
  console.log(`pointer move in a drag to repainted canvas: ${stepsText(await dragSteps(page, x, y, 2))}`);
}

// Returns a 10 × 10 net (49 patches) as a link's fragment writes it: a wave in
// the hundreds, like the design net, its doubles little-endian, row by row, X, Y, Z, in base64url.
function waveNetText() {
  const n = 10, bytes = Buffer.alloc(8 * 3 * n * n);
  let at = 0;
  for (let i = 0; i < n; ++i) {
    for (let j = 0; j < n; ++j) {
      for (const v of [25 * (j - 4.5), 25 * (i - 4.5), 40 * Math.sin(i * 0.7) * Math.cos(j * 0.5)]) at = bytes.writeDoubleLE(v, at);
    }
  }
  return `${n}x${n}.` + bytes.toString('base64url');
}

// Returns the place of the net's marker nearest the picture's middle, on the screen: a 5 × 5
// square of one of the markers' colours.
async function markerNearMiddle(page) {
  return page.evaluate(() => {
    const c = document.getElementById('Image'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = [[100, 150, 255], [255, 120, 120], [160, 0, 160]];
    const is = (x, y, k) => d[4 * (y * c.width + x)] === k[0] && d[4 * (y * c.width + x) + 1] === k[1] && d[4 * (y * c.width + x) + 2] === k[2];
    let best = null;
    for (let y = 2; y + 2 < c.height; ++y) {
      for (let x = 2; x + 2 < c.width; ++x) {
        for (const k of colours) {
          let all = true;
          for (let j = -2; j <= 2 && all; ++j) for (let i = -2; i <= 2 && all; ++i) all = is(x + i, y + j, k);
          const distance = Math.hypot(x - 250, y - 252);
          if (all && (!best || distance < best[2])) best = [x, y, distance];
        }
      }
    }
    const r = c.getBoundingClientRect();
    return [r.x + best[0], r.y + best[1]];
  });
}

// Moves the pressed pointer by dx pixels and back, rounds times, each to the repainted canvas;
// returns the steps' times.
async function dragSteps(page, x, y, dx) {
  await page.evaluate(() => {
    document.getElementById('Image').addEventListener('pointermove', (e) => { window.__input = e.timeStamp; }, true);
  });
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.evaluate(() => { window.__steps = []; });
  for (let i = 0; i < rounds; ++i) {
    await page.mouse.move(x + (i % 2 === 0 ? dx : 0), y);
    await page.waitForFunction((n) => window.__steps.length >= n, { timeout: h.kWaitMs }, i + 1);
  }
  await page.mouse.up();
  return page.evaluate(() => window.__steps);
}

const stepsText = (steps) => `median ${ms(median(steps.map((s) => s.painted)))}, ` +
  `to the next frame ${ms(median(steps.map((s) => s.frame)))} (${steps.length} moves)`;

// The 32 × 32 net: a pointer move of a turn to the repainted canvas, the same with Show seam, a
// pointer move of a drag of its point nearest the middle, the same with Show seam, and its file
// loaded through the file chooser up to the repainted canvas.
async function measureBigNet(browser, url) {
  const view = `${url}#x1=-9&x2=9&y1=-9&net=${h.bigNetText()}`;
  for (const [what, options] of [['turned', ''], ['turned with Show seam', '&showseam=1']]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(timeline);
    await page.goto(view + options);
    await page.waitForFunction(() => window.__steps.length > 0, { timeout: h.kWaitMs });
    const [x, y] = await h.at(page, 30, 30);
    const steps = await dragSteps(page, x, y, 2);
    console.log(`32 x 32 net ${what}, pointer move to repainted canvas: ${stepsText(steps)}`);
    await page.close();
  }
  for (const [what, options] of [['dragged', ''], ['dragged with Show seam', '&showseam=1']]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(timeline);
    await page.goto(view + '&shownet=1' + options);
    await page.waitForFunction(() => window.__steps.length > 0, { timeout: h.kWaitMs });
    const [x, y] = await markerNearMiddle(page);
    const steps = await dragSteps(page, x, y, 3);
    if ((await page.$eval('#SpinEditAlfa', (e) => e.value)) !== '30') throw new Error('the drag turned the view: it missed the point');
    console.log(`point of the 32 x 32 net ${what}, move to repainted canvas: ${stepsText(steps)}`);
    await page.close();
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-bignet-'));
  try {
    // Two files by turns, the second the first raised by 1: each load brings a net other than the one shown.
    const files = [0, 1].map((dz) => {
      const file = path.join(folder, `wave32-${dz}.cpt`);
      const rows = [];
      for (let r = 0; r < 32; ++r) {
        rows.push(h.bigNetPoints().slice(32 * r, 32 * r + 32).map(([x, y, z]) => [x, y, z + dz].join(', ')).join('; '));
      }
      fs.writeFileSync(file, rows.join('\n') + '\n');
      return file;
    });
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(timeline);
    await page.goto(url);
    await page.waitForFunction(() => window.__shown > 0, { timeout: h.kWaitMs });
    await page.click('#Start_Button');
    await page.waitForFunction(() => window.__steps.length > 0, { timeout: h.kWaitMs });
    const loads = [];
    for (let i = 0; i < Math.min(rounds, 7); ++i) {
      await h.openMenu(page, 30, 30);
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: h.kWaitMs }), h.choose(page, 'Load net\u2026')]);
      await page.evaluate(() => { window.__steps = []; window.__input = performance.now(); });
      await chooser.accept([files[i % 2]]);
      await page.waitForFunction(() => window.__steps.length > 0, { timeout: h.kWaitMs });
      loads.push((await page.evaluate(() => window.__steps[0].painted)));
    }
    console.log(`32 x 32 net file loaded (chosen to repainted canvas): median ${ms(median(loads))} of ${loads.length}`);
    await page.close();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// From a pointermove in a drag of a point of a 10 × 10 net (49 patches, the net shown) to the
// repainted canvas and to the next frame: each move shifts the point by 3 pixels and back.
async function measureNetDrag(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(timeline);
  await page.goto(`${url}#x1=-4.5&x2=4.5&y1=-4.5&shownet=1&net=${waveNetText()}`);
  await page.waitForFunction(() => window.__steps.length > 0, { timeout: h.kWaitMs });
  const [x, y] = await markerNearMiddle(page);
  const steps = await dragSteps(page, x, y, 3);
  // A press that missed the point would have turned the view instead.
  if ((await page.$eval('#SpinEditAlfa', (e) => e.value)) !== '30') throw new Error('the drag turned the view: it missed the point');
  console.log(`point of a 10 x 10 net dragged, move to repainted canvas: ${stepsText(steps)}; a frame is 16.7 ms`);
  await page.close();
}

// Returns the benchmarks' 10 x 10 wave (bench/wave_net.h) as a link's fragment writes it.
function benchWaveText() {
  const n = 10, bytes = Buffer.alloc(8 * 3 * n * n);
  let at = 0;
  for (let r = 0; r < n; ++r) {
    for (let c = 0; c < n; ++c) {
      for (const v of [-300 + 50 * r, -200 + 50 * c, 60 * Math.sin(r * 0.8) * Math.cos(c * 0.7)]) at = bytes.writeDoubleLE(v, at);
    }
  }
  return `${n}x${n}.` + bytes.toString('base64url');
}

// In Zebra, in the panel's first window: a pointer move in a drag (turning by a degree and back)
// to the repainted canvas, for the design net and the 10 x 10 wave (goals 16 ms and 50 ms).
async function measureZebra(browser, url) {
  for (const [what, fragment] of [['design net', 'shade=zebra'], ['10 x 10 wave', `net=${benchWaveText()}&shade=zebra`]]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(timeline);
    await page.goto(`${url}#${fragment}`);
    await page.waitForFunction(() => window.__shown > 0, { timeout: h.kWaitMs });
    await page.click('#Start_Button');
    await page.waitForFunction(() => window.__steps.length > 0, { timeout: h.kWaitMs });
    const [x, y] = await h.at(page, 250, 250);
    const steps = await dragSteps(page, x, y, 2);
    console.log(`Zebra, ${what}, pointer move in a drag to repainted canvas: ${stepsText(steps)}`);
    await page.close();
  }
}

async function measureDrawing(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-timing-'));
  try {
    for (const f of [drawTiming, drawTiming.replace(/\.js$/, '.wasm')]) fs.copyFileSync(f, path.join(folder, path.basename(f)));
    fs.writeFileSync(path.join(folder, 'index.html'), `<!doctype html><pre id="out"></pre>
<script>var Module = { arguments: ['15', 'shade'], print: (t) => { document.getElementById('out').textContent += t + '\\n'; } };</script>
<script src="${path.basename(drawTiming)}"></script>`);
    const server = await h.serve(folder);
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => document.getElementById('out').textContent.includes('Maxcurv_10x10'), { timeout: 300000 });
    console.log('in Chromium: ' + (await page.$eval('#out', (e) => e.textContent.trim())));
    await page.close();
    await server.close();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

(async () => {
  const chromium = await h.launch();
  const server = await h.serve(path.resolve(pageFolder));
  try {
    await measurePage(chromium.browser, server.url);
    await measureNetDrag(chromium.browser, server.url);
    await measureBigNet(chromium.browser, server.url);
    await measureZebra(chromium.browser, server.url);
    await measureDrawing(chromium.browser);
    let total = 0;
    for (const f of fs.readdirSync(pageFolder)) total += fs.statSync(path.join(pageFolder, f)).size;
    console.log(`page files: ${fs.readdirSync(pageFolder).map((f) => `${f} ${fs.statSync(path.join(pageFolder, f)).size}`).join(', ')}; ${total} bytes in all`);
  } finally {
    await server.close();
    await chromium.close();
  }
})();
