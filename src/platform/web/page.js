// The page side of patchjoin's web backend: the windows and controls as elements, and the user's
// input passed into the program. The program decides everything; this script only builds and
// changes the elements it is told to (dom.cpp) and passes each event in (events.cpp).
var Page = (function () {
  'use strict';
  // Each element is known by the address of the program's peer that owns it.
  const records = new Map();
  let topmost = 1; // the z-index of the window in front
  let errorBoxHeld = false; // the program has an error box open that it has not heard closed
  // The z-indices of the windows kept in front start here, and those of the menus above them.
  const kFrontBand = 1000000, kMenuBand = 2000000;
  // Brings a window to the front of those of its band.
  function raise(windowEl) {
    windowEl.style.zIndex = String((windowEl.dataset.front ? kFrontBand : 0) + ++topmost);
  }
  let ended = false;
  let audio = null;

  // The keys that mean something of their own to the program (events.cpp), and the modifiers.
  const kKeys = new Map([['ArrowUp', 1], ['ArrowDown', 2], ['Enter', 3]]);
  // The keys of a slider (events.cpp kSliderKeys).
  const kSliderKeys = new Map([['ArrowLeft', 1], ['ArrowRight', 2], ['ArrowUp', 3], ['ArrowDown', 4], ['PageUp', 5],
    ['PageDown', 6], ['Home', 7], ['End', 8]]);
  const kControl = 1, kAlt = 2, kMeta = 4;

  // Runs one event in the program. When the program ends inside it, the rest of its run
  // unwinds to here (see Page.end).
  function send(call) {
    if (ended) return 0;
    // The browser tells of a closed error box a task after the user closed it; what the user
    // does next (a drop read meanwhile, say) comes to the program with the box closed there too.
    if (errorBoxHeld && !document.getElementById('ErrorBox').open) errorBoxClosed();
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
      arrows: [], labelId: '', fontFamily: '', timer: 0, expose: 0, closesOnEscape: false,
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
    windowEl.addEventListener('pointerdown', () => raise(windowEl), true);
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
    // A window whose controls take no focus (the view) takes the keys itself.
    // So does its picture when the Tab key gave it the focus.
    el.tabIndex = -1;
    el.addEventListener('keydown', (e) => {
      if (e.target !== el && !(e.target.classList.contains('image') && el.contains(e.target))) return;
      if (e.key === 'Tab') return;
      // The key by its name, and the character it types on the keyboard's layout (0: none).
      const character = [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
      if (send(() => ccall('pj_form_key', 'number', ['number', 'string', 'number', 'number'],
        [peer, e.key, shiftState(e), character]))) {
        e.preventDefault();
      }
    });
    // The Tab key moves the focus within the window, round and round, as in a dialog; the first
    // window's controls and the pictures after them make one order (tabStops).
    el.addEventListener('keydown', (e) => {
      if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
      const from = peerOfElement(document.activeElement), backward = e.shiftKey ? 1 : 0;
      const stops = tabStops(), at = stops.findIndex((stop) => stop.el === el || stop.el === document.activeElement);
      const leaves = at >= 0 && stops.length > 1 && (stops[at].el !== el || (!!from && !!send(() => _pj_tab_goes_round(from, backward))));
      if (!from && !leaves) return;
      e.preventDefault();
      if (leaves) enterStop(stops[(at + (backward ? stops.length - 1 : 1)) % stops.length], backward);
      else send(() => _pj_tab(from, backward));
    });
    const form = newRecord(el, { client, textEl: caption });
    form.onShow = () => {
      raise(el);
      expose(form);
      if (form.closesOnEscape) el.focus({ preventScroll: true });
    };
    // A window that Escape closes takes the keys when pressed on, as a desktop's window does.
    el.addEventListener('pointerdown', () => { if (form.closesOnEscape) focusWindowOf(form); });
    return form;
  }

  // Returns the page's own Tab order across windows: the first window (its controls, which the
  // program orders), then the picture of each window shown that has one, as { el, form }: the
  // window's element and record, or the picture's canvas.
  function tabStops() {
    const stops = [];
    let first = null;
    for (const peer of records.keys()) {
      const r = records.get(peer);
      if (r.kind === 'form' && !first) {
        first = r;
        if (!r.el.hidden && !r.el.querySelector('.image')) stops.push({ el: r.el, form: r });
      } else if (r.kind === 'image' && !r.el.hidden && !formOf(r).el.hidden) stops.push({ el: r.canvas });
    }
    return stops;
  }

  // Gives the focus to a stop of tabStops: a picture's canvas, or the window's first control
  // (its last: backward).
  function enterStop(stop, backward) {
    if (stop.form) send(() => _pj_tab_into(stop.form.peer, backward));
    else stop.el.focus();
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

  // A slider: an input of type range, named by its <label> (the slider's caption, for assistive
  // technology) unless a static text names it (label()). Its keys go to the program, which moves
  // it; a move by the pointer goes in as the value the browser gives, which the program snaps.
  function createSlider(peer, name, parentEl) {
    const el = make('div', 'slider', parentEl);
    const labelEl = make('label', 'name', el);
    labelEl.id = name + 'Name';
    labelEl.htmlFor = name;
    const input = make('input', 'range', el);
    input.type = 'range';
    input.id = name;
    input.addEventListener('keydown', (e) => {
      const key = kSliderKeys.get(e.key) || 0;
      if (key && send(() => _pj_slider_key(peer, key))) e.preventDefault();
    });
    input.addEventListener('input', () => send(() => _pj_slider_moved(peer, Number(input.value))));
    input.addEventListener('focus', () => send(() => _pj_focus(peer)));
    return newRecord(el, { focusEl: input, textEl: labelEl, inputs: [input], range: input });
  }

  // Shows a slider's range, step and value.
  function slider(peer, min, max, step, value) {
    const input = records.get(peer).range;
    input.min = String(min);
    input.max = String(max);
    input.step = String(step);
    if (input.value !== String(value)) input.value = String(value);
  }

  function createImage(peer, name, parentEl) {
    const canvas = make('canvas', 'image', parentEl);
    canvas.id = name;
    canvas.width = 0;
    canvas.height = 0;
    // The picture, to assistive technology, is named by its window's caption.
    canvas.setAttribute('role', 'img');
    canvas.tabIndex = 0; // in the page's Tab order (tabStops); its window takes its keys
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
    wirePointer(peer, image);
    wireDrops(peer, windowEl || canvas);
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
    // A click names the line under it, by the text's own line height (the program ignores it
    // where the text takes no clicks).
    el.addEventListener('click', (e) => {
      const r = el.getBoundingClientRect();
      const y = (e.clientY - r.top) * (el.offsetHeight / (r.height || 1));
      const line = parseFloat(getComputedStyle(el).lineHeight);
      if (line > 0 && y >= 0) send(() => _pj_text_line(peer, Math.floor(y / line)));
    });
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

  // The modifier keys of an event as the program takes them: 1 Shift, 2 Ctrl, 4 Alt.
  function shiftState(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  // Returns where an event happened in the canvas's own pixels (not CSS pixels), as fractions.
  function bitmapPlace(canvas, e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * (canvas.width / (r.width || 1)), (e.clientY - r.top) * (canvas.height / (r.height || 1))];
  }

  // How long a finger held still opens the menu, and how far it may wander meanwhile (CSS pixels).
  const kLongPressMs = 500, kLongPressSlop = 10;

  // Passes the pointer, the wheel and the context menu of an image in. At most one move goes in
  // per animation frame: the first at once, those that come after it wait for the next frame,
  // which takes the latest place; a press, a release or a wheel passes the move held first. Two
  // touches at once pinch instead.
  function wirePointer(peer, record) {
    const canvas = record.canvas;
    const touches = new Map(); // pointerId -> its latest place, while touching
    let pinch = null;          // the distance and centre of the two touches last passed in
    record.move = null;        // the held move: [x, y, shift]
    record.frame = 0;
    const flush = () => {
      if (record.frame) cancelAnimationFrame(record.frame);
      record.frame = 0;
      const move = record.move;
      record.move = null;
      if (move && records.has(peer)) send(() => _pj_mouse_move(peer, move[0], move[1], move[2]));
    };
    record.flush = flush;
    // Passes the held move in, if any, and holds the moves that follow until the next frame.
    const pump = () => {
      record.frame = 0;
      if (!record.move) return;
      flush();
      record.frame = requestAnimationFrame(pump);
    };
    const spread = () => {
      const [a, b] = [...touches.values()];
      return { distance: Math.hypot(a[0] - b[0], a[1] - b[1]), x: (a[0] + b[0]) / 2, y: (a[1] + b[1]) / 2 };
    };
    // A finger held still opens the menu there: browsers send no context menu for it.
    let held = 0, heldAt = null, heldMenu = false;
    const letGo = () => {
      clearTimeout(held);
      held = 0;
    };
    canvas.addEventListener('pointerdown', (e) => {
      const [x, y] = bitmapPlace(canvas, e);
      focusWindowOf(record);
      if (e.pointerType === 'touch') touches.set(e.pointerId, [x, y]);
      letGo();
      heldMenu = false;
      if (e.pointerType === 'touch' && touches.size === 1) {
        heldAt = [e.clientX, e.clientY];
        held = setTimeout(() => {
          held = 0;
          if (!records.has(peer) || !record.last) return;
          // The press began a drag that has not moved: taken back, as Escape takes it back.
          const form = formOf(record);
          flush();
          send(() => ccall('pj_form_key', 'number', ['number', 'string', 'number', 'number'], [form.peer, 'Escape', 0, 0]));
          record.last = null;
          heldMenu = true;
          send(() => _pj_context_popup(peer, x, y));
        }, kLongPressMs);
      }
      if (touches.size === 2) {
        // A second finger: the drag of the first ends where it is, and the pinch begins.
        const first = touches.values().next().value;
        flush();
        send(() => _pj_mouse_up(peer, 0, first[0], first[1], 0));
        pinch = spread();
        return;
      }
      if (touches.size > 2 || e.button > 2) return;
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);
      record.last = [x, y, e.button];
      flush();
      send(() => _pj_mouse_down(peer, e.button, x, y, shiftState(e)));
    });
    canvas.addEventListener('pointermove', (e) => {
      const [x, y] = bitmapPlace(canvas, e);
      if (held && Math.hypot(e.clientX - heldAt[0], e.clientY - heldAt[1]) > kLongPressSlop) letGo();
      if (heldMenu) return;
      if (touches.has(e.pointerId)) touches.set(e.pointerId, [x, y]);
      if (pinch && touches.size === 2) {
        const now = spread();
        if (now.distance > 0 && pinch.distance > 0) send(() => _pj_pinch(peer, now.distance / pinch.distance, now.x, now.y));
        pinch = now;
        return;
      }
      // Moves without a button held come too: the pointer's cursor follows what is under it.
      if (pinch) return;
      if (record.last) record.last = [x, y, record.last[2]];
      record.move = [x, y, shiftState(e)];
      if (!record.frame) pump();
    });
    const up = (e) => {
      const [x, y] = bitmapPlace(canvas, e);
      letGo();
      if (heldMenu) {
        heldMenu = false;
        touches.delete(e.pointerId);
        return;
      }
      const wasPinch = pinch !== null;
      touches.delete(e.pointerId);
      if (touches.size < 2) pinch = null;
      if (wasPinch || e.button > 2) return;
      record.last = null;
      flush();
      send(() => _pj_mouse_up(peer, Math.max(e.button, 0), x, y, shiftState(e)));
    };
    canvas.addEventListener('pointerup', up);
    // The browser took the pointer away (a touch became a scroll, the window lost it): the drag
    // ends at its last place.
    canvas.addEventListener('pointercancel', (e) => {
      letGo();
      heldMenu = false;
      const wasPinch = pinch !== null;
      touches.delete(e.pointerId);
      if (touches.size < 2) pinch = null;
      if (wasPinch || !record.last) return;
      flush();
      send(() => _pj_mouse_up(peer, record.last[2], record.last[0], record.last[1], 0));
    });
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault(); // the page does not scroll under the picture
      const [x, y] = bitmapPlace(canvas, e);
      flush();
      send(() => _pj_wheel(peer, e.deltaY, e.deltaMode, x, y, shiftState(e)));
    }, { passive: false });
    canvas.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      // The keyboard's menu key comes to the view's window as a key; only the mouse's comes here.
      if (e.button !== 2) return;
      const [x, y] = bitmapPlace(canvas, e);
      flush();
      send(() => _pj_context_popup(peer, x, y));
    });
  }

  // Returns whether a drag carries files (rather than text or a link).
  function carriesFiles(e) {
    return !!e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  }

  // Resolves to the first limit bytes of file; to none where the browser cannot read it (a folder).
  function readFile(file, limit) {
    return file.slice(0, limit).arrayBuffer().then((b) => new Uint8Array(b), () => new Uint8Array(0));
  }

  // Resolves to { bytes, unreadable } for a dropped file: its first limit bytes, or why the
  // browser cannot hand them over ("is a folder", "cannot be read").
  function readDropped(file, limit, isFolder) {
    if (isFolder) return Promise.resolve({ bytes: null, unreadable: 'is a folder' });
    return file.slice(0, limit).arrayBuffer().then((b) => ({ bytes: new Uint8Array(b), unreadable: '' }),
      () => ({ bytes: null, unreadable: 'cannot be read' }));
  }

  // Passes the files dropped on target (the window of an image) to the image, each with its name
  // and its first bytes, as many as the program reads of a file.
  function wireDrops(peer, target) {
    target.addEventListener('dragover', (e) => {
      if (!carriesFiles(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    });
    target.addEventListener('drop', (e) => {
      if (!carriesFiles(e)) return;
      e.preventDefault();
      const files = [...e.dataTransfer.files], limit = _pj_most_bytes_read();
      // A folder shows as a file only its entry tells apart, and only during the drop event.
      const entries = [...e.dataTransfer.items].filter((item) => item.kind === 'file')
        .map((item) => (item.webkitGetAsEntry ? item.webkitGetAsEntry() : null));
      const isFolder = (i) => !!entries[i] && entries[i].isDirectory;
      Promise.all(files.map((f, i) => readDropped(f, limit, isFolder(i)))).then((contents) => {
        if (!records.has(peer)) return;
        send(() => {
          files.forEach((f, i) => withText(f.name, (name) => {
            const c = contents[i];
            if (c.unreadable) withText(c.unreadable, (why) => _pj_drop_unreadable(peer, name, why));
            else withBytes(c.bytes, (at, n) => _pj_drop_file(peer, name, at, n));
          }));
          _pj_drop_end(peer);
        });
      });
    });
  }

  // Elsewhere on the page a dropped file is refused, not opened by the browser in the program's place.
  document.addEventListener('dragover', (e) => {
    if (!carriesFiles(e) || e.defaultPrevented) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'none';
  });
  document.addEventListener('drop', (e) => {
    if (carriesFiles(e)) e.preventDefault();
  });

  // Runs call(address) with text as UTF-8 in the program's memory, freed afterwards.
  function withText(text, call) {
    const address = allocateUTF8(text);
    try {
      return call(address);
    } finally {
      _free(address);
    }
  }

  // Runs call(address, length) with bytes copied into the program's memory, freed afterwards.
  function withBytes(bytes, call) {
    const address = _malloc(Math.max(1, bytes.length));
    try {
      HEAPU8.set(bytes, address);
      return call(address, bytes.length);
    } finally {
      _free(address);
    }
  }

  // Opens the browser's file chooser for the extensions in accept (".cpt"); the chosen file's
  // name and first limit bytes go to backend. A cancelled chooser says nothing.
  function chooseFile(backend, accept, limit) {
    const input = document.getElementById('FileInput');
    input.accept = accept;
    input.value = '';
    input.onchange = () => {
      const file = input.files[0];
      if (!file) return;
      readFile(file, limit).then((bytes) => send(() =>
        withText(file.name, (name) => withBytes(bytes, (at, n) => _pj_file_chosen(backend, name, at, n)))));
    };
    input.click();
  }

  // Asks for the name to save under in the page's own box, suggested proposed with its stem
  // selected; OK (or Enter) passes the name to backend, Cancel (or Escape) nothing.
  function askSaveName(backend, suggested) {
    const box = document.getElementById('SaveBox'), field = document.getElementById('SaveBoxName');
    const ok = document.getElementById('SaveBoxOK');
    field.value = suggested;
    ok.disabled = !suggested;
    field.oninput = () => { ok.disabled = !field.value; };
    box.returnValue = '';
    box.onclose = () => {
      if (box.returnValue === 'ok' && field.value) send(() => withText(field.value, (name) => _pj_save_name_chosen(backend, name)));
    };
    box.showModal();
    const dot = suggested.lastIndexOf('.');
    field.focus();
    field.setSelectionRange(0, dot > 0 ? dot : suggested.length);
  }

  // Offers bytes as a download called name.
  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = make('a', '', null);
    link.href = url;
    link.download = name;
    link.click();
    // Some browsers read the object only after the click has returned.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Writes the PNG file png to the clipboard where the browser has the asynchronous clipboard
  // and allows it; otherwise offers it as the download fallbackName.
  function copyPicture(png, fallbackName) {
    const offer = () => download(fallbackName, png);
    if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') return offer();
    navigator.clipboard.write([new ClipboardItem({ 'image/png': new Blob([png], { type: 'image/png' }) })]).catch(offer);
  }

  // Writes text to the clipboard; where the browser refuses, through a selected field and the
  // older copy command, the focus given back where it was.
  function copyText(text) {
    const older = () => {
      const had = document.activeElement, field = make('textarea', 'copied', document.body);
      field.value = text;
      field.select();
      document.execCommand('copy');
      field.remove();
      if (had && had.focus) had.focus({ preventScroll: true });
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) return older();
    navigator.clipboard.writeText(text).catch(older);
  }

  // The address's fragment, without "#", as the address holds it.
  function fragment() { return location.hash.slice(1); }

  // Browsers refuse to replace the address more than about 200 times in 10 s, and a drag draws
  // every frame: the latest fragment waits, written at most every kAddressMs, and at once when
  // the address is read.
  const kAddressMs = 100;
  let waitingFragment = null, lastFragmentWrite = -Infinity, fragmentTimer = 0;

  function writeFragment() {
    fragmentTimer = 0;
    if (waitingFragment === null) return;
    history.replaceState(null, '', '#' + waitingFragment);
    waitingFragment = null;
    lastFragmentWrite = performance.now();
  }

  // Replaces the fragment of the address in the history entry in hand: no entry is added.
  function showFragment(value) {
    waitingFragment = value;
    if (fragmentTimer) return;
    const wait = lastFragmentWrite + kAddressMs - performance.now();
    if (wait <= 0) writeFragment();
    else fragmentTimer = setTimeout(writeFragment, wait);
  }

  function address() {
    if (fragmentTimer) {
      clearTimeout(fragmentTimer);
      writeFragment();
    }
    return location.href;
  }

  // Passes every change of the address's fragment to backend; returns the fragment now.
  function watchAddress(backend) {
    window.addEventListener('hashchange', () => {
      waitingFragment = null; // the address the user gave wins over a state not yet written
      send(() => withText(fragment(), (f) => _pj_address_changed(backend, f)));
    });
    return fragment();
  }

  // Opens a popup menu at (x, y) of the image's own pixels: items is one line an item, a
  // submenu's right after it, each a '>' for every submenu it lies in, its flags (c: a check item,
  // r: a radio item, s: a separator, m: a submenu, x: checked, d: disabled), a tab, its caption, a
  // tab, its key text. The number of the line chosen, or none, is passed in once the menu closes.
  function popup(peer, x, y, items) {
    closeMenu(null);
    const root = { children: [] }, path = [root];
    items.split('\n').forEach((line, index) => {
      const depth = line.match(/^>*/)[0].length;
      const [flags, caption, key] = line.slice(depth).split('\t');
      const node = { index, flags, caption, key: key || '', children: [] };
      path.length = depth + 1;
      path[depth].children.push(node);
      path.push(node);
    });
    const record = records.get(peer);
    const r = record.canvas.getBoundingClientRect(), d = desktop().getBoundingClientRect();
    openMenu = { peer, levels: [], returnFocus: document.activeElement };
    const level = openLevel(root.children, null);
    level.el.id = 'PopupMenu';
    const left = r.left - d.left + x * (r.width / (record.canvas.width || 1));
    const top = r.top - d.top + y * (r.height / (record.canvas.height || 1));
    // Inside the page, as a desktop keeps a menu on the screen.
    level.el.style.left = Math.max(0, Math.min(left, d.width - level.el.offsetWidth)) + 'px';
    level.el.style.top = Math.max(0, Math.min(top, d.height - level.el.offsetHeight)) + 'px';
    level.el.focus({ preventScroll: true });
  }

  // The open popup menu, or null: its peer, its levels (the menu itself, then each submenu open,
  // each { el, entries, active, opener }) and the element that had the focus before.
  let openMenu = null;

  // Shows nodes as one more level of the open menu, opened from the entry opener (null for the
  // menu itself); returns the level. The keys go as in a desktop menu: Up and Down round the
  // items that are not disabled (separators are none), Right or Enter opens a submenu, Left or
  // Escape closes it (Escape in the menu itself closes all, as Tab does), Enter chooses.
  function openLevel(nodes, opener) {
    const menu = make('div', 'menu', desktop());
    menu.setAttribute('role', 'menu');
    menu.tabIndex = -1;
    menu.style.zIndex = String(kMenuBand + ++topmost);
    const level = { el: menu, entries: [], active: -1, opener };
    const depth = openMenu.levels.push(level) - 1;
    for (const node of nodes) {
      const f = node.flags;
      if (f.includes('s')) {
        make('div', 'menuseparator', menu).setAttribute('role', 'separator');
        continue;
      }
      const item = make('div', 'menuitem', menu);
      if (node.key) {
        item.classList.add('withkey');
        make('span', 'menulabel', item).textContent = node.caption;
        make('span', 'menukey', item).textContent = node.key;
      } else item.textContent = node.caption;
      item.setAttribute('role', f.includes('r') ? 'menuitemradio' : f.includes('c') ? 'menuitemcheckbox' : 'menuitem');
      if (f.includes('r') || f.includes('c')) item.setAttribute('aria-checked', f.includes('x') ? 'true' : 'false');
      if (f.includes('d')) item.setAttribute('aria-disabled', 'true');
      if (f.includes('m')) {
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
      }
      const entry = { item, node, opens: f.includes('m') && !f.includes('d'), takes: !f.includes('d') };
      const i = level.entries.push(entry) - 1;
      item.addEventListener('pointermove', () => {
        if (!pointerMoved) return;
        activate(level, i);
        if (entry.opens) openSubmenu(level, false);
        else closeLevelsBelow(depth);
      });
      item.addEventListener('pointerup', (e) => {
        if (e.button !== 0 || !entry.takes) return;
        if (entry.opens) openSubmenu(level, false);
        else closeMenu(node.index);
      });
    }
    menu.addEventListener('keydown', (e) => {
      e.preventDefault();
      e.stopPropagation();
      const entry = level.entries[level.active];
      if (e.key === 'ArrowDown') step(level, 1);
      else if (e.key === 'ArrowUp') step(level, -1);
      else if ((e.key === 'ArrowRight' || e.key === 'Enter') && entry && entry.opens) openSubmenu(level, true);
      else if (e.key === 'Enter' && entry && entry.takes) closeMenu(entry.node.index);
      else if ((e.key === 'ArrowLeft' || e.key === 'Escape') && depth > 0) {
        closeLevelsBelow(depth - 1);
        openMenu.levels[depth - 1].el.focus({ preventScroll: true });
      } else if (e.key === 'Escape' || e.key === 'Tab') closeMenu(null);
    });
    menu.addEventListener('pointerdown', (e) => e.preventDefault());
    // The keys go to the level the pointer is in.
    menu.addEventListener('pointermove', () => {
      if (pointerMoved && openMenu && openMenu.levels[depth] === level && document.activeElement !== menu) {
        menu.focus({ preventScroll: true });
      }
    });
    return level;
  }

  // Makes entry i of level the active one (-1: none).
  function activate(level, i) {
    if (level.active >= 0) level.entries[level.active].item.classList.remove('active');
    level.active = i;
    if (i >= 0) level.entries[i].item.classList.add('active');
  }

  // Moves the active entry of level by one in direction (1 down, -1 up), round the end, past the disabled items.
  function step(level, direction) {
    const entries = level.entries;
    for (let k = 1; k <= entries.length; ++k) {
      const i = ((level.active < 0 && direction < 0 ? 0 : level.active) + direction * k + entries.length * 2) % entries.length;
      if (entries[i].takes) return activate(level, i);
    }
  }

  // Closes the levels of the open menu below depth.
  function closeLevelsBelow(depth) {
    const levels = openMenu.levels;
    while (levels.length > depth + 1) {
      const level = levels.pop();
      level.el.remove();
      level.opener.item.setAttribute('aria-expanded', 'false');
    }
  }

  // Opens the submenu of the active entry of level beside it (left of the menu where the page
  // has no room on the right); byKey: the keys go to it, its first item active.
  function openSubmenu(level, byKey) {
    const levels = openMenu.levels, depth = levels.indexOf(level), entry = level.entries[level.active];
    let submenu = levels[depth + 1];
    if (!submenu || submenu.opener !== entry) {
      closeLevelsBelow(depth);
      entry.item.setAttribute('aria-expanded', 'true');
      submenu = openLevel(entry.node.children, entry);
      const d = desktop().getBoundingClientRect(), item = entry.item.getBoundingClientRect();
      const parent = level.el.getBoundingClientRect(), width = submenu.el.offsetWidth;
      const right = parent.right - d.left - 2;
      const left = right + width <= d.width ? right : Math.max(0, parent.left - d.left - width + 2);
      submenu.el.style.left = left + 'px';
      submenu.el.style.top = Math.max(0, Math.min(item.top - d.top - 4, d.height - submenu.el.offsetHeight)) + 'px';
    }
    if (!byKey) return;
    submenu.el.focus({ preventScroll: true });
    if (submenu.active < 0) step(submenu, 1);
  }

  // Closes the open menu and passes in the line of the item chosen (null: none).
  function closeMenu(index) {
    if (!openMenu) return;
    const shown = openMenu;
    openMenu = null;
    for (const level of shown.levels) level.el.remove();
    if (shown.returnFocus && shown.returnFocus.focus) shown.returnFocus.focus({ preventScroll: true });
    if (!records.has(shown.peer)) return;
    if (index === null) send(() => _pj_menu_dismiss(shown.peer));
    else send(() => _pj_menu_choose(shown.peer, index));
  }

  // Whether the last pointer move went anywhere: a menu that opens under a pointer at rest, or
  // moves of the browser's own after the page changed under it, make no item active, as on a desktop.
  let pointerMoved = false, pointerX = NaN, pointerY = NaN;
  document.addEventListener('pointermove', (e) => {
    pointerMoved = e.clientX !== pointerX || e.clientY !== pointerY;
    pointerX = e.clientX;
    pointerY = e.clientY;
  }, true);

  // A press anywhere but in the menu closes it without a choice.
  document.addEventListener('pointerdown', (e) => {
    if (openMenu && !openMenu.levels.some((level) => level.el.contains(e.target))) closeMenu(null);
  }, true);

  // Gives the keyboard focus to the window of record, as a press in a window does on the desktop.
  function focusWindowOf(record) {
    const form = formOf(record);
    if (form && !form.el.contains(document.activeElement)) form.el.focus({ preventScroll: true });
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
    spinedit: createSpinEdit, slider: createSlider,
  };

  function create(peer, parent, kind, name) {
    const parentRecord = records.get(parent);
    const created = creators[kind](peer, name, parentRecord ? parentRecord.client : null);
    created.kind = kind;
    created.peer = peer;
    created.parent = parent;
    records.set(peer, created);
  }

  function remove(peer) {
    const record = records.get(peer);
    if (!record) return;
    clearInterval(record.timer);
    if (record.expose) cancelAnimationFrame(record.expose);
    if (record.frame) cancelAnimationFrame(record.frame);
    if (openMenu && openMenu.peer === peer) {
      for (const level of openMenu.levels) level.el.remove();
      openMenu = null;
    }
    records.delete(peer);
    record.el.remove();
  }

  function place(peer, left, top, width, height, visible, enabled) {
    const record = records.get(peer);
    const style = record.el.style;
    record.lastPlace = [left, top, width, height, visible, enabled];
    if (record.fills) {
      // A window that fills its room: its client area in device pixels, its frame in CSS pixels.
      const ratio = window.devicePixelRatio || 1;
      width = (width - kFrame[0]) / ratio + kFrame[0];
      height = (height - kFrame[1]) / ratio + kFrame[1];
      scheduleFitRooms();
    }
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    record.placed = [left, top, width];
    const appears = record.el.hidden && visible;
    record.el.hidden = !visible;
    if (appears && record.onShow) record.onShow();
    if (record.onSize) record.onSize(width, height);
    for (const input of record.inputs) input.disabled = !enabled;
    if (narrow.matches && (record.kind === 'form' || appears)) layOut();
  }

  // A window's frame, as TFormPeer tells the forms: a 4-pixel border round it, the 19-pixel title bar.
  const kFrame = [8, 27], kTitleHeight = 19;
  // What a window that fills its room leaves free right of it and below it on a wide screen.
  const kRoomMargin = 8;

  // A window that fills its room (the view with "Picture follows the window") shows its client
  // area one device pixel a pixel: the program's sizes there are device pixels.
  function fillsRoom(peer, fills) {
    const record = records.get(peer);
    if (!!record.fills === fills) return;
    record.fills = fills;
    if (!fills) record.sentRoom = null;
    showAtPixelRatio(record);
    if (record.lastPlace) place(peer, ...record.lastPlace);
    scheduleFitRooms();
  }

  function showAtPixelRatio(record) {
    const ratio = window.devicePixelRatio || 1, style = record.client.style;
    style.zoom = record.fills ? String(1 / ratio) : '';
    style.top = record.fills ? kTitleHeight * ratio + 'px' : ''; // the zoom scales it too
  }

  // Reports to each window that fills its room the room's size in device pixels, when it changed:
  // on a narrow screen the screen's width and a height in the design picture's proportions (500
  // x 505), else the page's room right of and below the window's place.
  let fitTimer = 0;
  function scheduleFitRooms() {
    if (!fitTimer) fitTimer = setTimeout(fitRooms, 0);
  }
  function fitRooms() {
    fitTimer = 0;
    for (const peer of records.keys()) {
      const r = records.get(peer);
      if (r.kind !== 'form' || !r.fills || !r.lastPlace) continue;
      showAtPixelRatio(r);
      const size = roomOf(r);
      if (r.sentRoom && r.sentRoom[0] === size[0] && r.sentRoom[1] === size[1]) continue;
      r.sentRoom = size;
      send(() => _pj_client_resized(peer, size[0], size[1]));
    }
  }

  // The size fitRooms reports for the window of record r, [width, height] in device pixels.
  function roomOf(r) {
    const ratio = window.devicePixelRatio || 1, screenEl = document.documentElement;
    let width, height;
    if (narrow.matches) {
      width = Math.round(screenEl.clientWidth * ratio);
      height = Math.round(width * 505 / 500);
    } else {
      const d = desktop().getBoundingClientRect(), at = r.lastPlace || [0, 0];
      width = Math.round((screenEl.clientWidth - d.left - at[0] - kFrame[0] - kRoomMargin) * ratio);
      height = Math.round((screenEl.clientHeight - d.top - at[1] - kFrame[1] - kRoomMargin) * ratio);
    }
    return [Math.max(width, 1), Math.max(height, 1)];
  }

  // The room of the window (the program asks as it starts to fill it): what fitRooms would report.
  function room(peer) {
    const r = records.get(peer);
    r.sentRoom = roomOf(r);
    return r.sentRoom;
  }
  window.addEventListener('resize', scheduleFitRooms);

  function narrowScreen() { return narrow.matches; }

  // A narrow screen (a phone held upright) shows the windows one above the other, in the order
  // they were made, below the hint line, each scaled to the screen's width: the first (the
  // panel) whole, the others with their picture as wide as the screen. The scale is the
  // browser's (CSS zoom): the picture keeps its pixels, which a pointer's place is taken in.
  const narrow = matchMedia('(max-width: 599px)');
  const touchFirst = matchMedia('(pointer: coarse)');
  const kNarrowGap = 6;

  function layOut() {
    const isNarrow = narrow.matches, width = document.documentElement.clientWidth;
    document.body.classList.toggle('narrow', isNarrow);
    const hintEl = document.getElementById('Hint');
    let y = hintEl.hidden ? kNarrowGap : hintEl.offsetTop + hintEl.offsetHeight + kNarrowGap;
    for (const peer of records.keys()) {
      const r = records.get(peer);
      if (r.kind !== 'form' || !r.placed) continue;
      const style = r.el.style;
      style.zoom = '';
      style.left = r.placed[0] + 'px';
      style.top = r.placed[1] + 'px';
      if (!isNarrow || r.el.hidden) continue;
      const canvas = r.el.querySelector('.image');
      let zoom = width / r.placed[2], shift = 0;
      if (r.fills && canvas) {
        // Its picture is as wide as the screen already (fitRooms): only placed.
        placeOnScreen(r.el, r.el.getBoundingClientRect().left - canvas.getBoundingClientRect().left, y);
        y += r.el.getBoundingClientRect().height + kNarrowGap;
        continue;
      }
      if (canvas && canvas.offsetWidth > 0) {
        zoom = width / canvas.offsetWidth;
        shift = canvas.getBoundingClientRect().left - r.el.getBoundingClientRect().left;
      }
      style.zoom = String(zoom);
      placeOnScreen(r.el, -shift * zoom, y);
      y += r.el.getBoundingClientRect().height + kNarrowGap;
    }
    // The desktop holds them all and clips what lies beside the screen.
    desktop().style.height = isNarrow ? y + 'px' : '';
  }

  // Moves the element so that its frame's upper left corner is at (x, y) of the page, whatever
  // its zoom does to its own left and top: measured at two places.
  function placeOnScreen(el, x, y) {
    const origin = desktop().getBoundingClientRect();
    el.style.left = el.style.top = '0px';
    const at0 = el.getBoundingClientRect();
    el.style.left = el.style.top = '100px';
    const at100 = el.getBoundingClientRect();
    const kx = (at100.left - at0.left) / 100 || 1, ky = (at100.top - at0.top) / 100 || 1;
    el.style.left = (x - (at0.left - origin.left)) / kx + 'px';
    el.style.top = (y - (at0.top - origin.top)) / ky + 'px';
  }
  narrow.addEventListener('change', layOut);
  narrow.addEventListener('change', scheduleFitRooms);
  window.addEventListener('resize', () => { if (narrow.matches || document.body.classList.contains('narrow')) layOut(); });

  // Where a finger is the pointer, the hint line speaks of touch, and goes once the user has
  // drawn something: at the first picture shown after a press or a key (the view shows its
  // empty picture before that).
  const kTouchHint = 'Tap Start to draw. Drag the picture to turn it, pinch to zoom, hold a finger on it for more.';
  let touchHint = false, userActed = false;
  for (const type of ['pointerdown', 'keydown']) document.addEventListener(type, () => { userActed = true; }, true);
  function speakOfTouch() {
    if (!(touchFirst.matches || narrow.matches) || touchHint || ended) return;
    touchHint = true;
    document.getElementById('Hint').textContent = kTouchHint;
  }
  speakOfTouch();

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
    by(record.focusEl, record.accessibleName ? '' : labelId);
    for (const arrow of record.arrows) by(arrow, labelId + ' ' + arrow.id);
  }

  // Names the control by name ("": by its label again).
  function name(peer, value) {
    const record = records.get(peer);
    if (!record.focusEl || (record.accessibleName || '') === value) return;
    record.accessibleName = value;
    if (value) {
      record.focusEl.setAttribute('aria-label', value);
      record.focusEl.removeAttribute('aria-labelledby');
    } else {
      record.focusEl.removeAttribute('aria-label');
      if (record.labelId) record.focusEl.setAttribute('aria-labelledby', record.labelId);
    }
  }

  // Makes a spin edit's field a spin button of the range min..max holding now.
  function spinRange(peer, min, max, now) {
    const field = records.get(peer).focusEl;
    field.setAttribute('role', 'spinbutton');
    const values = { 'aria-valuemin': min, 'aria-valuemax': max, 'aria-valuenow': now };
    for (const attribute of Object.keys(values)) {
      if (field.getAttribute(attribute) !== String(values[attribute])) field.setAttribute(attribute, String(values[attribute]));
    }
  }

  function cursor(peer, name) {
    const record = records.get(peer);
    if (record.canvas.style.cursor !== name) record.canvas.style.cursor = name;
  }

  function white(peer, isWhite) {
    records.get(peer).client.classList.toggle('white', isWhite);
  }

  function tabIndex(peer, order) {
    const record = records.get(peer);
    // In the order of the page's elements (0), as assistive technology expects: the page moves
    // the focus by the program's own sequence, order (events.cpp).
    if (record.focusEl) record.focusEl.tabIndex = order > 0 ? 0 : order;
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
    if (touchHint && userActed && !hintTimer) {
      touchHint = false;
      document.getElementById('Hint').hidden = true;
      if (narrow.matches) layOut();
    }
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
    errorBoxHeld = true;
    box.dataset.backend = backend;
    document.getElementById('ErrorBoxCaption').textContent = caption;
    document.getElementById('ErrorBoxMessage').textContent = message;
    box.showModal();
    document.getElementById('ErrorBoxOK').focus();
  }

  // Tells the program, once, that the user closed its error box (unless it is open again).
  function errorBoxClosed() {
    const box = document.getElementById('ErrorBox');
    if (!errorBoxHeld || box.open) return;
    errorBoxHeld = false;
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

  function desktopSize() {
    const d = desktop();
    return [d.clientWidth, d.clientHeight];
  }

  function keptInFront(peer, kept) {
    const el = records.get(peer).el;
    if (!!el.dataset.front === kept) return;
    if (kept) el.dataset.front = '1';
    else delete el.dataset.front;
    raise(el);
  }

  function closesOnEscape(peer, closes) {
    records.get(peer).closesOnEscape = closes;
  }

  function decimalSeparator() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    return (part ? part.value : '.').codePointAt(0);
  }

  // Shows line in the hint line for a while (kHintMs), then what it showed before.
  const kHintMs = 6000;
  let hintTimer = 0, hintBefore = null;
  function hint(line) {
    const el = document.getElementById('Hint');
    if (!hintTimer) hintBefore = { text: el.textContent, hidden: el.hidden };
    clearTimeout(hintTimer);
    el.textContent = line;
    el.hidden = false;
    hintTimer = setTimeout(() => {
      hintTimer = 0;
      el.textContent = hintBefore.text;
      el.hidden = hintBefore.hidden || ended;
    }, kHintMs);
  }

  // The program has ended: its windows are gone, the page says so.
  function end() {
    ended = true;
    for (const peer of [...records.keys()]) remove(peer);
    const box = document.getElementById('ErrorBox');
    if (box.open) box.close();
    document.getElementById('Hint').hidden = true;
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
    create, remove, place, font, fallbackFonts, placePart, text, label, name, spinRange, white, cursor, tabIndex, arrows, slider, focus,
    paint, showError, beep, decimalSeparator, desktopSize, closesOnEscape, keptInFront, fillsRoom, room, narrowScreen, end, hint, popup, chooseFile, askSaveName, download, copyPicture, copyText,
    showFragment,
    address, watchAddress,
  };
})();
