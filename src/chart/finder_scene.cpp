#include "chart/finder_scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trident {

namespace {

std::string degrees_text(double degrees) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g\u00B0", degrees);
  return buffer;
}

// The radius of a star's dot on a finder chart 1200 wide, by its visual
// magnitude: steeper than the eyepiece chart's scale, which spans the moons'
// faint magnitudes, so that over a finder's 6° the naked-eye stars that
// guide the eye stand out from the crowd down to V 10.5.
double finder_dot_radius(double magnitude) {
  return std::clamp(2 + 1.6 * (finder_star_depth - magnitude), 1.8, 13.0);
}

}  // namespace

FinderScene finder_scene(const FinderInput& input) {
  FinderScene scene;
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

  scene.arrows = corner_compass(page, input.orientation);
  const ChartPoint origin = scene.arrows[0].from;
  const double arrow = chart_arrow_per_side * scene.plot_side;
  const double bar_deg = round_fifth(input.fov_deg);
  scene.scale_bar_length = bar_deg * scene.units_per_degree;
  scene.scale_bar_text = degrees_text(bar_deg);
  scene.scale_bar_left = {scene.plot_left + 0.05 * scene.plot_side,
                          scene.plot_top + 0.95 * scene.plot_side};

  // The labels keep clear of the planet, the stars, the arrows, the scale
  // bar and of one another; the path's dates come first, as they are what
  // the chart is for, then the stars' names, then their magnitudes.
  LabelPlacer labels(plot);
  labels.keep_clear(dot_box(scene.neptune, scene.neptune_radius));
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
    if (!contains(plot, mark.centre)) continue;
    labels.keep_clear(dot_box(mark.centre, mark.radius));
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
