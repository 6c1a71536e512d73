// The page in headless Chromium, driven as a user drives it (clicks, keys, drags), its canvas
// compared pixel for pixel with the native renderer's picture of the same inputs.
//
// PATCHJOIN_WEB_PAGE: the folder with index.html; PATCHJOIN_RENDER: the native patchjoin-render;
// PATCHJOIN_SCREENS (optional): a folder for screenshots of the main states.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { pathToFileURL } = require('node:url');
const h = require('./harness');

const t = h.pageTests();
const { pageFolder, renderer, screens, picture } = t;

async function open() {
  return h.openPage(t.chromium.browser, t.server.url);
}

async function shoot(page, name) {
  if (!screens) return;
  fs.mkdirSync(screens, { recursive: true });
  await page.screenshot({ path: path.join(screens, name + '.png') });
}

// Replaces the text of the field with id by typing text, as a user selecting all and typing.
async function retype(page, id, text) {
  await page.click('#' + id);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

const value = (page, id) => page.$eval('#' + id, (e) => e.value);
const paints = (page) => page.evaluate(() => window.__paints.length);
const rect = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return [r.x, r.y, r.width, r.height];
});

// Drags with the mouse from (x, y) to (toX, toY) in a few steps.
async function drag(page, x, y, toX, toY) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move((x + toX) / 2, (y + toY) / 2, { steps: 3 });
  await page.mouse.move(toX, toY, { steps: 3 });
  await page.mouse.up();
}

// Returns how the element with id appears in Chromium's accessibility tree: "role: name".
async function accessible(page, id) {
  const node = await page.accessibility.snapshot({ root: await page.$('#' + id), interestingOnly: false });
  return `${node.role}: ${node.name}`;
}

// Types text at the end of the edit with id and returns whether the browser refused it with a
// beep, the edit's text and the drawings it caused.
async function typeKey(page, id, text) {
  const [beeps, drawings] = await page.evaluate(() => [window.__beeps, window.__paints.length]);
  await page.click('#' + id);
  await page.keyboard.press('End');
  await page.keyboard.type(text);
  // Start draws once more, after every redraw the typing caused: the drawings before its press count.
  await page.click('#Start_Button');
  await page.waitForFunction(() => window.__paints.some((p) => p.t > window.__pressedAt), { timeout: h.kWaitMs });
  const [beepsAfter, redraws] = await page.evaluate((n) => [window.__beeps,
    window.__paints.slice(n).filter((p) => p.t < window.__pressedAt).length], drawings);
  return { beeped: beepsAfter > beeps, shown: await value(page, id), redraws };
}

