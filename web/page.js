// The page around the telescope view: the canvas at the largest whole scale
// that fits, the page options as the program's arguments, and what to say
// when the view cannot run or has ended.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');

  function say(html) {
    message.innerHTML = html;
    message.hidden = false;
  }

  // Whole device pixels per screen pixel, so that every pixel stays a sharp
  // square; at least 1, scrolling on a very small window.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor((stage.clientWidth * ratio) / 640);
    const down = Math.floor((Math.max(stage.clientHeight, 240) * ratio) / 480);
    const scale = Math.max(1, Math.min(across, down));
    canvas.style.width = (640 * scale) / ratio + 'px';
    canvas.style.height = (480 * scale) / ratio + 'px';
    stage.style.minHeight = (480 * Math.max(1, Math.floor(ratio))) / ratio + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // Options live in the address (?light-time), so that a view can be shared
  // or bookmarked with them; each is the command-line option of its name.
  // An option is on when named alone (?night) or with a yes (?night=1,
  // ?night=true); ?night=0, =false, =no or =off leave it off.
  const query = new URLSearchParams(window.location.search);
  const optionOn = (name) => query.has(name) &&
      !['0', 'false', 'no', 'off'].includes(query.get(name).trim().toLowerCase());
  const form = document.getElementById('options');
  const args = [];
  for (const box of form.querySelectorAll('input[type=checkbox]')) {
    box.checked = optionOn(box.name);
    if (box.checked) args.push('--' + box.name);
    if (box.checked && box.name === 'night') document.documentElement.classList.add('night');
    box.addEventListener('change', () => {
      const next = new URLSearchParams(window.location.search);
      if (box.checked) next.set(box.name, ''); else next.delete(box.name);
      const search = next.toString().replace(/=(&|$)/g, '$1');
      window.location.search = search;
    });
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
    onProgramEnd: (status) => {
      say(status === 0
        ? 'Trident has ended. Press Enter or reload the page to start again.'
        : 'Trident stopped (status ' + status + '). Reload the page to start again.');
      window.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') window.location.reload();
      });
    },
    onAbort: (what) => {
      say('Trident could not run here (' + String(what) + ').<br>Reload the page to try again.');
    },
  };

  // Keys go to the whole page; focus it at once so that typing works
  // without a click first.
  window.addEventListener('load', () => { window.focus(); canvas.focus(); });
  canvas.focus();

  const script = document.createElement('script');
  script.src = 'trident.js';
  script.onerror = () => say('trident.js could not be loaded: serve this folder with a web server ' +
                             '(a page opened as a file cannot load WebAssembly).');
  document.body.appendChild(script);
})();
