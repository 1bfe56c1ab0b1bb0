#pragma once
// The values of the options that set the clock of the observer tools'
// times: --tz ZONE, a zone of the system's database by name, and
// --utc-offset HOURS, a fixed offset from UT. Each error is one line that
// names the option and the text given.

#include <string_view>

#include "base/parse_result.hpp"
#include "zones/time_zone.hpp"

namespace trident {

// A zone of the system's database by its name, as the database writes it
// ("Europe/Madrid", "America/New_York", "UTC"), or "local" for the system's
// own zone (system_time_zone).
ParseResult<TimeZone> parse_time_zone(std::string_view text);

// A fixed offset from UT, from -14 h to +14 h, in whole minutes: hours as a
// decimal ("1", "-5", "+5.5", "5.75"; "5.1666667" is 5 h 10 min, as hours
// within a second of a whole minute count as it), or hours and minutes as
// [+|-]H:MM or [+|-]HH:MM ("+05:30", "-3:30"). No blanks, no exponent.
ParseResult<TimeZone> parse_utc_offset(std::string_view text);

}  // namespace trident
