#pragma once
// A time zone's rule as the TZ variable writes it, and as the last line of a
// file of the zone database writes the rule that holds after its last listed
// change: "CET-1CEST,M3.5.0,M10.5.0/3" is Central European Time, one hour
// east of Greenwich, with summer time (CEST, two hours east) from the last
// Sunday of March at 02:00 standard time to the last Sunday of October at
// 03:00 summer time. The form is the one POSIX gives for TZ, with the
// zone files' wider times of change (-167 h to 167 h, so a change may fall
// on the day before or after its date). The rule repeats every year of the
// proleptic Gregorian calendar, at any distance from today.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trident {

// The day of a year on which the clock changes, and the time of day of the
// change on the clock that is running until then.
struct ZoneRuleDate {
  enum class Form {
    day_without_leap,  // "Jn": day 1 to 365, 29 February never counted
    day_from_zero,     // "n": day 0 to 365, 29 February counted
    month_week_day,    // "Mm.w.d": weekday d (0 Sunday) of week w (5 the last) of month m
  };
  Form form = Form::month_week_day;
  int day = 0;  // of the year, for the first two forms
  int month = 1;
  int week = 1;
  int weekday = 0;
  int time_seconds = 2 * 3600;  // local time of day of the change, 02:00 when not written

  bool operator==(const ZoneRuleDate&) const = default;
};

// Offsets are seconds east of Greenwich (the TZ text writes them the other
// way round: "CET-1" is an hour east). Without daylight time the daylight
// fields are unused and `daylight_abbreviation` is empty.
struct ZoneRule {
  std::string standard_abbreviation;
  int standard_offset_seconds = 0;
  std::string daylight_abbreviation;
  int daylight_offset_seconds = 0;
  ZoneRuleDate daylight_start;  // on standard time
  ZoneRuleDate daylight_end;    // on daylight time

  bool operator==(const ZoneRule&) const = default;
};

// The rule of a TZ text, or nothing for a text that is not one. A daylight
// time needs its dates of change written: "EST5EDT" alone (without a
// database to say when) is refused.
std::optional<ZoneRule> parse_zone_rule(std::string_view text);

// A clock's offset from UT, in seconds east of Greenwich, and the
// abbreviation its zone writes beside it.
struct ZoneOffset {
  int seconds = 0;
  std::string abbreviation;

  bool operator==(const ZoneOffset&) const = default;
};

// The offset that `rule` gives at an instant, in whole seconds of UT since
// 1970-01-01 0 h (leap seconds aside). A change takes effect at its instant:
// the second of the change reads the new offset.
ZoneOffset zone_rule_offset(const ZoneRule& rule, std::int64_t unix_seconds);

}  // namespace trident
