// The page around the telescope view: the canvas as large and as sharp as
// the screen allows, the on-screen keys, the page options as the program's
// arguments, night for the whole page, the stored copy for use with no
// network, and what to say when the view cannot run or has ended.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const status = document.getElementById('status');

  function say(html) {
    message.innerHTML = html;
    message.hidden = false;
  }

  function tell(text) {
    status.textContent = text;
    status.hidden = false;
  }

  // The canvas in whole device pixels, placed on whole device pixels, so
  // that the browser never blurs it. A whole number of device pixels per
  // screen pixel keeps every pixel the same square; it is taken when it
  // gives each screen pixel at least one CSS pixel, the size the browser
  // means to be legible. Below that (a phone, whose 640 device pixels are a
  // third of its width) the picture takes the whole room instead, as large
  // as fits, in a width of 4 device pixels' steps so that its height (3/4)
  // is whole too; its pixels are then one or two device pixels, never
  // blended.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const portrait = window.innerHeight >= window.innerWidth;
    stage.style.height = '';  // the room as the page's layout gives it
    const room = stage.getBoundingClientRect();
    const roomWidth = Math.floor(room.width * ratio);
    // Upright, the keys go below the picture: the width alone sets its size.
    const roomHeight = portrait ? roomWidth : Math.floor(room.height * ratio);
    const scale = Math.min(Math.floor(roomWidth / 640), Math.floor(roomHeight / 480));
    let width = 640 * scale;
    if (scale < ratio) {
      width = Math.max(160 * ratio, Math.min(roomWidth, Math.floor((roomHeight * 4) / 3)));
      width -= width % 4;
    }
    const height = (width * 3) / 4;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    if (portrait) stage.style.height = height / ratio + 'px';
    // The stage's own corner may fall between device pixels: the offset
    // that brings the canvas's corner onto one, centred in the room.
    const box = stage.getBoundingClientRect();
    const left = Math.round((box.left * ratio) + Math.max(0, (roomWidth - width) / 2));
    const top = Math.round((box.top * ratio) + Math.max(0, (Math.floor(box.height * ratio) - height) / 2));
    canvas.style.left = left / ratio - box.left + 'px';
    canvas.style.top = top / ratio - box.top + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.matchMedia) {
    // A move to a screen of another density changes no size, only the ratio.
    const watchRatio = () => {
      const density = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      if (density.addEventListener) {
        density.addEventListener('change', () => { fitCanvas(); watchRatio(); }, {once: true});
      }
    };
    watchRatio();
  }

  // Options live in the address (?light-time), so that a view can be shared
  // or bookmarked with them; each is the command-line option of its name.
  // An option is on when named alone (?night) or with a yes (?night=1,
  // ?night=true); ?night=0, =false, =no or =off leave it off.
  const query = new URLSearchParams(window.location.search);
  const optionOn = (name) => query.has(name) &&
      !['0', 'false', 'no', 'off'].includes(query.get(name).trim().toLowerCase());
  const form = document.getElementById('options');
  const args = [];
  const addressWith = (name, on) => {
    const next = new URLSearchParams(window.location.search);
    if (on) next.set(name, ''); else next.delete(name);
    const search = next.toString().replace(/=(&|$)/g, '$1');
    return search === '' ? window.location.pathname : '?' + search;
  };
  let night = false;
  const setNight = (on) => {
    night = on;
    document.documentElement.classList.toggle('night', on);
    const device = window.Module && Module.tridentDevice;
    if (device && device.night !== on) device.setNight(on);
  };
  for (const box of form.querySelectorAll('input[type=checkbox]')) {
    box.checked = optionOn(box.name);
    if (box.checked) args.push('--' + box.name);
    if (box.name === 'night') {
      // Night changes only the colours: the view goes on as it is.
      setNight(box.checked);
      box.addEventListener('change', () => {
        setNight(box.checked);
        window.history.replaceState(null, '', addressWith('night', box.checked));
      });
      continue;
    }
    box.addEventListener('change', () => {
      window.location.href = addressWith(box.name, box.checked);
    });
  }
  fitCanvas();

  // The on-screen keys: the ones that answer a dialog (a menu's letters,
  // a number's digits) while the program waits for an answer, the view's
  // keys while the view runs, and every letter on request (the eyepieces
  // are letters). Each key goes into the keyboard's own queue, by the name
  // the console gives it or as its character.
  const key = (send, label, hint, more) => Object.assign({send, label: label || send, hint}, more);
  const pads = {
    answer: {columns: 5, keys: [
      key('D', 'D', 'date'), key('J', 'J', 'Julian Day'), key('Q', 'Q', 'quit'),
      key('Y', 'Y', 'yes'), key('N', 'N', 'no'),
      key('7'), key('8'), key('9'), key('BACKSPACE', '\u232b', 'delete', {span: 2}),
      key('4'), key('5'), key('6'), key(',', ',', 'comma'), key('.', '.', 'point'),
      key('1'), key('2'), key('3'), key('-', '\u2212', 'minus'),
      key('ENTER', 'Enter', '', {tall: true}),
      key('0', '0', '', {span: 3}), {pad: 'letters', label: 'ABC', hint: 'letters'},
    ]},
    view: {columns: 5, keys: [
      key('Z', 'Z', 'zoom in'), key('M', 'M', 'zoom out'), key('R', 'R', 'reset'),
      key('G', 'G', 'grid'), key('T', 'T', 'trails'),
      key('F', 'F', 'faster'), key('S', 'S', 'slower'), key('B', 'B', 'backwards'),
      key('E', 'E', 'eyepiece', {then: 'letters'}), key(' ', 'Space', 'pause'),
      key('ESC', 'Esc', 'new date', {span: 3}), {pad: 'letters', label: 'ABC', hint: 'letters', span: 2},
    ]},
    letters: {columns: 6, keys: [
      ...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map((letter) => key(letter)),
      key('ESC', 'Esc'), key('BACKSPACE', '\u232b', 'delete'), key('ENTER', 'Enter'),
      {pad: 'wanted', label: '\u25c0', hint: 'back'},
    ]},
  };
  const keypad = document.getElementById('keypad');
  let wanted = 'answer';     // what the program waits for
  let oneLetter = false;     // the letters asked for one key only (an eyepiece)
  function showPad(name) {
    const pad = pads[name];
    keypad.dataset.pad = name;
    keypad.style.setProperty('--columns', pad.columns);
    keypad.replaceChildren(...pad.keys.map((entry) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.tabIndex = -1;  // the keyboard's keys stay the view's, never a button's
      button.className = 'key' + (entry.tall ? ' tall' : '') + (entry.pad ? ' pad' : '') +
                         (entry.label.length > 1 ? ' word' : '');
      if (entry.span) button.style.gridColumn = `span ${entry.span}`;
      if (entry.send !== undefined) button.dataset.key = entry.send;
      button.innerHTML = '<b></b>' + (entry.hint ? '<small></small>' : '');
      button.firstChild.textContent = entry.label;
      if (entry.hint) button.lastChild.textContent = entry.hint;
      button.setAttribute('aria-label', entry.hint ? `${entry.label} (${entry.hint})` : entry.label);
      button.addEventListener('pointerdown', (event) => {
        // At once on the touch, with no focus taken and no click awaited.
        event.preventDefault();
        tap(entry);
      });
      return button;
    }));
  }
  function tap(entry) {
    if (entry.pad) {
      oneLetter = false;
      showPad(entry.pad === 'wanted' ? wanted : entry.pad);
      return;
    }
    const device = window.Module && Module.tridentDevice;
    if (!device) return;
    device.press(entry.send);
    if (entry.then) {
      oneLetter = true;
      showPad(entry.then);
    } else if (oneLetter) {
      oneLetter = false;
      showPad(wanted);
    }
  }
  showPad(wanted);

  // The stored copy: after the first visit the page, the program and its
  // icons are kept by the service worker, and the page opens with no
  // network; the copy it opens from says when it was stored.
  const stored = document.querySelector('meta[name="trident-offline-copy"]');
  if (stored) tell(`Offline copy from ${stored.content}`);
  if ('serviceWorker' in navigator && window.isSecureContext) {
    const hadWorker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      tell(hadWorker ? 'A new version is stored: it runs when the page opens again.'
                     : 'Stored for use with no network.');
    });
    navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'})
        .catch((error) => console.warn('trident: no stored copy:', error.message));
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run WebAssembly, which Trident needs.<br>' +
        'Please open the page in a current Firefox, Chrome, Edge or Safari ' +
        '(or turn WebAssembly on, if it was turned off).');
    return;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onKeysWanted: (wants) => {
      // Night switched before the program had a canvas.
      if (Module.tridentDevice.night !== night) Module.tridentDevice.setNight(night);
      wanted = wants;
      oneLetter = false;
      showPad(wants);
    },
    onProgramEnd: (code) => {
      say(code === 0
        ? 'Trident has ended. Press Enter or tap here to start again.'
        : 'Trident stopped (status ' + code + '). Reload the page to start again.');
      window.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') window.location.reload();
      });
      if (code === 0) message.addEventListener('pointerdown', () => window.location.reload());
    },
    onAbort: (what) => {
      say('Trident could not run here (' + String(what) + ').<br>Reload the page to try again.');
    },
  };

  // Keys go to the whole page; focus it at once so that typing works
  // without a click first.
  window.addEventListener('load', () => { window.focus(); canvas.focus(); fitCanvas(); });
  canvas.focus();

  const script = document.createElement('script');
  script.src = 'trident.js';
  script.onerror = () => say('trident.js could not be loaded: serve this folder with a web server ' +
                             '(a page opened as a file cannot load WebAssembly).');
  document.body.appendChild(script);
})();
