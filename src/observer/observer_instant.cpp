#include "observer/observer_instant.hpp"

#include <cmath>
#include <cstdio>

#include "time/instant.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

constexpr std::int64_t minutes_per_day = 1440;
// Within this much of a whole minute an instant counts as on it (one
// millisecond): far above the rounding of a JD at the span's edges (7.5e-9
// day), far below the second.
constexpr double minute_tolerance = 1.0 / 60000;

std::string year_text(double year) {
  char buffer[32];
  if (year < 0) {
    std::snprintf(buffer, sizeof buffer, "-%04.0f", -year);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04.0f", year);
  }
  return buffer;
}

}  // namespace

double clock_value(int hours, int minutes, int seconds) {
  // One division of the exact whole number HHMMSS gives the double nearest
  // to the decimal HH.MMSS, whose shortest form has exactly those digits.
  return (hours * 10000.0 + minutes * 100.0 + seconds) / 10000;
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
    // The calendar's whole numbers, written as "%04.0f-%02.0f-%02.0f" would,
    // backwards from the day.
    char text[24];
    char* const end = text + sizeof text;
    char* first = end - 6;
    const auto month = static_cast<int>(date.date_month);
    const auto day = static_cast<int>(date.date_day);
    first[0] = '-';
    first[1] = static_cast<char>('0' + month / 10);
    first[2] = static_cast<char>('0' + month % 10);
    first[3] = '-';
    first[4] = static_cast<char>('0' + day / 10);
    first[5] = static_cast<char>('0' + day % 10);
    const char* const year_end = first;
    auto magnitude = static_cast<std::int64_t>(std::fabs(year));
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    while (year_end - first < 4) *--first = '0';
    if (year < 0) *--first = '-';
    label.date.assign(first, end);
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s-%02.0f-%02.0f", year_text(year).c_str(),
                  date.date_month, date.date_day);
    label.date = buffer;
  }
  if (hours >= 0 && hours <= 99 && minutes >= 0 && minutes <= 99) {
    const char text[] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10),
                         ':', static_cast<char>('0' + minutes / 10),
                         static_cast<char>('0' + minutes % 10)};
    label.ut.assign(text, sizeof text);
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
  return (jd_of_t(t_now) + 0.5) * static_cast<double>(minutes_per_day);
}

}  // namespace

std::int64_t minute_at_or_after(double t_now) {
  return static_cast<std::int64_t>(std::ceil(minutes_from_origin(t_now) - minute_tolerance));
}

std::int64_t minute_at_or_before(double t_now) {
  return static_cast<std::int64_t>(std::floor(minutes_from_origin(t_now) + minute_tolerance));
}

}  // namespace trident
