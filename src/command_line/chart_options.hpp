#pragma once
// What `trident chart` is asked for, read from its command line.

#include <optional>
#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "chart/chart_render.hpp"
#include "command_line/command_doc.hpp"
#include "observer/chart_request.hpp"
#include "time/system_clock.hpp"

namespace trident {

// The chart asked for, and where it goes.
struct ChartOptions : ChartRequest {
  std::string output;
  ChartFormat format = ChartFormat::png;
  bool help = false;  // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong. `site_environment` is
// TRIDENT_SITE's value, or null; --site wins over it.
ParseResult<ChartOptions> parse_chart_options(const std::vector<std::string>& args,
                                              const char* site_environment,
                                              const char* zone_environment = nullptr,
                                              double jd_clock = jd_of_system_clock());

// What the command is and its options, for --help, the manual page and
// the shell's completion; chart_help is its --help text.
extern const CommandDoc chart_doc;
extern const std::string chart_help;

}  // namespace trident
