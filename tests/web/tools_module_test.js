// The web edition's tools module against the desktop program: for each
// command line of the table, the module's status, standard output and
// error line equal those of `trident tonight` run with the same words, byte
// for byte; and the chart's scene places each mark where the desktop's SVG
// draws it.
//
//   node tools_module_test.js TOOLS_JS TRIDENT WORK_DIR
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {svgMarks, compareChart} = require('./chart_compare');

const [toolsJs, trident, work] = process.argv.slice(2);

function fail(message) {
  console.error(`tools module: ${message}`);
  process.exit(1);
}

function desktop(words) {
  try {
    const out = execFileSync(trident, words, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
                                              env: {PATH: process.env.PATH}});
    return {code: 0, out, err: ''};
  } catch (error) {
    return {code: error.status, out: error.stdout, err: error.stderr};
  }
}

// Sites in both hemispheres and at both ends of the day, nights with no
// darkness and no window, local clocks ahead of and behind UT, the CSV
// form, and the lines that refuse a command.
const tonightCases = [
  ['--site', '50,10,200', '--start', '2026-12-23', '--nights', '3', '--utc-offset', '+01:00'],
  ['--site', '-33.87,151.21,40', '--start', '2027-06-10', '--nights', '2', '--utc-offset', '10'],
  ['--site', '40.7,-74.0', '--start', '2026-08-01', '--utc-offset', '-4', '--moon-free', '--min-altitude', '30'],
  ['--site', '69.6,18.9', '--start', '2026-06-21', '--nights', '2'],
  ['--site', '19.8,-155.5,4200', '--start', '2027-03-01', '--nights', '2', '--csv', '--utc-offset', '-10'],
  ['--site', '50,10', '--start', '2027-03-20', '--sun', '-18', '--geometric'],
  ['--site', '100,10', '--start', '2026-12-23'],
  ['--site', '50,10', '--start', '2026-13-01'],
  ['--site', '50,10', '--start', '2026-12-23', '--utc-offset', '5.1'],
  ['--site', '50,10', '--start', '2026-12-23', '--tz', 'Europe/Berlin'],
];

async function main() {
  const TridentTools = require(path.resolve(toolsJs));
  const module = await TridentTools();
  const web = (name, words) => {
    const code = module.ccall('trident_tools_run', 'number', ['string', 'string'], [name, words.join('\n')]);
    return {code, out: module.UTF8ToString(module._trident_tools_output()),
            err: module.UTF8ToString(module._trident_tools_error())};
  };
  let rows = 0;
  for (const words of tonightCases) {
    const expected = desktop(['tonight', ...words]);
    const actual = web('tonight', words);
    // The desktop knows the zone database, the browser's build does not:
    // a zone by name is refused there, with a line that says so.
    if (words.includes('--tz')) {
      if (expected.code !== 0) fail(`the desktop refuses ${words.join(' ')}: ${expected.err}`);
      if (actual.code !== 2 || !/--tz/.test(actual.err) || actual.out !== '') {
        fail(`a zone by name in the browser: status ${actual.code}, "${actual.err.trim()}"`);
      }
      continue;
    }
    for (const part of ['code', 'out', 'err']) {
      if (actual[part] !== expected[part]) {
        fs.writeFileSync(path.join(work, 'tools-expected.txt'), String(expected[part]));
        fs.writeFileSync(path.join(work, 'tools-actual.txt'), String(actual[part]));
        fail(`trident tonight ${words.join(' ')}: the module's ${part} differs from the desktop's ` +
             `(both in ${work}/tools-*.txt)`);
      }
    }
    rows += expected.out.split('\n').length;
  }
  console.log(`  ${tonightCases.length} command lines of trident tonight: the same ${rows} lines, ` +
              'errors and statuses as the desktop');

  // The chart: the scene's marks where the desktop's picture has them.
  const chartCases = [
    ['--at', '2026-12-23T21:00', '--scope', '2032,203', '--eyepiece', '10'],
    ['--at', '2027-05-02T03:30+02:00', '--site', '50,10', '--scope', '1200,200', '--eyepiece', '9,82',
     '--barlow', '2', '--diagonal', '--zenith-up', '--track', '3', '--night', '--utc-offset', '+02:00'],
  ];
  for (const words of chartCases) {
    const file = path.join(work, 'desktop-chart.svg');
    const expected = desktop(['chart', ...words, '-o', file]);
    if (expected.code !== 0) fail(`trident chart ${words.join(' ')}: ${expected.err}`);
    const actual = web('chart', [...words, '-o', 'chart.svg']);
    if (actual.code !== 0) fail(`the module's chart ${words.join(' ')}: ${actual.err}`);
    const scene = JSON.parse(actual.out);
    const problems = compareChart(sceneMarks(scene), svgMarks(fs.readFileSync(file, 'utf8')));
    if (problems.length > 0) fail(`trident chart ${words.join(' ')}: ${problems.join('; ')}`);
  }
  console.log(`  ${chartCases.length} charts: each mark of the scene within a unit of the desktop's SVG, ` +
              'the caption lines the same');
}

// The scene's marks as the page draws them.
function sceneMarks(scene) {
  const marks = {circles: [], arrows: scene.arrows.map((a) => ({from: a.from, to: a.to, letter: a.letter})),
                 caption: scene.caption};
  marks.circles.push({what: 'Neptune', x: scene.neptune[0], y: scene.neptune[1], r: scene.neptuneRadius});
  if (scene.fieldRadius !== null) {
    marks.circles.push({what: 'the field', x: scene.neptune[0], y: scene.neptune[1], r: scene.fieldRadius});
  }
  for (const moon of scene.moons) {
    if (moon.hidden || !moon.onChart) continue;
    const r = moon.hollow ? Math.max(moon.radius, 6 * scene.width / 1200) : moon.radius;
    marks.circles.push({what: moon.label, x: moon.centre[0], y: moon.centre[1], r});
  }
  return marks;
}

main().catch((error) => fail(error.stack || error.message));
