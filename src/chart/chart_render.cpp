/*
 * Draws a laid-out scene with cairo and hands the finished PNG, SVG or PDF bytes to the caller's
 * sink. The public render functions each pass a drawing function and an SVG describing function to
 * render_surface, which makes the surface, runs the drawing, checks cairo's status and delivers
 * the output. PDF bytes stream to the sink as cairo produces them, SVG is gathered in memory so
 * that a description can be inserted, and PNG is encoded from the finished pixels. Positions
 * arrive ready in page coordinates, and painting order decides what covers what. The typefaces
 * opened on the way stay cached until release_font_caches.
 */
#include "chart/chart_render.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_fonts.hpp"
#include "chart/page_drawing.hpp"
#include "chart/pixel_rows.hpp"
#include "geometry/constants.hpp"

namespace trident {

namespace {

using page_drawing::Colour;
using page_drawing::set;
using page_drawing::text_at;
using page_drawing::text_width;

// Neptune and the moons keep colours that nothing else on the chart uses,
// so that each can be found in the picture by its colour alone.
struct Palette {
  // Besides text, ink serves the stars, the arrows and the scale bar; faint serves the frames, the
  // field circle and the labels at a track's ends.
  Colour paper, ink, faint, neptune;
  // Indexed by the moon's place in scene.moons, as tracks is; an inset dot carries the same index,
  // or a negative one to be drawn in ink.
  Colour moons[2];
  Colour tracks[2];
};

constexpr Palette day_palette{{1, 1, 1},
                              {0.08, 0.08, 0.1},
                              {0.6, 0.6, 0.62},
                              {0.2, 0.45, 0.95},
                              {{0.95, 0.45, 0.0}, {0.05, 0.65, 0.2}},
                              {{0.98, 0.76, 0.55}, {0.55, 0.85, 0.62}}};
// Dark red on black, which leaves the eye's dark adaptation alone.
constexpr Palette night_palette{{0, 0, 0},
                                {0.6, 0.04, 0.02},
                                {0.32, 0.02, 0.01},
                                {0.85, 0.08, 0.04},
                                {{0.7, 0.2, 0.0}, {0.55, 0.0, 0.15}},
                                {{0.35, 0.1, 0.0}, {0.3, 0.0, 0.08}}};

// Works from the unit vector (ux, uy) along the arrow and its perpendicular (-uy, ux). The two
// ends must differ, because the direction is divided by the length. The colour and the font size
// are the caller's: font_size only sets the letter's gap and has to match the size already set on
// the context.
void draw_arrow(cairo_t* cr, const ChartArrow& arrow, double unit, double font_size) {
  const double dx = arrow.to.x - arrow.from.x;
  const double dy = arrow.to.y - arrow.from.y;
  const double length = std::hypot(dx, dy);
  const double ux = dx / length;
  const double uy = dy / length;
  cairo_set_line_width(cr, 2 * unit);
  cairo_move_to(cr, arrow.from.x, arrow.from.y);
  cairo_line_to(cr, arrow.to.x, arrow.to.y);
  cairo_stroke(cr);
  // The head is as wide at its base as it is long: an arrow of length 100 has its base 18 behind
  // the tip, with a corner 9 to either side of the line.
  const double head = 0.18 * length;
  cairo_move_to(cr, arrow.to.x, arrow.to.y);
  cairo_line_to(cr, arrow.to.x - head * ux - 0.5 * head * uy,
                arrow.to.y - head * uy + 0.5 * head * ux);
  cairo_line_to(cr, arrow.to.x - head * ux + 0.5 * head * uy,
                arrow.to.y - head * uy - 0.5 * head * ux);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The letter beyond the tip, centred on the arrow's line.
  cairo_text_extents_t extents;
  cairo_text_extents(cr, arrow.letter.c_str(), &extents);
  // Half the letter's larger dimension keeps it clear of the tip whichever way the arrow points.
  // With a font size of 20 and a letter 14 by 15, the centre lies 9 + 7.5 = 16.5 beyond the tip.
  const double gap = 0.45 * font_size + 0.5 * std::max(extents.width, extents.height);
  const double cx = arrow.to.x + ux * gap;
  const double cy = arrow.to.y + uy * gap;
  // The bearings lead from the text's origin to the corner of its ink, so taking off both the
  // bearing and half the size puts the middle of the ink, not the origin, at (cx, cy).
  text_at(cr, arrow.letter, cx - extents.x_bearing - extents.width / 2,
          cy - extents.y_bearing - extents.height / 2);
}

// The label's size stays set on the context afterwards, so a caller that goes on to other text
// must set its own size again. The colour is whatever the caller last chose.
void draw_label(cairo_t* cr, const ChartLabel& label) {
  cairo_set_font_size(cr, label.size);
  text_at(cr, label.text, label.at.x, label.at.y);
}

void draw_moon_dot(cairo_t* cr, const ChartPoint& centre, double radius, bool hollow, double unit) {
  // A label leaves a current point behind; an arc must not join it.
  cairo_new_path(cr);
  if (hollow) {
    cairo_set_line_width(cr, 1.5 * unit);
    cairo_arc(cr, centre.x, centre.y, std::max(radius, 6 * unit), 0, 2 * full_precision_pi);
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * full_precision_pi);
    cairo_fill(cr);
  }
}

// `bar` is the left end and the text starts above it. The colour comes from the caller, and the
// line width and font size set here remain on the context.
void draw_scale_bar(cairo_t* cr, const ChartPoint& bar, double length, const std::string& text,
                    double unit, double font_size) {
  cairo_new_path(cr);
  cairo_set_line_width(cr, 2 * unit);
  cairo_move_to(cr, bar.x, bar.y);
  cairo_line_to(cr, bar.x + length, bar.y);
  // The end marks join the bar in one path, so the single stroke below draws all three lines.
  for (const double x : {bar.x, bar.x + length}) {
    cairo_move_to(cr, x, bar.y - 5 * unit);
    cairo_line_to(cr, x, bar.y + 5 * unit);
  }
  cairo_stroke(cr);
  cairo_set_font_size(cr, font_size);
  text_at(cr, text, bar.x, bar.y - 0.6 * font_size);
}

// The enlarged field in its box over a corner of the square, and the frame
// on the main field around the region it shows.
void draw_inset(cairo_t* cr, const ChartInset& inset, const Palette& palette, double unit,
                double font_size) {
  // The frame is drawn before the box, so the box's paper covers the frame wherever the two
  // overlap.
  const ChartBox& frame = inset.frame;
  set(cr, palette.faint);
  cairo_new_path(cr);
  cairo_set_line_width(cr, unit);
  cairo_rectangle(cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  cairo_stroke(cr);
  const ChartBox& box = inset.box;
  const double side = box.right - box.left;
  cairo_rectangle(cr, box.left, box.top, side, box.bottom - box.top);
  set(cr, palette.paper);
  // Filling with paper hides the sky already drawn under the box; the path is preserved so that
  // the stroke below outlines the same rectangle.
  cairo_fill_preserve(cr);
  set(cr, palette.faint);
  cairo_set_line_width(cr, 1.5 * unit);
  cairo_stroke(cr);
  // Thin lines from the frame's corners to the box's, which tie the two together.
  cairo_set_line_width(cr, 0.75 * unit);
  // The lines join the frame's right corners to the box's left ones, which suits a box lying to
  // the right of the frame.
  cairo_move_to(cr, frame.right, frame.top);
  cairo_line_to(cr, box.left, box.top);
  cairo_move_to(cr, frame.right, frame.bottom);
  cairo_line_to(cr, box.left, box.bottom);
  cairo_stroke(cr);

  // This clip narrows the square's clip already in force, so a disc or label reaching past the box
  // is cut at its edge. The matching restore also undoes the colours, line widths and font sizes
  // set in between.
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, side, box.bottom - box.top);
  cairo_clip(cr);
  set(cr, palette.neptune);
  cairo_new_path(cr);
  cairo_arc(cr, inset.neptune.x, inset.neptune.y, inset.neptune_radius, 0, 2 * full_precision_pi);
  cairo_fill(cr);
  for (const ChartInset::Dot& dot : inset.dots) {
    set(cr, dot.moon >= 0 ? palette.moons[dot.moon] : palette.ink);
    draw_moon_dot(cr, dot.centre, dot.radius, dot.hollow, unit);
  }
  set(cr, palette.ink);
  for (const ChartLabel& label : inset.labels) draw_label(cr, label);
  // The labels have each set a size of their own, so the size is set again to the one that
  // draw_arrow is given for its gap.
  cairo_set_font_size(cr, 0.85 * font_size);
  for (const ChartArrow& arrow : inset.arrows) draw_arrow(cr, arrow, unit, 0.85 * font_size);
  draw_scale_bar(cr, inset.scale_bar_left, inset.scale_bar_length, inset.scale_bar_text, unit,
                 0.7 * font_size);
  cairo_restore(cr);
}

// The page's title above the plotted square, the orientation at its right,
// and the caption under it; a caption line too long for the page is set
// smaller.
void draw_page_texts(cairo_t* cr, const std::string& title, const std::string& orientation,
                     const std::vector<std::string>& caption, double plot_left, double plot_top,
                     double plot_side, double font_size) {
  // Only the title is bold. The regular face must be back before the orientation is measured,
  // since a text's width depends on the face and the size in force.
  set_chart_face(cr, true);
  cairo_set_font_size(cr, 1.1 * font_size);
  const double title_y = plot_top - 0.6 * font_size;
  text_at(cr, title, plot_left, title_y);
  set_chart_face(cr, false);
  cairo_set_font_size(cr, 0.85 * font_size);
  // Right-aligned by measurement: the text starts its own width before the square's right edge, on
  // the title's baseline.
  text_at(cr, orientation, plot_left + plot_side - text_width(cr, orientation), title_y);
  double y = plot_top + plot_side + 1.6 * font_size;
  for (const std::string& line : caption) {
    cairo_set_font_size(cr, 0.85 * font_size);
    const double width = text_width(cr, line);
    // Width grows about in proportion to size, so a line measuring 1200 on a square of 1000 is set
    // at 1000/1200 of its size and just fits. The size is reset for each line, and the line
    // spacing does not shrink.
    if (width > plot_side) cairo_set_font_size(cr, 0.85 * font_size * plot_side / width);
    text_at(cr, line, plot_left, y);
    y += 1.35 * font_size;
  }
}

// The paper, and the plotted square's frame, with everything drawn after it
// clipped to the square until the caller restores the context.
void begin_plotted_square(cairo_t* cr, const Palette& palette, double unit, double left, double top,
                          double side) {
  set(cr, palette.paper);
  cairo_paint(cr);
  set(cr, palette.faint);
  // The frame is stroked before the clip is set; afterwards the outer half of its line would be
  // cut away.
  cairo_set_line_width(cr, unit);
  cairo_rectangle(cr, left, top, side, side);
  cairo_stroke(cr);
  // Left open on purpose: the caller's cairo_restore is the other half of this pair, and must come
  // before anything is drawn outside the square.
  cairo_save(cr);
  cairo_rectangle(cr, left, top, side, side);
  cairo_clip(cr);
}

// Inside the clip the layers go from the bottom up: field circle, moon tracks, stars, Neptune,
// moons with their labels, star labels, inset. The arrows, the scale bar and the page's texts
// follow once the clip is gone. Moving a step changes what hides what.
void draw_scene(cairo_t* cr, const ChartScene& scene) {
  const Palette& palette = scene.night ? night_palette : day_palette;
  // Line widths and small marks are given for a page 1200 wide; a page of 2400 has a unit of 2 and
  // draws them twice as large, so the picture keeps its look at any size.
  const double unit = scene.width / 1200;
  set_chart_face(cr, false);
  // The plotted square, and everything of the sky clipped to it.
  begin_plotted_square(cr, palette, unit, scene.plot_left, scene.plot_top, scene.plot_side);

  // The circle has no colour of its own: it uses the faint one that begin_plotted_square left set.
  if (scene.field_radius) {
    cairo_set_line_width(cr, 2 * unit);
    cairo_new_sub_path(cr);
    cairo_arc(cr, scene.neptune.x, scene.neptune.y, *scene.field_radius, 0, 2 * full_precision_pi);
    cairo_stroke(cr);
  }

  cairo_set_font_size(cr, 0.7 * scene.font_size);
  for (int m = 0; m < 2; ++m) {
    const ChartMoonMark& moon = scene.moons[m];
    // A track needs two points to be a line; with fewer, the moon's ticks and end labels are left
    // out as well.
    if (moon.track.size() < 2) continue;
    set(cr, palette.tracks[m]);
    cairo_set_line_width(cr, 1.5 * unit);
    cairo_move_to(cr, moon.track.front().x, moon.track.front().y);
    for (const ChartPoint& p : moon.track) cairo_line_to(cr, p.x, p.y);
    cairo_stroke(cr);
    const double tick = path_tick_half_px * unit;
    for (const ChartMoonMark::Tick& t : moon.ticks) {
      // The tick reaches to both sides of the path along `across`, so its full length is twice
      // `tick` when `across` has unit length.
      cairo_move_to(cr, t.at.x - tick * t.across.x, t.at.y - tick * t.across.y);
      cairo_line_to(cr, t.at.x + tick * t.across.x, t.at.y + tick * t.across.y);
      cairo_stroke(cr);
    }
    // The path's ends say which way the moon goes, where there is room to say it.
    set(cr, palette.faint);
    for (const ChartLabel& hours : moon.end_labels) text_at(cr, hours.text, hours.at.x, hours.at.y);
  }

  // The stars in ink, under the moons.
  set(cr, palette.ink);
  for (const ChartStarMark& star : scene.stars) {
    cairo_new_path(cr);
    cairo_arc(cr, star.centre.x, star.centre.y, star.radius, 0, 2 * full_precision_pi);
    cairo_fill(cr);
  }

  set(cr, palette.neptune);
  cairo_new_path(cr);
  cairo_arc(cr, scene.neptune.x, scene.neptune.y, scene.neptune_radius, 0, 2 * full_precision_pi);
  cairo_fill(cr);

  cairo_set_font_size(cr, 0.9 * scene.font_size);
  for (int m = 0; m < 2; ++m) {
    const ChartMoonMark& moon = scene.moons[m];
    // This leaves out the dot and its label only; the moon's track has been drawn above whatever
    // these flags say.
    if (moon.hidden || !moon.on_chart) continue;
    set(cr, palette.moons[m]);
    draw_moon_dot(cr, moon.centre, moon.radius, moon.hollow, unit);
    set(cr, palette.ink);
    cairo_set_font_size(cr, 0.9 * scene.font_size);
    // For a label that ends at its point, the start moves back by the measured width: 60 wide and
    // ending at 500, it starts at 440. The measure depends on the font size set just before.
    const double shift = moon.label_ends_at ? text_width(cr, moon.label) : 0;
    text_at(cr, moon.label, moon.label_at.x - shift, moon.label_at.y);
  }
  set(cr, palette.ink);
  // Star labels wait until the moons are drawn, so that no dot covers their text.
  for (const ChartStarMark& star : scene.stars) {
    if (star.label) draw_label(cr, *star.label);
  }
  // Last inside the clip, because the box has to cover everything drawn beneath it.
  if (scene.inset) draw_inset(cr, *scene.inset, palette, unit, scene.font_size);
  // Ends the clip opened by begin_plotted_square. It also brings back the colour and font size
  // from before it, which is why both are set again below.
  cairo_restore(cr);

  set(cr, palette.ink);
  cairo_set_font_size(cr, scene.font_size);
  for (const ChartArrow& arrow : scene.arrows) draw_arrow(cr, arrow, unit, scene.font_size);

  // The scale bar, with end marks and its length above it.
  const ChartPoint& bar = scene.scale_bar_left;
  cairo_set_line_width(cr, 2 * unit);
  cairo_move_to(cr, bar.x, bar.y);
  cairo_line_to(cr, bar.x + scene.scale_bar_length, bar.y);
  for (const double x : {bar.x, bar.x + scene.scale_bar_length}) {
    cairo_move_to(cr, x, bar.y - 5 * unit);
    cairo_line_to(cr, x, bar.y + 5 * unit);
  }
  cairo_stroke(cr);
  cairo_set_font_size(cr, 0.85 * scene.font_size);
  // The height above the bar follows the page's full font size, not the smaller size of the text
  // itself, unlike in draw_scale_bar.
  text_at(cr, scene.scale_bar_text, bar.x, bar.y - 0.5 * scene.font_size);

  draw_page_texts(cr, scene.title, scene.orientation_text, scene.caption, scene.plot_left,
                  scene.plot_top, scene.plot_side, scene.font_size);
}

// Shares the page layout and the clipping of draw_scene, but draws named circles and Neptune's
// path in place of the moons. Dates and star labels come after all the shapes, so that nothing in
// the field covers them.
void draw_finder(cairo_t* cr, const FinderScene& scene) {
  const Palette& palette = scene.night ? night_palette : day_palette;
  const double unit = scene.width / 1200;
  set_chart_face(cr, false);
  begin_plotted_square(cr, palette, unit, scene.plot_left, scene.plot_top, scene.plot_side);

  // The circles, each named where it crosses the top of its radius.
  cairo_set_font_size(cr, 0.7 * scene.font_size);
  // ring_texts runs parallel to ring_radii and needs an entry for each radius.
  for (std::size_t i = 0; i < scene.ring_radii.size(); ++i) {
    cairo_set_line_width(cr, 1.5 * unit);
    // The text of the previous circle can leave a current point, from which the arc would
    // otherwise be joined by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, scene.neptune.x, scene.neptune.y, scene.ring_radii[i], 0, 2 * full_precision_pi);
    cairo_stroke(cr);
    // An eighth of a turn, up and to the right. Page y grows downward, so the sine is subtracted:
    // a radius of 100 puts the name about 70.7 right of and 70.7 above the centre, plus 3 units
    // each way.
    const double angle = 0.25 * full_precision_pi;
    text_at(cr, scene.ring_texts[i],
            scene.neptune.x + scene.ring_radii[i] * std::cos(angle) + 3 * unit,
            scene.neptune.y - scene.ring_radii[i] * std::sin(angle) - 3 * unit);
  }

  set(cr, palette.ink);
  for (const ChartStarMark& star : scene.stars) {
    cairo_new_path(cr);
    cairo_arc(cr, star.centre.x, star.centre.y, star.radius, 0, 2 * full_precision_pi);
    cairo_fill(cr);
  }

  // Neptune's path in its own colour, ticked and dated every ten days.
  if (scene.path.size() >= 2) {
    set(cr, palette.neptune);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 2 * unit);
    cairo_move_to(cr, scene.path.front().x, scene.path.front().y);
    for (const ChartPoint& p : scene.path) cairo_line_to(cr, p.x, p.y);
    cairo_stroke(cr);
    const double tick = 7 * unit;
    for (const FinderScene::Tick& t : scene.ticks) {
      cairo_move_to(cr, t.at.x - tick * t.across.x, t.at.y - tick * t.across.y);
      cairo_line_to(cr, t.at.x + tick * t.across.x, t.at.y + tick * t.across.y);
      cairo_stroke(cr);
    }
  }
  // Neptune at the chart's instant: a dot inside a ring.
  set(cr, palette.neptune);
  cairo_new_path(cr);
  cairo_arc(cr, scene.neptune.x, scene.neptune.y, scene.neptune_radius, 0, 2 * full_precision_pi);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5 * unit);
  cairo_new_path(cr);
  // The ring stands clear of the dot: 5 units out, less half of its 1.5 line, leaves a gap of 4.25
  // units.
  cairo_arc(cr, scene.neptune.x, scene.neptune.y, scene.neptune_radius + 5 * unit, 0,
            2 * full_precision_pi);
  cairo_stroke(cr);

  set(cr, palette.ink);
  // Dates do not depend on the path: they are drawn even when it has too few points for the ticks
  // themselves.
  for (const FinderScene::Tick& t : scene.ticks) {
    if (t.date) draw_label(cr, *t.date);
  }
  for (const ChartStarMark& star : scene.stars) {
    if (star.label) draw_label(cr, *star.label);
  }
  cairo_restore(cr);

  set(cr, palette.ink);
  cairo_set_font_size(cr, scene.font_size);
  for (const ChartArrow& arrow : scene.arrows) draw_arrow(cr, arrow, unit, scene.font_size);
  draw_scale_bar(cr, scene.scale_bar_left, scene.scale_bar_length, scene.scale_bar_text, unit,
                 0.85 * scene.font_size);
  draw_page_texts(cr, scene.title, scene.orientation_text, scene.caption, scene.plot_left,
                  scene.plot_top, scene.plot_side, scene.font_size);
}

