#pragma once
// A finder chart as values: a few degrees of sky around Neptune on the
// tangent plane, the stars to the naked eye's and the finder's reach,
// Neptune's path over the weeks ticked every ten days, its place at the
// chart's instant, circles of a finder's or a reflex sight's field, and the
// arrows, scale bar and caption. The renderer draws it as it draws the
// eyepiece chart.

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.hpp"
#include "optics/orientation.hpp"

namespace trident {

// Offsets on the tangent plane at the field's centre (a gnomonic
// projection), in degrees: toward the east and toward the north.
struct FinderStarInput {
  double east_deg = 0;
  double north_deg = 0;
  double magnitude = 0;  // V, or Tycho's VT where `vt` is set
  bool vt = false;
  std::string label;  // a name or a Bayer or Flamsteed designation; empty: its magnitude
};

struct FinderPathPoint {
  double east_deg = 0;
  double north_deg = 0;
  std::string date;  // "12 Jan" at a tick, every ten days; empty between
};

inline constexpr double finder_star_depth = 10.5;  // V of the faintest star shown

struct FinderInput {
  double width = 1200;           // page width, pixels (PNG) or points (SVG, PDF)
  std::optional<double> height;  // empty: the width times page_height_per_width
  double fov_deg = 6;            // the square's side on the sky
  double neptune_magnitude = 7.8;
  Orientation orientation;
  std::vector<FinderStarInput> stars;
  std::vector<FinderPathPoint> path;  // Neptune's, from the first day to the last
  std::vector<double> rings_deg;      // circles' radii about Neptune at the instant
  std::vector<std::string> heading;   // caption lines: the instant, the span, the centre
  bool night = false;
};

struct FinderScene {
  double width = 0;
  double height = 0;
  bool night = false;
  double plot_left = 0;
  double plot_top = 0;
  double plot_side = 0;
  ChartPoint neptune;  // at the instant: the square's centre
  double neptune_radius = 0;
  double units_per_degree = 0;
  std::vector<ChartStarMark> stars;  // inside the square, brightest first
  std::vector<ChartPoint> path;
  struct Tick {
    ChartPoint at;
    ChartPoint across;  // a unit vector across the path
    std::optional<ChartLabel> date;
  };
  std::vector<Tick> ticks;
  std::vector<double> ring_radii;       // page units
  std::vector<std::string> ring_texts;  // "2°"
  std::array<ChartArrow, 2> arrows;     // north, east
  ChartPoint scale_bar_left;
  double scale_bar_length = 0;
  std::string scale_bar_text;  // "1°"
  std::string title;
  std::string orientation_text;
  std::vector<std::string> caption;
  double font_size = 0;
};

FinderScene finder_scene(const FinderInput& input);

}  // namespace trident
