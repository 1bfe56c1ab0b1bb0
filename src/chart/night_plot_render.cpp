/*
 * Paints a NightPlot whose positions are already worked out. render_night_plot gathers a text
 * description of the page and hands render_page a callback to draw_plot, which picks the palette,
 * writes the title, heading and legend, then has draw_panel paint each night. Font, colour, dash
 * and line width live in the cairo context, so a step strokes and measures with what was last set
 * there; the font in particular must be set before a text is measured. Lengths are multiples of
 * the type size `fs` or of `unit`, a 1200th of the page's width.
 */
#include "chart/night_plot_render.hpp"

#include <cairo.h>

#include <string>

#include "chart/chart_fonts.hpp"
#include "chart/page_drawing.hpp"
#include "geometry/constants.hpp"

namespace trident {

namespace {

using page_drawing::Colour;
using page_drawing::set;
using page_drawing::text_at;
using page_drawing::text_width;

// The sky in the panels darkens with the Sun, day to full night; the
// curves keep colours that the bands do not use.
struct Palette {
  Colour paper, ink, faint;
  Colour dark_sky;
  // Indexed by Twilight's values, so the order must stay that of the enum.
  Colour bands[4];  // day, civil, nautical, astronomical
  Colour window;    // laid over the sky, part transparent, with a bar along its top
  double window_alpha;
  Colour neptune, moon, triton, min_altitude;
};

// The values are matched to Palette's members by position alone: reordering the colours there
// would silently swap them here and in the night palette.
constexpr Palette day_palette{
    {1, 1, 1},
    {0.08, 0.08, 0.1},
    {0.6, 0.6, 0.62},
    {0.11, 0.13, 0.24},
    {{0.9, 0.92, 0.97}, {0.66, 0.72, 0.87}, {0.43, 0.49, 0.69}, {0.25, 0.29, 0.46}},
    {0.3, 0.85, 0.4},
    0.3,
    {0.45, 0.85, 1.0},
    {0.97, 0.92, 0.55},
    {1.0, 0.55, 0.15},
    {0.95, 0.45, 0.55}};
// The charts' dark red on black, which leaves the eye's dark adaptation
// alone: no white, no green or blue to speak of.
constexpr Palette night_palette{
    {0, 0, 0},
    {0.6, 0.04, 0.02},
    {0.32, 0.02, 0.01},
    {0, 0, 0},
    {{0.26, 0.02, 0.01}, {0.18, 0.015, 0.005}, {0.12, 0.01, 0.0}, {0.07, 0.005, 0.0}},
    {0.45, 0.04, 0.02},
    0.16,
    {0.85, 0.08, 0.04},
    {0.55, 0.0, 0.15},
    {0.7, 0.2, 0.0},
    {0.45, 0.03, 0.02}};

void font(cairo_t* cr, double size, bool bold = false) {
  set_chart_face(cr, bold);
  cairo_set_font_size(cr, size);
}

void polyline(cairo_t* cr, const std::vector<ChartPoint>& points) {
  if (points.size() < 2) return;
  cairo_new_path(cr);
  cairo_move_to(cr, points.front().x, points.front().y);
  for (const ChartPoint& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_stroke(cr);
}

// Dash lengths scale with the page. A count of 0 makes strokes solid again; the setting outlasts
// the stroke, so callers switch it off before the next solid line.
void dashed(cairo_t* cr, double unit, bool on) {
  const double dashes[] = {12 * unit, 8 * unit};
  cairo_set_dash(cr, dashes, on ? 2 : 0, 0);
}

// A legend's entries along a line from x: a sample of each, then its name.
class LegendLine {
 public:
  LegendLine(cairo_t* cr, double x, double y, double font_size)
      : cr_(cr), x_(x), y_(y), fs_(font_size) {}
  // A short stroke of the current line style.
  void line(const Colour& colour, double line_width, const std::string& name) {
    set(cr_, colour);
    cairo_set_line_width(cr_, line_width);
    cairo_new_path(cr_);
    cairo_move_to(cr_, x_, y_ - 0.35 * fs_);
    cairo_line_to(cr_, x_ + 1.6 * fs_, y_ - 0.35 * fs_);
    cairo_stroke(cr_);
    name_after(1.6 * fs_, name);
  }
  // A patch of `colour` laid at `alpha` over `under`, framed as the panels are.
  void patch(const Colour& colour, double alpha, const std::string& name, const Colour& under,
             const Colour& frame) {
    cairo_rectangle(cr_, x_, y_ - 0.8 * fs_, 1.2 * fs_, 0.9 * fs_);
    set(cr_, under);
    // The path is kept through both fills, so that the ground, the colour over it and the frame
    // share one rectangle. A translucent colour thus looks as it does over the panel's dark sky.
    cairo_fill_preserve(cr_);
    cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, alpha);
    cairo_fill_preserve(cr_);
    set(cr_, frame);
    cairo_set_line_width(cr_, 0.05 * fs_);
    cairo_stroke(cr_);
    name_after(1.2 * fs_, name);
  }
  void dot(const Colour& colour, double radius, const std::string& name) {
    set(cr_, colour);
    cairo_new_path(cr_);
    cairo_arc(cr_, x_ + 0.5 * fs_, y_ - 0.35 * fs_, radius, 0, 2 * full_precision_pi);
    cairo_fill(cr_);
    name_after(1.0 * fs_, name);
  }
  void set_ink(const Colour& ink) { ink_ = ink; }

 private:
  // Moves x_ past the entry, ready for the next. With `fs_` 32, a line's sample takes 51.2 and the
  // gap 9.6, and the next entry starts 28.8 after the name. The name is measured in the context's
  // current font, which may be smaller than `fs_`.
  void name_after(double sample_width, const std::string& name) {
    set(cr_, ink_);
    text_at(cr_, name, x_ + sample_width + 0.3 * fs_, y_);
    x_ += sample_width + 0.3 * fs_ + text_width(cr_, name) + 0.9 * fs_;
  }
  cairo_t* cr_;
  double x_, y_, fs_;
  Colour ink_;
};

void draw_panel(cairo_t* cr, const NightPanel& panel, const Palette& palette, double fs,
                double unit) {
  const double bottom = panel.top + panel.height;
  const double right = panel.left + panel.width;
  font(cr, fs, true);
  set(cr, palette.ink);
  text_at(cr, panel.date, panel.left, panel.top - 0.45 * fs);
  if (!panel.note.empty()) {
    // Measured while the date's bold font is still set; after the change of font below, the width
    // would be wrong.
    const double after_date = panel.left + text_width(cr, panel.date) + 0.8 * fs;
    font(cr, 0.7 * fs);
    // A reason too long for the line is set smaller.
    const double room = right - after_date;
    const double width = text_width(cr, panel.note);
    // Text width grows about in proportion to its size: a note 500 wide with room for 400 is set
    // at 0.8 of its size.
    if (width > room) font(cr, 0.7 * fs * room / width);
    text_at(cr, panel.note, after_date, panel.top - 0.45 * fs);
  }

  // The clip holds the sky, curves and marks inside the rectangle, since a curve runs below it
  // while its body is under the horizon. The dark sky goes down first and stays visible where no
  // band covers it, which is full night.
  cairo_save(cr);
  cairo_rectangle(cr, panel.left, panel.top, panel.width, panel.height);
  cairo_clip(cr);
  set(cr, palette.dark_sky);
  cairo_paint(cr);
  for (const NightPanel::Band& band : panel.twilight) {
    set(cr, palette.bands[static_cast<int>(band.kind)]);
    cairo_rectangle(cr, band.x_begin, panel.top, band.x_end - band.x_begin, panel.height);
    cairo_fill(cr);
  }
  const Colour& w = palette.window;
  for (const NightPanel::Span& span : panel.windows) {
    cairo_set_source_rgba(cr, w.r, w.g, w.b, palette.window_alpha);
    cairo_rectangle(cr, span.x_begin, panel.top, span.x_end - span.x_begin, panel.height);
    cairo_fill(cr);
    set(cr, w);
    cairo_rectangle(cr, span.x_begin, panel.top, span.x_end - span.x_begin, 0.3 * fs);
    cairo_fill(cr);
  }
  // The altitudes' grid, faint, then the minimum altitude dashed.
  set(cr, palette.faint);
  cairo_set_line_width(cr, unit);
  for (const NightPanel::AltitudeTick& tick : panel.altitudes) {
    cairo_move_to(cr, panel.left, tick.y);
    cairo_line_to(cr, right, tick.y);
  }
  cairo_stroke(cr);
  set(cr, palette.min_altitude);
  cairo_set_line_width(cr, 2.5 * unit);
  dashed(cr, unit, true);
  cairo_move_to(cr, panel.left, panel.min_altitude_y);
  cairo_line_to(cr, right, panel.min_altitude_y);
  cairo_stroke(cr);
  dashed(cr, unit, false);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, palette.moon);
  cairo_set_line_width(cr, 3 * unit);
  // The Moon's curve goes first, so that Neptune's lies on top where they cross.
  polyline(cr, panel.moon);
  set(cr, palette.neptune);
  cairo_set_line_width(cr, 5 * unit);
  polyline(cr, panel.neptune);

