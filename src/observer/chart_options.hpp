#pragma once
// What `trident chart` is asked for, read from its command line.

#include <optional>
#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "chart/chart_render.hpp"
#include "observer/command_doc.hpp"
#include "optics/equipment.hpp"
#include "sky/horizon.hpp"

namespace trident {

// The page's width: pixels for a PNG, points for SVG and PDF.
inline constexpr double default_chart_width_px = 1200;
inline constexpr double default_chart_width_pt = 419.53;  // A5, 148 mm
inline constexpr double least_chart_width = 400;
// The largest: a 3000 × 4243 PNG, 51 MB of pixels while it is drawn.
inline constexpr double largest_chart_width = 3000;
inline constexpr double longest_track_hours = 72;

struct ChartOptions {
  double t_at = 0;  // Julian centuries from JD 2451545.0
  std::string output;
  ChartFormat format = ChartFormat::png;
  double width = default_chart_width_px;
  std::optional<Site> site;
  std::optional<double> utc_offset_hours;  // empty: the system's time zone
  Equipment equipment;
  bool inverted = false;
  bool mirrored = false;  // --diagonal
  bool zenith_up = false;
  double track_hours = 0;  // 0: no paths
  bool geometric = false;  // moons at the instant rather than one light-time earlier
  bool night = false;
  bool help = false;  // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong. `site_environment` is
// TRIDENT_SITE's value, or null; --site wins over it.
ParseResult<ChartOptions> parse_chart_options(const std::vector<std::string>& args,
                                              const char* site_environment);

// What the command is and its options, for --help, the manual page and
// the shell's completion; chart_help is its --help text.
extern const CommandDoc chart_doc;
extern const std::string chart_help;

}  // namespace trident
