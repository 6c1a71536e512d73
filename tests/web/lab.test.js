// The platform's slider and typed keys on the page, in controls_lab (tests/lab, lab.html beside
// the program's page) in headless Chromium: the slider moved by its keys and by the mouse, its
// value read from the lines the program writes to the console and from the range input; keys
// typed in a window without controls (as the view), from the main keys, the number pad with Num
// Lock on and a German keyboard, as Chromium reports them (the key's character, its physical code).
//
// PATCHJOIN_WEB_PAGE: the folder with lab.html; PATCHJOIN_SCREENS (optional): a folder for the
// screenshot slider-page.png.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const h = require('./harness');

const pageFolder = path.resolve(process.env.PATCHJOIN_WEB_PAGE || 'build-web/web');
const screens = process.env.PATCHJOIN_SCREENS;
let server, chromium;

before(async () => {
  server = await h.serve(pageFolder);
  chromium = await h.launch();
});
after(async () => {
  if (chromium) await chromium.close();
  if (server) await server.close();
});

// Opens lab.html; resolves to the page, with page.lines the program's console lines so far and
// page.next(count) resolving to the next count of them.
async function open() {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 900, height: 680, deviceScaleFactor: 1 });
  const lines = [];
  let taken = 0;
  page.on('console', (m) => lines.push(m.text()));
  page.next = async (count) => {
    const end = Date.now() + h.kWaitMs;
    while (lines.length < taken + count && Date.now() < end) await new Promise((r) => setTimeout(r, 20));
    const got = lines.slice(taken, taken + count);
    taken += got.length;
    return got;
  };
  page.quiet = () => lines.length === taken;
  await page.goto(server.url + 'lab.html');
  await page.waitForSelector('#LabForm:not([hidden])', { timeout: h.kWaitMs });
  await page.waitForSelector('#KeysForm:not([hidden])', { timeout: h.kWaitMs });
  assert.deepEqual(await page.next(1), ['ready']);
  return page;
}

// Presses and releases one key as Chromium reports it from the keyboard: key (what it types or
// its name), code (the physical key), the Windows key code and the text it types.
async function key(page, { key, code, keyCode, text = '', location = 0 }) {
  const cdp = await page.target().createCDPSession();
  const common = { key, code, windowsVirtualKeyCode: keyCode, location };
  await cdp.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, unmodifiedText: text, ...common });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
  await cdp.detach();
}

const sliderValue = (page) => page.$eval('#Depth', (e) => e.value);
const rect = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return [r.x, r.y, r.width, r.height];
});

describe('the slider on the page', () => {
  it('is a range input named by its label, and each key moves it as the slider says', async () => {
    const page = await open();
    const node = await page.accessibility.snapshot({ root: await page.$('#Depth'), interestingOnly: false });
    assert.equal(node.role, 'slider');
    assert.equal(node.name, 'Depth');
    assert.deepEqual(await page.$eval('#Depth', (e) => [e.type, e.min, e.max, e.step, e.value, e.labels[0].textContent]),
      ['range', '0', '100', '5', '50', 'Depth']);
    await page.focus('#Depth');
    const steps = [['ArrowRight', 55], ['ArrowRight', 60], ['ArrowLeft', 55], ['PageUp', 65], ['PageDown', 55],
      ['ArrowUp', 60], ['ArrowDown', 55], ['End', 100], ['ArrowRight', null], ['Home', 0], ['ArrowLeft', null],
      ['PageUp', 10]];
    for (const [name, value] of steps) {
      await page.keyboard.press(name);
      if (value === null) continue;
      assert.deepEqual(await page.next(1), [`slider ${value}`], name);
      assert.equal(await sliderValue(page), String(value), name);
    }
    assert.ok(page.quiet(), 'a key at the end changes nothing');
    assert.equal(await page.$eval('#DepthValue', (e) => e.textContent), '10');
    await page.close();
  });

  it('follows a drag to the end and a click on the track, onto a step', async () => {
    const page = await open();
    await page.focus('#Depth');
    await page.keyboard.press('Home');
    assert.deepEqual(await page.next(1), ['slider 0']);
    const [x, y, width, height] = await rect(page, '#Depth');
    const middle = y + height / 2;
    await page.mouse.move(x + 8, middle);
    await page.mouse.down();
    await page.mouse.move(x + width / 2, middle, { steps: 4 });
    await page.mouse.move(x + width + 40, middle, { steps: 4 });
    await page.mouse.up();
    const values = [];
    while (values[values.length - 1] !== 100) {
      const got = await page.next(1);
      assert.equal(got.length, 1, `the drag reaches 100: ${values}`);
      values.push(Number(got[0].split(' ')[1]));
    }
    assert.ok(values.every((v) => v % 5 === 0), `on the steps: ${values}`);
    assert.deepEqual(values, [...values].sort((a, b) => a - b), `rising: ${values}`);
    assert.ok(values.length > 1, `through values on the way: ${values}`);
    await page.mouse.click(x + width * 0.3, middle);
    const [line] = await page.next(1);
    const value = Number(line.split(' ')[1]);
    assert.ok(value < 100 && value % 5 === 0, line);
    assert.equal(await sliderValue(page), String(value), 'the input shows the snapped value');
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      const [lx, ly] = await rect(page, '#LabForm');
      await page.screenshot({ path: path.join(screens, 'slider-page.png'), clip: { x: lx - 10, y: ly - 10, width: 720, height: 160 } });
    }
    await page.close();
  });
});

describe('typed keys on the page', () => {
  it('reach a window without controls as the characters they type, on any keyboard', async () => {
    const page = await open();
    await page.focus('#KeysForm');
    const keys = [
      // A US keyboard: the main keys and the number pad with Num Lock on.
      [{ key: '1', code: 'Digit1', keyCode: 49, text: '1' }, 'typed 0031 1'],
      [{ key: '1', code: 'Numpad1', keyCode: 97, text: '1', location: 3 }, 'typed 0031 1'],
      [{ key: '[', code: 'BracketLeft', keyCode: 219, text: '[' }, 'typed 005B ['],
      [{ key: '>', code: 'Period', keyCode: 190, text: '>' }, 'typed 003E >'],
      // '+' and F are bound by their codes: no character of theirs.
      [{ key: '+', code: 'NumpadAdd', keyCode: 107, text: '+', location: 3 }, 'code +'],
      [{ key: 'f', code: 'KeyF', keyCode: 70, text: 'f' }, 'code F'],
      [{ key: '-', code: 'Minus', keyCode: 189, text: '-' }, 'typed 002D -'],
      // A German keyboard: the keys of a US keyboard's Y and Z, and AltGr+8.
      [{ key: 'z', code: 'KeyY', keyCode: 90, text: 'z' }, 'typed 007A z'],
      [{ key: 'y', code: 'KeyZ', keyCode: 89, text: 'y' }, 'typed 0079 y'],
      [{ key: '[', code: 'Digit8', keyCode: 56, text: '[' }, 'typed 005B ['],
      // Num Lock off: the number pad's 1 is End, which types nothing.
      [{ key: 'End', code: 'Numpad1', keyCode: 35, location: 3 }, null],
    ];
    for (const [k, line] of keys) {
      await key(page, k);
      if (line) assert.deepEqual(await page.next(1), [line], `${k.code} typing ${k.key}`);
    }
    await key(page, { key: '2', code: 'Digit2', keyCode: 50, text: '2' });
    assert.deepEqual(await page.next(1), ['typed 0032 2'], 'End typed nothing');
    assert.equal(await page.$eval('#TypedText', (e) => e.textContent), '11[>-zy[2');
    await page.close();
  });
});
