// The readers of the observer tools' local clocks on arbitrary text, and the
// offset of the clock they give at arbitrary Julian Days. The first byte
// chooses the reader ('0' --utc-offset, '1' --tz, '2' a TZ rule alone, '3'
// the TZ variable that `local` reads); the bytes up to the next 0 byte are
// its text, and each later field a Julian Day as the C library reads a
// decimal (NaN and the infinities too); without any, a few days from the
// year -4000 to 3000.
//
//   - --utc-offset is checked against an exact reading of its decimal: an
//     offset within 14 h that is within a second of a whole minute is
//     accepted as that minute, anything else refused; its label reads back;
//   - a zone read by --tz reads again by its own name as the same zone;
//   - a refusal is one line that names the option;
//   - the offset at any instant is the fixed one for a fixed offset, one of
//     the rule's two for a rule, and for a zone of the database or a rule
//     the C library's own reading of the same zone (TZ set to it) at the
//     same second, with the same abbreviation, wherever the clock does not
//     change within a second of it (a rule alone from 1971 on, where the C
//     library reckons its dates, and when its changes fall inside their
//     year in the same order every year);
//   - an abbreviation is printable and never an offset in digits.

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "zones/time_zone.hpp"
#include "zones/zone_options.hpp"

namespace {

using trident::fuzz::exact;
using trident::fuzz::require;

constexpr double jd_of_unix_epoch = 2440587.5;
constexpr double seconds_per_day = 86400;
// Within some 27,000 years of 1970 the offsets are looked up at the instant
// itself; beyond, at that distance.
constexpr double farthest_days = 1e7;
constexpr double jd_of_1971 = 2440952.5;
// POSIX offsets reach 24 h, daylight time an hour more.
constexpr int largest_offset_seconds = 25 * 3600;

const std::vector<double> default_days = {
    260424.5,   // -4000-01-01, before every listed change: the zone's local mean time
    2415020.5,  // 1900-01-01
    2444239.5,  // 1980-01-01
    2460857.5,  // 2025-07-01
    2465062.5,  // 2036-12-31
    2480000.5,  // 2078
    2816788.0,  // 3000-01-01 12:00
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The offset --utc-offset must give, in minutes east, or nothing when it
// must be refused; `borderline` when the hours lie so near a second from a
// whole minute that the reading of a double may fall either way.
struct ExpectedOffset {
  std::optional<int> minutes;
  bool borderline = false;
};

ExpectedOffset expected_offset(std::string_view text) {
  ExpectedOffset expected;
  int sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  const auto all_digits = [](std::string_view part) {
    if (part.empty()) return false;
    for (const char c : part) {
      if (!is_digit(c)) return false;
    }
    return true;
  };
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1);
    if (!all_digits(hours) || hours.size() > 2 || !all_digits(minutes) || minutes.size() != 2) {
      return expected;
    }
    const int h = std::atoi(std::string(hours).c_str());
    const int m = std::atoi(std::string(minutes).c_str());
    if (m > 59 || h * 60 + m > 14 * 60) return expected;
    expected.minutes = sign * (h * 60 + m);
    return expected;
  }
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (!all_digits(whole) || (point != std::string_view::npos && !all_digits(fraction))) {
    return expected;
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > 2) return expected;  // 100 hours and more
  // The hours as an exact fraction n / 10^k of 25 digits at most: the
  // digits beyond move the offset by less than 1e-21 s.
  const std::string_view kept = fraction.substr(0, 25);
  __int128 scale = 1;
  __int128 n = std::atoi(std::string(whole).c_str());
  for (const char c : kept) {
    n = n * 10 + (c - '0');
    scale *= 10;
  }
  // Seconds: 3600 n / scale; the nearest whole minute m; its distance in
  // seconds, times scale.
  const __int128 sixty_n = 60 * n;
  const __int128 m = (2 * sixty_n + scale) / (2 * scale);
  __int128 distance = 3600 * n - 60 * m * scale;
  if (distance < 0) distance = -distance;
  // Within a millionth of a second of the second allowed either way.
  const __int128 margin = scale / 1000000 + 1;
  if (distance > scale - margin && distance < scale + margin) expected.borderline = true;
  if (distance > scale || m > 14 * 60) return expected;
  expected.minutes = sign * static_cast<int>(m);
  return expected;
}

