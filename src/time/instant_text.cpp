#include "time/instant_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/decimal_text.hpp"
#include "base/quoted_word.hpp"
#include "time/accepted_span.hpp"
#include "time/instant.hpp"
#include "time/system_clock.hpp"

namespace trident {

namespace {

using Result = ParseResult<JulianInstant>;

constexpr int minutes_per_day = 1440;
// The farthest a time zone lies from Greenwich (the Line Islands, UT+14).
constexpr int largest_offset_minutes = 14 * 60;

const std::string instant_forms =
    "YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.s]][Z|+HH:MM|-HH:MM], JD<number> or now";

Result malformed(std::string_view text) {
  return Result::failure("wants an instant as " + instant_forms + ", got " + quoted_value(text));
}

// Reads 1 to max_digits decimal digits at `pos`, moving `pos` past them.
std::optional<int> read_digits(std::string_view text, std::size_t& pos, std::size_t max_digits) {
  const std::size_t first = pos;
  int value = 0;
  while (pos < text.size() && pos - first < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == first) return std::nullopt;
  return value;
}

// Exactly two decimal digits at `pos`, as an offset's hours and minutes are written.
std::optional<int> read_two_digits(std::string_view text, std::size_t& pos) {
  const std::size_t first = pos;
  const std::optional<int> value = read_digits(text, pos, 2);
  if (pos - first != 2) return std::nullopt;
  return value;
}

// Moves `pos` past the decimal digits there; false when there are none.
bool skip_digits(std::string_view text, std::size_t& pos) {
  const std::size_t first = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  return pos > first;
}

bool take(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// `c` in either case (given in lower case).
bool take_letter(std::string_view text, std::size_t& pos, char c) {
  return take(text, pos, c) || take(text, pos, static_cast<char>(c - 'a' + 'A'));
}

bool is_word(std::string_view text, std::string_view lower_case_word) {
  if (text.size() != lower_case_word.size()) return false;
  std::size_t pos = 0;
  for (const char c : lower_case_word) {
    if (!take_letter(text, pos, c)) return false;
  }
  return true;
}

// A decimal number as a whole text: the double nearest to it, and whether
// it lies beyond the doubles (too large, or so small that it reads as 0).
struct DecimalReading {
  double value = 0;
  bool out_of_range = false;
};

// Reads "[-]digits[.digits][e[+-]digits]" (at least one digit, "E" as
// well), or "inf", "infinity" or "nan" in either case after an optional
// '-'. The browser's standard library has no reading of doubles from
// characters, so strtod reads the number once its text is known to be
// one; the program keeps the C locale, whose decimal point is '.'.
std::optional<DecimalReading> read_decimal(std::string_view text) {
  const std::string number(text);  // strtod wants the terminating null
  std::size_t pos = 0;
  take(text, pos, '-');
  const std::string_view word = text.substr(pos);
  if (is_word(word, "inf") || is_word(word, "infinity") || is_word(word, "nan")) {
    return DecimalReading{std::strtod(number.c_str(), nullptr), false};
  }
  const std::size_t first = pos;
  bool has_digits = skip_digits(text, pos);
  if (take(text, pos, '.')) has_digits = skip_digits(text, pos) || has_digits;
  if (!has_digits) return std::nullopt;
  const std::string_view mantissa = text.substr(first, pos - first);
  if (take_letter(text, pos, 'e')) {
    if (!take(text, pos, '+')) take(text, pos, '-');
    if (!skip_digits(text, pos)) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  DecimalReading reading;
  reading.value = std::strtod(number.c_str(), nullptr);
  reading.out_of_range =
      std::isinf(reading.value) ||
      (reading.value == 0 && mantissa.find_first_of("123456789") != std::string_view::npos);
  return reading;
}

// The Julian calendar before the reform of October 1582, the Gregorian after.
bool is_leap_year(int year, int month) {
  const bool julian = year < 1582 || (year == 1582 && month < 10);
  const int four = ((year % 4) + 4) % 4;
  if (julian) return four == 0;
  return four == 0 && (year % 100 != 0 || year % 400 == 0);
}

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && is_leap_year(year, month)) return 29;
  return days[month - 1];
}

// A year as dates write it: at least four digits, '-' before negative years.
std::string year_text(int year) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, year < 0 ? "-%04d" : "%04d", year < 0 ? -year : year);
  return buffer;
}

