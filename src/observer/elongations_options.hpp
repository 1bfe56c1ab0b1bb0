#pragma once
// What `trident elongations` is asked for, read from its command line.

#include <string>
#include <vector>

#include "observer/parse_result.hpp"

namespace trident {

// A longer search is refused: a thousand years is 124 000 elongations and
// half a minute of computing, and a mistyped year would run for most of an hour.
inline constexpr double max_elongation_years = 1000;

struct ElongationsOptions {
  double t_start = 0;  // Julian centuries from JD 2451545.0
  double t_end = 0;
  bool csv = false;
  bool light_time = false;
  bool help = false;  // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong (without the command's
// name in front).
ParseResult<ElongationsOptions> parse_elongations_options(const std::vector<std::string>& args);

extern const char* const elongations_help;

}  // namespace trident