// Reads back "+HH:MM" or "+HH:MM:SS" as seconds east.
std::optional<int> offset_of_text(std::string_view text) {
  if (text.size() != 6 && text.size() != 9) return std::nullopt;
  if (text[0] != '+' && text[0] != '-') return std::nullopt;
  int seconds = 0;
  for (std::size_t at = 1; at < text.size(); at += 3) {
    if (!is_digit(text[at]) || !is_digit(text[at + 1])) return std::nullopt;
    if (at + 2 < text.size() && text[at + 2] != ':') return std::nullopt;
    const int part = (text[at] - '0') * 10 + (text[at + 1] - '0');
    seconds += part * (at == 1 ? 3600 : at == 4 ? 60 : 1);
  }
  return text[0] == '-' ? -seconds : seconds;
}

bool printable(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

// An abbreviation as the tools show it: none where the zone writes its
// offset in digits ("+0530", "-03").
std::string shown(const std::string& abbreviation) {
  const bool in_digits = abbreviation.starts_with('+') || abbreviation.starts_with('-');
  return in_digits ? "" : abbreviation;
}

// The C library's offset and abbreviation for the zone that TZ names, at a
// second of Unix time.
struct LibraryOffset {
  long seconds = 0;
  std::string abbreviation;
};

LibraryOffset library_offset(std::int64_t unix_seconds) {
  const time_t at = static_cast<time_t>(unix_seconds);
  struct tm local {};
  localtime_r(&at, &local);
  return {local.tm_gmtoff, local.tm_zone != nullptr ? local.tm_zone : ""};
}

// The second of Unix time that the offset is looked up at: the Julian Day
// taken to its nearest millisecond.
std::int64_t unix_second_of(double jd) {
  const double milliseconds = std::round((jd - jd_of_unix_epoch) * seconds_per_day * 1000);
  return static_cast<std::int64_t>(std::floor(milliseconds / 1000));
}

// The days of the year (from 0, 1 January) on which a date of change may
// fall in UT, whatever the year: the weekday's week, a leap day, the time of
// change and the offset moving it.
struct DaySpan {
  double first = 0;
  double last = 0;
};

DaySpan days_of_change(const trident::ZoneRuleDate& date) {
  using Form = trident::ZoneRuleDate::Form;
  static constexpr int days_before_month[] = {0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};
  static constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  DaySpan span;
  switch (date.form) {
    case Form::day_without_leap:
      span = {date.day - 1.0, date.day + 0.0};
      break;
    case Form::day_from_zero:
      span = {date.day + 0.0, date.day + 0.0};
      break;
    case Form::month_week_day: {
      const int month_start = days_before_month[date.month - 1];
      const int length = month_days[date.month - 1] + (date.month == 2 ? 1 : 0);
      span = date.week == 5 ? DaySpan{month_start + length - 7.0, month_start + length + 0.0}
                            : DaySpan{month_start + 7.0 * (date.week - 1),
                                      month_start + 7.0 * (date.week - 1) + 7};
      break;
    }
  }
  const double shift = date.time_seconds / 86400.0;
  return {span.first + shift - 2, span.last + shift + 2};
}

// Whether a rule's two changes fall inside their own year and come in the
// same order every year: their days never meet, this year's or a year on
// either side. Where they may ("M9.1.4,M9.1.0": the first Thursday and the
// first Sunday of September), or where a change falls in the next year
// ("J365/92"), the C library reads each year's two changes on their own and
// the tools read the changes in the order they come.
bool changes_keep_their_order(const trident::ZoneRule& rule) {
  if (rule.daylight_abbreviation.empty()) return true;
  const DaySpan start = days_of_change(rule.daylight_start);
  const DaySpan end = days_of_change(rule.daylight_end);
  const auto inside_the_year = [](const DaySpan& span) {
    return span.first >= 0 && span.last < 365;
  };
  if (!inside_the_year(start) || !inside_the_year(end)) return false;
  for (const double year : {-366.0, 0.0, 366.0}) {
    if (start.first <= end.last + year && end.first + year <= start.last) return false;
  }
  return true;
}

// The zone's offsets against the C library's reading of `tz` (a database
// name after ':', or a rule), from `first_day` on.
void compare_with_library(const trident::TimeZone& zone, const std::string& tz, double first_day,
                          const std::vector<double>& days, const std::string& what) {
  setenv("TZ", tz.c_str(), 1);
  tzset();
  for (const double jd : days) {
    if (!(std::fabs(jd - jd_of_unix_epoch) < farthest_days - 1 && jd >= first_day)) continue;
    const std::int64_t second = unix_second_of(jd);
    const LibraryOffset library = library_offset(second);
    if (library_offset(second - 1).seconds != library.seconds ||
        library_offset(second + 1).seconds != library.seconds) {
      continue;
    }
    const trident::ZoneOffset offset = trident::zone_offset_at(zone, jd);
    const std::string abbreviation = shown(library.abbreviation);
    require(offset.seconds == library.seconds && offset.abbreviation == abbreviation,
            what + " at JD " + exact(jd) + " (Unix " + std::to_string(second) + ") is " +
                std::to_string(offset.seconds) + " s " + offset.abbreviation +
                ", the C library's " + std::to_string(library.seconds) + " s " +
                library.abbreviation);
  }
  unsetenv("TZ");
  tzset();
}

void check_offsets(const trident::TimeZone& zone, const std::vector<double>& days,
                   const std::string& what) {
  for (const double jd : days) {
    const trident::ZoneOffset offset = trident::zone_offset_at(zone, jd);
    const std::string at = what + " at JD " + exact(jd);
    switch (zone.kind()) {
      case trident::ZoneKind::ut:
        require(offset == trident::ZoneOffset{0, "UT"}, at + " is not UT");
        break;
      case trident::ZoneKind::fixed_offset:
        require(offset.seconds == zone.fixed_offset_seconds() && offset.abbreviation.empty(),
                at + " moves its fixed offset");
        break;
      case trident::ZoneKind::named:
        require(std::abs(offset.seconds) <= largest_offset_seconds,
                at + " is " + std::to_string(offset.seconds) + " s from UT");
        require(printable(offset.abbreviation) && !offset.abbreviation.starts_with('+') &&
                    !offset.abbreviation.starts_with('-'),
                at + " is abbreviated '" + offset.abbreviation + "'");
        if (zone.database_zone() == nullptr && zone.rule_after_listed_changes()) {
          const trident::ZoneRule& rule = *zone.rule_after_listed_changes();
          const bool standard = offset.seconds == rule.standard_offset_seconds &&
                                offset.abbreviation == shown(rule.standard_abbreviation);
          const bool daylight = !rule.daylight_abbreviation.empty() &&
                                offset.seconds == rule.daylight_offset_seconds &&
                                offset.abbreviation == shown(rule.daylight_abbreviation);
          require(standard || daylight,
                  at + " is neither of its rule's offsets: " + std::to_string(offset.seconds) +
                      " s " + offset.abbreviation);
        }
        break;
    }
    const std::string text = trident::zone_offset_text(offset.seconds);
    require(offset_of_text(text) == offset.seconds,
            at + ": " + std::to_string(offset.seconds) + " s is written '" + text + "'");
  }
}

void check_utc_offset(std::string_view text, const std::vector<double>& days) {
  const std::string what = "--utc-offset '" + std::string(text) + "'";
  const auto read = trident::parse_utc_offset(text);
  const ExpectedOffset expected = expected_offset(text);
  if (!read.ok()) {
    trident::fuzz::require_one_line(read.error, what + ": the refusal");
    require(read.error.rfind("--utc-offset ", 0) == 0, what + ": the refusal names no option");
    require(!expected.minutes || expected.borderline, what + " is refused: '" + read.error + "'");
    return;
  }
  const trident::TimeZone& zone = read.value;
  require(zone.kind() == trident::ZoneKind::fixed_offset, what + " is no fixed offset");
  const int seconds = zone.fixed_offset_seconds();
  require(expected.minutes || expected.borderline,
          what + " is accepted as " + std::to_string(seconds) + " s");
  if (expected.minutes) {
    require(seconds == *expected.minutes * 60, what + " is read as " + std::to_string(seconds) +
                                                   " s, not " + std::to_string(*expected.minutes) +
                                                   " min");
  }
  const std::string label = trident::zone_label(zone);
  require(label.rfind("UTC", 0) == 0, what + " is labelled '" + label + "'");
  const auto again = trident::parse_utc_offset(label.substr(3));
  require(again.ok() && again.value == zone, what + " is labelled '" + label + "', read back as " +
                                                 (again.ok() ? "another offset" : again.error));
  check_offsets(zone, days, what);
}

void check_named(const trident::TimeZone& zone, const std::string& what,
                 const std::vector<double>& days) {
  require(zone.kind() == trident::ZoneKind::named || zone.kind() == trident::ZoneKind::fixed_offset,
          what + " gives UT alone");
  require(printable(trident::zone_label(zone)),
          what + " is labelled '" + trident::zone_label(zone) + "'");
  check_offsets(zone, days, what);
  if (zone.kind() != trident::ZoneKind::named) return;
  if (zone.database_zone() != nullptr) {
    compare_with_library(zone, ":" + zone.name(), -farthest_days, days, what);
  } else {
    // The C library reckons a rule's dates of change from 1970 on only (an
    // earlier year reads as 1970), and each year's changes on their own.
    if (changes_keep_their_order(*zone.rule_after_listed_changes())) {
      compare_with_library(zone, zone.name(), jd_of_1971, days, what);
    }
  }
}

void check_time_zone(std::string_view text, const std::vector<double>& days) {
  const std::string what = "--tz '" + std::string(text) + "'";
  const auto read = trident::parse_time_zone(text);
  if (!read.ok()) {
    trident::fuzz::require_one_line(read.error, what + ": the refusal");
    require(read.error.rfind("--tz ", 0) == 0, what + ": the refusal names no option");
    return;
  }
  if (text != "local") {
    require(read.value.database_zone() != nullptr, what + " is no zone of the database");
    const auto again = trident::parse_time_zone(read.value.name());
    require(again.ok() && again.value.database_zone() == read.value.database_zone(),
            what + " is named '" + read.value.name() + "', which reads as another zone");
  }
  check_named(read.value, what, days);
}

void check_rule(std::string_view text, const std::vector<double>& days) {
  const std::optional<trident::TimeZone> zone = trident::TimeZone::from_rule(text);
  if (!zone) return;
  check_named(*zone, "the rule '" + std::string(text) + "'", days);
}

void check_tz_variable(std::string_view text, const std::vector<double>& days) {
  const std::string what = "TZ='" + std::string(text) + "'";
  const auto read =
      trident::system_time_zone(std::string(text).c_str(), "/nonexistent/etc/localtime");
  if (!read.ok()) {
    trident::fuzz::require_one_line(read.error, what + ": the refusal");
    return;
  }
  check_named(read.value, what, days);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const int reader = (data[0] + 256 - '0') % 4;
  const std::vector<std::string> fields = trident::fuzz::split_at_nul(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string text = fields.empty() ? "" : fields[0];
  std::vector<double> days;
  for (std::size_t i = 1; i < fields.size() && days.size() < 8; ++i) {
    days.push_back(std::strtod(fields[i].c_str(), nullptr));
  }
  if (days.empty()) days = default_days;
  switch (reader) {
    case 0:
      check_utc_offset(text, days);
      break;
    case 1:
      check_time_zone(text, days);
      break;
    case 2:
      check_rule(text, days);
      break;
    default:
      check_tz_variable(text, days);
      break;
  }
  return 0;
}
