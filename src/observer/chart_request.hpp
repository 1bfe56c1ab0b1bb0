#pragma once
// What a chart of the field shows: the instant, the site, the equipment, the
// image the telescope gives and the page, as values.

#include <optional>
#include <vector>

#include "chart/chart_scene.hpp"
#include "optics/equipment.hpp"
#include "sky/horizon.hpp"
#include "zones/time_zone.hpp"

namespace trident {

// The page's width: pixels for a PNG, points for SVG and PDF.
inline constexpr double default_chart_width_px = 1200;
inline constexpr double default_chart_width_pt = 419.53;   // A5, 148 mm
inline constexpr double default_chart_height_pt = 595.28;  // A5, 210 mm
inline constexpr double least_chart_width = 400;
// The largest: a 3000 × 4243 PNG, 51 MB of pixels while it is drawn.
inline constexpr double largest_chart_width = 3000;
inline constexpr double longest_track_hours = 72;

struct ChartRequest {
  double t_at = 0;  // Julian centuries from JD 2451545.0
  double width = default_chart_width_px;
  std::optional<double> height;  // empty: the width times the A-series' proportion
  std::optional<Site> site;
  std::optional<TimeZone> zone;  // the local clock; empty: the caption gives UT alone
  Equipment equipment;
  bool inverted = false;
  bool mirrored = false;  // a star diagonal
  bool zenith_up = false;
  double track_hours = 0;  // 0: no paths
  bool geometric = false;  // moons at the instant rather than one light-time earlier
  bool night = false;
  // The field stars at the instant, east and north of Neptune, and the
  // faintest magnitude their catalogue holds; none until a catalogue is given.
  std::vector<ChartStarInput> stars;
  std::optional<double> catalogue_depth;
};

}  // namespace trident
