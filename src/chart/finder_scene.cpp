#include "chart/finder_scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trident {

namespace {

// The page's proportions, as the eyepiece chart's.
constexpr double margin_per_width = 0.04;
constexpr double font_per_width = 1.0 / 48;
constexpr double reference_width = 1200;
constexpr double arrow_per_side = 0.07;

std::string degrees_text(double degrees) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g\u00B0", degrees);
  return buffer;
}

// A round length of about a fifth of the square: 1, 2 or 5 times a power of ten.
double round_fifth(double span) {
  const double target = span / 5;
  const double decade = std::pow(10.0, std::floor(std::log10(target)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * decade <= target) return step * decade;
  }
  return decade;
}

// The radius of a star's dot on a finder chart 1200 wide, by its visual
// magnitude: steeper than the eyepiece chart's scale, which spans the moons'
// faint magnitudes, so that over a finder's 6° the naked-eye stars that
// guide the eye stand out from the crowd down to V 10.5.
double finder_dot_radius(double magnitude) {
  return std::clamp(2 + 1.6 * (finder_star_depth - magnitude), 1.8, 13.0);
}

ChartBox around(const ChartPoint& centre, double radius) {
  return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

bool inside(const ChartBox& box, const ChartPoint& p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

}  // namespace

FinderScene finder_scene(const FinderInput& input) {
  FinderScene scene;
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
  scene.units_per_degree = scene.plot_side / input.fov_deg;
  scene.neptune_radius = finder_dot_radius(input.neptune_magnitude) * units_per_pixel;
  const ChartBox plot{scene.plot_left, scene.plot_top, scene.plot_left + scene.plot_side,
                      scene.plot_top + scene.plot_side};

  const auto place = [&](double east, double north) {
    const PictureOffset offset = on_picture(input.orientation, east, north);
    return ChartPoint{scene.neptune.x + offset.right * scene.units_per_degree,
                      scene.neptune.y - offset.up * scene.units_per_degree};
  };

  for (const FinderPathPoint& point : input.path) {
    scene.path.push_back(place(point.east_deg, point.north_deg));
  }
  for (const double ring : input.rings_deg) {
    scene.ring_radii.push_back(ring * scene.units_per_degree);
    scene.ring_texts.push_back(degrees_text(ring));
  }

  const char* letters[2] = {"N", "E"};
  const ChartPoint origin{scene.plot_left + 0.12 * scene.plot_side,
                          scene.plot_top + 0.12 * scene.plot_side};
  const double arrow = arrow_per_side * scene.plot_side;
  for (int a = 0; a < 2; ++a) {
    const PictureOffset d = on_picture(input.orientation, a == 1 ? 1 : 0, a == 0 ? 1 : 0);
    scene.arrows[a] = {origin, {origin.x + d.right * arrow, origin.y - d.up * arrow}, letters[a]};
  }
  const double bar_deg = round_fifth(input.fov_deg);
  scene.scale_bar_length = bar_deg * scene.units_per_degree;
  scene.scale_bar_text = degrees_text(bar_deg);
  scene.scale_bar_left = {scene.plot_left + 0.05 * scene.plot_side,
                          scene.plot_top + 0.95 * scene.plot_side};

  // The labels keep clear of the planet, the stars, the arrows, the scale
  // bar and of one another; the path's dates come first, as they are what
  // the chart is for, then the stars' names, then their magnitudes.
  LabelPlacer labels(plot);
  labels.keep_clear(around(scene.neptune, scene.neptune_radius));
  labels.keep_clear(
      {origin.x - arrow - 1.2 * scene.font_size, origin.y - arrow - 1.2 * scene.font_size,
       origin.x + arrow + 1.2 * scene.font_size, origin.y + arrow + 1.2 * scene.font_size});
  labels.keep_clear({scene.scale_bar_left.x, scene.scale_bar_left.y - 1.4 * scene.font_size,
                     scene.scale_bar_left.x + std::max(scene.scale_bar_length, 3 * scene.font_size),
                     scene.scale_bar_left.y + 6 * units_per_pixel});
  std::vector<const FinderStarInput*> shown;
  for (const FinderStarInput& star : input.stars) {
    if (star.magnitude <= finder_star_depth) shown.push_back(&star);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const FinderStarInput* a, const FinderStarInput* b) {
                     return a->magnitude < b->magnitude;
                   });
  std::vector<const FinderStarInput*> on_page;
  for (const FinderStarInput* star : shown) {
    ChartStarMark mark;
    mark.centre = place(star->east_deg, star->north_deg);
    mark.radius = finder_dot_radius(star->magnitude) * units_per_pixel;
    if (!inside(plot, mark.centre)) continue;
    labels.keep_clear(around(mark.centre, mark.radius));
    scene.stars.push_back(mark);
    on_page.push_back(star);
  }

  const double tick_size = 0.7 * scene.font_size;
  for (std::size_t i = 0; i < input.path.size(); ++i) {
    if (input.path[i].date.empty()) continue;
    const ChartPoint& before = scene.path[i == 0 ? 0 : i - 1];
    const ChartPoint& after = scene.path[i + 1 < scene.path.size() ? i + 1 : i];
    const double dx = after.x - before.x;
    const double dy = after.y - before.y;
    const double length = std::hypot(dx, dy);
    const ChartPoint across = length > 0 ? ChartPoint{-dy / length, dx / length} : ChartPoint{0, 1};
    FinderScene::Tick tick{scene.path[i], across, std::nullopt};
    // The date on the side of the path away from the stars' usual crowd is
    // not known; it takes the first free place beside the tick.
    tick.date = labels.place(input.path[i].date, tick_size, scene.path[i], 7 * units_per_pixel);
    scene.ticks.push_back(tick);
  }
  const double star_label_size = 0.7 * scene.font_size;
  for (const bool named : {true, false}) {
    for (std::size_t s = 0; s < on_page.size(); ++s) {
      if (named == on_page[s]->label.empty()) continue;
      scene.stars[s].label =
          labels.place(named ? on_page[s]->label : magnitude_label(on_page[s]->magnitude),
                       star_label_size, scene.stars[s].centre, scene.stars[s].radius);
    }
  }

  scene.title = "Finding Neptune";
  scene.orientation_text = orientation_text(input.orientation);
  scene.caption = input.heading;
  scene.caption.push_back("Orientation: " + scene.orientation_text);
  char line[160];
  std::snprintf(line, sizeof line,
                "Field %g\u00B0 on the tangent plane; stars to V %.1f, labelled by name or by "
                "magnitude in tenths (105 is 10.5)",
                input.fov_deg, finder_star_depth);
  scene.caption.push_back(line);
  if (!input.rings_deg.empty()) {
    std::string rings = "Circles of ";
    for (std::size_t i = 0; i < scene.ring_texts.size(); ++i) {
      rings += (i == 0 ? "" : ", ") + scene.ring_texts[i];
    }
    scene.caption.push_back(rings + " radius about Neptune");
  }
  return scene;
}

}  // namespace trident
