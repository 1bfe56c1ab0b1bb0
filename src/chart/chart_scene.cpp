#include "chart/chart_scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trident {

namespace {

// The page's proportions, as fractions of its width.
constexpr double margin_per_width = 0.04;
constexpr double font_per_width = 1.0 / 48;
constexpr double reference_width = 1200;
// Without a field circle the square frames the moons (and their paths) with
// room for their labels, and never shows less than a minute of arc.
constexpr double frame_per_separation = 2.3;
constexpr double least_span_arcsec = 60;
// With a field circle it shows the whole circle and a rim.
constexpr double span_per_field = 1.12;

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A scale bar's length as its label: as many decimals as its power of ten
// needs, so that the label is the bar's length ("0.05″", "2″", "500″").
std::string arcsec_text(double arcsec) {
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(arcsec) + 1e-9)));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f\u2033", decimals, arcsec);
  return buffer;
}

// A true field in arc-minutes, or in arc-seconds below a minute, where a
// tenth of an arc-minute would say too little.
std::string true_field_text(double arcmin) {
  return arcmin >= 1 ? format("true field %.1f\u2032", arcmin)
                     : format("true field %.1f\u2033", arcmin * 60);
}

// A position angle as the caption writes it, to a tenth of a degree: one
// that rounds to 360.0 is 0.0.
double shown_angle(double degrees) {
  const double tenths = std::round(degrees * 10) / 10;
  return tenths >= 360 ? tenths - 360 : tenths;
}

// The advances of DejaVu Sans's printable ASCII letters, from the space to
// the tilde, in thousandths of the font's size, as cairo sets them.
constexpr int ascii_advance_per_mille[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361,  318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635,  611, 732, 684, 989, 685,
    611, 685, 390, 337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352,  635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592,  525, 636, 337, 636, 838};
// Any other letter (Greek, primes, the minus sign) as wide as the widest of them.
constexpr int other_advance_per_mille = 840;
// Above and below the baseline, in font sizes: ascenders and descenders.
constexpr double label_ascent = 0.77;
constexpr double label_descent = 0.25;

// Beyond this share of the field's radius a star is labelled with its
// magnitude, where the eye meets the field stop and looks for its bearings.
constexpr double edge_label_share = 0.75;

// The inset appears when Triton stands closer to Neptune's centre than this
// on a page 1200 wide; it takes this share of the square's side.
constexpr double inset_threshold_px = 12;
constexpr double inset_per_side = 0.32;

std::string depth_caption(const ChartInput& input, std::optional<double>& depth) {
  const std::optional<double>& limit = input.view.limiting_magnitude;
  const std::optional<double>& catalogue = input.catalogue_depth;
  if (!limit && !catalogue) return {};
  const bool by_limit = limit && (!catalogue || *limit < *catalogue);
  depth = by_limit ? *limit : *catalogue;
  return format("Stars to V %.1f", *depth) +
         (by_limit ? ", the telescope's limit" : ", the catalogue's depth");
}

std::string moon_caption(const ChartMoonInput& moon, const ChartMoonMark& mark,
                         const EyepieceView& view) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%-7s separation %.1f\u2033, PA %.1f\u00B0, magnitude %.1f",
                moon.name.c_str(), moon.separation_arcsec, shown_angle(moon.position_angle_deg),
                moon.magnitude);
  std::string line = buffer;
  if (mark.hidden) {
    line += ": behind Neptune";
  } else if (mark.reach == Reach::beyond) {
    line += format(": beyond reach (limit %.1f), drawn hollow", *view.limiting_magnitude);
  } else if (mark.reach == Reach::near_limit) {
    line += format(": near the limit (%.1f)", *view.limiting_magnitude);
  }
  if (!mark.hidden && !mark.on_chart) line += "; outside the chart";
  return line;
}

std::string equipment_figures(const ChartInput& input) {
  const EyepieceView& view = input.view;
  std::string figures;
  const auto add = [&figures](const std::string& figure) {
    figures += figures.empty() ? figure : ", " + figure;
  };
  if (view.magnification) add(format("%.0f\u00D7", *view.magnification));
  if (view.true_field_arcmin) {
    add(true_field_text(*view.true_field_arcmin));
  }
  if (view.exit_pupil_mm) add(format("exit pupil %.1f mm", *view.exit_pupil_mm));
  if (view.limiting_magnitude) add(format("limiting magnitude %.1f", *view.limiting_magnitude));
  if (view.dawes_limit_arcsec) add(format("Dawes limit %.2f\u2033", *view.dawes_limit_arcsec));
  return figures;
}

