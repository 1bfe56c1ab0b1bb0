#pragma once
// What `trident elongations` is asked for, read from its command line.

#include <optional>
#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "command_line/command_doc.hpp"
#include "observer/tonight.hpp"  // NightRules
#include "time/system_clock.hpp"

namespace trident {

// A longer search is refused: a thousand years is 124 000 elongations and
// half a minute of computing, and a mistyped year would run for most of an hour.
inline constexpr double max_elongation_years = 1000;

struct ElongationsOptions {
  double t_start = 0;  // Julian centuries from JD 2451545.0
  double t_end = 0;
  bool csv = false;
  bool light_time = true;    // the moons as a telescope shows them; --geometric for the instant
  std::optional<Site> site;  // --site or TRIDENT_SITE: Neptune's and the Sun's altitude
  bool dark_only = false;    // --dark: only the elongations observable under `rules`
  NightRules rules;          // --min-altitude and --sun, as `trident tonight` takes them
  bool help = false;         // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong (without the command's
// name in front). `site_environment` is TRIDENT_SITE's value, null when unset.
ParseResult<ElongationsOptions> parse_elongations_options(const std::vector<std::string>& args,
                                                          const char* site_environment = nullptr,
                                                          double jd_clock = jd_of_system_clock());

// What the command is and its options, for --help, the manual page and
// the shell's completion; elongations_help is its --help text.
extern const CommandDoc elongations_doc;
extern const std::string elongations_help;

}  // namespace trident
