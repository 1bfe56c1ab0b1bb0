#include "observer/observer_instant.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "console/number_text.hpp"
#include "console/quoted_word.hpp"
#include "observer/number_format.hpp"
#include "time/accepted_span.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

constexpr std::int64_t minutes_per_day = 1440;
// Within this much of a whole minute an instant counts as on it (one
// millisecond): far above the rounding of a JD at the span's edges (7.5e-9
// day), far below the second.
constexpr double minute_tolerance = 1.0 / 60000;

std::string quoted(std::string_view text) {
  return quoted_word(text, '\'');
}

const std::string instant_forms = "YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or JD<number>";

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

bool take(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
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

std::string year_text(double year) {
  char buffer[32];
  if (year < 0) {
    std::snprintf(buffer, sizeof buffer, "-%04.0f", -year);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04.0f", year);
  }
  return buffer;
}

ParseResult<JulianInstant> in_span(JulianInstant instant, std::string_view text) {
  if (!in_accepted_span(instant.t_entered)) {
    return ParseResult<JulianInstant>::failure(
        "wants an instant from JD " + accepted_edge_jd_text(accepted_t_min) + " to JD " +
        accepted_edge_jd_text(accepted_t_max) + " (1000 Julian centuries either side of JD " +
        shortest_text(jd_j2000) + "), got " + quoted(text));
  }
  return ParseResult<JulianInstant>::success(instant);
}

ParseResult<JulianInstant> parse_julian_day(std::string_view text) {
  using Result = ParseResult<JulianInstant>;
  std::string_view number = text.substr(2);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double jd = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), jd);
  if (number.empty() || error == std::errc::invalid_argument ||
      end != number.data() + number.size()) {
    return Result::failure("wants an instant as " + instant_forms + ", got " + quoted(text));
  }
  if (error == std::errc::result_out_of_range || !std::isfinite(jd)) {
    return Result::failure("wants a finite Julian Day, got " + quoted(text));
  }
  return in_span({jd, (jd - jd_j2000) / days_per_century}, text);
}

// The ten days that the Gregorian calendar left out when it began: 4
// October 1582 (Julian) was followed by 15 October 1582 (Gregorian).
bool skipped_by_the_reform(int year, int month, int day) {
  return year == 1582 && month == 10 && day >= 5 && day <= 14;
}

}  // namespace

double clock_value(int hours, int minutes, int seconds) {
  // One division of the exact whole number HHMMSS gives the double nearest
  // to the decimal HH.MMSS, whose shortest form has exactly those digits.
  return (hours * 10000.0 + minutes * 100.0 + seconds) / 10000;
}

ParseResult<double> parse_instant(std::string_view text) {
  const ParseResult<JulianInstant> instant = parse_julian_instant(text);
  if (!instant.ok()) return ParseResult<double>::failure(instant.error);
  return ParseResult<double>::success(instant.value.t_entered);
}

ParseResult<JulianInstant> parse_julian_instant(std::string_view text) {
  using Result = ParseResult<JulianInstant>;
  if (text.size() >= 2 && (text[0] == 'J' || text[0] == 'j') &&
      (text[1] == 'D' || text[1] == 'd')) {
    return parse_julian_day(text);
  }
  const auto malformed = [&] {
    return Result::failure("wants an instant as " + instant_forms + ", got " + quoted(text));
  };
  std::size_t pos = 0;
  const bool negative_year = take(text, pos, '-');
  const std::optional<int> year_digits = read_digits(text, pos, 6);
  if (!year_digits || !take(text, pos, '-')) return malformed();
  const std::optional<int> month = read_digits(text, pos, 2);
  if (!month || !take(text, pos, '-')) return malformed();
  const std::optional<int> day = read_digits(text, pos, 2);
  if (!day) return malformed();
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  if (take(text, pos, 'T') || take(text, pos, 't')) {
    const std::optional<int> h = read_digits(text, pos, 2);
    if (!h || !take(text, pos, ':')) return malformed();
    const std::optional<int> m = read_digits(text, pos, 2);
    if (!m) return malformed();
    hours = *h;
    minutes = *m;
    if (take(text, pos, ':')) {
      const std::optional<int> s = read_digits(text, pos, 2);
      if (!s) return malformed();
      seconds = *s;
    }
  }
  if (pos != text.size()) return malformed();

  const int year = negative_year ? -*year_digits : *year_digits;
  if (*month < 1 || *month > 12) {
    return Result::failure("wants a month from 1 to 12, got " + quoted(text));
  }
  const int last_day = days_in_month(year, *month);
  if (*day < 1 || *day > last_day) {
    char limits[64];
    std::snprintf(limits, sizeof limits, "a day from 1 to %d in %s-%02d", last_day,
                  year_text(year).c_str(), *month);
    return Result::failure(std::string("wants ") + limits + ", got " + quoted(text));
  }
  if (hours > 23 || minutes > 59 || seconds > 59) {
    return Result::failure("wants a UT from 00:00 to 23:59:59, got " + quoted(text));
  }
  const JulianInstant instant =
      julian_day_from_date(*month, *day, year, clock_value(hours, minutes, seconds));
  if (skipped_by_the_reform(year, *month, *day)) {
    // The calendar formula reads such a date in the Julian calendar: that
    // day is the Gregorian date ten days on, and the JD is the same.
    const InstantLabel gregorian = instant_label(instant.jd_now);
    char julian_date[16];
    std::snprintf(julian_date, sizeof julian_date, "1582-10-%02d", *day);
    return Result::failure("wants a date that exists, got " + quoted(text) +
                           ": 1582-10-05 to 1582-10-14 were skipped when the Gregorian "
                           "calendar began; the Julian calendar's " +
                           std::string(julian_date) + " is " + gregorian.date + ", or give JD" +
                           shortest_text(instant.jd_now));
  }
  return in_span(instant, text);
}