// A round length of about a fifth of `span_arcsec`, its bar and its label.
void set_scale_bar(double span_arcsec, double units_per_arcsec, double& length, std::string& text) {
  const double bar_arcsec = round_fifth(span_arcsec);
  length = bar_arcsec * units_per_arcsec;
  text = arcsec_text(bar_arcsec);
}

// North and east from `origin`, `length` long, as the orientation turns them.
std::array<ChartArrow, 2> compass(const Orientation& orientation, const ChartPoint& origin,
                                  double length) {
  std::array<ChartArrow, 2> arrows;
  const char* letters[2] = {"N", "E"};
  for (int a = 0; a < 2; ++a) {
    const PictureOffset d = on_picture(orientation, a == 1 ? 1 : 0, a == 0 ? 1 : 0);
    arrows[a] = {origin, {origin.x + d.right * length, origin.y - d.up * length}, letters[a]};
  }
  return arrows;
}

// The room the arrows and their letters take.
ChartBox compass_box(const std::array<ChartArrow, 2>& arrows, double font_size) {
  const double reach = 1.2 * font_size;
  ChartBox box{arrows[0].from.x, arrows[0].from.y, arrows[0].from.x, arrows[0].from.y};
  for (const ChartArrow& arrow : arrows) {
    const double dx = arrow.to.x - arrow.from.x;
    const double dy = arrow.to.y - arrow.from.y;
    const double length = std::hypot(dx, dy);
    const double x = arrow.to.x + dx / length * reach;
    const double y = arrow.to.y + dy / length * reach;
    box.left = std::min({box.left, x - 0.6 * font_size});
    box.right = std::max({box.right, x + 0.6 * font_size});
    box.top = std::min({box.top, y - 0.6 * font_size});
    box.bottom = std::max({box.bottom, y + 0.6 * font_size});
  }
  return box;
}

}  // namespace

