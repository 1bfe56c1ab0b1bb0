// Instants as the observer tools label them, and the grid of whole minutes
// on which elongations are reported.

#include "observer/observer_instant.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "time/instant.hpp"
#include "time/instant_text.hpp"
#include "time/julian_day.hpp"

namespace trident {
namespace {

TEST(InstantLabel, NearestMinuteInTheDialogsCalendar) {
  struct Case {
    double jd;
    const char* date;
    const char* ut;
  };
  const double second = 1.0 / 86400;
  const Case cases[] = {
      {2451545.0, "2000-01-01", "12:00"},
      {2299160.5, "1582-10-15", "00:00"},
      {2299160.25, "1582-10-04", "18:00"},  // still the Julian calendar
      {-0.5, "-4712-01-01", "00:00"},
      {1721057.5, "0000-01-01", "00:00"},
      // Held a fraction of a second below 21:36, which the calendar's cut
      // alone would show as 21:35.
      {2299160.4, "1582-10-04", "21:36"},
      {2451545.0 + 29 * second, "2000-01-01", "12:00"},
      {2451545.0 + 31 * second, "2000-01-01", "12:01"},
      {2451545.5 - 10 * second, "2000-01-02", "00:00"},
      // Ten thousand Julian years on: 75 days later in the Gregorian calendar.
      {2451545.0 + 3652500, "12000-03-16", "12:00"},
      {-34000000.5, "-97799-01-27", "00:00"},  // 34000026 days before -4712-01-01
  };
  for (const Case& c : cases) {
    const InstantLabel label = instant_label(c.jd);
    EXPECT_EQ(label.date, c.date) << c.jd;
    EXPECT_EQ(label.ut, c.ut) << c.jd;
  }
}

// A minute of the grid, its label read back through parse_instant, gives
// the very same T: an elongation and the ephemeris row for its minute
// compute the same instant.
TEST(MinuteGrid, SameInstantAsTheLabelReadBack) {
  const std::int64_t day = 1440;
  const std::int64_t minutes[] = {
      0,                          // 1 January -4712, 0 h
      2451545 * day + 12 * 60,    // 2000-01-01 12:00, JD 2451545.0
      (2460554 * day) + 581,      // 2024-09-01 09:41
      2299160 * day + 1439,       // 1582-10-04 23:59, the last Julian minute
      2299161 * day,              // 1582-10-15 00:00, the first Gregorian
      -5 * day - 1,               // before JD -0.5
      (-34073455 + 1) * day,      // near the span's early edge
      (38976545 - 1) * day + 77,  // near its late edge
  };
  for (const std::int64_t minute : minutes) {
    const double t = t_at_minute(minute);
    const InstantLabel label = instant_label(jd_of_t(t));
    const std::string text = label.date + "T" + label.ut;
    const ParseResult<double> read_back = parse_instant(text);
    ASSERT_TRUE(read_back.ok()) << text << ": " << read_back.error;
    EXPECT_EQ(read_back.value, t) << text;
    EXPECT_EQ(minute_at_or_after(t), minute) << text;
    EXPECT_EQ(minute_at_or_before(t), minute) << text;
    EXPECT_NEAR(jd_of_t(t), static_cast<double>(minute) / day - 0.5, 1e-7) << text;
  }
}

TEST(MinuteGrid, RoundsToTheMinutesAround) {
  const double t = parse_instant("2024-09-01T09:41:30").value;
  EXPECT_EQ(minute_at_or_after(t), minute_at_or_before(t) + 1);
  EXPECT_EQ(t_at_minute(minute_at_or_before(t)), parse_instant("2024-09-01T09:41").value);
}

}  // namespace
}  // namespace trident
