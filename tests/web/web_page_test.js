// End-to-end test of the web edition in a real browser (Debian's chromium,
// headless, driven by puppeteer-core): keys typed into the page must give,
// pixel for pixel, the pictures that a headless run of the same keys wrote;
// a storm of random keys must leave the page alive and answering. Then the
// page on a phone (emulated, touch only): the same pictures from taps on
// its own keys, sharp scaling upright and on its side, night with no white,
// and the stored copy that opens with no network and takes a new version;
// and its observer tools, filled in by touch, with the table that the
// desktop's trident tonight prints and the chart where trident chart draws
// it, online and with no network.
//
//   TRIDENT=BINARY node web_page_test.js URL SHOTS_DIR SERVED [--measure]
//
// SHOTS_DIR holds the headless run's PNG pictures, SERVED the folder that
// URL serves, which the test publishes a new version into (see
// scripts/test-web.sh); BINARY is the desktop program the tools are
// compared with.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {svgMarks, compareChart} = require('./chart_compare');

const [url, shotsDir, servedDir, ...flags] = process.argv.slice(2);
const measure = flags.includes('--measure');
const width = 640;
const height = 480;

function fail(message) {
  throw new Error(message);
}

// A non-interlaced PNG's header, palette (if any) and rows of bytes with
// their filters undone, each row `stride` bytes; `pixelBytes` is the byte
// distance the filters look back (one at most for depths below 8).
function readPngRows(file, pixelBytes) {
  const data = fs.readFileSync(file);
  if (data.subarray(0, 8).toString('latin1') !== '\x89PNG\r\n\x1a\n') fail(`${file}: not a PNG`);
  let header = null;
  let palette = null;
  const compressed = [];
  for (let at = 8; at + 8 <= data.length;) {
    const length = data.readUInt32BE(at);
    const kind = data.subarray(at + 4, at + 8).toString('latin1');
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                colourType: body[9], interlace: body[12]};
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  if (!header || header.interlace !== 0) fail(`${file}: not a non-interlaced PNG`);
  const bytes = pixelBytes(header);
  const stride = Math.ceil((header.width * header.depth * bytes) / 8);
  const look = Math.max(1, bytes * header.depth / 8);
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const rows = Buffer.alloc(stride * header.height);
  const previous = Buffer.alloc(stride);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const above = y === 0 ? previous : rows.subarray((y - 1) * stride, y * stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= look ? out[i - look] : 0;
      const b = above[i];
      const c = i >= look ? above[i - look] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = (line[i] + predictor) & 255;
    }
  }
  return {header, palette, rows, stride};
}

// The colours of a paletted PNG (bit depth 1 to 8, no interlace), as RGBA
// bytes like those of a canvas.
function readPalettedPng(file) {
  const {header, palette, rows, stride} = readPngRows(file, () => 1);
  if (header.colourType !== 3 || !palette) fail(`${file}: not a paletted, non-interlaced PNG`);
  const rgba = Buffer.alloc(header.width * header.height * 4);
  const perByte = 8 / header.depth;
  for (let y = 0; y < header.height; ++y) {
    for (let x = 0; x < header.width; ++x) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const shift = 8 - header.depth * (1 + (x % perByte));
      const index = (byte >> shift) & ((1 << header.depth) - 1);
      const at = 4 * (y * header.width + x);
      rgba[at] = palette[3 * index];
      rgba[at + 1] = palette[3 * index + 1];
      rgba[at + 2] = palette[3 * index + 2];
      rgba[at + 3] = 255;
    }
  }
  return {width: header.width, height: header.height, rgba};
}

