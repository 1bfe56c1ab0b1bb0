// The reader of instants that every observer tool takes
// (parse_julian_instant with the clock read once for the command) on
// arbitrary text. The first byte chooses the clock that "now" reads, from
// a table that holds the span's edges, instants just beyond them, NaN and
// the infinities ('0' the first, '1' the next, ...); the rest is the text.
//
//   - an accepted instant is finite and in the accepted span, its T and its
//     Julian Day the same moment;
//   - "now", in either case, is the clock when it lies in the span;
//   - JD<decimal> is that Julian Day;
//   - a calendar date with a time of day at an offset from UT is checked
//     against a reckoning of its own (whole days counted in each calendar
//     from one known Julian Day, then the time and the offset): a date that
//     exists, a time and an offset in their ranges, within the span, must be
//     read as that Julian Day to a few milliseconds; any other must be refused;
//   - a refusal is one line that shows the text quoted and cut.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "time/accepted_span.hpp"
#include "time/instant_text.hpp"
#include "time/julian_day.hpp"

namespace {

using trident::fuzz::exact;
using trident::fuzz::require;

constexpr double jd_of_j2000 = 2451545;
constexpr double days_per_julian_century = 36525;
// The span's edges as Julian Days: 1000 Julian centuries either side of J2000.
constexpr double jd_first = jd_of_j2000 - 1000 * days_per_julian_century;
constexpr double jd_last = jd_of_j2000 + 1000 * days_per_julian_century;
// Instants this close to an edge (some 9 seconds) may fall either side of it.
constexpr double edge_days = 1e-4;
// The most a Julian Day read from a date may differ from the reckoning here:
// two milliseconds, far below the second a text can name (a Julian Day at
// the span's far end holds its digits to 0.6 ms).
constexpr double jd_tolerance = 2.0 / 86400000;

constexpr double clocks[] = {
    2461041.25,  // 2026-01-01 18:00 UT
    jd_first,
    jd_last,
    jd_first - 1,
    jd_last + 1,
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0,
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_word(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower(text[i]) != word[i]) return false;
  }
  return true;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const bool rounded_up = a % b != 0 && (a < 0) != (b < 0);
  return a / b - (rounded_up ? 1 : 0);
}

// Days from a fixed origin to a date, counting years from March so that
// the leap day ends the year: the Julian calendar's leap year every four
// years, the Gregorian's without the centuries not divisible by 400.
std::int64_t day_count(std::int64_t year, int month, int day, bool gregorian) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const int months_from_march = (month + 9) % 12;
  std::int64_t days = 365 * y + floor_div(y, 4);
  if (gregorian) days += -floor_div(y, 100) + floor_div(y, 400);
  return days + (153 * months_from_march + 2) / 5 + day - 1;
}

// The Julian Day of 0 h UT of a date: the day count tied to a date of known
// Julian Day in each calendar, half a day before its noon: 2000-01-01 (JD
// 2451545 at noon) in the Gregorian and 1582-10-04 (JD 2299160 at noon, the
// last day before the reform) in the Julian.
double jd_of_midnight(std::int64_t year, int month, int day, bool gregorian) {
  const std::int64_t noon_offset =
      gregorian ? day_count(2000, 1, 1, true) - 2451545 : day_count(1582, 10, 4, false) - 2299160;
  return static_cast<double>(day_count(year, month, day, gregorian) - noon_offset) - 0.5;
}

bool is_leap(std::int64_t year, bool gregorian) {
  const std::int64_t four = ((year % 4) + 4) % 4;
  if (!gregorian) return four == 0;
  return four == 0 && (year % 100 != 0 || year % 400 == 0);
}

int month_length(std::int64_t year, int month, bool gregorian) {
  static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year, gregorian) ? 29 : lengths[month - 1];
}

// Reads 1 to `most` digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t most,
                          std::size_t least = 1) {
  const std::size_t first = at;
  int value = 0;
  while (at < text.size() && at - first < most && is_digit(text[at])) {
    value = value * 10 + (text[at++] - '0');
  }
  if (at - first < least) return std::nullopt;
  return value;
}

// What a calendar text must be read as.
struct Expected {
  bool written = false;  // the text has the form of a date and time
  bool exists = false;   // the date exists, the time and the offset are in range
  double jd = 0;
};

// [-]Y-M-D[Tth:mm[:ss[.s]][Z|+HH:MM|-HH:MM]], the year of 1 to 6 digits, the
// month, the day, the hour, the minute and the second of 1 or 2, "T" and
// "Z" in either case.
Expected expected_calendar(std::string_view text) {
  Expected expected;
  std::size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  const auto take = [&](char c) {
    if (at < text.size() && lower(text[at]) == c) {
      ++at;
      return true;
    }
    return false;
  };
  const std::optional<int> year = digits(text, at, 6);
  if (!year || !take('-')) return expected;
  const std::optional<int> month = digits(text, at, 2);
  if (!month || !take('-')) return expected;
  const std::optional<int> day = digits(text, at, 2);
  if (!day) return expected;
  int hour = 0;
  int minute = 0;
  int whole_second = 0;
  double second = 0;
  int offset_minutes = 0;
  bool offset_in_range = true;
  if (take('t')) {
    const std::optional<int> h = digits(text, at, 2);
    if (!h || !take(':')) return expected;
    const std::optional<int> m = digits(text, at, 2);
    if (!m) return expected;
    hour = *h;
    minute = *m;
    if (take(':')) {
      const std::size_t first = at;
      const std::optional<int> s = digits(text, at, 2);
      if (!s) return expected;
      if (take('.')) {
        const std::size_t decimals = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        if (at == decimals) return expected;
      }
      whole_second = *s;
      second = std::strtod(std::string(text.substr(first, at - first)).c_str(), nullptr);
    }
    if (!take('z') && at < text.size() && (text[at] == '+' || text[at] == '-')) {
      const bool east = text[at++] == '+';
      const std::optional<int> oh = digits(text, at, 2, 2);
      if (!oh || !take(':')) return expected;
      const std::optional<int> om = digits(text, at, 2, 2);
      if (!om) return expected;
      offset_in_range = *om < 60 && *oh * 60 + *om <= 14 * 60;
      offset_minutes = (east ? 1 : -1) * (*oh * 60 + *om);
    }
  }
  if (at != text.size()) return expected;
  expected.written = true;

  const std::int64_t y = negative ? -*year : *year;
  const bool before_reform =
      y < 1582 || (y == 1582 && (*month < 10 || (*month == 10 && *day < 15)));
  const bool skipped = y == 1582 && *month == 10 && *day >= 5 && *day <= 14;
  if (*month < 1 || *month > 12 || *day < 1 || *day > month_length(y, *month, !before_reform) ||
      skipped || hour > 23 || minute > 59 || whole_second > 59 || !offset_in_range) {
    return expected;
  }
  expected.exists = true;
  const long double minutes_of_ut = hour * 60 + minute - offset_minutes;
  expected.jd = static_cast<double>(
      static_cast<long double>(jd_of_midnight(y, *month, *day, !before_reform)) +
      minutes_of_ut / 1440 + static_cast<long double>(second) / 86400);
  return expected;
}

