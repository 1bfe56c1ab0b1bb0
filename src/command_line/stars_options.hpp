#pragma once
// What `trident stars` is asked for, read from its command line.

#include <optional>
#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "command_line/command_doc.hpp"
#include "command_line/shared_options.hpp"
#include "time/system_clock.hpp"

namespace trident {

// The default radius: a degree across, the field of a finder or of a
// low-power eyepiece, from which the eyepiece's own field is found by star
// hopping; it holds some twenty stars to V 10.5 in 2026, where a 15′
// eyepiece field holds none.
inline constexpr double default_star_radius_arcmin = 30;
// The default faintest magnitude: the catalogue is complete to V 10.5.
inline constexpr double default_star_limit = 10.5;
// A star within this many magnitudes of Triton's brightness, and in the
// field, could be taken for it.
inline constexpr double triton_look_alike_magnitudes = 2;

struct StarsOptions {
  double jd_at = 0;  // the instant, Julian Day in UT
  double radius_arcmin = default_star_radius_arcmin;
  double limit_magnitude = default_star_limit;  // --limit, else the scope's reach, else 10.5
  std::optional<ScopeValue> scope;              // --scope
  std::optional<double> field_arcmin;           // --field: the true field's diameter
  bool csv = false;
  bool help = false;  // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong (without the command's
// name in front).
ParseResult<StarsOptions> parse_stars_options(const std::vector<std::string>& args,
                                              double jd_clock = jd_of_system_clock());

// What the command is and its options, for --help, the manual page and
// the shell's completion; stars_help is its --help text.
extern const CommandDoc stars_doc;
extern const std::string stars_help;

}  // namespace trident