double julian_day_of(double t_now) {
  return jd_j2000 + days_per_century * t_now;
}

std::string utc_offset_text(double hours) {
  const long minutes = std::lround(std::fabs(hours) * 60);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", hours < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return buffer;
}

InstantLabel instant_label(double jd) {
  // Half a minute on, then the calendar's cut to the whole minute: the
  // nearest minute, so that an instant a rounding error short of a whole
  // minute is labelled with that minute.
  const CalendarInstant date = date_from_julian_day_without_text(jd + 0.5 / minutes_per_day);
  const double whole_hours = std::floor(date.ut_clock);
  const int hours = static_cast<int>(whole_hours);
  const int minutes = static_cast<int>(std::lround((date.ut_clock - whole_hours) * 100));
  InstantLabel label;
  const double year = date.date_year;
  const bool whole_date = year == std::floor(year) && std::fabs(year) < 1e9 &&
                          date.date_month == std::floor(date.date_month) && date.date_month >= 1 &&
                          date.date_month <= 12 && date.date_day == std::floor(date.date_day) &&
                          date.date_day >= 1 && date.date_day <= 31;
  if (whole_date) {
    // The calendar's whole numbers, written as "%04.0f-%02.0f-%02.0f" would.
    char digits[16];
    char* const end = digits + sizeof digits;
    char* first = end;
    auto magnitude = static_cast<std::int64_t>(std::fabs(year));
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    while (end - first < 4) *--first = '0';
    if (year < 0) label.date += '-';
    label.date.append(first, end);
    label.date += '-';
    append_two_digits(label.date, static_cast<int>(date.date_month));
    label.date += '-';
    append_two_digits(label.date, static_cast<int>(date.date_day));
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s-%02.0f-%02.0f", year_text(year).c_str(),
                  date.date_month, date.date_day);
    label.date = buffer;
  }
  if (hours >= 0 && hours <= 99 && minutes >= 0 && minutes <= 99) {
    append_two_digits(label.ut, hours);
    label.ut += ':';
    append_two_digits(label.ut, minutes);
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hours, minutes);
    label.ut = buffer;
  }
  return label;
}

double t_at_minute(std::int64_t minute) {
  // Floor division, so that minutes before JD -0.5 fall on earlier days.
  std::int64_t day = minute / minutes_per_day;
  std::int64_t of_day = minute % minutes_per_day;
  if (of_day < 0) {
    of_day += minutes_per_day;
    day -= 1;
  }
  const CalendarInstant midnight =
      date_from_julian_day_without_text(static_cast<double>(day) - 0.5);
  const int hours = static_cast<int>(of_day / 60);
  const int minutes = static_cast<int>(of_day % 60);
  return julian_day_from_date(midnight.date_month, midnight.date_day, midnight.date_year,
                              clock_value(hours, minutes, 0))
      .t_entered;
}

namespace {

double minutes_from_origin(double t_now) {
  return (julian_day_of(t_now) + 0.5) * static_cast<double>(minutes_per_day);
}

}  // namespace

std::int64_t minute_at_or_after(double t_now) {
  return static_cast<std::int64_t>(std::ceil(minutes_from_origin(t_now) - minute_tolerance));
}

std::int64_t minute_at_or_before(double t_now) {
  return static_cast<std::int64_t>(std::floor(minutes_from_origin(t_now) + minute_tolerance));
}

}  // namespace trident
