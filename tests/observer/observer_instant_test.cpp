// Instants as the observer tools read and label them, and the grid of whole
// minutes on which elongations are reported.

#include "observer/observer_instant.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "time/julian_day.hpp"

namespace trident {
namespace {

constexpr double day_tolerance = 1e-9;  // days; a JD near 2.4e6 is held to 4.7e-10 day

TEST(ParseInstant, ReadsDatesTimesAndJulianDays) {
  struct Case {
    const char* text;
    double jd;
  };
  const Case cases[] = {
      {"2000-01-01T12:00", 2451545.0},
      {"2000-01-01t18:00:00", 2451545.25},
      {"1990-07-04", 2448076.5},
      {"1990-7-4", 2448076.5},
      {"1582-10-15", 2299160.5},  // the first Gregorian day
      {"1582-10-04", 2299159.5},  // the last Julian day
      {"1500-02-29", 2268991.5},  // a Julian leap day (not Gregorian), the day before 1 March
      {"-4712-01-01", -0.5},
      {"-0001-03-01", 1720751.5},
      {"0000-01-01", 1721057.5},
      {"2024-02-29T06:30:45", 2460369.5 + (6 + 30 / 60.0 + 45 / 3600.0) / 24},
      {"JD2451545.0", 2451545.0},
      {"jd2299160.25", 2299160.25},
      {"JD-34000000", -34000000.0},
  };
  for (const Case& c : cases) {
    const ParseResult<double> t = parse_instant(c.text);
    ASSERT_TRUE(t.ok()) << c.text << ": " << t.error;
    EXPECT_NEAR(julian_day_of(t.value), c.jd, day_tolerance) << c.text;
  }
}

TEST(ParseInstant, RefusesWhatIsNoInstant) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::string forms =
      "wants an instant as YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or JD<number>, got ";
  const std::string span =
      "wants an instant from JD -34073455 to JD 38976545 (1000 Julian centuries either side of "
      "JD 2451545), got ";
  const Case cases[] = {
      {"", ""},
      {"2024/01/01", ""},
      {"2024-01-01T12", ""},
      {"2024-01-01T12:00:", ""},
      {"2024-01-01 12:00", ""},
      {"2024-001-01", ""},
      {"JD", ""},
      {"JD2451545x", ""},
      {"today", ""},
      {"2024-13-01", "wants a month from 1 to 12, got '2024-13-01'"},
      {"2024-00-10", "wants a month from 1 to 12, got '2024-00-10'"},
      {"2023-02-29", "wants a day from 1 to 28 in 2023-02, got '2023-02-29'"},
      {"1900-02-29", "wants a day from 1 to 28 in 1900-02, got '1900-02-29'"},
      {"2024-04-31", "wants a day from 1 to 30 in 2024-04, got '2024-04-31'"},
      {"-0044-03-00", "wants a day from 1 to 31 in -0044-03, got '-0044-03-00'"},
      {"2024-01-01T24:00", "wants a UT from 00:00 to 23:59:59, got '2024-01-01T24:00'"},
      {"2024-01-01T12:60", "wants a UT from 00:00 to 23:59:59, got '2024-01-01T12:60'"},
      {"JDnan", "wants a finite Julian Day, got 'JDnan'"},
      {"JDinf", "wants a finite Julian Day, got 'JDinf'"},
      {"JD1e400", "wants a finite Julian Day, got 'JD1e400'"},
      {"1582-10-05",
       "wants a date that exists, got '1582-10-05': 1582-10-05 to 1582-10-14 were skipped when "
       "the Gregorian calendar began; the Julian calendar's 1582-10-05 is 1582-10-15, or give "
       "JD2299160.5"},
      {"1582-10-14T18:00",
       "wants a date that exists, got '1582-10-14T18:00': 1582-10-05 to 1582-10-14 were skipped "
       "when the Gregorian calendar began; the Julian calendar's 1582-10-14 is 1582-10-24, or "
       "give JD2299170.25"},
      {"2024-01-01\x1b[2J",
       "wants an instant as YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or "
       "JD<number>, got '2024-01-01\\x1B[2J'"},
      {"JD38976545.1", nullptr},
      {"103000-01-01", nullptr},
      {"-99000-01-01", nullptr},
  };
  for (const Case& c : cases) {
    const ParseResult<double> t = parse_instant(c.text);
    ASSERT_FALSE(t.ok()) << c.text;
    const std::string quoted = "'" + std::string(c.text) + "'";
    const std::string expected = c.error == nullptr ? span + quoted
                                 : *c.error == '\0' ? forms + quoted
                                                    : std::string(c.error);
    EXPECT_EQ(t.error, expected) << c.text;
  }
}

TEST(ParseInstant, TakesTheSpansEdges) {
  EXPECT_TRUE(parse_instant("JD-34073455").ok());
  EXPECT_TRUE(parse_instant("JD38976545").ok());
  EXPECT_FALSE(parse_instant("JD-34073455.001").ok());
  EXPECT_FALSE(parse_instant("JD38976545.001").ok());
}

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
    const InstantLabel label = instant_label(julian_day_of(t));
    const std::string text = label.date + "T" + label.ut;
    const ParseResult<double> read_back = parse_instant(text);
    ASSERT_TRUE(read_back.ok()) << text << ": " << read_back.error;
    EXPECT_EQ(read_back.value, t) << text;
    EXPECT_EQ(minute_at_or_after(t), minute) << text;
    EXPECT_EQ(minute_at_or_before(t), minute) << text;
    EXPECT_NEAR(julian_day_of(t), static_cast<double>(minute) / day - 0.5, 1e-7) << text;
  }
}

TEST(MinuteGrid, RoundsToTheMinutesAround) {
  const double t = parse_instant("2024-09-01T09:41:30").value;
  EXPECT_EQ(minute_at_or_after(t), minute_at_or_before(t) + 1);
  EXPECT_EQ(t_at_minute(minute_at_or_before(t)), parse_instant("2024-09-01T09:41").value);
}

}  // namespace
}  // namespace trident