// The closure is the address of a ChartSink, which must outlive the surface. A sink's refusal
// becomes a cairo write error, which render_surface finds in the surface's status after finishing
// it.
cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
  const ChartSink& sink = *static_cast<const ChartSink*>(closure);
  return sink(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Goes once over the input, so the ampersands it writes are not escaped again. Other bytes pass
// unchanged, UTF-8 included; an apostrophe needs no escape in element content, where these texts
// go.
std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Cairo sets text in SVG as glyph outlines; a title and a description after
// the opening tag name the chart and its labels for readers and programs.
std::string with_svg_description(const std::string& svg, const ChartScene& scene) {
  // Looking for the closing bracket from the root element onward passes over the one that ends the
  // XML declaration. Without a root, npos carries through and the SVG is returned as it came.
  const std::size_t root = svg.find("<svg");
  const std::size_t open_end = root == std::string::npos ? root : svg.find('>', root);
  if (open_end == std::string::npos) return svg;
  std::string description = "\n<title>" + xml_escaped(scene.title) + "</title>\n<desc>";
  description += "Labels: Neptune";
  // Both moons are named, even one that is hidden or off the chart, since neither flag is looked
  // at here.
  for (const ChartMoonMark& moon : scene.moons) description += ", " + xml_escaped(moon.label);
  description += ", N, E, " + xml_escaped(scene.scale_bar_text) + ".\n";
  for (const std::string& line : scene.caption) description += xml_escaped(line) + "\n";
  description += "</desc>";
  return svg.substr(0, open_end + 1) + description + svg.substr(open_end + 1);
}

// The finder's description holds the caption alone, without a list of labels; the insertion works
// as for the chart.
std::string with_svg_description(const std::string& svg, const FinderScene& scene) {
  const std::size_t root = svg.find("<svg");
  const std::size_t open_end = root == std::string::npos ? root : svg.find('>', root);
  if (open_end == std::string::npos) return svg;
  std::string description = "\n<title>" + xml_escaped(scene.title) + "</title>\n<desc>";
  for (const std::string& line : scene.caption) description += xml_escaped(line) + "\n";
  description += "</desc>";
  return svg.substr(0, open_end + 1) + description + svg.substr(open_end + 1);
}

// The image as an 8-bit RGB PNG. Cairo's own writer tries every row filter
// at zlib's default level, which takes five times as long as the drawing for
// a page that is mostly paper. Here the rows go unfiltered to zlib's level 2
// with a quarter of its usual hash table (memory level 4): on a drawn page
// the paper's runs and the row above are found as copies without a filter,
// and a smaller table costs zlib less to slide along as the page passes.
// The file is smaller than the Up filter's at level 3, and written in a
// third fewer instructions (docs/performance.md has the measurements).
constexpr int png_zlib_level = 2;
constexpr int png_zlib_memory_level = 4;

// `ok` turns false at the sink's first refusal and never back, after which no more bytes are
// offered.
struct PngSinkState {
  const ChartSink* sink;
  bool ok = true;
};

// libpng's write callback returns nothing, so a refusal is remembered in the state, where
// write_png's row loop sees it and stops.
void png_write_to_sink(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngSinkState*>(png_get_io_ptr(png));
  if (state->ok) state->ok = (*state->sink)(data, static_cast<unsigned int>(length));
}

// Given explicitly because libpng's default flush would treat the state pointer as a C FILE.
void png_flush_nothing(png_structp) {}

bool write_png(cairo_surface_t* surface, const ChartSink& sink) {
  // The pixels are read directly from memory below, so cairo must first complete any drawing it
  // still holds back.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  // One test covers both failed creations, as destroying a null write structure does nothing.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The state and the row buffer are built before setjmp: a libpng error jumps back there, and the
  // ordinary return then destroys them. An object with a destructor created after that point could
  // be skipped by the jump.
  PngSinkState state{&sink};
  std::vector<png_byte> row(rgb_row_bytes(width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, png_write_to_sink, png_flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, png_zlib_level);
  png_set_compression_mem_level(png, png_zlib_memory_level);
  png_write_info(png, info);
  for (int y = 0; y < height && state.ok; ++y) {
    // Cairo's RGB24 keeps each pixel as a native 32-bit 0x00RRGGBB.
    const unsigned char* source = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    rgb_row_of_cairo(source, width, row.data());
    png_write_row(png, row.data());
  }
  // The end of the file goes through the sink too, so `ok` is read again for the result after this
  // call.
  if (state.ok) png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return state.ok;
}

// Draws a page of `width` × `height` by `draw` into the format asked for;
// an SVG is given `describe`d before it is handed on.
bool render_surface(double width, double height, const std::string& title,
                    const std::string& creator, ChartFormat format, const ChartSink& sink,
                    const std::function<void(cairo_t*)>& draw,
                    const std::function<std::string(const std::string&)>& describe) {
  cairo_surface_t* surface = nullptr;
  std::string svg;
  // Accepts everything, so the SVG meets the real sink only once, whole and described. It is
  // declared outside the switch because the surface keeps its address until it is finished.
  const ChartSink to_memory = [&svg](const unsigned char* data, unsigned int length) {
    svg.append(reinterpret_cast<const char*>(data), length);
    return true;
  };
  switch (format) {
    case ChartFormat::png:
      // An image has whole pixels, so a fraction in the page's size is dropped; SVG and PDF keep
      // it.
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                           static_cast<int>(height));
      break;
    case ChartFormat::svg:
      surface = cairo_svg_surface_create_for_stream(
          write_to_sink, const_cast<ChartSink*>(&to_memory), width, height);
      break;
    case ChartFormat::pdf:
      surface = cairo_pdf_surface_create_for_stream(write_to_sink, const_cast<ChartSink*>(&sink),
                                                    width, height);
      // The PDF carries its title as metadata; the SVG gets one through `describe`, and the PNG is
      // written without one.
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, creator.c_str());
      break;
  }
  // Cairo reports failure with an error surface, not a null pointer, and that surface is still
  // released.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  // An error in a cairo context sticks, so one look after the whole drawing finds a failure from
  // any step.
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (format == ChartFormat::png) {
    // The pixels must be read before the surface is finished, since its image data can no longer
    // be had afterwards.
    ok = ok && write_png(surface, sink);
  }
  // Finishing writes out what remains of an SVG or PDF, so only the status read after it tells
  // whether every byte was taken.
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (ok && format == ChartFormat::svg) {
    const std::string described = describe(svg);
    ok = sink(reinterpret_cast<const unsigned char*>(described.data()),
              static_cast<unsigned int>(described.size()));
  }
  return ok;
}

}  // namespace