// Waits until every key typed has been taken and the program sleeps until
// the next one: the picture is then the one that the keys lead to.
async function settle(page, what) {
  try {
    await page.waitForFunction(
        () => window.Module && Module.tridentDevice && Module.tridentDevice.keys.length === 0 &&
              Module.tridentDevice.waiting,
        {timeout: 20000, polling: 20});
  } catch (error) {
    fail(`${what}: the page did not come to wait for a key (${error.message})`);
  }
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

async function expectPicture(page, name, shot) {
  await settle(page, name);
  const expected = readPalettedPng(path.join(shotsDir, shot));
  if (expected.width !== width || expected.height !== height) fail(`${shot}: not 640 x 480`);
  const actual = await canvasPixels(page);
  if (actual.length !== expected.rgba.length) fail(`${name}: canvas has ${actual.length} bytes`);
  let differing = 0;
  let first = '';
  for (let i = 0; i < actual.length; i += 4) {
    if (actual.readUInt32BE(i) !== expected.rgba.readUInt32BE(i)) {
      if (differing === 0) {
        const pixel = i / 4;
        first = ` first at x=${pixel % width}, y=${Math.floor(pixel / width)}: ` +
                `canvas ${actual.subarray(i, i + 4).toString('hex')}, ` +
                `headless ${expected.rgba.subarray(i, i + 4).toString('hex')}`;
      }
      ++differing;
    }
  }
  if (differing > 0) fail(`${name}: ${differing} pixels differ from ${shot};${first}`);
  console.log(`  ${name}: all ${width * height} pixels as in ${shot}`);
}

async function type(page, text) {
  for (const character of text) await page.keyboard.press(character === '\n' ? 'Enter' : character);
}

// CPU time of the browser and every process it started, in clock ticks.
function cpuTicks(rootPid) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
  }
  let total = 0;
  const pending = [rootPid];
  while (pending.length > 0) {
    const pid = pending.pop();
    total += ticks.get(pid) || 0;
    pending.push(...(children.get(pid) || []));
  }
  return total;
}

async function cpuPercentOver(rootPid, seconds) {
  const ticksPerSecond = 100;  // USER_HZ on Linux
  const before = cpuTicks(rootPid);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = (cpuTicks(rootPid) - before) / ticksPerSecond;
  return `${((100 * used) / seconds).toFixed(1)}% of one core (${used.toFixed(2)} s CPU in ${seconds} s)`;
}

// A quiet browser that fetches nothing of its own.
function browserArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--window-size=1400,1000'];
  // The sandbox cannot start for root; any other user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// ---- The page on a phone at the telescope -------------------------------

const phoneScreen = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
                   '(KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';

// Taps each key of `keys` (names as the page's keys send them: 'D', ',',
// 'ENTER') at its centre, on the keys the page shows at that moment.
async function tapKeys(page, keys) {
  for (const name of keys) {
    const button = await page.$(`#keypad button[data-key="${name === ' ' ? ' ' : name}"]`);
    if (!button) {
      const pad = await page.evaluate(() => document.getElementById('keypad').dataset.pad);
      fail(`no on-screen key ${JSON.stringify(name)} on the ${pad} keys`);
    }
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
}

// The date dialog answered by taps alone: a still view of 1 January 2000,
// 12 h UT, north up.
const dateByTaps = ['D', '1', ',', '1', ',', '2', '0', '0', '0', 'ENTER', '1', '2', 'ENTER', '0',
                    'ENTER', 'N'];

async function padShown(page) {
  return page.evaluate(() => document.getElementById('keypad').dataset.pad);
}

// The canvas in whole device pixels and on whole device pixels, with every
// key shown large enough for a thumb; returns the canvas's box in device pixels.
async function checkSharpAndKeys(page, what) {
  const found = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    const keys = [...document.querySelectorAll('#keypad button')].map((b) => {
      const k = b.getBoundingClientRect();
      return {name: b.textContent, width: k.width, height: k.height, left: k.left, top: k.top,
              bottom: k.bottom};
    });
    return {ratio: devicePixelRatio, left: r.left, top: r.top, width: r.width, height: r.height,
            stage: {left: stage.left, width: stage.width, height: stage.height},
            innerWidth, innerHeight, keys, rendering: getComputedStyle(document.getElementById('screen')).imageRendering};
  });
  const device = (css) => css * found.ratio;
  const whole = (css) => Math.abs(device(css) - Math.round(device(css))) < 0.05;
  for (const side of ['left', 'top', 'width', 'height']) {
    if (!whole(found[side])) fail(`${what}: the canvas's ${side} is ${device(found[side])} device pixels`);
  }
  const width = Math.round(device(found.width));
  const height = Math.round(device(found.height));
  if (4 * height !== 3 * width) fail(`${what}: the canvas is ${width} x ${height} device pixels, not 4:3`);
  if (found.rendering !== 'pixelated') fail(`${what}: the canvas is drawn ${found.rendering}`);
  if (found.left < 0 || found.left + found.width > found.innerWidth + 0.01) fail(`${what}: the canvas leaves the screen`);
  for (const key of found.keys) {
    if (key.width < 44 || key.height < 44) {
      fail(`${what}: the key "${key.name}" is ${key.width} x ${key.height} CSS pixels, under 44`);
    }
  }
  console.log(`  ${what}: canvas ${width} x ${height} device pixels at ${device(found.left)}, ` +
              `${device(found.top)}; ${found.keys.length} keys, the smallest ` +
              `${Math.min(...found.keys.map((k) => Math.min(k.width, k.height))).toFixed(0)} CSS px`);
  return {width, height, found};
}

