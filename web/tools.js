// The observer tools beside the view: the night's plan (trident tonight)
// and the eyepiece chart (trident chart) for a site, dates and equipment
// typed or tapped in, run by the same program compiled to WebAssembly
// (trident-tools.js, loaded when the tools are first opened). The table is
// what the command prints; the chart is drawn here as SVG from the scene
// the program computes, as the desktop's chart places it. The site and
// the equipment are remembered in this browser's local storage only.
'use strict';

(function () {
  const tab = document.getElementById('tools-tab');
  const panel = document.getElementById('tools');
  const main = document.querySelector('main');
  const form = document.getElementById('tools-form');
  const status = document.getElementById('tools-status');
  const command = document.getElementById('tools-command');
  const table = document.getElementById('tonight-table');
  const chart = document.getElementById('chart');
  const field = (name) => form.elements[name];

  // The form's keys are the form's: the view's keyboard listener (on the
  // window) never hears them.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    panel.addEventListener(type, (event) => event.stopPropagation());
  }

  // ---- What is remembered: the site and the equipment --------------------
  const remembered = ['latitude', 'longitude', 'height', 'focal', 'aperture', 'eyepiece', 'barlow',
                      'diagonal'];
  const storageKey = 'trident-tools';
  function recall() {
    let saved = {};
    try {
      saved = JSON.parse(window.localStorage.getItem(storageKey) || '{}') || {};
    } catch (error) {
      saved = {};
    }
    for (const name of remembered) {
      if (!(name in saved)) continue;
      if (field(name).type === 'checkbox') field(name).checked = saved[name] === true;
      else field(name).value = String(saved[name]);
    }
  }
  function remember() {
    const saved = {};
    for (const name of remembered) {
      saved[name] = field(name).type === 'checkbox' ? field(name).checked : field(name).value.trim();
    }
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(saved));
    } catch (error) {
      // Storage refused (a private window): the form still works.
    }
  }

  // Today by the phone's clock, as the first night.
  const twoDigits = (n) => String(n).padStart(2, '0');
  const today = new Date();
  field('date').value = `${today.getFullYear()}-${twoDigits(today.getMonth() + 1)}-${twoDigits(today.getDate())}`;
  recall();

  function tell(text) {
    status.textContent = text;
    status.hidden = text === '';
  }

  // ---- Opening and closing the tools ------------------------------------
  let tools = null;  // the module, once loaded
  let loading = null;
  function loadTools() {
    if (!loading) {
      loading = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'trident-tools.js';
        script.onload = () => window.TridentTools().then(resolve, reject);
        script.onerror = () => reject(new Error('trident-tools.js could not be loaded'));
        document.body.appendChild(script);
      }).then((module) => { tools = module; return module; });
      loading.catch(() => { loading = null; });
    }
    return loading;
  }
  function show(open) {
    panel.hidden = !open;
    main.hidden = open;
    tab.setAttribute('aria-expanded', String(open));
    tab.textContent = open ? 'View' : 'Tools';
    // The view's canvas fits itself again to the room it gets back.
    if (!open) window.dispatchEvent(new Event('resize'));
    if (open) loadTools().catch((error) => tell(error.message));
  }
  tab.addEventListener('click', () => show(panel.hidden));

  // ---- The command lines --------------------------------------------------
  const plain = (name) => field(name).value.trim();
  // The phone's offset from UT at a local date and time, as --utc-offset
  // takes it (+01:00): the clock of the phone for the date asked.
  function offsetAt(date, time) {
    const [y, m, d] = date.split('-').map(Number);
    const [hh, mm] = time.split(':').map(Number);
    const minutes = -new Date(y, m - 1, d, hh, mm).getTimezoneOffset();
    const size = Math.abs(minutes);
    return (minutes < 0 ? '-' : '+') + twoDigits(Math.floor(size / 60)) + ':' + twoDigits(size % 60);
  }
  function siteWords() {
    const latitude = plain('latitude');
    const longitude = plain('longitude');
    if (latitude === '' && longitude === '') return [];
    const height = plain('height');
    return ['--site', [latitude, longitude].concat(height === '' ? [] : [height]).join(',')];
  }
  function tonightWords() {
    const date = plain('date');
    return siteWords().concat(['--start', date, '--nights', plain('nights') || '1',
                               '--utc-offset', offsetAt(date, '21:00')]);
  }
  function chartWords() {
    const date = plain('date');
    const time = plain('time') || '21:00';
    const offset = offsetAt(date, time);
    const words = ['--at', `${date}T${time}${offset}`].concat(siteWords(), ['--utc-offset', offset]);
    const focal = plain('focal');
    const aperture = plain('aperture');
    if (focal !== '' || aperture !== '') {
      words.push('--scope', aperture === '' ? focal : `${focal},${aperture}`);
    }
    if (plain('eyepiece') !== '') words.push('--eyepiece', plain('eyepiece'));
    if (plain('barlow') !== '') words.push('--barlow', plain('barlow'));
    if (field('diagonal').checked) words.push('--diagonal');
    if (document.documentElement.classList.contains('night')) words.push('--night');
    words.push('-o', 'chart.svg');
    return words;
  }
  // A word as a shell would need it written, for the line shown.
  const shellWord = (word) => (/^[\w.,:+\-=/]+$/.test(word) ? word : `'${word.replace(/'/g, "'\\''")}'`);

  // Runs `trident NAME WORDS...`: its status, what it printed and its error line.
  async function run(name, words) {
    const module = await loadTools();
    const code = module.ccall('trident_tools_run', 'number', ['string', 'string'],
                              [name, words.join('\n')]);
    return {code, out: module.UTF8ToString(module._trident_tools_output()),
            err: module.UTF8ToString(module._trident_tools_error())};
  }

  // While a command runs the panel says so (data-busy), for whoever waits
  // for its answer.
  async function perform(name, words, shown) {
    panel.dataset.busy = name;
    try {
      await performNow(name, words, shown);
    } finally {
      delete panel.dataset.busy;
    }
  }
  async function performNow(name, words, shown) {
    remember();
    command.textContent = 'trident ' + name + ' ' + words.map(shellWord).join(' ');
    command.hidden = false;
    tell(name === 'tonight' ? 'Planning…' : 'Drawing…');
    // A frame for the word to show before the program takes the thread.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    let result;
    try {
      result = await run(name, words);
    } catch (error) {
      tell(error.message);
      return;
    }
    tell(result.code === 0 ? '' : result.err.trim());
    if (result.code === 0) shown(result.out);
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    perform('tonight', tonightWords(), (out) => {
      table.textContent = out;
      table.hidden = false;
      chart.hidden = true;
    });
  });
  document.getElementById('draw').addEventListener('click', () => {
    perform('chart', chartWords(), (out) => {
      drawChart(JSON.parse(out));
      chart.hidden = false;
      table.hidden = true;
    });
  });

  // The phone's location, asked for only when this button is tapped.
  document.getElementById('locate').addEventListener('click', () => {
    if (!navigator.geolocation) {
      tell('This browser cannot tell its location: type the site instead.');
      return;
    }
    tell('Asking for the location…');
    navigator.geolocation.getCurrentPosition((position) => {
      const c = position.coords;
      field('latitude').value = c.latitude.toFixed(4);
      field('longitude').value = c.longitude.toFixed(4);
      if (c.altitude !== null && c.altitude !== undefined) field('height').value = String(Math.round(c.altitude));
      remember();
      tell('');
    }, (error) => tell(`No location (${error.message}): type the site instead.`),
    {enableHighAccuracy: false, timeout: 30000, maximumAge: 600000});
  });

  // ---- The chart as SVG ---------------------------------------------------
  // The desktop chart's colours: Neptune and each moon in a colour of its own.
  const palettes = {
    day: {paper: '#ffffff', ink: '#141419', faint: '#99999e', neptune: '#3373f2',
          moons: ['#f27300', '#0da633'], tracks: ['#fac28c', '#8cd99e']},
    night: {paper: '#000000', ink: '#990a05', faint: '#520503', neptune: '#d9140a',
            moons: ['#b33300', '#8c0026'], tracks: ['#591a00', '#4d0014']},
  };
  const svgSpace = 'http://www.w3.org/2000/svg';
  function element(parent, name, attributes, text) {
    const node = document.createElementNS(svgSpace, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
    if (text !== undefined) node.textContent = text;
    parent.appendChild(node);
    return node;
  }
  function drawArrow(group, arrow, unit, fontSize, colour, mark) {
    const [fx, fy] = arrow.from;
    const [tx, ty] = arrow.to;
    const length = Math.hypot(tx - fx, ty - fy);
    const ux = (tx - fx) / length;
    const uy = (ty - fy) / length;
    const head = 0.18 * length;
    const g = element(group, 'g', mark ? {'data-mark': mark} : {});
    element(g, 'line', {x1: fx, y1: fy, x2: tx, y2: ty, stroke: colour, 'stroke-width': 2 * unit});
    element(g, 'polygon', {fill: colour, points: [
      [tx, ty], [tx - head * ux - 0.5 * head * uy, ty - head * uy + 0.5 * head * ux],
      [tx - head * ux + 0.5 * head * uy, ty - head * uy - 0.5 * head * ux]].map((p) => p.join(',')).join(' ')});
    const gap = 0.45 * fontSize + 0.5 * fontSize * 0.75;
    element(g, 'text', {x: tx + ux * gap, y: ty + uy * gap, 'font-size': fontSize, fill: colour,
                        'text-anchor': 'middle', 'dominant-baseline': 'central'}, arrow.letter);
  }
  function drawScaleBar(group, bar, unit, fontSize, colour, textRise) {
    const [x, y] = bar.left;
    element(group, 'path', {fill: 'none', stroke: colour, 'stroke-width': 2 * unit,
      d: `M${x} ${y}H${x + bar.length}M${x} ${y - 5 * unit}V${y + 5 * unit}` +
         `M${x + bar.length} ${y - 5 * unit}V${y + 5 * unit}`});
    element(group, 'text', {x, y: y - textRise, 'font-size': fontSize, fill: colour}, bar.text);
  }
  function drawDot(group, centre, radius, hollow, unit, colour, mark) {
    const attributes = {cx: centre[0], cy: centre[1]};
    if (mark) attributes['data-mark'] = mark;
    if (hollow) {
      Object.assign(attributes, {r: Math.max(radius, 6 * unit), fill: 'none', stroke: colour,
                                 'stroke-width': 1.5 * unit});
    } else {
      Object.assign(attributes, {r: radius, fill: colour});
    }
    return element(group, 'circle', attributes);
  }
  function drawChart(scene) {
    const colours = scene.night ? palettes.night : palettes.day;
    const unit = scene.width / 1200;
    const fs = scene.fontSize;
    const [left, top, side] = scene.plot;
    const svg = document.createElementNS(svgSpace, 'svg');
    svg.setAttribute('viewBox', `0 0 ${scene.width} ${scene.height}`);
    svg.setAttribute('role', 'img');
    svg.setAttribute('font-family', 'DejaVu Sans, Verdana, sans-serif');
    element(svg, 'title', {}, scene.title);
    element(svg, 'rect', {x: 0, y: 0, width: scene.width, height: scene.height, fill: colours.paper});
    element(svg, 'rect', {x: left, y: top, width: side, height: side, fill: 'none',
                          stroke: colours.faint, 'stroke-width': unit, 'data-mark': 'square'});
    const defs = element(svg, 'defs', {});
    const clip = element(defs, 'clipPath', {id: 'chart-square'});
    element(clip, 'rect', {x: left, y: top, width: side, height: side});
    const sky = element(svg, 'g', {'clip-path': 'url(#chart-square)'});
    const [nx, ny] = scene.neptune;
    if (scene.fieldRadius !== null) {
      element(sky, 'circle', {cx: nx, cy: ny, r: scene.fieldRadius, fill: 'none', stroke: colours.faint,
                              'stroke-width': 2 * unit, 'data-mark': 'field'});
    }
    scene.moons.forEach((moon, m) => {
      if (moon.track.length < 2) return;
      element(sky, 'polyline', {points: moon.track.map((p) => p.join(',')).join(' '), fill: 'none',
                                stroke: colours.tracks[m], 'stroke-width': 1.5 * unit});
      const tick = 6 * unit;
      for (const t of moon.ticks) {
        element(sky, 'line', {x1: t.at[0] - tick * t.across[0], y1: t.at[1] - tick * t.across[1],
                              x2: t.at[0] + tick * t.across[0], y2: t.at[1] + tick * t.across[1],
                              stroke: colours.tracks[m], 'stroke-width': 1.5 * unit});
      }
      for (const label of moon.endLabels) {
        element(sky, 'text', {x: label.at[0], y: label.at[1], 'font-size': label.size, fill: colours.faint},
                label.text);
      }
    });
    for (const star of scene.stars) {
      element(sky, 'circle', {cx: star.centre[0], cy: star.centre[1], r: star.radius, fill: colours.ink});
    }
    element(sky, 'circle', {cx: nx, cy: ny, r: scene.neptuneRadius, fill: colours.neptune,
                            'data-mark': 'neptune'});
    scene.moons.forEach((moon, m) => {
      if (moon.hidden || !moon.onChart) return;
      drawDot(sky, moon.centre, moon.radius, moon.hollow, unit, colours.moons[m], 'moon-' + m);
      element(sky, 'text', {x: moon.labelAt[0], y: moon.labelAt[1], 'font-size': 0.9 * fs, fill: colours.ink,
                            'text-anchor': moon.labelEndsAt ? 'end' : 'start'}, moon.label);
    });
    for (const star of scene.stars) {
      if (star.label) {
        element(sky, 'text', {x: star.label.at[0], y: star.label.at[1], 'font-size': star.label.size,
                              fill: colours.ink}, star.label.text);
      }
    }
    if (scene.inset) {
      const inset = scene.inset;
      const [fl, ft, fr, fb] = inset.frame;
      const [bl, bt, br, bb] = inset.box;
      element(sky, 'rect', {x: fl, y: ft, width: fr - fl, height: fb - ft, fill: 'none',
                            stroke: colours.faint, 'stroke-width': unit});
      element(sky, 'rect', {x: bl, y: bt, width: br - bl, height: bb - bt, fill: colours.paper,
                            stroke: colours.faint, 'stroke-width': 1.5 * unit});
      element(sky, 'path', {stroke: colours.faint, 'stroke-width': 0.75 * unit,
                            d: `M${fr} ${ft}L${bl} ${bt}M${fr} ${fb}L${bl} ${bb}`});
      const insetClip = element(defs, 'clipPath', {id: 'chart-inset'});
      element(insetClip, 'rect', {x: bl, y: bt, width: br - bl, height: bb - bt});
      const g = element(sky, 'g', {'clip-path': 'url(#chart-inset)'});
      element(g, 'circle', {cx: inset.neptune[0], cy: inset.neptune[1], r: inset.neptuneRadius,
                            fill: colours.neptune});
      for (const dot of inset.dots) {
        drawDot(g, dot.centre, dot.radius, dot.hollow, unit, dot.moon >= 0 ? colours.moons[dot.moon] : colours.ink);
      }
      for (const label of inset.labels) {
        element(g, 'text', {x: label.at[0], y: label.at[1], 'font-size': label.size, fill: colours.ink}, label.text);
      }
      for (const arrow of inset.arrows) drawArrow(g, arrow, unit, 0.85 * fs, colours.ink);
      drawScaleBar(g, inset.scaleBar, unit, 0.7 * fs, colours.ink, 0.6 * 0.7 * fs);
    }
    for (const arrow of scene.arrows) drawArrow(svg, arrow, unit, fs, colours.ink, 'arrow-' + arrow.letter);
    drawScaleBar(svg, scene.scaleBar, unit, 0.85 * fs, colours.ink, 0.5 * fs);
    const titleY = top - 0.6 * fs;
    element(svg, 'text', {x: left, y: titleY, 'font-size': 1.1 * fs, 'font-weight': 'bold', fill: colours.ink},
            scene.title);
    element(svg, 'text', {x: left + side, y: titleY, 'font-size': 0.85 * fs, fill: colours.ink,
                          'text-anchor': 'end'}, scene.orientation);
    const caption = element(svg, 'g', {'data-mark': 'caption'});
    let y = top + side + 1.6 * fs;
    for (const line of scene.caption) {
      element(caption, 'text', {x: left, y, 'font-size': 0.85 * fs, fill: colours.ink}, line);
      y += 1.35 * fs;
    }
    chart.replaceChildren(svg);
    // A caption line too long for the square is set smaller, as on paper.
    for (const text of caption.querySelectorAll('text')) {
      const width = text.getComputedTextLength();
      if (width > side) text.setAttribute('font-size', (0.85 * fs * side) / width);
    }
  }
})();
