// The reader's months against the calendars themselves: the last day of
// every month of common, leap and century years, Julian and Gregorian, is
// taken and the day after it refused, and each last day is the day before
// the next month's first. The months' lengths come from the day numbers of
// the months' first days by the integer formulas of Fliegel and Van Flandern
// (Gregorian, 1968) and of the Explanatory Supplement (Julian calendar).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "time/instant_text.hpp"
#include "time/julian_day.hpp"

namespace trident {
namespace {

// The Julian Day Number (the day beginning at noon) of a date, for years
// after 0.
long gregorian_day_number(long y, long m, long d) {
  const long a = (m - 14) / 12;
  return (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
         (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
}

long julian_calendar_day_number(long y, long m, long d) {
  return 367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + d + 1729777;
}

struct Year {
  int year;
  bool gregorian;
};

// Julian years up to the reform of 1582 (every fourth a leap year, 1300 and
// 1500 among them), Gregorian after it (1700, 1900 and 2100 common, 2000 leap),
// and leap years of every remainder by five, so that only the fourth year
// makes the leap.
const Year years[] = {{1212, false}, {1300, false}, {1500, false}, {1581, false},
                      {1700, true},  {1900, true},  {1996, true},  {2000, true},
                      {2023, true},  {2024, true},  {2028, true},  {2100, true}};

std::string date_text(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

TEST(MonthLengths, AreTheCalendarsInEveryKindOfYear) {
  for (const Year& y : years) {
    const auto day_number = [&](int year, int month, int day) {
      return y.gregorian ? gregorian_day_number(year, month, day)
                         : julian_calendar_day_number(year, month, day);
    };
    for (int month = 1; month <= 12; ++month) {
      const long first = day_number(y.year, month, 1);
      const long next_first =
          month == 12 ? day_number(y.year + 1, 1, 1) : day_number(y.year, month + 1, 1);
      const int last_day = static_cast<int>(next_first - first);
      ASSERT_GE(last_day, 28);
      ASSERT_LE(last_day, 31);

      const std::string last = date_text(y.year, month, last_day);
      const ParseResult<JulianInstant> read = parse_julian_instant(last);
      ASSERT_TRUE(read.ok()) << read.error;
      // Midnight of the last day, half a day before its day number's noon.
      EXPECT_EQ(read.value.jd_now, static_cast<double>(next_first) - 1.5) << last;

      const std::string beyond = date_text(y.year, month, last_day + 1);
      char limits[64];
      std::snprintf(limits, sizeof limits, "a day from 1 to %d in %04d-%02d", last_day, y.year,
                    month);
      EXPECT_EQ(parse_julian_instant(beyond).error,
                std::string("wants ") + limits + ", got '" + beyond + "'");
    }
  }
}

}  // namespace
}  // namespace trident