// No colour but red anywhere on the page: every pixel of a picture of the
// whole page has no green and no blue.
async function checkOnlyRed(page, what) {
  const png = await page.screenshot({fullPage: true, type: 'png'});
  const file = path.join(os.tmpdir(), `trident-night-${process.pid}.png`);
  fs.writeFileSync(file, png);
  const {width, height, rgba} = readRgbPng(file);
  fs.rmSync(file);
  let worst = null;
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i + 1] !== 0 || rgba[i + 2] !== 0) {
      worst = `x=${(i / 4) % width}, y=${Math.floor(i / 4 / width)}: ${rgba.subarray(i, i + 3).toString('hex')}`;
      break;
    }
  }
  if (worst) fail(`${what}: a pixel of the page is not red (${worst})`);
  console.log(`  ${what}: all ${width * height} pixels of the whole page red or black`);
}

// The pixels of an 8-bit RGB or RGBA PNG (as the browser's screenshots are),
// as RGBA bytes.
function readRgbPng(file) {
  const channelsOf = (header) => (header.colourType === 6 ? 4 : 3);
  const {header, rows} = readPngRows(file, channelsOf);
  if (header.depth !== 8 || (header.colourType !== 2 && header.colourType !== 6)) {
    fail(`${file}: not an 8-bit RGB(A) PNG`);
  }
  const channels = channelsOf(header);
  const rgba = Buffer.alloc(header.width * header.height * 4);
  for (let i = 0, at = 0; i < rows.length; i += channels, at += 4) {
    rgba[at] = rows[i];
    rgba[at + 1] = rows[i + 1];
    rgba[at + 2] = rows[i + 2];
    rgba[at + 3] = 255;
  }
  return {width: header.width, height: header.height, rgba};
}

// The service worker's own requests, and a switch that cuts it off the
// network as page.setOfflineMode cuts the page (which leaves the worker's
// fetches alone).
async function watchWorker(context, requests) {
  const sessions = [];
  const attach = async (target) => {
    if (target.type() !== 'service_worker') return;
    const session = await target.createCDPSession();
    await session.send('Network.enable');
    session.on('Network.requestWillBeSent', (event) => requests.push(event.request.url));
    sessions.push(session);
  };
  context.on('targetcreated', attach);
  for (const target of context.targets()) await attach(target);
  return {
    // A worker the browser has stopped keeps a session that never answers;
    // the one that runs now answers at once.
    offline: async (on) => {
      const conditions = {offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1};
      await Promise.all(sessions.map((session) => Promise.race([
        session.send('Network.emulateNetworkConditions', conditions).catch(() => {}),
        new Promise((resolve) => setTimeout(resolve, 1000))])));
    },
    count: () => sessions.length,
  };
}

async function statusText(page) {
  return page.evaluate(() => {
    const status = document.getElementById('status');
    return status.hidden ? '' : status.textContent;
  });
}

