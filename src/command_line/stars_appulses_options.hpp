#pragma once
// What `trident appulses` is asked for, read from its command line.

#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "command_line/command_doc.hpp"
#include "time/system_clock.hpp"

namespace trident {

// A longer search is refused: a century is some 20 seconds of computing.
inline constexpr double max_appulse_years = 100;
// The default closest approach: a minute of arc, where a star and Neptune
// share a high-power field and a star may pass for a moon.
inline constexpr double default_appulse_within_arcsec = 60;

struct AppulsesOptions {
  double jd_start = 0;  // Julian Days in UT
  double jd_end = 0;
  double within_arcsec = default_appulse_within_arcsec;
  double limit_magnitude = 10.5;
  bool csv = false;
  bool help = false;  // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong (without the command's
// name in front).
ParseResult<AppulsesOptions> parse_appulses_options(const std::vector<std::string>& args,
                                                    double jd_clock = jd_of_system_clock());

extern const CommandDoc appulses_doc;
extern const std::string appulses_help;

}  // namespace trident