// "JD", an optional '+' and a plain decimal: the Julian Day it names, or
// nothing for a number beyond the doubles (too large, or so small that it
// would read as 0), which is refused.
struct ExpectedJulianDay {
  bool written = false;
  std::optional<double> jd;
};

ExpectedJulianDay expected_julian_day(std::string_view text) {
  ExpectedJulianDay expected;
  if (text.size() < 2 || !is_word(text.substr(0, 2), "jd")) return expected;
  std::string_view number = text.substr(2);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  std::size_t at = 0;
  if (at < number.size() && number[at] == '-') ++at;
  std::size_t count = 0;
  bool nonzero = false;
  const auto skip_digits = [&] {
    for (; at < number.size() && is_digit(number[at]); ++at, ++count) {
      nonzero = nonzero || number[at] != '0';
    }
  };
  skip_digits();
  if (at < number.size() && number[at] == '.') {
    ++at;
    skip_digits();
  }
  if (count == 0) return expected;
  if (at < number.size() && lower(number[at]) == 'e') {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    if (at == number.size() || !is_digit(number[at])) return expected;
    while (at < number.size() && is_digit(number[at])) ++at;
  }
  if (at != number.size()) return expected;
  expected.written = true;
  const double jd = std::strtod(std::string(number).c_str(), nullptr);
  if (std::isfinite(jd) && !(jd == 0 && nonzero)) expected.jd = jd;
  return expected;
}

bool in_span(double jd) {
  return jd >= jd_first && jd <= jd_last;
}

bool near_an_edge(double jd) {
  return std::fabs(jd - jd_first) <= edge_days || std::fabs(jd - jd_last) <= edge_days;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const double jd_clock = clocks[(data[0] + 256 * std::size(clocks) - '0') % std::size(clocks)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto read = trident::parse_julian_instant(text, jd_clock);
  const std::string what = "the instant '" + std::string(text) + "'";

  if (read.ok()) {
    const double jd = read.value.jd_now;
    const double t = read.value.t_entered;
    require(std::isfinite(jd) && std::isfinite(t),
            what + " reads as JD " + exact(jd) + ", T " + exact(t));
    require(trident::in_accepted_span(t), what + " reads as T " + exact(t) + ", out of the span");
    require(std::fabs(jd_of_j2000 + t * days_per_julian_century - jd) <= 1e-6,
            what + " reads as JD " + exact(jd) + " and T " + exact(t) + ", not one moment");
  } else {
    trident::fuzz::require_one_line(read.error, what + ": the refusal");
  }

  if (is_word(text, "now")) {
    if (std::isfinite(jd_clock) && in_span(jd_clock) && !near_an_edge(jd_clock)) {
      require(read.ok() && read.value.jd_now == jd_clock,
              what + " is not the clock's JD " + exact(jd_clock));
    } else if (!near_an_edge(jd_clock)) {
      require(!read.ok(), what + " is accepted at a clock out of the span, JD " + exact(jd_clock));
    }
    return 0;
  }
  if (const ExpectedJulianDay julian_day = expected_julian_day(text); julian_day.written) {
    const std::optional<double>& jd = julian_day.jd;
    if (jd && near_an_edge(*jd)) return 0;
    if (jd && in_span(*jd)) {
      require(read.ok() && read.value.jd_now == *jd,
              what + " is not JD " + exact(*jd) + (read.ok() ? "" : ": " + read.error));
    } else {
      require(!read.ok(), what + " is accepted, yet beyond the span or the doubles");
    }
    return 0;
  }
  const Expected expected = expected_calendar(text);
  if (!expected.written) {
    require(!read.ok(), what + " is neither now, a Julian Day nor a date, yet accepted as JD " +
                            exact(read.value.jd_now));
    return 0;
  }
  if (expected.exists && near_an_edge(expected.jd)) return 0;
  if (expected.exists && in_span(expected.jd)) {
    require(read.ok(), what + " is refused: " + read.error);
    require(std::fabs(read.value.jd_now - expected.jd) <= jd_tolerance,
            what + " reads as JD " + exact(read.value.jd_now) + ", not " + exact(expected.jd));
  } else {
    require(!read.ok(), what + " is accepted as JD " + exact(read.value.jd_now) + ", yet " +
                            (expected.exists ? "beyond the span" : "no such date or time"));
  }
  return 0;
}