async function phone(browser) {
  // A fresh profile's worth of storage: no stored copy yet.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const worker = await watchWorker(context, requests);
  await page.setUserAgent(phoneAgent);
  await page.setViewport(phoneScreen);
  const phoneUrl = url + '?phone';  // a query the page ignores, as a shared link may carry
  await page.goto(phoneUrl, {waitUntil: 'load'});
  await settle(page, 'phone: start');

  // Upright, the picture takes the screen's width: 390 CSS pixels are 1170
  // device pixels, of which the largest width in steps of 4 is 1168.
  const upright = await checkSharpAndKeys(page, 'phone upright');
  if (upright.width !== 1168) fail(`phone upright: the canvas is ${upright.width} device pixels wide, not 1168`);
  if ((await padShown(page)) !== 'answer') fail('phone: the date dialog does not show its keys');

  await tapKeys(page, dateByTaps);
  await expectPicture(page, 'phone, date tapped', 'view.png');
  if ((await padShown(page)) !== 'view') fail('phone: the running view does not show its keys');
  await tapKeys(page, ['Z']);
  await expectPicture(page, 'phone, Z tapped', 'zoomed.png');
  await tapKeys(page, ['G']);
  await expectPicture(page, 'phone, G tapped', 'grid.png');
  await tapKeys(page, ['T']);
  await expectPicture(page, 'phone, T tapped', 'trails.png');
  await tapKeys(page, ['E']);
  await expectPicture(page, 'phone, E tapped', 'eyepiece-menu.png');
  // The eyepiece menu asks for a letter: the letters are offered, once.
  if ((await padShown(page)) !== 'letters') fail('phone: the eyepiece menu does not show the letters');
  await tapKeys(page, ['B']);
  await expectPicture(page, 'phone, eyepiece B tapped', 'eyepiece.png');
  if ((await padShown(page)) !== 'view') fail('phone: after the eyepiece the view keys do not come back');
  await tapKeys(page, ['ESC']);
  await expectPicture(page, 'phone, Esc tapped', 'new-date.png');
  if ((await padShown(page)) !== 'answer') fail('phone: the new date dialog does not show its keys');

  // On its side: the picture as tall as the room beside the keys, sharp.
  await page.setViewport({...phoneScreen, width: phoneScreen.height, height: phoneScreen.width,
                          isLandscape: true});
  await page.waitForFunction(() => innerWidth > innerHeight);
  await new Promise((resolve) => setTimeout(resolve, 100));
  const side = await checkSharpAndKeys(page, 'phone on its side');
  const room = side.found.stage;
  const fills = Math.min(room.width * 3 - side.width, room.height * 3 - side.height);
  if (fills < 0 || fills >= 4) fail(`phone on its side: the canvas leaves ${fills} device pixels of its room`);
  const beside = side.found.keys.every((key) => key.left >= room.left + room.width &&
                                                key.bottom <= side.found.innerHeight + 0.01);
  if (!beside) fail('phone on its side: the keys are not all beside the picture, on the screen');
  await page.setViewport(phoneScreen);

  // Stored for use with no network: the worker has the copy, the page runs
  // from it with the network cut off, and says so.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000})
      .catch(() => fail('phone: no service worker took the page'));
  await page.reload({waitUntil: 'load'});
  await settle(page, 'phone: start again online');
  if (/Offline copy/.test(await statusText(page))) fail('phone: online, the page says it runs from the copy');
  await page.setOfflineMode(true);
  await worker.offline(true);
  if (worker.count() === 0) fail('phone: no service worker to cut off the network');
  const fromWorker = [];
  const listener = (response) => fromWorker.push([response.url(), response.fromServiceWorker()]);
  page.on('response', listener);
  await page.reload({waitUntil: 'load'});
  await settle(page, 'phone: start with no network');
  page.off('response', listener);
  const notStored = fromWorker.filter(([, stored]) => !stored).map(([address]) => address);
  if (notStored.length > 0 || fromWorker.length < 4) {
    fail(`phone: with no network, not from the stored copy: ${notStored.join(', ') || fromWorker.length + ' files'}`);
  }
  const said = await statusText(page);
  if (!/^Offline copy from \d{4}-\d\d-\d\d \d\d:\d\d UT$/.test(said)) fail(`phone: with no network the page says "${said}"`);
  console.log(`  phone, no network: ${fromWorker.length} files from the stored copy; "${said}"`);
  await tapKeys(page, dateByTaps);
  await expectPicture(page, 'phone, no network, date tapped', 'view.png');

  // Night by its switch: the page in reds with no white anywhere, the view
  // going on as it was, in the night palette of the program.
  const night = await page.$('input[name=night]');
  const box = await night.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await expectPicture(page, 'phone, night switched on', 'night.png');
  const address = await page.evaluate(() => location.search);
  if (!/night/.test(address)) fail(`phone: night is not kept in the address (${address})`);
  await checkOnlyRed(page, 'phone at night');
  await page.setOfflineMode(false);
  await worker.offline(false);

  // A new version published: the worker takes it, the page says so, and the
  // copy opened with no network is the new one.
  const css = path.join(servedDir, 'page.css');
  fs.appendFileSync(css, '\n/* a new version */\n');
  require('child_process').execFileSync('cmake', [
    `-DSITE=${servedDir}`, `-DTEMPLATE=${path.join(__dirname, '../../web/service-worker.js.in')}`,
    '-P', path.join(__dirname, '../../web/stamp_worker.cmake')]);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => /new version/.test(document.getElementById('status').textContent),
                             {timeout: 20000})
      .catch(() => fail('phone: a new version published is not taken'));
  // The page hears of the new worker as it starts to take over; the old
  // copy goes once it has.
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated';
  }, {timeout: 20000, polling: 50});
  const copies = await page.evaluate(async () => {
    const names = await caches.keys();
    const css = await caches.match(new URL('page.css', location.href).href);
    return {names, css: css ? await css.text() : ''};
  });
  if (copies.names.length !== 1 || !copies.css.includes('a new version')) {
    fail(`phone: the stored copies after a new version: ${JSON.stringify(copies.names)}, ` +
         `page.css ${copies.css.includes('a new version') ? 'new' : 'old'}`);
  }
  await page.setOfflineMode(true);
  await worker.offline(true);
  await page.reload({waitUntil: 'load'});
  await settle(page, 'phone: the new version with no network');
  if (!/^Offline copy/.test(await statusText(page))) fail('phone: the new version does not open with no network');
  console.log(`  phone: a new version published is taken and stored (${copies.names[0]})`);

  // Every request went to the page's own folder.
  const own = new URL(url);
  const foreign = requests.filter((address) => {
    const where = new URL(address);
    return where.origin !== own.origin || !where.pathname.startsWith(own.pathname);
  });
  if (foreign.length > 0) fail(`phone: requests outside ${own.href}: ${foreign.join(', ')}`);
  console.log(`  phone: ${requests.length} requests, all in ${own.href}`);
  if (problems.length > 0) fail(problems.join('\n'));
  await context.close();
}

