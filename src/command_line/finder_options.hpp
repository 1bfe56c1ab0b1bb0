#pragma once
// What `trident finder` is asked for, read from its command line.

#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "chart/chart_render.hpp"
#include "command_line/command_doc.hpp"
#include "observer/finder_input.hpp"
#include "time/system_clock.hpp"

namespace trident {

struct FinderOptions : FinderRequest {
  std::string output;
  ChartFormat format = ChartFormat::png;
  bool help = false;  // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong.
ParseResult<FinderOptions> parse_finder_options(const std::vector<std::string>& args,
                                                double jd_clock = jd_of_system_clock());

extern const CommandDoc finder_doc;
extern const std::string finder_help;

}  // namespace trident
