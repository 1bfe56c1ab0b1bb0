#pragma once
// A chart of Neptune's field for one instant, as values: where on the page
// Neptune, each moon, its path, the arrows, the scale bar, the field circle
// and the caption go. Nothing here draws; the renderer turns a scene into
// PNG, SVG or PDF, and the tests measure a picture against its scene.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "optics/equipment.hpp"
#include "optics/orientation.hpp"

namespace trident {

// One moon as the observer tools see it at the chart's instant.
struct ChartMoonInput {
  std::string name;         // "Triton"
  double east_arcsec = 0;   // from Neptune's centre, toward the east
  double north_arcsec = 0;  // toward the north
  double separation_arcsec = 0;
  double position_angle_deg = 0;  // from north through east
  double magnitude = 0;           // visual
  bool hidden = false;            // behind Neptune's disk
  // The path over the hours either side, in steps of track_step_minutes;
  // the points at whole hours from the instant carry their hour.
  struct TrackPoint {
    double east_arcsec = 0;
    double north_arcsec = 0;
    std::optional<int> hour;  // hours from the instant, at a whole hour
  };
  std::vector<TrackPoint> track;
};

struct ChartInput {
  double width = 1200;               // page width, pixels (PNG) or points (SVG, PDF)
  std::optional<double> height;      // page height; empty: the width times page_height_per_width
  double neptune_radius_arcsec = 0;  // the disk's apparent equatorial radius
  double neptune_magnitude = 0;
  std::array<ChartMoonInput, 2> moons;
  Orientation orientation;
  EyepieceView view;
  std::string equipment_text;        // "2032 mm scope, 10 mm eyepiece"; empty if none
  std::vector<std::string> heading;  // the instant, the site: caption lines above the moons'
  bool night = false;                // dark-red on black, to keep the eye dark-adapted
};

inline constexpr double page_height_per_width = 1.41421356;  // A-series portrait

struct ChartPoint {
  double x = 0;  // page units from the left
  double y = 0;  // page units from the top
};

struct ChartMoonMark {
  std::string label;
  ChartPoint label_at;         // the label's baseline: its left end, or its right end
  bool label_ends_at = false;  // set to the left of label_at, on the side away from Neptune
  ChartPoint centre;
  double radius = 0;
  bool hollow = false;   // beyond the limiting magnitude
  bool on_chart = true;  // inside the plotted square
  bool hidden = false;   // behind Neptune: not drawn
  std::vector<ChartPoint> track;
  struct Tick {
    ChartPoint at;
    ChartPoint across;  // a unit vector across the path
    int hour = 0;
  };
  std::vector<Tick> ticks;
};

struct ChartArrow {
  ChartPoint from;
  ChartPoint to;
  std::string letter;  // "N" or "E"
};

struct ChartScene {
  double width = 0;
  double height = 0;
  bool night = false;
  // The plotted square and the sky's scale on it.
  double plot_left = 0;
  double plot_top = 0;
  double plot_side = 0;
  ChartPoint neptune;  // the centre of the square
  double units_per_arcsec = 0;
  double neptune_radius = 0;  // drawn: the apparent disk, never less than a visible dot
  std::array<ChartMoonMark, 2> moons;
  std::array<ChartArrow, 2> arrows;  // north, east
  ChartPoint scale_bar_left;
  double scale_bar_length = 0;
  std::string scale_bar_text;          // "60″"
  std::optional<double> field_radius;  // the eyepiece's field circle
  std::string title;
  std::string orientation_text;
  std::vector<std::string> caption;
  double font_size = 0;
};

ChartScene chart_scene(const ChartInput& input);

// The radius of a star's dot on a chart 1200 wide, by its visual magnitude.
double dot_radius_for_magnitude(double magnitude);

}  // namespace trident