// `draw` gets a fresh context: no paper, typeface or clip is set for it, unlike for the charts. A
// PNG page left unpainted is black, as cairo starts an image at zero.
bool render_page(double width, double height, ChartFormat format, const PageText& text,
                 const std::function<void(cairo_t*)>& draw, const ChartSink& sink) {
  return render_surface(
      width, height, text.title, text.creator, format, sink, draw, [&text](std::string svg) {
        const std::size_t root = svg.find("<svg");
        const std::size_t open_end = root == std::string::npos ? root : svg.find('>', root);
        if (open_end != std::string::npos) {
          // The lambda has its own copy of the SVG and can insert in place; the text goes just
          // behind the root's opening tag.
          svg.insert(open_end + 1, "\n<title>" + xml_escaped(text.title) + "</title>\n<desc>" +
                                       xml_escaped(text.description) + "</desc>");
        }
        return svg;
      });
}

// The scene is only borrowed: both lambdas run before render_surface returns, so it need not
// outlive this call.
bool render_chart(const ChartScene& scene, ChartFormat format, const ChartSink& sink) {
  return render_surface(
      scene.width, scene.height, scene.title, "trident chart", format, sink,
      [&scene](cairo_t* cr) { draw_scene(cr, scene); },
      [&scene](const std::string& svg) { return with_svg_description(svg, scene); });
}

bool render_finder(const FinderScene& scene, ChartFormat format, const ChartSink& sink) {
  return render_surface(
      scene.width, scene.height, scene.title, "trident chart", format, sink,
      [&scene](cairo_t* cr) { draw_finder(cr, scene); },
      [&scene](const std::string& svg) { return with_svg_description(svg, scene); });
}

// The order matters: cairo's static data may be reset only when no cairo object is left, so the
// cached faces go first, and fontconfig closes last because cairo's font caches hold its patterns.
void release_font_caches() {
  release_chart_faces();
  cairo_debug_reset_static_data();
  FcFini();
}

// The version of the library loaded at run time, which can differ from that of the headers
// compiled against.
std::string cairo_library_version() {
  return cairo_version_string();
}

}  // namespace trident
