// End-to-end test of the web edition in a real browser (Debian's chromium,
// headless, driven by puppeteer-core): keys typed into the page must give,
// pixel for pixel, the pictures that a headless run of the same keys wrote;
// a storm of random keys must leave the page alive and answering.
//
//   node web_page_test.js URL SHOTS_DIR            the test
//   node web_page_test.js URL SHOTS_DIR --measure  also the browser's CPU use
//
// SHOTS_DIR holds the headless run's PNG pictures (see scripts/test-web.sh).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [url, shotsDir, ...flags] = process.argv.slice(2);
const measure = flags.includes('--measure');
const width = 640;
const height = 480;

function fail(message) {
  throw new Error(message);
}

// The colours of a paletted PNG (bit depth 1 to 8, no interlace), as RGBA
// bytes like those of a canvas.
function readPalettedPng(file) {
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
  if (!header || header.colourType !== 3 || header.interlace !== 0 || !palette) {
    fail(`${file}: not a paletted, non-interlaced PNG`);
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = Math.ceil((header.width * header.depth) / 8);
  const rows = Buffer.alloc(stride * header.height);
  const previous = Buffer.alloc(stride);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const above = y === 0 ? previous : rows.subarray((y - 1) * stride, y * stride);
    for (let i = 0; i < stride; ++i) {
      const a = i > 0 ? out[i - 1] : 0;  // one byte per pixel at most: the left byte
      const b = above[i];
      const c = i > 0 ? above[i - 1] : 0;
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

async function main() {
  if (!url || !shotsDir) fail('usage: node web_page_test.js URL SHOTS_DIR [--measure]');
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
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`test-web: ${error.message}`);
  process.exit(1);
});
