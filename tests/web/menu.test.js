// The menus on the page in headless Chromium, driven as a user drives them: the menu sampler
// (tests/menus/menu_sampler.cpp, its page built beside the program's) opened by a right click and
// by Shift+F10, its submenus, radio items, check items, separators, key texts and disabled items
// shown with their roles, and walked by the keys and the mouse; each choice read from the window's
// caption, which names the item chosen and every item checked then.
//
// PATCHJOIN_WEB_PAGE: the folder with the program's index.html, menu-sampler/ beside it;
// PATCHJOIN_SCREENS (optional): a folder for the screenshot menu-page.png.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const h = require('./harness');

const folder = path.resolve(process.env.PATCHJOIN_WEB_PAGE || 'build-web/web', '..', 'menu-sampler');
const screens = process.env.PATCHJOIN_SCREENS;
let server = null, chromium = null;
before(async () => {
  server = await h.serve(folder);
  chromium = await h.launch();
});
after(async () => {
  if (chromium) await chromium.close();
  if (server) await server.close();
});

const says = (chosen, checked) => `Menu sampler: ${chosen}; checked: ${checked.join(', ')}`;

// Waits until the sampler's caption says expected.
async function captionBecomes(page, expected, what) {
  try {
    await page.waitForFunction((x) => document.getElementById('SamplerCaption').textContent === x, { timeout: h.kWaitMs },
      expected);
  } catch (e) {
    assert.fail(`${what}: the caption says ${await page.$eval('#SamplerCaption', (c) => c.textContent)}, not ${expected}`);
  }
}

// Returns what the open menus show, the menu itself first: each item as its role, caption, key
// text and state, a separator as ----; the active item is marked with a >.
function shown(page) {
  return page.$$eval('[role="menu"]', (menus) => menus.map((menu) => [...menu.children].map((i) => {
    const role = i.getAttribute('role');
    if (role === 'separator') return '----';
    const label = i.querySelector('.menulabel'), key = i.querySelector('.menukey');
    return [i.classList.contains('active') ? '>' : '', role, label ? label.textContent : i.textContent,
      key ? key.textContent : '', i.getAttribute('aria-checked') === 'true' ? 'checked' : '',
      i.getAttribute('aria-disabled') === 'true' ? 'disabled' : '',
      i.hasAttribute('aria-haspopup') ? `expanded=${i.getAttribute('aria-expanded')}` : ''].filter(Boolean).join(' ');
  })));
}

// Waits until count menus are open.
const menusOpen = (page, count) => page.waitForFunction((n) => document.querySelectorAll('[role="menu"]').length === n,
  { timeout: h.kWaitMs }, count);

// Returns the item of the open menus with this caption.
async function item(page, caption) {
  for (const i of await page.$$('[role="menu"] > [role^="menuitem"]')) {
    if ((await i.evaluate((e) => (e.querySelector('.menulabel') || e).textContent)) === caption) return i;
  }
  return assert.fail(`no menu item ${caption}`);
}

async function keys(page, ...names) {
  for (const name of names) await page.keyboard.press(name);
}

async function shiftF10(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('F10');
  await page.keyboard.up('Shift');
  await menusOpen(page, 1);
}

const kMenu = ['menuitem Surface expanded=false', 'menuitemcheckbox Show net N', 'menuitem Fit view F', '----',
  'menuitem Undo Ctrl+Z disabled'];

describe('the menu sampler', () => {
  it('shows the tree with its roles and walks it by keys and the mouse as a desktop menu does', async () => {
    const page = await h.openPage(chromium.browser, server.url, null, ['Sampler']);
    await h.openMenu(page, 60, 60);
    assert.deepEqual(await shown(page), [kMenu]);

    // Keys: Down to Surface, Right opens it at its first item, Down to Shaded, Enter.
    await keys(page, 'ArrowDown', 'ArrowRight');
    await menusOpen(page, 2);
    assert.deepEqual(await shown(page), [
      ['> menuitem Surface expanded=true', ...kMenu.slice(1)],
      ['> menuitemradio Wireframe checked', 'menuitemradio Shaded', '----', 'menuitemcheckbox Mesh lines',
        'menuitem Lit from expanded=false', 'menuitemradio Curvature disabled']]);
    if (screens) {
      fs.mkdirSync(screens, { recursive: true });
      await page.screenshot({ path: path.join(screens, 'menu-page.png'), clip: { x: 0, y: 0, width: 640, height: 420 } });
    }
    await keys(page, 'ArrowDown', 'Enter');
    await menusOpen(page, 0);
    await captionBecomes(page, says('Shaded', ['Shaded', 'Left']), 'Shaded chosen by keys');

    // The mouse: over Surface its submenu opens; a disabled item takes no click; Wireframe does.
    await h.openMenu(page, 60, 60);
    await (await item(page, 'Surface')).hover();
    await menusOpen(page, 2);
    assert.deepEqual((await shown(page))[1].slice(0, 2), ['menuitemradio Wireframe', 'menuitemradio Shaded checked']);
    await (await item(page, 'Curvature')).click();
    await (await item(page, 'Undo')).click();
    assert.equal((await shown(page)).length, 1, 'the pointer over Undo closed the submenu; the menu stays open');
    await (await item(page, 'Surface')).click();
    await menusOpen(page, 2);
    await (await item(page, 'Wireframe')).click();
    await menusOpen(page, 0);
    await captionBecomes(page, says('Wireframe', ['Wireframe', 'Left']), 'Wireframe clicked');

    // Shift+F10, and a submenu of the submenu: Surface, Wireframe, Shaded, (past the separator)
    // Mesh lines, Lit from; Right opens it at Left, Down to Right, Enter.
    await shiftF10(page);
    await keys(page, 'ArrowDown', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowDown');
    assert.equal((await shown(page))[1][4], '> menuitem Lit from expanded=false');
    await keys(page, 'ArrowRight');
    await menusOpen(page, 3);
    assert.deepEqual((await shown(page))[2], ['> menuitemradio Left checked', 'menuitemradio Right']);
    await keys(page, 'ArrowDown', 'Enter');
    await menusOpen(page, 0);
    await captionBecomes(page, says('Right', ['Wireframe', 'Right']), 'Right in the inner submenu');

    // Left and Escape close the submenu only, the keys going on in the menu; Up passes over the
    // disabled Undo and the separator, round the end; Escape in the menu closes it.
    await shiftF10(page);
    await keys(page, 'ArrowDown', 'ArrowRight', 'ArrowLeft');
    await menusOpen(page, 1);
    await keys(page, 'ArrowRight', 'Escape');
    await menusOpen(page, 1);
    await keys(page, 'ArrowUp');
    assert.equal((await shown(page))[0][2], '> menuitem Fit view F');
    await keys(page, 'ArrowUp', 'Enter');
    await menusOpen(page, 0);
    await captionBecomes(page, says('Show net', ['Wireframe', 'Right', 'Show net']), 'Show net checked');
    await shiftF10(page);
    assert.equal((await shown(page))[0][1], 'menuitemcheckbox Show net N checked');
    await keys(page, 'Escape');
    await menusOpen(page, 0);
    assert.equal(await page.$eval('#SamplerCaption', (c) => c.textContent), says('Show net', ['Wireframe', 'Right', 'Show net']));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