describe('the page', () => {
  it('shows both windows at their places with their captions, the view white', async () => {
    const page = await open();
    assert.equal(await page.$eval('#Control_PanelCaption', (e) => e.textContent), 'Quillmere - Control Panel');
    assert.equal(await page.$eval('#Draw3DCaption', (e) => e.textContent), 'Orthographical Axonometry of Parametric Surface');
    // Outer frames as described; the view's client area is 500 × 505 inside a 4-pixel border and a title bar.
    assert.deepEqual(await rect(page, '#Control_Panel'), [42, 85, 306, 140]);
    assert.deepEqual(await rect(page, '#Draw3D'), [350, 90, 508, 532]);
    assert.deepEqual(await rect(page, '#Image'), [355, 114, 500, 505]);
    assert.deepEqual(await page.$eval('#Image', (c) => [c.width, c.height]), [500, 505]);
    // The panel's controls at their places in its client area, which begins at (46, 108).
    const places = {
      Start_Button: [197, 85, 39, 20], EditX1: [193, 33, 40, 21], EditY2: [239, 59, 39, 21],
      Exit_Button: [242, 85, 40, 20], StaticText10: [7, 7, 96, 20],
    };
    for (const [id, [x, y, w, hgt]] of Object.entries(places)) assert.deepEqual(await rect(page, '#' + id), [46 + x, 108 + y, w, hgt], id);
    const spin = await rect(page, '#SpinEditAlfa');
    const up = await rect(page, '#SpinEditAlfaUp'), down = await rect(page, '#SpinEditAlfaDown');
    assert.deepEqual([spin[0], spin[1], up[0] + up[2], down[1] + down[3]], [46 + 104, 108 + 32, 46 + 104 + 49, 108 + 32 + 22]);
    assert.equal(await value(page, 'EditY2'), '4');
    assert.equal(await page.$eval('#EditY2', (e) => e.disabled), true);
    assert.deepEqual(await page.$$eval('[aria-label="Close"]', (es) => es.map((e) => e.closest('.window').id)), ['Control_Panel', 'Draw3D']);
    // The page's own boxes, closed: the error box and the save box.
    assert.deepEqual(await page.$$eval('dialog', (ds) => ds.map((d) => d.id + (d.open ? ' open' : ''))), ['ErrorBox', 'SaveBox']);
    const white = { rgba: Buffer.alloc(500 * 505 * 4, 255) };
    await h.waitForCanvas(page, white, 'before Start');
    await shoot(page, 'start-up');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('draws on Start what the renderer draws, and shows it unscaled in the view', async () => {
    const page = await open();
    const expected = picture();
    await page.click('#Start_Button');
    await h.waitForCanvas(page, expected, 'after Start');
    // What the screen shows: the bitmap from its first row and column, one pixel in from the
    // panel's bevel, cut off by the panel's edge after 499 columns and 504 rows.
    const shot = h.readPng(await page.screenshot({ clip: { x: 355, y: 114, width: 499, height: 504 } }));
    let differ = 0;
    for (let y = 0; y < 504; ++y) {
      for (let x = 0; x < 499; ++x) {
        const s = 4 * (y * 499 + x), e = 4 * (y * 500 + x);
        if (shot.rgba.compare(expected.rgba, e, e + 3, s, s + 3) !== 0) differ++;
      }
    }
    assert.equal(differ, 0, 'pixels of the screenshot that differ from the picture');
    await shoot(page, 'after-start');
    await page.close();
  });

  it('redraws at each typed character of an angle, and brings it into 1..89 when the focus leaves', async () => {
    const page = await open();
    await retype(page, 'SpinEditAlfa', '');
    await h.waitForCanvas(page, picture('--alfa', '1'), 'empty text');
    for (const [typed, alfa] of [['1', '1'], ['2', '12'], ['0', '120']]) {
      await page.keyboard.type(typed);
      await h.waitForCanvas(page, picture('--alfa', alfa), 'typed ' + alfa);
    }
    await page.keyboard.press('Tab');
    assert.equal(await value(page, 'SpinEditAlfa'), '89');
    await h.waitForCanvas(page, picture('--alfa', '89'), 'after leaving');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'SpinEditBeta');
    await page.close();
  });

  it('steps an angle by 5 within 1..89 with the Up and Down keys and the arrows', async () => {
    const page = await open();
    // Typed text, then keys or arrow clicks; the text and the redraws they give.
    const rows = [
      ['85', ['ArrowUp'], '89', 1],
      ['89', ['ArrowUp'], '89', 0],
      ['89', ['#SpinEditAlfaUp'], '89', 0],
      ['30', ['ArrowDown', 'ArrowDown'], '20', 2],
      ['5', ['#SpinEditAlfaDown'], '1', 1],
      ['1', ['#SpinEditAlfaDown', 'ArrowDown'], '1', 0],
      ['40', ['#SpinEditAlfaUp', 'ArrowUp', '#SpinEditAlfaDown'], '45', 3],
    ];
    for (const [typed, steps, shown, redraws] of rows) {
      await retype(page, 'SpinEditAlfa', typed);
      const before = await paints(page);
      for (const step of steps) {
        if (step.startsWith('#')) await page.click(step);
        else await page.keyboard.press(step);
      }
      // Start draws once more: every redraw the steps caused has come before it.
      await page.click('#Start_Button');
      await h.waitForCanvas(page, picture('--alfa', shown), `${typed} ${steps}`);
      assert.equal(await value(page, 'SpinEditAlfa'), shown, `${typed} ${steps}`);
      assert.equal(await paints(page) - before, redraws + 1, `redraws of ${typed} ${steps}`);
    }
    await page.close();
  });

  it('repeats a held arrow after 400 ms, then every 100 ms, and stops when it is let go', async () => {
    const page = await open();
    const [x, y, w, hgt] = await rect(page, '#SpinEditBetaUp');
    await page.mouse.move(x + w / 2, y + hgt / 2);
    await page.mouse.down();
    await page.waitForFunction(() => Number(document.getElementById('SpinEditBeta').value) >= 45, { timeout: h.kWaitMs });
    await page.mouse.up();
    assert.equal(await page.$eval('#SpinEditBetaUp', (e) => e.classList.contains('down')), false);
    assert.equal(await page.evaluate(() => window.__intervals.size), 0, 'repeat timers left running');
    const pressedAt = await page.evaluate(() => window.__pressedAt);
    const steps = await page.evaluate(() => window.__paints.filter((p) => p.beta !== '20'));
    assert.deepEqual(steps.slice(0, 4).map((p) => p.beta), ['25', '30', '35', '40']);
    // The k-th repeat comes 400 + 100 (k - 1) ms after the press at the earliest: timers never
    // fire early (under load they may fire late, and a drawing takes its time after each).
    for (let k = 1; k < steps.length; ++k) {
      const after = steps[k].t - pressedAt;
      assert.ok(after >= 400 + 100 * (k - 1) - 1, `repeat ${k} ${after} ms after the press`);
    }
    await h.waitForCanvas(page, picture('--beta', await value(page, 'SpinEditBeta')), 'after the held arrow');
    await page.close();
  });

  it('takes digits and signs in an angle, and only beeps at Enter and letters', async () => {
    const page = await open();
    await page.click('#SpinEditAlfa');
    await page.keyboard.press('End');
    const before = await paints(page);
    await page.keyboard.press('Enter');
    await page.keyboard.type('x');
    await page.keyboard.type('5');
    await h.waitForCanvas(page, picture('--alfa', '305'), 'typed 5');
    assert.equal(await value(page, 'SpinEditAlfa'), '305');
    assert.equal(await paints(page) - before, 1);
    assert.equal(await page.evaluate(() => window.__beeps), 2);
    await page.close();
  });

  it('shows the fourth bound when the focus leaves an edit of the world window', async () => {
    const page = await open();
    // Bounds typed, and the top bound the panel shows after leaving the last edit.
    const rows = [
      ['-3', '3', '-2', '4.06'],
      ['3', '-3', '-2', '-8.06'],
      ['-3', '-3', '-2', '-2.00'],
      ['-4', '5', '-3', '6.09'],
    ];
    for (const [x1, x2, y1, y2] of rows) {
      await retype(page, 'EditX1', x1);
      await retype(page, 'EditX2', x2);
      await retype(page, 'EditY1', y1);
      await page.keyboard.press('Tab');
      assert.equal(await value(page, 'EditY2'), y2, `${x1} ${x2} ${y1}`);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Exit_Button');
    }
    // A click on Start while an edit has the focus shows the bound first, then draws.
    await retype(page, 'EditX1', '-2');
    await page.click('#Start_Button');
    assert.equal(await value(page, 'EditY2'), '4.07');
    await h.waitForCanvas(page, picture('--x1=-2', '--x2=5', '--y1=-3'), 'Start from an edit');
    await page.close();
  });

  it('reports a fault in one modal box, shows what was drawn, and works on after OK', async () => {
    const page = await open();
    await retype(page, 'EditX2', '-3');
    await page.click('#Start_Button');
    await page.waitForSelector('#ErrorBox[open]', { timeout: h.kWaitMs });
    assert.equal(await page.$eval('#ErrorBoxCaption', (e) => e.textContent), 'Patchjoin');
    assert.equal(await page.$eval('#ErrorBoxMessage', (e) => e.textContent), 'Floating point division by zero.');
    assert.ok(await page.$('#ErrorBox svg[aria-label="Error"]'));
    await shoot(page, 'fault');
    // While it is open the windows take no input: this click would fault once more.
    await page.mouse.click(...(await rect(page, '#Start_Button')).slice(0, 2).map((v) => v + 5));
    await page.keyboard.press('Enter');
    await page.waitForSelector('#ErrorBox:not([open])', { timeout: h.kWaitMs });
    assert.deepEqual(await page.evaluate(() => window.__boxes), ['Floating point division by zero.']);
    // The view shows the bitmap as the failed drawing left it, as the renderer writes it.
    const fault = h.render(renderer, ['--x2=-3']);
    assert.equal(fault.status, 1);
    await h.waitForCanvas(page, fault.picture, 'after the fault');
    await retype(page, 'EditX2', '4');
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture('--x2=4'), 'after OK');
    assert.deepEqual(await page.evaluate(() => window.__boxes.length), 1);
    await page.close();
  });

  it('reports a fault of a held arrow once and lets go of the arrow', async () => {
    const page = await open();
    await retype(page, 'EditX1', '1');
    await retype(page, 'EditX2', '1');
    const [x, y, w, hgt] = await rect(page, '#SpinEditAlfaUp');
    await page.mouse.move(x + w / 2, y + hgt / 2);
    await page.mouse.down();
    await page.waitForSelector('#ErrorBox[open]', { timeout: h.kWaitMs });
    assert.equal(await page.$eval('#SpinEditAlfaUp', (e) => e.classList.contains('down')), false);
    assert.equal(await page.evaluate(() => window.__intervals.size), 0, 'repeat timers left running');
    await page.keyboard.press('Enter');
    await page.mouse.up();
    await page.waitForSelector('#ErrorBox:not([open])', { timeout: h.kWaitMs });
    assert.deepEqual(await page.evaluate(() => window.__boxes), ['Floating point division by zero.']);
    assert.equal(await value(page, 'SpinEditAlfa'), '35');
    // The panel works on: the arrow steps again, and a good window draws.
    await retype(page, 'EditX2', '3');
    await page.click('#SpinEditAlfaDown');
    await h.waitForCanvas(page, picture('--x1=1', '--x2=3', '--alfa=30'), 'after OK');
    await page.close();
  });

  it('moves the focus with Tab through the panel in its order, round', async () => {
    const page = await open();
    await page.focus('#Start_Button');
    const visited = [];
    for (let i = 0; i < 8; ++i) {
      await page.keyboard.press('Tab');
      visited.push(await page.evaluate(() => document.activeElement.id));
    }
    // The picture comes after the panel's controls (keyboard.test.js).
    assert.deepEqual(visited, ['EditX1', 'EditX2', 'EditY1', 'Exit_Button', 'SpinEditAlfa', 'SpinEditBeta', 'Image', 'Start_Button']);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Image');
    await page.close();
  });

  it('moves a window dragged by its title bar', async () => {
    const page = await open();
    await page.mouse.move(100, 95);
    await page.mouse.down();
    await page.mouse.move(130, 110, { steps: 3 });
    await page.mouse.move(160, 135, { steps: 3 });
    await page.mouse.up();
    assert.deepEqual(await rect(page, '#Control_Panel'), [102, 125, 306, 140]);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after the move');
    await page.close();
  });

  it('ends on Exit: both windows go and the page says so; reloading starts it again', async () => {
    const page = await open();
    await page.click('#Exit_Button');
    await page.waitForSelector('#Ended:not([hidden])', { timeout: h.kWaitMs });
    assert.equal(await page.$('#Draw3D'), null);
    assert.equal(await page.$('#Control_Panel'), null);
    assert.match(await page.$eval('#Ended', (e) => e.textContent), /patchjoin has ended.*[Rr]eload/);
    const [, top, , height] = await rect(page, '#Ended');
    assert.ok(height > 0 && top + height <= 680, 'the message is in view');
    await shoot(page, 'ended');
    await page.reload();
    await page.waitForSelector('#Draw3D:not([hidden])', { timeout: h.kWaitMs });
    await page.waitForSelector('#Control_Panel:not([hidden])', { timeout: h.kWaitMs });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('hides the panel when it is closed, and ends when the view is closed', async () => {
    const page = await open();
    await page.click('#Control_Panel .close');
    await page.waitForSelector('#Control_Panel[hidden]', { timeout: h.kWaitMs });
    assert.ok(await page.$('#Draw3D:not([hidden])'));
    assert.equal(await page.$('#Ended:not([hidden])'), null);
    await page.click('#Draw3D .close');
    await page.waitForSelector('#Ended:not([hidden])', { timeout: h.kWaitMs });
    assert.equal(await page.$('#Draw3D'), null);
    assert.equal(await page.$('#Control_Panel'), null);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("keeps a window's title bar on the page when it is dragged past the top or left edge", async () => {
    const page = await open();
    // Grabbed 58 pixels right of its left edge, at the top left corner of the page: the title
    // bar stops at the top.
    await drag(page, 100, 95, 2, 2);
    assert.deepEqual(await rect(page, '#Control_Panel'), [-56, 0, 306, 140]);
    // Grabbed near its right end, far past the left edge: 64 pixels of it stay on the page.
    await drag(page, 200, 10, 2, 10);
    assert.deepEqual(await rect(page, '#Control_Panel'), [64 - 306, 0, 306, 140]);
    // What stays of the title bar brings it back; the program knows where it is.
    await drag(page, 30, 10, 330, 60);
    assert.deepEqual(await rect(page, '#Control_Panel'), [64 - 306 + 300, 50, 306, 140]);
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after the moves');
    await page.close();
  });

  it('shows every 1-pixel line of the picture at each zoom from 50 % to 200 %', async () => {
    const page = await open();
    await h.waitForCanvas(page, { rgba: Buffer.alloc(500 * 505 * 4, 255) }, 'before Start');
    // Black lines one pixel wide on white, nine apart, so that a lost line leaves a white band:
    // rows in the left half of the view, columns in the right half.
    const rows = [], columns = [];
    for (let r = 4; r < 500; r += 9) rows.push(r);
    for (let c = 254; c < 495; c += 9) columns.push(c);
    await page.evaluate((rows, columns) => {
      const context = document.getElementById('Image').getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, 500, 505);
      context.fillStyle = '#000';
      for (const r of rows) context.fillRect(0, r, 250, 1);
      for (const c of columns) context.fillRect(c, 0, 1, 500);
    }, rows, columns);
    const lost = [];
    for (const zoom of [0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2]) {
      await page.setViewport({ width: 900, height: 680, deviceScaleFactor: zoom });
      const [left, top] = await rect(page, '#Image');
      const shot = h.readPng(await page.screenshot({ clip: { x: left, y: top, width: 499, height: 504 } }));
      // Whether the screenshot shows ink within one device pixel of the picture's pixels
      // [x0, x1) × [y0, y1).
      const inked = (x0, x1, y0, y1) => {
        for (let y = Math.max(0, Math.floor(y0 * zoom) - 1); y <= Math.min(shot.height - 1, Math.ceil(y1 * zoom)); ++y) {
          for (let x = Math.max(0, Math.floor(x0 * zoom) - 1); x <= Math.min(shot.width - 1, Math.ceil(x1 * zoom)); ++x) {
            const i = 4 * (y * shot.width + x);
            if (Math.min(shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]) < 224) return true;
          }
        }
        return false;
      };
      for (const r of rows) for (let x = 10; x < 240; x += 23) if (!inked(x, x + 1, r, r + 1)) lost.push(`${zoom}: row ${r} at ${x}`);
      for (const c of columns) for (let y = 10; y < 490; y += 23) if (!inked(c, c + 1, y, y + 1)) lost.push(`${zoom}: column ${c} at ${y}`);
    }
    assert.deepEqual(lost.slice(0, 8), [], `${lost.length} places of lines lost`);
    await page.close();
  });

  it('takes a pasted text whole, a NUL character within it too', async () => {
    const page = await open();
    await retype(page, 'EditX1', '');
    // Pasted or typed by an input method: the text comes in at once.
    await page.keyboard.sendCharacter('3\u00000');
    assert.equal(await value(page, 'EditX1'), '3\u00000');
    await page.keyboard.press('Tab');
    // Not a number: the left bound reads as 0, so the top one is 505 * (3 - 0) / 500 - 2.
    assert.equal(await value(page, 'EditY2'), '1.03');
    assert.equal(await value(page, 'EditX1'), '3\u00000');
    await page.close();
  });

  it("has the program's icon, and asks the server for nothing that is not there", async () => {
    const page = await open();
    const icon = await page.$eval('link[rel="icon"]', (e) => e.href);
    const comma = icon.indexOf(',');
    assert.equal(icon.slice(0, comma), 'data:image/svg+xml');
    assert.equal(decodeURIComponent(icon.slice(comma + 1)), fs.readFileSync(path.join(__dirname, '../../data/patchjoin.svg'), 'utf8'));
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture(), 'after Start');
    await page.reload();
    await page.waitForSelector('#Draw3D:not([hidden])', { timeout: h.kWaitMs });
    assert.deepEqual(t.server.missing, []);
    await page.close();
  });

  it('names its controls and the picture for assistive technology, and rings the focused edit', async () => {
    const page = await open();
    const names = {
      EditX1: 'textbox: left bound', EditX2: 'textbox: right bound', EditY1: 'textbox: bottom bound',
      EditY2: 'textbox: top bound', SpinEditAlfa: 'spinbutton: Horizont. Angle', SpinEditAlfaUp: 'button: Horizont. Angle Up',
      SpinEditAlfaDown: 'button: Horizont. Angle Down', SpinEditBeta: 'spinbutton: Vertical Angle',
      SpinEditBetaUp: 'button: Vertical Angle Up', SpinEditBetaDown: 'button: Vertical Angle Down',
      Start_Button: 'button: Start', Image: 'image: Orthographical Axonometry of Parametric Surface',
    };
    for (const [id, name] of Object.entries(names)) assert.equal(await accessible(page, id), name, id);
    for (const id of ['EditX1', 'SpinEditBeta']) {
      await page.click('#' + id);
      const ring = await page.evaluate(() => {
        const style = getComputedStyle(document.activeElement);
        return [document.activeElement.id, style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 1];
      });
      assert.deepEqual(ring, [id, true], 'the focus ring of ' + id);
    }
    await page.close();
  });

  it('takes no click while its box is open, and closes the box on Escape', async () => {
    const page = await open();
    await retype(page, 'EditX2', '-3');
    // Two clicks that come before the box is seen, as from a queue of events: the first faults and
    // opens the box; the second comes while it is open and is not taken, as behind a modal box.
    await page.evaluate(() => {
      document.getElementById('Start_Button').click();
      document.getElementById('Start_Button').click();
    });
    await page.waitForSelector('#ErrorBox[open]', { timeout: h.kWaitMs });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ErrorBoxOK');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ErrorBox:not([open])', { timeout: h.kWaitMs });
    assert.deepEqual(await page.evaluate(() => window.__boxes), ['Floating point division by zero.']);
    await retype(page, 'EditX2', '4');
    await page.click('#Start_Button');
    await h.waitForCanvas(page, picture('--x2=4'), 'after the box');
    assert.equal(await page.evaluate(() => window.__boxes.length), 1);
    await page.close();
  });

  it('works opened straight from disk', async () => {
    const page = await h.openPage(t.chromium.browser, pathToFileURL(path.join(pageFolder, 'index.html')).href);
    await page.click('#SpinEditBetaUp');
    await h.waitForCanvas(page, picture('--beta', '25'), 'from disk');
    await page.close();
  });
});

