#pragma once
// What `trident tonight` is asked for, read from its command line and the
// environment's TRIDENT_SITE.

#include <optional>
#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "chart/chart_render.hpp"
#include "command_line/command_doc.hpp"
#include "observer/tonight.hpp"
#include "zones/time_zone.hpp"

namespace trident {

// Ten years of nights: more is a typing slip.
inline constexpr int max_nights = 3660;
// A plot's panels: the first week of the nights asked for.
inline constexpr int max_plot_nights = 7;

struct TonightOptions {
  Site site;
  double jd_first_noon = 0;  // the site's local mean noon that begins the first night (UT)
  int nights = 1;
  NightRules rules;
  std::optional<TimeZone> zone;  // local times beside UT when given
  bool csv = false;
  std::string plot;  // the night plot's file; empty for none
  ChartFormat plot_format = ChartFormat::png;
  bool plot_at_night = false;  // the plot in dark red on black
  bool help = false;           // only the help text is wanted; nothing else is set
};

// `environment` is TRIDENT_SITE's value (null when unset); `jd_now` the
// clock's instant (UT), for the default night. The error is one line
// without the command's name in front.
ParseResult<TonightOptions> parse_tonight_options(const std::vector<std::string>& args,
                                                  const char* environment, double jd_now,
                                                  const char* zone_environment = nullptr);

// What the command is and its options, for --help, the manual page and
// the shell's completion; tonight_help is its --help text.
extern const CommandDoc tonight_doc;
extern const std::string tonight_help;

}  // namespace trident
