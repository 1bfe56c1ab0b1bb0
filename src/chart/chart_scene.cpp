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
constexpr double arrow_per_side = 0.07;

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A round length of about a fifth of the square: 1, 2 or 5 times a power of ten.
double scale_bar_arcsec(double span_arcsec) {
  const double target = span_arcsec / 5;
  const double decade = std::pow(10.0, std::floor(std::log10(target)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * decade <= target) return step * decade;
  }
  return decade;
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

std::string moon_caption(const ChartMoonInput& moon, const ChartMoonMark& mark,
                         const EyepieceView& view) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%-7s separation %.1f\u2033, PA %.1f\u00B0, magnitude %.1f",
                moon.name.c_str(), moon.separation_arcsec, shown_angle(moon.position_angle_deg),
                moon.magnitude);
  std::string line = buffer;
  if (mark.hidden) {
    line += ": behind Neptune";
  } else if (mark.hollow) {
    line += format(": beyond reach (limit %.1f), drawn hollow", *view.limiting_magnitude);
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
  if (view.true_field_arcmin) add(true_field_text(*view.true_field_arcmin));
  if (view.exit_pupil_mm) add(format("exit pupil %.1f mm", *view.exit_pupil_mm));
  if (view.limiting_magnitude) add(format("limiting magnitude %.1f", *view.limiting_magnitude));
  if (view.dawes_limit_arcsec) add(format("Dawes limit %.2f\u2033", *view.dawes_limit_arcsec));
  return figures;
}

}  // namespace

double dot_radius_for_magnitude(double magnitude) {
  // Two thirds of a pixel smaller for each magnitude fainter than Neptune's
  // usual 8, between a dot that shows and one that hides its neighbours.
  return std::clamp(10 - 0.65 * (magnitude - 8), 2.5, 12.0);
}

ChartScene chart_scene(const ChartInput& input) {
  ChartScene scene;
  scene.width = input.width;
  scene.height = input.height ? *input.height : std::round(input.width * page_height_per_width);
  scene.night = input.night;
  const double units_per_pixel = input.width / reference_width;
  scene.font_size = input.width * font_per_width;
  const double margin = input.width * margin_per_width;
  scene.plot_left = margin;
  scene.plot_top = margin + 1.8 * scene.font_size;
  scene.plot_side = input.width - 2 * margin;
  scene.neptune = {scene.plot_left + scene.plot_side / 2, scene.plot_top + scene.plot_side / 2};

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
  const auto inside = [&](const ChartPoint& p) {
    return p.x >= scene.plot_left && p.x <= scene.plot_left + scene.plot_side &&
           p.y >= scene.plot_top && p.y <= scene.plot_top + scene.plot_side;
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
    mark.hollow = input.view.limiting_magnitude && moon.magnitude > *input.view.limiting_magnitude;
    mark.hidden = moon.hidden;
    mark.on_chart = inside(mark.centre);
    // The label goes on the far side of the dot from Neptune, clear of the
    // disk and of the other moon, which is most often on Neptune's other side.
    const double gap = mark.radius + 0.3 * scene.font_size;
    const bool east_of_page_centre = mark.centre.x >= scene.neptune.x;
    const bool below = mark.centre.y > scene.neptune.y;
    mark.label_ends_at = !east_of_page_centre;
    mark.label_at = {mark.centre.x + (east_of_page_centre ? gap : -gap),
                     below ? mark.centre.y + mark.radius + 0.9 * scene.font_size
                           : mark.centre.y - mark.radius - 0.1 * scene.font_size};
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

  // North and east from one corner of the square, as the orientation turns them.
  const ChartPoint origin{scene.plot_left + 0.12 * scene.plot_side,
                          scene.plot_top + 0.12 * scene.plot_side};
  const double arrow = arrow_per_side * scene.plot_side;
  const char* letters[2] = {"N", "E"};
  for (int a = 0; a < 2; ++a) {
    const PictureOffset d = on_picture(input.orientation, a == 1 ? 1 : 0, a == 0 ? 1 : 0);
    scene.arrows[a] = {origin, {origin.x + d.right * arrow, origin.y - d.up * arrow}, letters[a]};
  }

  const double bar_arcsec = scale_bar_arcsec(span_arcsec);
  scene.scale_bar_length = bar_arcsec * scene.units_per_arcsec;
  scene.scale_bar_left = {scene.plot_left + 0.05 * scene.plot_side,
                          scene.plot_top + 0.95 * scene.plot_side};
  scene.scale_bar_text = arcsec_text(bar_arcsec);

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
  return scene;
}

}  // namespace trident