// ---- The observer tools on the phone --------------------------------------

// Taps an element of the page at its centre.
async function tapOn(page, selector) {
  const element = await page.$(selector);
  if (!element) fail(`nothing on the page answers ${selector}`);
  const box = await element.boundingBox();
  if (!box) fail(`${selector} is not shown`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Taps a field of the tools' form and types into it as a phone's keyboard
// does, after deleting what it held.
async function typeInto(page, name, text) {
  await tapOn(page, `#tools-form [name=${name}]`);
  const held = await page.evaluate((n) => document.forms['tools-form'].elements[n].value.length, name);
  for (let i = 0; i < held; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// The form for a site at 50° N, 10° E, three nights from 23 December 2026
// and a telescope of 1200 mm and 200 mm with a 10 mm eyepiece, a Barlow and
// a diagonal; the phone's clock is Berlin's, an hour ahead of UT in winter.
const toolsSite = [['latitude', '50'], ['longitude', '10'], ['height', '200']];
const toolsEquipment = [['focal', '1200'], ['aperture', '200'], ['eyepiece', '10'], ['barlow', '2']];
const tonightWords = ['--site', '50,10,200', '--start', '2026-12-23', '--nights', '3', '--utc-offset', '+01:00'];
const chartWords = ['--at', '2026-12-23T21:00+01:00', '--site', '50,10,200', '--utc-offset', '+01:00',
                    '--scope', '1200,200', '--eyepiece', '10', '--barlow', '2', '--diagonal'];

function desktop(words) {
  return execFileSync(process.env.TRIDENT, words, {encoding: 'utf8', env: {PATH: process.env.PATH}});
}

// The date as the phone's date field takes it from its keys: month, day,
// year, from its first part on (the tap may land on another).
async function typeDate(page) {
  await tapOn(page, '#tools-form [name=date]');
  for (let i = 0; i < 2; ++i) await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('12232026');
  const value = await page.evaluate(() => document.forms['tools-form'].elements.date.value);
  if (value !== '2026-12-23') fail(`tools: the date typed reads ${value}`);
}

// The night's plan asked for by taps: the table equals the desktop's.
async function planByTouch(page, what, expected) {
  await typeDate(page);
  await typeInto(page, 'nights', '3');
  await tapOn(page, '#plan');
  await page.waitForFunction(() => !document.getElementById('tools').dataset.busy, {timeout: 30000})
      .catch(() => fail(`${what}: no table after Plan the nights`));
  const shown = await page.evaluate(() => ({
    table: document.getElementById('tonight-table').hidden ? null : document.getElementById('tonight-table').textContent,
    status: document.getElementById('tools-status').textContent,
    command: document.getElementById('tools-command').textContent}));
  if (shown.command !== 'trident tonight ' + tonightWords.join(' ')) fail(`${what}: the page ran "${shown.command}"`);
  if (shown.table !== expected) {
    fs.writeFileSync(path.join(shotsDir, 'tonight-page.txt'), String(shown.table));
    fail(`${what}: the page's table is not the desktop's (${shown.status}; the page's in ${shotsDir}/tonight-page.txt)`);
  }
  console.log(`  ${what}: the table, ${expected.split('\n').length - 1} lines, as trident tonight prints it`);
}

async function phoneTools(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  const requests = [];
  const pageRequests = [];
  page.on('request', (request) => { requests.push(request.url()); pageRequests.push(request.url()); });
  const worker = await watchWorker(context, requests);
  await page.setUserAgent(phoneAgent);
  await page.setViewport(phoneScreen);
  await page.emulateTimezone('Europe/Berlin');
  // The phone's location, for the page that asks: counted, to show that
  // the page asks only when its button is tapped.
  await context.overridePermissions(new URL(url).origin, ['geolocation']);
  await page.setGeolocation({latitude: 48.85661, longitude: 2.35222});
  await page.evaluateOnNewDocument(() => {
    window.locationAsked = 0;
    const ask = navigator.geolocation.getCurrentPosition.bind(navigator.geolocation);
    navigator.geolocation.getCurrentPosition = (...args) => { ++window.locationAsked; return ask(...args); };
  });
  await page.goto(url, {waitUntil: 'load'});
  await settle(page, 'tools: the view starts');
  // The view's module comes first; the page asks for the tools' only once
  // they are opened (the service worker stores it in the meantime).
  if (pageRequests.some((address) => /trident-tools/.test(address))) fail('tools: the module loads before the tools are opened');
  const expectedTable = desktop(['tonight', ...tonightWords]);
  const chartFile = path.join(shotsDir, 'tools-chart.svg');
  desktop(['chart', ...chartWords, '-o', chartFile]);
  const expectedChart = svgMarks(fs.readFileSync(chartFile, 'utf8'));

  await tapOn(page, '#tools-tab');
  const today = await page.evaluate(() => document.forms['tools-form'].elements.date.value);
  const clock = await page.evaluate(() => new Date().toLocaleDateString('sv-SE'));
  if (today !== clock) fail(`tools: the first night is ${today}, not today (${clock})`);
  if (await page.evaluate(() => window.locationAsked) !== 0) fail('tools: the location is asked for before the button');
  await tapOn(page, '#locate');
  await page.waitForFunction(() => document.forms['tools-form'].elements.latitude.value !== '', {timeout: 10000})
      .catch(() => fail('tools: the location button fills in no site'));
  const located = await page.evaluate(() => ['latitude', 'longitude'].map((n) => document.forms['tools-form'].elements[n].value));
  if (located.join(',') !== '48.8566,2.3522') fail(`tools: the phone's location fills in ${located}`);
  for (const [name, text] of [...toolsSite, ...toolsEquipment]) await typeInto(page, name, text);
  await tapOn(page, '#tools-form [name=diagonal]');
  await planByTouch(page, 'tools on the phone', expectedTable);

  // The chart: each mark where the desktop's SVG has it, the same caption.
  await tapOn(page, '#draw');
  await page.waitForFunction(() => !document.getElementById('tools').dataset.busy &&
                                   !document.getElementById('chart').hidden, {timeout: 30000})
      .catch(() => fail('tools: no chart after Draw the chart'));
  const command = await page.evaluate(() => document.getElementById('tools-command').textContent);
  if (command !== 'trident chart ' + [...chartWords, '-o', 'chart.svg'].join(' ')) fail(`tools: the page ran "${command}"`);
  const marks = await page.evaluate(() => {
    const svg = document.querySelector('#chart svg');
    const circle = (what, c) => ({what, x: +c.getAttribute('cx'), y: +c.getAttribute('cy'), r: +c.getAttribute('r')});
    const circles = [];
    for (const [selector, what] of [['neptune', 'Neptune'], ['field', 'the field'], ['moon-0', 'Triton'], ['moon-1', 'Nereid']]) {
      const c = svg.querySelector(`circle[data-mark="${selector}"]`);
      if (c) circles.push(circle(what, c));
    }
    const arrows = [...svg.querySelectorAll('g[data-mark^="arrow-"]')].map((g) => {
      const l = g.querySelector('line');
      return {letter: g.dataset.mark.slice(6), from: [+l.getAttribute('x1'), +l.getAttribute('y1')],
              to: [+l.getAttribute('x2'), +l.getAttribute('y2')]};
    });
    const caption = [...svg.querySelectorAll('g[data-mark=caption] text')].map((t) => t.textContent);
    const box = svg.getBoundingClientRect();
    return {circles, arrows, caption, width: box.width, fits: box.right <= innerWidth + 0.01};
  });
  const mismatches = compareChart(marks, expectedChart);
  if (mismatches.length > 0) fail(`tools: the page's chart: ${mismatches.join('; ')}`);
  if (!marks.fits) fail('tools: the chart is wider than the phone');
  console.log(`  tools on the phone: the chart's ${marks.circles.length} circles and 2 arrows within a unit ` +
              `of trident chart's SVG, its ${marks.caption.length} caption lines the same`);

  // The site and the equipment are kept in this browser alone.
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('trident-tools')));
  const wanted = Object.fromEntries([...toolsSite, ...toolsEquipment, ['diagonal', true]]);
  if (JSON.stringify(kept) !== JSON.stringify(wanted)) fail(`tools: stored ${JSON.stringify(kept)}`);

  // With no network: the page, both modules and the tools from the stored
  // copy; the site and equipment come back, the plan is the same.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000})
      .catch(() => fail('tools: no service worker took the page'));
  await page.setOfflineMode(true);
  await worker.offline(true);
  const fromWorker = [];
  const listener = (response) => fromWorker.push([response.url(), response.fromServiceWorker()]);
  page.on('response', listener);
  await page.reload({waitUntil: 'load'});
  await settle(page, 'tools: the view starts with no network');
  await tapOn(page, '#tools-tab');
  const restored = await page.evaluate(() => ['latitude', 'longitude', 'height', 'focal', 'diagonal'].map((n) => {
    const f = document.forms['tools-form'].elements[n];
    return f.type === 'checkbox' ? f.checked : f.value;
  }));
  if (JSON.stringify(restored) !== JSON.stringify(['50', '10', '200', '1200', true])) {
    fail(`tools: with no network the form comes back as ${JSON.stringify(restored)}`);
  }
  await planByTouch(page, 'tools on the phone, no network', expectedTable);
  page.off('response', listener);
  // The browser's own pictures of its date and time fields are no request.
  const notStored = fromWorker.filter(([address, stored]) => !stored && !address.startsWith('data:'))
      .map(([address]) => address);
  const modules = fromWorker.filter(([address]) => /trident-tools\.(js|wasm)$/.test(address));
  if (notStored.length > 0 || modules.length !== 2) {
    fail(`tools, no network: not from the stored copy: ${notStored.join(', ') || modules.length + ' module files'}`);
  }

  // At night the tools are in reds alone, the table too.
  await page.goto(url + '?night', {waitUntil: 'load'});
  await settle(page, 'tools: the view starts at night');
  await tapOn(page, '#tools-tab');
  await planByTouch(page, 'tools at night, no network', expectedTable);
  await checkOnlyRed(page, 'tools at night');
  await page.setOfflineMode(false);
  await worker.offline(false);

  const own = new URL(url);
  const foreign = requests.filter((address) => {
    const where = new URL(address);
    return where.origin !== own.origin || !where.pathname.startsWith(own.pathname);
  });
  if (foreign.some((address) => !address.startsWith('data:'))) fail(`tools: requests outside ${own.href}: ${foreign.join(', ')}`);
  if (problems.length > 0) fail(problems.join('\n'));
  await context.close();
}

async function main() {
  if (!url || !shotsDir || !servedDir) fail('usage: node web_page_test.js URL SHOTS_DIR SERVED [--measure]');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trident-chromium-'));
  const args = browserArgs();
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 1000});
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    if (measure) {
      // The browser's own use with an empty page, to set beside the page's.
      await new Promise((resolve) => setTimeout(resolve, 2000));
      const pid = browser.process().pid;
      console.log(`  empty page (about:blank):      browser ${await cpuPercentOver(pid, 10)}`);
    }
    await page.goto(url, {waitUntil: 'load'});
    await settle(page, 'start');
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    if (focused !== 'screen') fail(`the canvas does not have the focus on load (${focused})`);

    if (measure) {
      await new Promise((resolve) => setTimeout(resolve, 2000));  // past the start-up
      const pid = browser.process().pid;
      console.log(`  date dialog waiting for a key: browser ${await cpuPercentOver(pid, 10)}`);
    }

    // The date dialog typed, as a person types it: a still view of 1 January 2000, 12 h UT.
    await type(page, 'D1,1,2000\n12\n0\nn');
    await expectPicture(page, 'view', 'view.png');
    await type(page, 'z');
    await expectPicture(page, 'zoomed (Z)', 'zoomed.png');
    await type(page, 'g');
    await expectPicture(page, 'grid (G)', 'grid.png');
    await type(page, 't');
    await expectPicture(page, 'trails (T)', 'trails.png');
    await type(page, 'e');
    await expectPicture(page, 'eyepiece menu (E)', 'eyepiece-menu.png');
    await type(page, 'b');
    await expectPicture(page, 'eyepiece view (B)', 'eyepiece.png');
    await page.keyboard.press('Escape');
    await expectPicture(page, 'new date (ESC)', 'new-date.png');
    // Backspace edits the line; a typed line that is no number asks again.
    await type(page, 'd7,4,1989x');
    await page.keyboard.press('Backspace');
    await type(page, '~\n');
    await expectPicture(page, 'edited line', 'edited.png');

    if (measure) {
      await type(page, '8,25,1989\n4\n1\nn');
      await new Promise((resolve) => setTimeout(resolve, 2000));
      const pid = browser.process().pid;
      console.log(`  running view, step 1 hour:     browser ${await cpuPercentOver(pid, 10)}`);
      await type(page, 'x');
      await settle(page, 'pause');
      console.log(`  pause (key X) waiting:         browser ${await cpuPercentOver(pid, 10)}`);
      await type(page, 'x');
    }

    // A storm of random keys (all but Q, which ends the program at the date menu).
    const named = ['Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
                   'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F1', 'F5',
                   'F10', 'Shift', 'Control'];
    const printable = [];
    for (let code = 32; code <= 126; ++code) {
      const character = String.fromCharCode(code);
      if (character !== 'q' && character !== 'Q') printable.push(character);
    }
    let seed = 20260101;
    const random = (n) => {
      seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
      return (seed >>> 8) % n;
    };
    const storm = 3000;
    for (let i = 0; i < storm; ++i) {
      const pick = random(4) === 0 ? named[random(named.length)] : printable[random(printable.length)];
      await page.keyboard.press(pick);
    }
    await page.waitForFunction(() => Module.tridentDevice.keys.length === 0,
                               {timeout: 60000, polling: 50})
        .catch(() => fail('after the storm the keys are not taken'));
    // Still answering: a frame or a key taken after the storm.
    const before = await page.evaluate(() => Module.tridentDevice.frames);
    await page.keyboard.press('Escape');
    await page.waitForFunction(
        (frames) => Module.tridentDevice.keys.length === 0 &&
                    (Module.tridentDevice.waiting || Module.tridentDevice.frames > frames),
        {timeout: 20000, polling: 50}, before)
        .catch(() => fail('after the storm the page does not answer a key'));
    const ended = await page.evaluate(() => !document.getElementById('message').hidden);
    if (ended) fail('the storm ended the program');
    // The page option: the address ?light-time is the command line's --light-time.
    await page.goto(url + '?light-time', {waitUntil: 'load'});
    await settle(page, 'start with light time');
    const ticked = await page.evaluate(() => document.querySelector('input[name=light-time]').checked);
    if (!ticked) fail('?light-time does not tick the Light time box');
    await type(page, 'D1,1,2000\n12\n0\nn');
    await expectPicture(page, 'view with light time', 'light-time.png');
    // ?night is --night: the picture in the night palette, the page in reds.
    await page.goto(url + '?night', {waitUntil: 'load'});
    await settle(page, 'start at night');
    const red = await page.evaluate(() => document.documentElement.classList.contains('night'));
    if (!red) fail('?night does not turn the page red');
    await type(page, 'D1,1,2000\n12\n0\nn');
    await expectPicture(page, 'view at night', 'night.png');
    // An option written off in the address stays off.
    for (const off of ['?night=false', '?night=0&light-time=off']) {
      await page.goto(url + off, {waitUntil: 'load'});
      const on = await page.evaluate(() => [document.documentElement.classList.contains('night'),
        document.querySelector('input[name=night]').checked,
        document.querySelector('input[name=light-time]').checked]);
      if (on.some((b) => b)) fail(off + ' turns an option on: ' + JSON.stringify(on));
    }
    // ?diagonal is --diagonal: east and west swapped.
    await page.goto(url + '?diagonal', {waitUntil: 'load'});
    await settle(page, 'start through a diagonal');
    await type(page, 'D1,1,2000\n12\n0\nn');
    await expectPicture(page, 'view through a diagonal', 'diagonal.png');
    // A browser without WebAssembly (taken away before the page's scripts
    // run) gets a message, not an empty canvas.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await bare.goto(url, {waitUntil: 'load'});
    const said = await bare.evaluate(() => {
      const message = document.getElementById('message');
      return message.hidden ? '' : message.textContent;
    });
    if (!/cannot run WebAssembly/.test(said)) fail(`without WebAssembly the page says "${said}"`);
    if (problems.length > 0) fail(problems.join('\n'));
    console.log(`  without WebAssembly: "${said.slice(0, 45)}..."`);
    console.log(`  key storm: ${storm} random keys taken, the page still answers`);
    await phone(browser);
    await phoneTools(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`test-web: ${error.message}`);
  process.exit(1);
});
