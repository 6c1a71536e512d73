// Where the page spends its time in a gesture on the 32 × 32 net (841 patches), by Chromium's
// sampling profiler: the functions with the most time of their own, JavaScript and WebAssembly
// (named where the page was linked with --profiling-funcs), printed, not judged.
//
// Usage: node tests/web/profile.js PAGE_DIR turn|seam|drag|seamdrag|load [MOVES]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

const [pageFolder, gesture, movesText] = process.argv.slice(2);
const moves = Number(movesText || 30);

function painted() {
  window.__paints = 0;
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    window.__paints++;
  };
}

// Prints the functions with the most time of their own in profile, and their share.
function printTop(profile, count) {
  const self = new Map();
  const dt = profile.timeDeltas;
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  let total = 0;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id), f = n.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? path.basename(f.url) : ''}`.trim();
    self.set(name, (self.get(name) || 0) + dt[i]);
    total += dt[i];
  });
  const rows = [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, count);
  console.log(`${(total / 1000).toFixed(0)} ms sampled`);
  for (const [name, t] of rows) console.log(`${(100 * t / total).toFixed(1).padStart(5)} %  ${(t / 1000).toFixed(1).padStart(8)} ms  ${name}`);
}

(async () => {
  const chromium = await h.launch();
  const server = await h.serve(path.resolve(pageFolder));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'patchjoin-profile-'));
  try {
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument(painted);
    const options = { turn: '', seam: '&showseam=1', drag: '&shownet=1', seamdrag: '&shownet=1&showseam=1', load: '' }[gesture];
    await page.goto(gesture === 'load' ? server.url : `${server.url}#x1=-9&x2=9&y1=-9${options}&net=${h.bigNetText()}`);
    await page.waitForFunction(() => window.__paints > 0, { timeout: h.kWaitMs });
    const client = await page.target().createCDPSession();
    await client.send('Profiler.enable');
    await client.send('Profiler.setSamplingInterval', { interval: 200 });
    // Two files by turns, the second the first raised by 1: each load brings a net other than the one shown.
    const files = [0, 1].map((dz) => {
      const file = path.join(folder, `wave32-${dz}.cpt`);
      const rows = [];
      for (let r = 0; r < 32; ++r) rows.push(h.bigNetPoints().slice(32 * r, 32 * r + 32).map(([x, y, z]) => [x, y, z + dz].join(', ')).join('; '));
      fs.writeFileSync(file, rows.join('\n') + '\n');
      return file;
    });
    let x = 0, y = 0;
    if (gesture === 'drag' || gesture === 'seamdrag') {
      [x, y] = await page.evaluate(() => {
        const c = document.getElementById('Image'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const k = [160, 0, 160];
        let best = null;
        for (let y = 2; y + 2 < c.height; ++y) for (let x = 2; x + 2 < c.width; ++x) {
          let all = true;
          for (let j = -2; j <= 2 && all; ++j) for (let i = -2; i <= 2 && all; ++i) {
            const o = 4 * ((y + j) * c.width + x + i);
            all = d[o] === k[0] && d[o + 1] === k[1] && d[o + 2] === k[2];
          }
          const distance = Math.hypot(x - 250, y - 252);
          if (all && (!best || distance < best[2])) best = [x, y, distance];
        }
        const r = c.getBoundingClientRect();
        return [r.x + best[0], r.y + best[1]];
      });
    } else if (gesture !== 'load') {
      [x, y] = await h.at(page, 30, 30);
    }
    await client.send('Profiler.start');
    if (gesture === 'load') {
      await page.click('#Start_Button');
      for (let i = 0; i < Math.min(moves, 7); ++i) {
        await h.openMenu(page, 30, 30);
        const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: h.kWaitMs }), h.choose(page, 'Load net\u2026')]);
        const before = await page.evaluate(() => window.__paints);
        await chooser.accept([files[i % 2]]);
        await page.waitForFunction((n) => window.__paints > n, { timeout: h.kWaitMs }, before);
      }
    } else {
      await page.mouse.move(x, y);
      await page.mouse.down();
      for (let i = 0; i < moves; ++i) {
        const before = await page.evaluate(() => window.__paints);
        await page.mouse.move(x + (i % 2 === 0 ? 3 : 0), y);
        await page.waitForFunction((n) => window.__paints > n, { timeout: h.kWaitMs }, before);
      }
      await page.mouse.up();
    }
    const { profile } = await client.send('Profiler.stop');
    printTop(profile, 40);
    await page.close();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
    await server.close();
    await chromium.close();
  }
})();