  // Each greatest elongation: a dot on Neptune's curve, its side and
  // separation above it (below it where the top is near).
  font(cr, 0.75 * fs, true);
  for (const NightPanel::Mark& mark : panel.elongations) {
    set(cr, palette.triton);
    // Without a new path, the arc would begin with a line from where the previous label's text
    // ended.
    cairo_new_path(cr);
    cairo_arc(cr, mark.at.x, mark.at.y, 9 * unit, 0, 2 * full_precision_pi);
    cairo_fill(cr);
    const double width = text_width(cr, mark.label);
    double x = mark.at.x - width / 2;
    // Keeps the label 0.2 of the type size inside either side. With `fs` 32 and the right edge at
    // 1160, a label 120 wide for a mark at 1150 starts at 1033.6 instead of 1090. The left limit
    // is applied last, so it wins for a label too wide for both.
    x = std::max(panel.left + 0.2 * fs, std::min(x, right - 0.2 * fs - width));
    const double above = mark.at.y - 0.7 * fs;
    // The label's top is taken as 0.75 `fs` above its baseline, so it moves below the dot when the
    // mark lies within 1.45 `fs` of the panel's top, 46.4 units at `fs` 32.
    const double y = above - 0.75 * fs < panel.top ? mark.at.y + 1.4 * fs : above;
    text_at(cr, mark.label, x, y);
  }
  cairo_restore(cr);