// The ten days that the Gregorian calendar left out when it began: 4
// October 1582 (Julian) was followed by 15 October 1582 (Gregorian).
bool skipped_by_the_reform(int year, int month, int day) {
  return year == 1582 && month == 10 && day >= 5 && day <= 14;
}

Result in_span(JulianInstant instant, std::string_view text) {
  if (!in_accepted_span(instant.t_entered)) {
    return Result::failure("wants an instant from JD " + accepted_edge_jd_text(accepted_t_min) +
                           " to JD " + accepted_edge_jd_text(accepted_t_max) +
                           " (1000 Julian centuries either side of JD " + shortest_text(jd_j2000) +
                           "), got " + quoted_value(text));
  }
  return Result::success(instant);
}

Result parse_julian_day(std::string_view text) {
  std::string_view number = text.substr(2);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  const std::optional<DecimalReading> reading = read_decimal(number);
  if (!reading) return malformed(text);
  const double jd = reading->value;
  if (reading->out_of_range || !std::isfinite(jd)) {
    return Result::failure("wants a finite Julian Day, got " + quoted_value(text));
  }
  return in_span({jd, t_of_jd(jd)}, text);
}

// A time of day as written: hours and minutes, seconds with their decimals,
// and the offset east of Greenwich in minutes (0 for UT).
struct WrittenTime {
  int hours = 0;
  int minutes = 0;
  int whole_seconds = 0;
  double seconds = 0;
  int offset_minutes = 0;
  bool offset_in_range = true;
};

// Reads ":SS[.s]" at `pos`, if there, into `time`; false when it is malformed.
bool read_seconds(std::string_view text, std::size_t& pos, WrittenTime& time) {
  if (!take(text, pos, ':')) return true;
  const std::size_t first = pos;
  const std::optional<int> whole = read_digits(text, pos, 2);
  if (!whole) return false;
  if (take(text, pos, '.') && !skip_digits(text, pos)) return false;
  // The double nearest to the decimal as written, to any number of digits.
  const std::optional<DecimalReading> seconds = read_decimal(text.substr(first, pos - first));
  if (!seconds) return false;
  time.seconds = seconds->value;
  time.whole_seconds = *whole;
  return true;
}

// Reads "Z", "+HH:MM" or "-HH:MM" at `pos`, if there, into `time`; false
// when it is malformed.
bool read_offset(std::string_view text, std::size_t& pos, WrittenTime& time) {
  if (take_letter(text, pos, 'z')) return true;
  const bool east = take(text, pos, '+');
  if (!east && !take(text, pos, '-')) return true;
  const std::optional<int> hours = read_two_digits(text, pos);
  if (!hours || !take(text, pos, ':')) return false;
  const std::optional<int> minutes = read_two_digits(text, pos);
  if (!minutes) return false;
  const int magnitude = *hours * 60 + *minutes;
  time.offset_in_range = *minutes < 60 && magnitude <= largest_offset_minutes;
  time.offset_minutes = east ? magnitude : -magnitude;
  return true;
}

// The instant of a date and a time written at an offset from UT. The
// offset moves the whole minutes, so a time written in UT and the same
// time written at an offset give the same instant to the last bit; the
// day it moves into is counted from the written day's midnight, so the
// calendar's change in 1582 is crossed as a day like any other.
JulianInstant instant_of(int year, int month, int day, const WrittenTime& time) {
  const int ut_minutes = time.hours * 60 + time.minutes - time.offset_minutes;
  const int day_shift = ut_minutes < 0 ? -1 : ut_minutes / minutes_per_day;
  const int minute_of_day = ut_minutes - day_shift * minutes_per_day;
  const int whole_hours = minute_of_day / 60;
  const int minutes = minute_of_day % 60;
  // As the clock notation's hours are summed: the seconds in the minutes,
  // then the minutes in the hours.
  const double hours = whole_hours + (minutes + time.seconds / 60) / 60;
  const double jd_midnight = julian_day_of_midnight(month, day, year) + day_shift;
  return julian_instant_after_midnight(jd_midnight, hours);
}