// The decimal separator follows the browser's language: in an angle the language's separator is
// taken (the angle then reads as 1), the other one is refused with a beep.
describe('the page in a browser of a language with a decimal comma', () => {
  let german;
  before(async () => {
    german = await h.launch('de-DE');
  });
  after(async () => {
    if (german) await german.close();
  });

  it('takes the separator of its language in an angle and refuses the other', async () => {
    const rows = [
      [() => t.chromium, '1.5', [['.', true], [',', false]]],
      [() => german, '1,5', [[',', true], ['.', false]]],
    ];
    for (const [browser, oneAndAHalf, keys] of rows) {
      const page = await h.openPage(browser().browser, t.server.url);
      assert.equal(await page.evaluate(() => new Intl.NumberFormat().format(1.5)), oneAndAHalf);
      for (const [key, taken] of keys) {
        assert.deepEqual(await typeKey(page, 'SpinEditAlfa', key),
          { beeped: !taken, shown: taken ? '30' + key : '30', redraws: taken ? 1 : 0 }, `${oneAndAHalf}: ${key}`);
        if (taken) {
          await h.waitForCanvas(page, picture('--alfa', '1'), `${oneAndAHalf}: 30${key}`);
          await retype(page, 'SpinEditAlfa', '30');
        }
      }
      await page.close();
    }
  });
});
