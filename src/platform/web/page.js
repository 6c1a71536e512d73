// The page side of patchjoin's web backend: the windows and controls as elements, and the user's
// input passed into the program. The program decides everything; this script only builds and
// changes the elements it is told to (dom.cpp) and passes each event in (events.cpp).
var Page = (function () {
  'use strict';
  // Each element is known by the address of the program's peer that owns it.
  const records = new Map();
  let topmost = 1; // the z-index of the window in front
  let ended = false;
  let audio = null;

  // The keys that mean something of their own to the program (events.cpp), and the modifiers.
  const kKeys = new Map([['ArrowUp', 1], ['ArrowDown', 2], ['Enter', 3]]);
  const kControl = 1, kAlt = 2, kMeta = 4;

  // Runs one event in the program. When the program ends inside it, the rest of its run
  // unwinds to here (see Page.end).
  function send(call) {
    if (ended) return 0;
    try {
      return call();
    } catch (e) {
      if (e && (e.name === 'ExitStatus' || e === 'unwind')) return 0;
      throw e;
    }
  }

  function make(tag, className, parent) {
    const el = document.createElement(tag);
    if (className) el.className = className;
    if (parent) parent.appendChild(el);
    return el;
  }

  function desktop() { return document.getElementById('Desktop'); }

  // What the page keeps of each element, the same fields for every kind, so that placing it and
  // showing its text never ask which kind it is: el is placed in its parent, children go into
  // client, focusEl takes the keyboard focus, the text shows as textEl[textKey], the enabled
  // state disables inputs, onShow runs when el appears and onSize when it is given a size; a
  // spin edit's arrows are named after its label (labelId).
  function newRecord(el, fields) {
    return Object.assign({
      el, client: null, focusEl: null, textEl: el, textKey: 'textContent', inputs: [], onShow: null, onSize: null,
      arrows: [], labelId: '', fontFamily: '', timer: 0, expose: 0,
    }, fields);
  }

  // The window of el's record, or null.
  function formOf(record) {
    while (record && record.kind !== 'form') record = records.get(record.parent);
    return record;
  }

  // Keeps the keyboard focus where it is when the user presses on what takes no focus,
  // as on the desktop, and brings the window to the front.
  function keepFocus(windowEl) {
    windowEl.addEventListener('mousedown', (e) => {
      if (!e.target.closest('input:not([disabled]), button.control')) e.preventDefault();
    });
    windowEl.addEventListener('pointerdown', () => { windowEl.style.zIndex = String(++topmost); }, true);
  }

  // How much of a window's width stays on the page when it is dragged past the left edge.
  const kKeptOnPage = 64;

  // Moves the window while its title bar is dragged; the program learns the place at the end.
  // As desktop window managers do, the title bar stays where it can be reached: never above
  // the page's top, and at least kKeptOnPage pixels of it right of the page's left edge.
  function draggable(peer, windowEl, bar) {
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target.closest('button')) return;
      e.preventDefault();
      const dx = e.clientX - windowEl.offsetLeft, dy = e.clientY - windowEl.offsetTop;
      bar.setPointerCapture(e.pointerId);
      const move = (m) => {
        windowEl.style.left = Math.max(m.clientX - dx, kKeptOnPage - windowEl.offsetWidth) + 'px';
        windowEl.style.top = Math.max(m.clientY - dy, 0) + 'px';
      };
      const done = () => {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', done);
        bar.removeEventListener('pointercancel', done);
        if (records.has(peer)) send(() => _pj_moved(peer, windowEl.offsetLeft, windowEl.offsetTop));
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', done);
      bar.addEventListener('pointercancel', done);
    });
  }

  function createForm(peer, name) {
    const el = make('div', 'window', desktop());
    el.id = name;
    el.hidden = true;
    el.setAttribute('role', 'dialog');
    const bar = make('div', 'titlebar', el);
    const caption = make('span', 'caption', bar);
    caption.id = name + 'Caption';
    el.setAttribute('aria-labelledby', caption.id);
    const close = make('button', 'close', bar);
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    close.textContent = '\u00d7';
    close.addEventListener('click', () => send(() => _pj_close(peer)));
    const client = make('div', 'client', el);
    keepFocus(el);
    draggable(peer, el, bar);
    // The Tab key moves the focus within the window, round and round, as in a dialog.
    el.addEventListener('keydown', (e) => {
      const from = peerOfElement(document.activeElement);
      if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey || !from) return;
      e.preventDefault();
      send(() => _pj_tab(from, e.shiftKey ? 1 : 0));
    });
    const form = newRecord(el, { client, textEl: caption });
    form.onShow = () => {
      el.style.zIndex = String(++topmost);
      expose(form);
    };
    return form;
  }

  function peerOfElement(el) {
    // (The build's script minifier cannot read destructuring in for-of loops.)
    for (const peer of records.keys()) if (records.get(peer).focusEl === el) return peer;
    return 0;
  }

  // An edit's text field, which passes the typing in, and its focus.
  function createField(peer, name, className, parentEl) {
    const input = make('input', className, parentEl);
    input.id = name;
    input.type = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.addEventListener('input', () => {
      // As UTF-8 bytes and their count: the text goes in whole, even with a NUL character in it.
      const bytes = new TextEncoder().encode(input.value);
      send(() => ccall('pj_text', null, ['number', 'array', 'number'], [peer, bytes, bytes.length]));
    });
    input.addEventListener('focus', () => send(() => _pj_focus(peer)));
    return input;
  }

  function createEdit(peer, name, parentEl) {
    const input = createField(peer, name, 'edit', parentEl);
    return newRecord(input, { focusEl: input, textEl: input, textKey: 'value', inputs: [input] });
  }

  function createSpinEdit(peer, name, parentEl) {
    const el = make('div', 'spinedit', parentEl);
    const input = createField(peer, name, 'field', el);
    input.addEventListener('keydown', (e) => {
      // A key that types a character has it as its name; the program decides what it means.
      const character = [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
      const modifiers = (e.ctrlKey ? kControl : 0) | (e.altKey ? kAlt : 0) | (e.metaKey ? kMeta : 0);
      if (send(() => _pj_spin_key(peer, kKeys.get(e.key) || 0, character, modifiers))) e.preventDefault();
    });
    const spin = newRecord(el, { focusEl: input, textEl: input, textKey: 'value', inputs: [input], delay: 0, held: 0 });
    for (const arrowKind of [['Up', 1, '\u25b4'], ['Down', -1, '\u25be']]) {
      const suffix = arrowKind[0], direction = arrowKind[1], glyph = arrowKind[2];
      const arrow = make('button', 'arrow', el);
      arrow.id = name + suffix;
      arrow.type = 'button';
      arrow.tabIndex = -1;
      arrow.setAttribute('aria-label', suffix);
      arrow.textContent = glyph;
      arrow.addEventListener('pointerdown', (e) => {
        if (!e.isPrimary || e.button !== 0) return;
        e.preventDefault(); // the program gives the focus; no mouse events follow a touch
        arrow.setPointerCapture(e.pointerId);
        send(() => _pj_arrow_press(peer, direction));
      });
      const release = () => { if (spin.held === direction) send(() => _pj_arrow_release(peer)); };
      arrow.addEventListener('pointerup', release);
      arrow.addEventListener('pointercancel', release);
      arrow.addEventListener('lostpointercapture', release);
      spin.arrows.push(arrow);
      spin.inputs.push(arrow);
    }
    return spin;
  }

  function createImage(peer, name, parentEl) {
    const canvas = make('canvas', 'image', parentEl);
    canvas.id = name;
    canvas.width = 0;
    canvas.height = 0;
    // The picture, to assistive technology, is named by its window's caption.
    canvas.setAttribute('role', 'img');
    const windowEl = parentEl.closest('.window');
    if (windowEl) canvas.setAttribute('aria-labelledby', windowEl.id + 'Caption');
    const image = newRecord(canvas, { canvas, context: canvas.getContext('2d'), pixels: null });
    image.onSize = (width, height) => {
      if (canvas.width === width && canvas.height === height) return;
      canvas.width = Math.max(0, width); // clears the canvas: shown afresh at the next frame
      canvas.height = Math.max(0, height);
      image.pixels = null;
      expose(formOf(image));
    };
    return image;
  }

  function createPanel(peer, name, parentEl) {
    const el = make('div', 'panel', parentEl);
    el.id = name;
    return newRecord(el, { client: el });
  }

  function createText(peer, name, parentEl) {
    const el = make('div', 'text', parentEl);
    el.id = name;
    return newRecord(el);
  }

  function createButton(peer, name, parentEl) {
    const el = make('button', 'control', parentEl);
    el.id = name;
    el.type = 'button';
    el.addEventListener('click', () => send(() => _pj_click(peer)));
    el.addEventListener('focus', () => send(() => _pj_focus(peer)));
    return newRecord(el, { focusEl: el, inputs: [el] });
  }

  // Shows the images of the window afresh at the next frame: what a window system does when a
  // window is uncovered or first shown.
  function expose(record) {
    for (const peer of records.keys()) {
      const r = records.get(peer);
      if (r.kind !== 'image' || r.expose || (record && formOf(r) !== record)) continue;
      r.expose = requestAnimationFrame(() => {
        r.expose = 0;
        if (records.has(peer)) send(() => _pj_expose(peer));
      });
    }
  }

  const creators = {
    form: createForm, panel: createPanel, image: createImage, text: createText, button: createButton, edit: createEdit,
    spinedit: createSpinEdit,
  };

  function create(peer, parent, kind, name) {
    const parentRecord = records.get(parent);
    const created = creators[kind](peer, name, parentRecord ? parentRecord.client : null);
    created.kind = kind;
    created.parent = parent;
    records.set(peer, created);
  }

  function remove(peer) {
    const record = records.get(peer);
    if (!record) return;
    clearInterval(record.timer);
    if (record.expose) cancelAnimationFrame(record.expose);
    records.delete(peer);
    record.el.remove();
  }

  function place(peer, left, top, width, height, visible, enabled) {
    const record = records.get(peer);
    const style = record.el.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    const appears = record.el.hidden && visible;
    record.el.hidden = !visible;
    if (appears && record.onShow) record.onShow();
    if (record.onSize) record.onSize(width, height);
    for (const input of record.inputs) input.disabled = !enabled;
  }

  function font(peer, name, height) {
    const record = records.get(peer);
    const family = '"' + name + '", "Patchjoin Narrow", sans-serif';
    if (record.fontFamily !== family) record.el.style.fontFamily = record.fontFamily = family;
    record.el.style.fontSize = height + 'px';
  }

  // The program's fallback fonts (one family a line) become the face "Patchjoin Narrow", which
  // the controls and index.html's own texts name after their own: a browser finds an installed
  // font by its full name (local()), where it may not by its family name.
  function fallbackFonts(families) {
    const sources = families.split('\n').filter((f) => f).map((f) => 'local("' + f + '")').join(', ');
    const face = new FontFace('Patchjoin Narrow', sources);
    document.fonts.add(face);
    face.load().catch(() => {}); // with none of them installed, the browser's sans-serif
  }

  // Places a spin edit's text field (part 0) or its up (1) or down (-1) arrow where the program says.
  function placePart(peer, part, left, top, width, height) {
    const record = records.get(peer);
    const style = (part === 0 ? record.textEl : record.arrows[part > 0 ? 0 : 1]).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  }

  function text(peer, value) {
    const record = records.get(peer);
    if (record.textEl[record.textKey] !== value) record.textEl[record.textKey] = value;
  }

  // Names the control by the text of the element with id labelId ('' for none), and the arrows
  // of a spin edit by that text and their own direction ("Up", "Down").
  function label(peer, labelId) {
    const record = records.get(peer);
    if (!record.focusEl || record.labelId === labelId) return;
    record.labelId = labelId;
    const by = (el, ids) => (labelId ? el.setAttribute('aria-labelledby', ids) : el.removeAttribute('aria-labelledby'));
    by(record.focusEl, labelId);
    for (const arrow of record.arrows) by(arrow, labelId + ' ' + arrow.id);
  }

  function white(peer, isWhite) {
    records.get(peer).client.classList.toggle('white', isWhite);
  }

  function tabIndex(peer, order) {
    const record = records.get(peer);
    if (record.focusEl) record.focusEl.tabIndex = order;
  }

  // Follows the model's held arrow: pressed look, and a repeat timer of the model's interval.
  function arrows(peer, held, delay) {
    const record = records.get(peer);
    record.arrows[0].classList.toggle('down', held > 0);
    record.arrows[1].classList.toggle('down', held < 0);
    record.held = held;
    if (!held) {
      clearInterval(record.timer);
      record.timer = 0;
    } else if (!record.timer || record.delay !== delay) {
      clearInterval(record.timer);
      record.delay = delay;
      record.timer = setInterval(() => send(() => _pj_arrow_repeat(peer)), delay);
    }
  }

  function focus(peer) {
    const record = records.get(peer);
    if (record.focusEl && document.activeElement !== record.focusEl) record.focusEl.focus();
  }

  // B, G, R rows of the program's bitmap into the canvas's R, G, B, A pixels.
  function paint(peer, heap, address, width, height, stride) {
    const record = records.get(peer);
    const w = Math.min(width, record.canvas.width), h = Math.min(height, record.canvas.height);
    if (w <= 0 || h <= 0) return;
    if (!record.pixels || record.pixels.width !== w || record.pixels.height !== h) {
      record.pixels = record.context.createImageData(w, h);
    }
    const out = record.pixels.data;
    let o = 0;
    for (let y = 0; y < h; ++y) {
      let i = address + y * stride;
      for (let x = 0; x < w; ++x, i += 3, o += 4) {
        out[o] = heap[i + 2];
        out[o + 1] = heap[i + 1];
        out[o + 2] = heap[i];
        out[o + 3] = 255;
      }
    }
    record.context.putImageData(record.pixels, 0, 0);
  }

  // The error box. The program opens one at a time: a report that comes while one is open waits
  // in the program until this one is closed.
  function showError(backend, caption, message) {
    const box = document.getElementById('ErrorBox');
    box.dataset.backend = backend;
    document.getElementById('ErrorBoxCaption').textContent = caption;
    document.getElementById('ErrorBoxMessage').textContent = message;
    box.showModal();
    document.getElementById('ErrorBoxOK').focus();
  }

  function errorBoxClosed() {
    const box = document.getElementById('ErrorBox');
    send(() => _pj_error_box_closed(Number(box.dataset.backend)));
    // Unless the program opened it again for the next report, the windows show their bitmaps
    // as they are now, as when a box uncovers them.
    if (!box.open) expose(null);
  }

  function beep() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator(), gain = audio.createGain();
      tone.frequency.value = 880;
      gain.gain.value = 0.1;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (e) {
      // A browser without sound stays silent.
    }
  }

  function decimalSeparator() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    return (part ? part.value : '.').codePointAt(0);
  }

  // The program has ended: its windows are gone, the page says so.
  function end() {
    ended = true;
    for (const peer of [...records.keys()]) remove(peer);
    const box = document.getElementById('ErrorBox');
    if (box.open) box.close();
    document.getElementById('Ended').hidden = false;
  }

  // The page's script comes after its elements.
  const errorBox = document.getElementById('ErrorBox');
  errorBox.addEventListener('close', errorBoxClosed);
  // A press beside the box's button, or on the windows behind it, leaves the focus on OK.
  errorBox.addEventListener('mousedown', (e) => {
    if (!e.target.closest('button')) e.preventDefault();
  });

  return {
    create, remove, place, font, fallbackFonts, placePart, text, label, white, tabIndex, arrows, focus, paint,
    showError, beep, decimalSeparator, end,
  };
})();