Result parse_calendar_instant(std::string_view text) {
  std::size_t pos = 0;
  const bool negative_year = take(text, pos, '-');
  const std::optional<int> year_digits = read_digits(text, pos, 6);
  if (!year_digits || !take(text, pos, '-')) return malformed(text);
  const std::optional<int> month = read_digits(text, pos, 2);
  if (!month || !take(text, pos, '-')) return malformed(text);
  const std::optional<int> day = read_digits(text, pos, 2);
  if (!day) return malformed(text);
  WrittenTime time;
  if (take_letter(text, pos, 't')) {
    const std::optional<int> h = read_digits(text, pos, 2);
    if (!h || !take(text, pos, ':')) return malformed(text);
    const std::optional<int> m = read_digits(text, pos, 2);
    if (!m) return malformed(text);
    time.hours = *h;
    time.minutes = *m;
    if (!read_seconds(text, pos, time) || !read_offset(text, pos, time)) return malformed(text);
  }
  if (pos != text.size()) return malformed(text);

  const int year = negative_year ? -*year_digits : *year_digits;
  if (*month < 1 || *month > 12) {
    return Result::failure("wants a month from 1 to 12, got " + quoted_value(text));
  }
  const int last_day = days_in_month(year, *month);
  if (*day < 1 || *day > last_day) {
    char limits[64];
    std::snprintf(limits, sizeof limits, "a day from 1 to %d in %s-%02d", last_day,
                  year_text(year).c_str(), *month);
    return Result::failure(std::string("wants ") + limits + ", got " + quoted_value(text));
  }
  if (time.hours > 23 || time.minutes > 59 || time.whole_seconds > 59) {
    return Result::failure("wants a UT from 00:00 to 23:59:59, got " + quoted_value(text));
  }
  if (!time.offset_in_range) {
    return Result::failure("wants an offset from UT from -14:00 to +14:00, got " +
                           quoted_value(text));
  }
  const JulianInstant instant = instant_of(year, *month, *day, time);
  if (skipped_by_the_reform(year, *month, *day)) {
    // The calendar formula reads such a date in the Julian calendar: that
    // day is the Gregorian date ten days on, and the JD is the same.
    char dates[64];
    std::snprintf(dates, sizeof dates, "the Julian calendar's 1582-10-%02d is 1582-10-%02d", *day,
                  *day + 10);
    return Result::failure("wants a date that exists, got " + quoted_value(text) +
                           ": 1582-10-05 to 1582-10-14 were skipped when the Gregorian "
                           "calendar began; " +
                           dates + ", or give JD" + shortest_text(instant.jd_now));
  }
  return in_span(instant, text);
}

// The reader of both overloads; the system clock is read only for "now"
// and only when no clock is given.
Result read_instant(std::string_view text, const std::optional<double>& jd_clock) {
  if (is_word(text, "now")) {
    const double jd = jd_clock ? *jd_clock : jd_of_system_clock();
    return in_span({jd, t_of_jd(jd)}, text);
  }
  std::size_t pos = 0;
  if (take_letter(text, pos, 'j') && take_letter(text, pos, 'd')) return parse_julian_day(text);
  return parse_calendar_instant(text);
}

ParseResult<double> t_only(const Result& instant) {
  if (!instant.ok()) return ParseResult<double>::failure(instant.error);
  return ParseResult<double>::success(instant.value.t_entered);
}

}  // namespace

bool names_a_date_alone(std::string_view text) {
  std::size_t pos = 0;
  const bool julian_day = take_letter(text, pos, 'j') && take_letter(text, pos, 'd');
  return !julian_day && !is_word(text, "now") && text.find_first_of("Tt") == std::string_view::npos;
}

ParseResult<JulianInstant> parse_julian_instant(std::string_view text) {
  return read_instant(text, std::nullopt);
}

ParseResult<JulianInstant> parse_julian_instant(std::string_view text, double jd_clock) {
  return read_instant(text, jd_clock);
}

ParseResult<double> parse_instant(std::string_view text) {
  return t_only(parse_julian_instant(text));
}

ParseResult<double> parse_instant(std::string_view text, double jd_clock) {
  return t_only(parse_julian_instant(text, jd_clock));
}

}  // namespace trident