  set(cr, palette.faint);
  // Stroked after the clip is lifted, or the outer half of the frame's line would be cut away.
  cairo_set_line_width(cr, 1.5 * unit);
  cairo_rectangle(cr, panel.left, panel.top, panel.width, panel.height);
  cairo_stroke(cr);

  font(cr, 0.75 * fs);
  for (const NightPanel::Tick& tick : panel.hours) {
    set(cr, palette.faint);
    cairo_move_to(cr, tick.x, bottom);
    cairo_line_to(cr, tick.x, bottom + 0.3 * fs);
    cairo_stroke(cr);
    set(cr, palette.ink);
    text_at(cr, tick.label, tick.x - text_width(cr, tick.label) / 2, bottom + 1.2 * fs);
  }
  for (const NightPanel::AltitudeTick& tick : panel.altitudes) {
    // Right-aligned, ending a quarter of the type size left of the panel; the baseline sits a
    // little below the tick, so that the digits centre on it.
    text_at(cr, tick.label, panel.left - 0.25 * fs - text_width(cr, tick.label),
            tick.y + 0.27 * fs);
  }
}

void draw_plot(cairo_t* cr, const NightPlot& plot) {
  const Palette& palette = plot.night ? night_palette : day_palette;
  const double fs = plot.font_size;
  // Must match the reference width night_plot lays the page out by, so that strokes grow with the
  // type: a page 2400 wide gives 2, and Neptune's curve is 10 thick.
  const double unit = plot.width / 1200;
  const double left = plot.panels.empty() ? 0 : plot.panels.front().left;
  set(cr, palette.paper);
  cairo_paint(cr);

  set(cr, palette.ink);
  font(cr, 1.15 * fs, true);
  text_at(cr, plot.title, left, plot.heading_top - 1.3 * fs);
  font(cr, 0.8 * fs);
  double y = plot.heading_top;
  for (const std::string& line : plot.heading) {
    text_at(cr, line, left, y);
    // night_plot reserves this same 1.3 `fs` a line when it places the legend; a larger step here
    // would run the heading into it.
    y += 1.3 * fs;
  }

  font(cr, 0.75 * fs);
  LegendLine curves(cr, left, plot.legend_y, fs);
  curves.set_ink(palette.ink);
  curves.line(palette.neptune, 5 * unit, "Neptune");
  if (plot.has_moon) curves.line(palette.moon, 3 * unit, "Moon");
  // line() strokes in the current dash, so it is on for this one entry only.
  dashed(cr, unit, true);
  curves.line(palette.min_altitude, 2.5 * unit, "lowest " + plot.min_altitude_text);
  dashed(cr, unit, false);
  curves.patch(palette.window, palette.window_alpha, "window", palette.dark_sky, palette.window);
  curves.dot(palette.triton, 9 * unit, "greatest elongation");
  LegendLine sky(cr, left, plot.legend_y + 1.3 * fs, fs);
  sky.set_ink(palette.ink);
  // In the order of the palette's bands; full night has no band and gets its own patch after the
  // loop.
  const char* names[] = {"day", "civil", "nautical", "astronomical twilight"};
  for (int band = 0; band < 4; ++band) {
    sky.patch(palette.bands[band], 1, names[band], palette.dark_sky, palette.faint);
  }
  sky.patch(palette.dark_sky, 1, "night", palette.dark_sky, palette.faint);

  for (const NightPanel& panel : plot.panels) draw_panel(cr, panel, palette, fs, unit);
}

}  // namespace

bool render_night_plot(const NightPlot& plot, ChartFormat format, const ChartSink& sink) {
  PageText text{plot.title, "", "trident tonight"};
  for (const std::string& line : plot.heading) text.description += line + "\n";
  for (const NightPanel& panel : plot.panels) {
    // Each night becomes one line, such as "2026-12-23, greatest elongation E 16.2″", with the
    // note last if there is one.
    text.description += panel.date;
    for (const NightPanel::Mark& mark : panel.elongations) {
      text.description += ", greatest elongation " + mark.label;
    }
    if (!panel.note.empty()) text.description += ", " + panel.note;
    text.description += "\n";
  }
  return render_page(
      plot.width, plot.height, format, text, [&](cairo_t* cr) { draw_plot(cr, plot); }, sink);
}

}  // namespace trident