ChartBox dot_box(const ChartPoint& centre, double radius) {
  return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

bool contains(const ChartBox& box, const ChartPoint& p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

double round_fifth(double span) {
  const double target = span / 5;
  const double decade = std::pow(10.0, std::floor(std::log10(target)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * decade <= target) return step * decade;
  }
  return decade;
}

Reach reach_of(double magnitude, double limiting_magnitude) {
  if (magnitude > limiting_magnitude + limiting_magnitude_uncertainty) return Reach::beyond;
  if (magnitude >= limiting_magnitude - limiting_magnitude_uncertainty) return Reach::near_limit;
  return Reach::within;
}

bool overlap(const ChartBox& a, const ChartBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string magnitude_label(double magnitude) {
  const long tenths = std::lround(magnitude * 10);
  return (tenths < 0 ? "\u2212" : "") + std::to_string(std::labs(tenths));
}

double label_width(const std::string& text, double size) {
  int per_mille = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 32 && byte < 127) {
      per_mille += ascii_advance_per_mille[byte - 32];
    } else if ((byte & 0xC0) != 0x80) {
      // The first byte of a letter written in more than one (UTF-8).
      per_mille += other_advance_per_mille;
    }
  }
  // The table's thousandths are rounded; a hundredth more covers them.
  return per_mille * size / 1000 * 1.01;
}

ChartBox label_box(const std::string& text, double size, const ChartPoint& at) {
  return {at.x, at.y - label_ascent * size, at.x + label_width(text, size),
          at.y + label_descent * size};
}

std::optional<ChartLabel> LabelPlacer::place(const std::string& text, double size,
                                             const ChartPoint& dot, double radius,
                                             const std::optional<ChartPoint>& preferred) {
  const double width = label_width(text, size);
  const double gap = radius + 0.3 * size;
  const double beside = dot.y + 0.36 * size;  // capitals centred on the dot
  const double over = dot.y - radius - 0.2 * size;
  const double under = dot.y + radius + 0.2 * size + label_ascent * size;
  const double lean = 0.7 * radius;
  std::vector<ChartPoint> places;
  if (preferred) places.push_back(*preferred);
  places.insert(places.end(), {{dot.x + gap, beside},
                               {dot.x - gap - width, beside},
                               {dot.x + lean, over},
                               {dot.x + lean, under},
                               {dot.x - lean - width, over},
                               {dot.x - lean - width, under},
                               {dot.x - width / 2, over},
                               {dot.x - width / 2, under}});
  for (const ChartPoint& at : places) {
    const ChartBox box = label_box(text, size, at);
    if (box.left < bounds_.left || box.right > bounds_.right || box.top < bounds_.top ||
        box.bottom > bounds_.bottom) {
      continue;
    }
    if (std::any_of(taken_.begin(), taken_.end(),
                    [&box](const ChartBox& other) { return overlap(box, other); })) {
      continue;
    }
    taken_.push_back(box);
    return ChartLabel{text, at, size, box};
  }
  return std::nullopt;
}

double dot_radius_for_magnitude(double magnitude) {
  // Two thirds of a pixel smaller for each magnitude fainter than Neptune's
  // usual 8, between a dot that shows and one that hides its neighbours.
  return std::clamp(10 - 0.65 * (magnitude - 8), 2.5, 12.0);
}

ChartPage chart_page(double width, std::optional<double> height) {
  ChartPage page;
  page.width = width;
  page.height = height ? *height : std::round(width * page_height_per_width);
  page.units_per_pixel = width / reference_width;
  page.font_size = width * font_per_width;
  const double margin = width * margin_per_width;
  page.plot_left = margin;
  page.plot_top = margin + 1.8 * page.font_size;
  page.plot_side = width - 2 * margin;
  page.centre = {page.plot_left + page.plot_side / 2, page.plot_top + page.plot_side / 2};
  return page;
}

std::array<ChartArrow, 2> corner_compass(const ChartPage& page, const Orientation& orientation) {
  return compass(orientation,
                 {page.plot_left + 0.12 * page.plot_side, page.plot_top + 0.12 * page.plot_side},
                 chart_arrow_per_side * page.plot_side);
}

ChartScene chart_scene(const ChartInput& input) {
  ChartScene scene;
  const ChartPage page = chart_page(input.width, input.height);
  scene.width = page.width;
  scene.height = page.height;
  scene.night = input.night;
  const double units_per_pixel = page.units_per_pixel;
  scene.font_size = page.font_size;
  scene.plot_left = page.plot_left;
  scene.plot_top = page.plot_top;
  scene.plot_side = page.plot_side;
  scene.neptune = page.centre;
  const ChartBox plot{scene.plot_left, scene.plot_top, scene.plot_left + scene.plot_side,
                      scene.plot_top + scene.plot_side};

  double span_arcsec = least_span_arcsec;
  if (input.view.true_field_arcmin) {
    span_arcsec = *input.view.true_field_arcmin * 60 * span_per_field;
  } else {
    for (const ChartMoonInput& moon : input.moons) {
      span_arcsec = std::max(span_arcsec, frame_per_separation * moon.separation_arcsec);
      for (const ChartMoonInput::TrackPoint& point : moon.track) {
        span_arcsec = std::max(
            span_arcsec, frame_per_separation * std::hypot(point.east_arcsec, point.north_arcsec));
      }
    }
  }
  scene.units_per_arcsec = scene.plot_side / span_arcsec;
  if (input.view.true_field_arcmin) {
    scene.field_radius = *input.view.true_field_arcmin * 30 * scene.units_per_arcsec;
  }

  const auto place = [&](double east, double north) {
    const PictureOffset offset = on_picture(input.orientation, east, north);
    return ChartPoint{scene.neptune.x + offset.right * scene.units_per_arcsec,
                      scene.neptune.y - offset.up * scene.units_per_arcsec};
  };

  // Never larger than the page: in a field of a few arc-seconds the disk
  // fills the square, and a circle larger than that would draw nothing more.
  scene.neptune_radius =
      std::min(std::max(input.neptune_radius_arcsec * scene.units_per_arcsec,
                        dot_radius_for_magnitude(input.neptune_magnitude) * units_per_pixel),
               input.width * 1.5);
  for (std::size_t m = 0; m < input.moons.size(); ++m) {
    const ChartMoonInput& moon = input.moons[m];
    ChartMoonMark& mark = scene.moons[m];
    mark.label = moon.name;
    mark.centre = place(moon.east_arcsec, moon.north_arcsec);
    mark.radius = dot_radius_for_magnitude(moon.magnitude) * units_per_pixel;
    if (input.view.limiting_magnitude) {
      mark.reach = reach_of(moon.magnitude, *input.view.limiting_magnitude);
    }
    mark.hollow = mark.reach == Reach::beyond;
    mark.hidden = moon.hidden;
    mark.on_chart = contains(plot, mark.centre);
    for (std::size_t i = 0; i < moon.track.size(); ++i) {
      const ChartMoonInput::TrackPoint& point = moon.track[i];
      mark.track.push_back(place(point.east_arcsec, point.north_arcsec));
    }
    for (std::size_t i = 0; i < moon.track.size(); ++i) {
      if (!moon.track[i].hour) continue;
      const ChartPoint& before = mark.track[i == 0 ? 0 : i - 1];
      const ChartPoint& after = mark.track[i + 1 < mark.track.size() ? i + 1 : i];
      const double dx = after.x - before.x;
      const double dy = after.y - before.y;
      const double length = std::hypot(dx, dy);
      const ChartPoint across =
          length > 0 ? ChartPoint{-dy / length, dx / length} : ChartPoint{0, 1};
      mark.ticks.push_back({mark.track[i], across, *moon.track[i].hour});
    }
  }

  scene.arrows = corner_compass(page, input.orientation);
  set_scale_bar(span_arcsec, scene.units_per_arcsec, scene.scale_bar_length, scene.scale_bar_text);
  scene.scale_bar_left = {scene.plot_left + 0.05 * scene.plot_side,
                          scene.plot_top + 0.95 * scene.plot_side};

  // The stars the telescope reaches (or the catalogue holds, if it stops
  // short of that), brightest first, which take their labels first.
  std::optional<double> depth;
  const std::string depth_line = depth_caption(input, depth);
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < input.stars.size(); ++i) {
    if (!depth || input.stars[i].magnitude <= *depth) shown.push_back(i);
  }
  std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
    return input.stars[a].magnitude < input.stars[b].magnitude;
  });

  const ChartMoonMark& triton = scene.moons[0];
  const double triton_distance =
      std::hypot(triton.centre.x - scene.neptune.x, triton.centre.y - scene.neptune.y);
  if (!triton.hidden && triton_distance < inset_threshold_px * units_per_pixel) {
    ChartInset inset;
    const double side = inset_per_side * scene.plot_side;
    const double pad = 0.02 * scene.plot_side;
    inset.box = {plot.right - pad - side, plot.top + pad, plot.right - pad, plot.top + pad + side};
    inset.neptune = {inset.box.left + side / 2, inset.box.top + side / 2};
    // Triton a third of the way out to the box's edge, the disk a sixth at most.
    const double inset_span =
        std::max(3 * input.moons[0].separation_arcsec, 8 * input.neptune_radius_arcsec);
    inset.units_per_arcsec = side / inset_span;
    inset.neptune_radius =
        std::max(input.neptune_radius_arcsec * inset.units_per_arcsec,
                 dot_radius_for_magnitude(input.neptune_magnitude) * units_per_pixel);
    const double frame_half =
        std::max(inset_span * scene.units_per_arcsec / 2, 4 * units_per_pixel);
    inset.frame = {scene.neptune.x - frame_half, scene.neptune.y - frame_half,
                   scene.neptune.x + frame_half, scene.neptune.y + frame_half};
    const auto inset_place = [&](double east, double north) {
      const PictureOffset offset = on_picture(input.orientation, east, north);
      return ChartPoint{inset.neptune.x + offset.right * inset.units_per_arcsec,
                        inset.neptune.y - offset.up * inset.units_per_arcsec};
    };
    inset.arrows = compass(input.orientation,
                           {inset.box.left + 0.24 * side, inset.box.top + 0.24 * side}, 0.1 * side);
    set_scale_bar(inset_span, inset.units_per_arcsec, inset.scale_bar_length, inset.scale_bar_text);
    inset.scale_bar_left = {inset.box.left + 0.06 * side, inset.box.top + 0.94 * side};

    LabelPlacer labels(inset.box);
    labels.keep_clear(dot_box(inset.neptune, inset.neptune_radius));
    labels.keep_clear(compass_box(inset.arrows, 0.85 * scene.font_size));
    labels.keep_clear(
        {inset.scale_bar_left.x, inset.scale_bar_left.y - 1.3 * scene.font_size,
         inset.scale_bar_left.x + std::max(inset.scale_bar_length, 4 * scene.font_size),
         inset.scale_bar_left.y + 6 * units_per_pixel});
    std::vector<std::pair<ChartInset::Dot, std::string>> dots;
    for (int m = 0; m < 2; ++m) {
      const ChartMoonInput& moon = input.moons[m];
      const ChartPoint at = inset_place(moon.east_arcsec, moon.north_arcsec);
      if (moon.hidden || !contains(inset.box, at)) continue;
      dots.push_back({{at, scene.moons[m].radius, m, scene.moons[m].hollow}, moon.name});
    }
    for (const std::size_t i : shown) {
      const ChartStarInput& star = input.stars[i];
      const ChartPoint at = inset_place(star.east_arcsec, star.north_arcsec);
      if (!contains(inset.box, at)) continue;
      dots.push_back({{at, dot_radius_for_magnitude(star.magnitude) * units_per_pixel, -1, false},
                      star.label.empty() ? magnitude_label(star.magnitude) : star.label});
    }
    for (const auto& [dot, text] : dots) labels.keep_clear(dot_box(dot.centre, dot.radius));
    for (const auto& [dot, text] : dots) {
      inset.dots.push_back(dot);
      const double size = (dot.moon >= 0 ? 0.8 : 0.7) * scene.font_size;
      if (std::optional<ChartLabel> label = labels.place(text, size, dot.centre, dot.radius)) {
        inset.labels.push_back(*label);
      }
    }
    scene.inset = inset;
  }

  // The labels of the main field keep clear of Neptune, of every dot, of
  // the arrows, the scale bar and the inset, and of one another.
  LabelPlacer labels(plot);
  labels.keep_clear(dot_box(scene.neptune, scene.neptune_radius));
  labels.keep_clear(compass_box(scene.arrows, scene.font_size));
  labels.keep_clear({scene.scale_bar_left.x, scene.scale_bar_left.y - 1.4 * scene.font_size,
                     scene.scale_bar_left.x + std::max(scene.scale_bar_length, 4 * scene.font_size),
                     scene.scale_bar_left.y + 6 * units_per_pixel});
  if (scene.inset) labels.keep_clear(scene.inset->box);
  for (const ChartMoonMark& mark : scene.moons) {
    if (!mark.hidden && mark.on_chart) labels.keep_clear(dot_box(mark.centre, mark.radius));
  }
  const double edge_radius = scene.field_radius ? *scene.field_radius : scene.plot_side / 2;
  for (const std::size_t i : shown) {
    const ChartStarInput& star = input.stars[i];
    ChartStarMark mark;
    mark.centre = place(star.east_arcsec, star.north_arcsec);
    mark.radius = dot_radius_for_magnitude(star.magnitude) * units_per_pixel;
    if (!contains(plot, mark.centre)) continue;
    labels.keep_clear(dot_box(mark.centre, mark.radius));
    scene.stars.push_back(mark);
  }

  // The moons' labels first, each on the far side of its dot from Neptune,
  // clear of the disk and of the other moon, which is most often on
  // Neptune's other side; elsewhere if that place is taken.
  const double moon_label_size = 0.9 * scene.font_size;
  for (ChartMoonMark& mark : scene.moons) {
    const double gap = mark.radius + 0.3 * scene.font_size;
    const bool east_of_page_centre = mark.centre.x >= scene.neptune.x;
    const bool below = mark.centre.y > scene.neptune.y;
    const double width = label_width(mark.label, moon_label_size);
    const ChartPoint preferred{mark.centre.x + (east_of_page_centre ? gap : -gap - width),
                               below ? mark.centre.y + mark.radius + 0.9 * scene.font_size
                                     : mark.centre.y - mark.radius - 0.1 * scene.font_size};
    mark.label_ends_at = false;
    mark.label_at = preferred;
    mark.label_box = label_box(mark.label, moon_label_size, preferred);
    if (mark.hidden || !mark.on_chart) continue;
    if (const std::optional<ChartLabel> label =
            labels.place(mark.label, moon_label_size, mark.centre, mark.radius, preferred)) {
      mark.label_at = label->at;
      mark.label_box = label->box;
    } else {
      // A moon is always named, even where its place overlaps another's.
      labels.keep_clear(mark.label_box);
    }
  }

  // The hours at the paths' ends, beside the end's tick on the side it
  // points to where that is free, clear of both paths' ticks; an hour with
  // no free place is left out rather than drawn over the square's edge.
  const double end_label_size = 0.7 * scene.font_size;
  const double tick_half = path_tick_half_px * units_per_pixel;
  for (const ChartMoonMark& mark : scene.moons) {
    for (const ChartMoonMark::Tick& t : mark.ticks) {
      labels.keep_clear(
          {std::min(t.at.x - tick_half * t.across.x, t.at.x + tick_half * t.across.x),
           std::min(t.at.y - tick_half * t.across.y, t.at.y + tick_half * t.across.y),
           std::max(t.at.x - tick_half * t.across.x, t.at.x + tick_half * t.across.x),
           std::max(t.at.y - tick_half * t.across.y, t.at.y + tick_half * t.across.y)});
    }
  }
  for (ChartMoonMark& mark : scene.moons) {
    if (mark.ticks.empty() ||
        std::hypot(mark.ticks.back().at.x - mark.ticks.front().at.x,
                   mark.ticks.back().at.y - mark.ticks.front().at.y) <= 3 * scene.font_size) {
      continue;
    }
    for (const ChartMoonMark::Tick* t : {&mark.ticks.front(), &mark.ticks.back()}) {
      const std::string hours =
          (t->hour < 0 ? "\u2212" : "+") + std::to_string(std::abs(t->hour)) + "h";
      const double reach = 1.6 * tick_half;
      const ChartPoint beside{t->at.x + reach * t->across.x, t->at.y + reach * t->across.y};
      if (std::optional<ChartLabel> label =
              labels.place(hours, end_label_size, t->at, reach, beside)) {
        mark.end_labels.push_back(*label);
      }
    }
  }

  // Named stars, then the magnitudes of those near the field's edge.
  const double star_label_size = 0.7 * scene.font_size;
  for (const bool named : {true, false}) {
    std::size_t s = 0;
    for (const std::size_t i : shown) {
      const ChartStarInput& star = input.stars[i];
      const ChartPoint centre = place(star.east_arcsec, star.north_arcsec);
      if (!contains(plot, centre)) continue;
      ChartStarMark& mark = scene.stars[s++];
      if (named != !star.label.empty()) continue;
      const double distance = std::hypot(centre.x - scene.neptune.x, centre.y - scene.neptune.y);
      if (!named && (distance < edge_label_share * edge_radius || distance > edge_radius)) {
        continue;
      }
      mark.label = labels.place(named ? star.label : magnitude_label(star.magnitude),
                                star_label_size, mark.centre, mark.radius);
    }
  }

  scene.title = "Neptune, Triton and Nereid";
  scene.orientation_text = orientation_text(input.orientation);
  scene.caption = input.heading;
  scene.caption.push_back("Orientation: " + scene.orientation_text);
  for (std::size_t m = 0; m < input.moons.size(); ++m) {
    scene.caption.push_back(moon_caption(input.moons[m], scene.moons[m], input.view));
  }
  if (!input.equipment_text.empty()) scene.caption.push_back(input.equipment_text);
  const std::string figures = equipment_figures(input);
  if (!figures.empty()) scene.caption.push_back(figures);
  // A field given outright draws the circle; the eyepiece's own is named
  // beside it, so that the caption does not seem to contradict the circle.
  if (input.eyepiece_field_arcmin && input.view.true_field_arcmin) {
    scene.caption.push_back(
        format("The circle is the field given, %.1f\u2032", *input.view.true_field_arcmin) +
        format(", not the eyepiece's %.1f\u2032", *input.eyepiece_field_arcmin));
  }
  if (!depth_line.empty() && (!input.stars.empty() || input.catalogue_depth)) {
    const bool any_vt = std::any_of(input.stars.begin(), input.stars.end(),
                                    [](const ChartStarInput& star) { return star.vt; });
    scene.caption.push_back(depth_line + "; magnitudes beside stars in tenths (105 is 10.5)" +
                            (any_vt ? ", some Tycho VT" : ""));
  }
  return scene;
}

}  // namespace trident
