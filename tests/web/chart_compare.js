// The marks of a chart as the desktop's SVG draws them, read back from its
// paths (a circle is a path of curves: its box gives its centre and
// radius; a line is a path from one point to another), and the caption
// from its description; and the comparison with the marks the page draws.
'use strict';

function unescapeXml(text) {
  return text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
      .replace(/&apos;/g, "'").replace(/&amp;/g, '&');
}

function svgMarks(svg) {
  const body = svg.slice(svg.indexOf('</defs>'));
  const circles = [];
  const lines = [];
  for (const match of body.matchAll(/<path\b[^>]*\bd="([^"]*)"[^>]*>/g)) {
    if (/transform=/.test(match[0])) throw new Error('a transformed path: ' + match[0].slice(0, 80));
    const d = match[1].trim();
    const numbers = (d.match(/-?\d+(\.\d+)?/g) || []).map(Number);
    const xs = numbers.filter((_, i) => i % 2 === 0);
    const ys = numbers.filter((_, i) => i % 2 === 1);
    if (/C/.test(d)) {
      // The points on the curve: where it starts and where each piece ends,
      // spread evenly round a whole circle, so that their mean is its centre.
      const on = [[xs[0], ys[0]]];
      for (const piece of d.matchAll(/C((?:\s+-?[\d.]+){6})/g)) {
        const values = piece[1].trim().split(/\s+/).map(Number);
        on.push([values[4], values[5]]);
      }
      const closed = Math.hypot(on[0][0] - on[on.length - 1][0], on[0][1] - on[on.length - 1][1]) < 1e-3;
      const points = closed ? on.slice(1) : on;
      const x = points.reduce((sum, p) => sum + p[0], 0) / points.length;
      const y = points.reduce((sum, p) => sum + p[1], 0) / points.length;
      const distances = points.map((p) => Math.hypot(p[0] - x, p[1] - y));
      circles.push({x, y, r: Math.max(...distances), ry: Math.min(...distances)});
    } else if (/^M [-\d.]+ [-\d.]+ L [-\d.]+ [-\d.]+$/.test(d)) {
      lines.push({from: [xs[0], ys[0]], to: [xs[1], ys[1]]});
    }
  }
  const desc = svg.match(/<desc>([\s\S]*?)<\/desc>/);
  const caption = desc ? unescapeXml(desc[1]).split('\n').filter((line) => line !== '').slice(1) : [];
  return {circles, lines, caption};
}

// What does not match, within `tolerance` page units: every circle of the
// page (Neptune, each moon, the field) among the desktop's circles, every
// arrow among its lines, and the caption line for line.
function compareChart(page, desktop, tolerance = 1) {
  const problems = [];
  const near = (a, b) => Math.abs(a - b) <= tolerance;
  for (const circle of page.circles) {
    const found = desktop.circles.some((c) => near(c.x, circle.x) && near(c.y, circle.y) &&
                                              near(c.r, circle.r) && near(c.ry, circle.r));
    if (!found) {
      problems.push(`${circle.what} at ${circle.x.toFixed(2)}, ${circle.y.toFixed(2)} radius ` +
                    `${circle.r.toFixed(2)} is not in the desktop's chart`);
    }
  }
  for (const arrow of page.arrows) {
    const found = desktop.lines.some((l) => near(l.from[0], arrow.from[0]) && near(l.from[1], arrow.from[1]) &&
                                            near(l.to[0], arrow.to[0]) && near(l.to[1], arrow.to[1]));
    if (!found) problems.push(`the arrow ${arrow.letter} from ${arrow.from} to ${arrow.to} is not in the desktop's chart`);
  }
  if (page.circles.length < 3) problems.push(`only ${page.circles.length} circles on the page's chart`);
  if (page.arrows.length !== 2) problems.push(`${page.arrows.length} arrows on the page's chart`);
  if (JSON.stringify(page.caption) !== JSON.stringify(desktop.caption)) {
    problems.push(`the caption ${JSON.stringify(page.caption)} is not the desktop's ${JSON.stringify(desktop.caption)}`);
  }
  return problems;
}

module.exports = {svgMarks, compareChart};
