/*
 * Turns the values of --tz and --utc-offset into a TimeZone, or into a failure whose message names
 * the option. A zone name is looked up first, and only a failed lookup is sorted by cause. An
 * offset is worked out here from its text: the sign comes off, both notations are brought to
 * minutes without a sign, and one range check serves both before the sign returns.
 */
#include "zones/zone_options.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "base/quoted_word.hpp"

namespace trident {

namespace {

constexpr int most_offset_minutes = 14 * 60;

bool all_digits(std::string_view text) {
  // Without this an empty part would pass the loop, and "5:", ":30", "5." and ".5" would count as
  // numbers.
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

ParseResult<TimeZone> parse_time_zone(std::string_view text) {
  using Result = ParseResult<TimeZone>;
  if (text == "local") {
    Result zone = system_time_zone();
    if (!zone.ok()) return Result::failure("--tz local: " + zone.error);
    return zone;
  }
  if (std::optional<TimeZone> zone = TimeZone::from_database(text)) return Result::success(*zone);
  // The causes run from the general to the particular: with no database found, no name can be
  // read, so the name itself is blamed only once a database is there.
  if (!zone_database_found()) {
    if (const std::string module_error = zone_module_error(); !module_error.empty()) {
      return Result::failure("--tz cannot read " + quoted_value(text) + ": " + module_error);
    }
    return Result::failure("--tz finds no time zone database in " + std::string(zoneinfo_folder) +
                           " (Debian's tzdata), so it cannot read " + quoted_value(text));
  }
  return Result::failure(
      "--tz wants a time zone of the system's database (e.g. Europe/Madrid, America/New_York, "
      "UTC or local), got " +
      quoted_value(text));
}

ParseResult<TimeZone> parse_utc_offset(std::string_view text) {
  using Result = ParseResult<TimeZone>;
  const std::string forms =
      "--utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM (e.g. +05:30), "
      "got " +
      quoted_value(text);
  std::string_view unsigned_text = text;
  const bool negative = !text.empty() && text.front() == '-';
  // The sign is kept apart from the number, as "-0:30" has hours of 0, which cannot carry it.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) unsigned_text.remove_prefix(1);

  int minutes = 0;
  const std::size_t colon = unsigned_text.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view hours_text = unsigned_text.substr(0, colon);
    const std::string_view minutes_text = unsigned_text.substr(colon + 1);
    // The limits on length also keep std::stoi below from throwing on a number too large for int.
    if (!all_digits(hours_text) || hours_text.size() > 2 || !all_digits(minutes_text) ||
        minutes_text.size() != 2) {
      return Result::failure(forms);
    }
    const int hours = std::stoi(std::string(hours_text));
    const int part = std::stoi(std::string(minutes_text));
    if (part > 59) return Result::failure(forms);
    minutes = hours * 60 + part;
  } else {
    // Digits, then a point and digits: no exponent, no blank, no "inf".
    const std::size_t point = unsigned_text.find('.');
    const std::string_view whole = unsigned_text.substr(0, point);
    if (!all_digits(whole) ||
        (point != std::string_view::npos && !all_digits(unsigned_text.substr(point + 1)))) {
      return Result::failure(forms);
    }
    // Digits and a point alone, read by strtod as from_chars would read
    // them (the browser build's C++ library has no floating-point
    // from_chars).
    if (whole.empty() && unsigned_text.size() <= 1) return Result::failure(forms);
    const double hours = std::strtod(std::string(unsigned_text).c_str(), nullptr);
    // Bounds the value before the cast to int below, which is undefined for a double out of range,
    // as a long row of digits would give.
    if (!(hours <= 24)) return Result::failure(forms);
    const double seconds = hours * 3600;
    const double whole_minutes = std::round(seconds / 60);
    // 5.17 h is 18612 s, 12 s from the nearest whole minute (310), and is refused.
    if (!(std::fabs(seconds - whole_minutes * 60) <= 1)) {
      return Result::failure(
          "--utc-offset wants hours that make a whole number of minutes "
          "(e.g. 5.5, 5.75 or +05:45), got " +
          quoted_value(text));
    }
    minutes = static_cast<int>(whole_minutes);
  }
  // Compares the size alone, so both signs have the same limit: 14:00 gives 840 and passes, 14:01
  // gives 841 and fails.
  if (minutes > most_offset_minutes) return Result::failure(forms);
  // "-3:30" arrives as 210 minutes and leaves as -12600 seconds.
  return Result::success(TimeZone::fixed_offset((negative ? -minutes : minutes) * 60));
}

}  // namespace trident
