// Instants as every tool reads them: dates and times in UT or at an offset
// from it, Julian Days and the clock's "now", and the one-line refusals.

#include "time/instant_text.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "time/instant.hpp"
#include "time/julian_day.hpp"
#include "time/system_clock.hpp"

namespace trident {
namespace {

constexpr double day_tolerance = 1e-9;  // days; a JD near 2.4e6 is held to 4.7e-10 day
constexpr double hour = 1.0 / 24;       // days
// The clock that "now" reads in these tests: 2026-12-26 19:22 UT.
constexpr double jd_fixed_clock = 2461401.0 + 7.0 / 24 + 22.0 / 1440;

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
      {"2024-02-29T06:30:45.25", 2460369.7713570604},
      {"2024-02-29T06:30:45.2500000000000000000001", 2460369.7713570604},
      {"JD2451545.0", 2451545.0},
      {"jd2299160.25", 2299160.25},
      {"JD-34000000", -34000000.0},
      {"JD+2451545", 2451545.0},
      {"JD2.4515455E6", 2451545.5},
      {"JD-.5e1", -5.0},
      {"JD5.", 5.0},
      // UT named, and local times east and west of Greenwich.
      {"2000-01-01T12:00Z", 2451545.0},
      {"2000-01-01T12:00:00z", 2451545.0},
      {"2000-01-01T13:00+01:00", 2451545.0},
      {"2000-01-01T06:30-05:30", 2451545.0},
      {"2000-01-02T02:00+14:00", 2451545.0},
      {"1999-12-31T22:00-14:00", 2451545.0},
      {"2000-01-01T12:00+00:00", 2451545.0},
      {"2000-01-01T12:00-00:00", 2451545.0},
      // Across the change of calendar: the days on either side are one apart.
      {"1582-10-15T00:30+01:00", 2299160.5 - 0.5 * hour},
      {"1582-10-04T23:30-01:00", 2299160.5 + 0.5 * hour},
      {"now", jd_fixed_clock},
      {"NOW", jd_fixed_clock},
  };
  for (const Case& c : cases) {
    const ParseResult<JulianInstant> instant = parse_julian_instant(c.text, jd_fixed_clock);
    ASSERT_TRUE(instant.ok()) << c.text << ": " << instant.error;
    EXPECT_NEAR(instant.value.jd_now, c.jd, day_tolerance) << c.text;
    EXPECT_NEAR(jd_of_t(instant.value.t_entered), c.jd, day_tolerance) << c.text;
    const ParseResult<double> t = parse_instant(c.text, jd_fixed_clock);
    ASSERT_TRUE(t.ok()) << c.text;
    EXPECT_EQ(t.value, instant.value.t_entered) << c.text;
  }
}

// A time written at an offset, or with "Z", is the very instant of the same
// time written in UT: the tables and the moons computed for it do not
// depend on the zone it was written in.
TEST(ParseInstant, AnOffsetGivesTheSameInstantAsItsUt) {
  const struct {
    const char* written;
    const char* ut;
  } cases[] = {
      {"2026-12-26T20:22+01:00", "2026-12-26T19:22"},
      {"2026-12-26T19:22:00Z", "2026-12-26T19:22"},
      {"2026-12-27T00:52+05:30", "2026-12-26T19:22"},
      {"2026-12-26T14:22:17.5-05:00", "2026-12-26T19:22:17.5"},
      {"2026-12-26T00:30+01:00", "2026-12-25T23:30"},
      {"2026-12-31T23:30-01:00", "2027-01-01T00:30"},
      {"2024-03-01T00:15+00:30", "2024-02-29T23:45"},
      {"-0044-03-15T11:00+02:00", "-0044-03-15T09:00"},
  };
  for (const auto& c : cases) {
    const ParseResult<JulianInstant> written = parse_julian_instant(c.written);
    const ParseResult<JulianInstant> ut = parse_julian_instant(c.ut);
    ASSERT_TRUE(written.ok() && ut.ok()) << c.written << ": " << written.error << ut.error;
    EXPECT_EQ(written.value.jd_now, ut.value.jd_now) << c.written;
    EXPECT_EQ(written.value.t_entered, ut.value.t_entered) << c.written;
  }
}

// Every second of a day, read from its text, is the instant the view's date
// entry gives for the same time in its clock notation HH.MMSS, to the last
// bit: a tool's row and the view agree on the instant they were given.
TEST(ParseInstant, ReadsEverySecondAsTheDateEntryDoes) {
  int differences = 0;
  for (int s = 0; s < 86400; ++s) {
    const int hours = s / 3600;
    const int minutes = s / 60 % 60;
    const int seconds = s % 60;
    char text[32];
    std::snprintf(text, sizeof text, "1893-03-17T%02d:%02d:%02d", hours, minutes, seconds);
    const double clock = (hours * 10000.0 + minutes * 100.0 + seconds) / 10000;
    const JulianInstant entered = julian_day_from_date(3, 17, 1893, clock);
    const ParseResult<JulianInstant> read = parse_julian_instant(text);
    if ((!read.ok() || read.value.jd_now != entered.jd_now ||
         read.value.t_entered != entered.t_entered) &&
        ++differences <= 5) {
      ADD_FAILURE() << text << " reads as JD " << read.value.jd_now << ", the date entry gives "
                    << entered.jd_now;
    }
  }
  EXPECT_EQ(differences, 0);
}

// The night's table writes its instants as "2026-12-26T19:22:00Z": read
// back, each is the minute it was written for, in the calendar's date and
// time of day.
TEST(ParseInstant, ReadsTheNightTablesInstantsBackToTheirMinute) {
  const struct {
    const char* text;
    double month, day, year, ut_clock;
  } cases[] = {
      {"2026-12-26T19:22:00Z", 12, 26, 2026, 19.22},
      {"2026-12-26T00:00:00Z", 12, 26, 2026, 0},
      {"2026-12-31T23:59:00Z", 12, 31, 2026, 23.59},
      {"2026-12-26T19:22:59Z", 12, 26, 2026, 19.22},
  };
  for (const auto& c : cases) {
    const ParseResult<JulianInstant> read = parse_julian_instant(c.text);
    ASSERT_TRUE(read.ok()) << c.text << ": " << read.error;
    for (const double jd : {read.value.jd_now, jd_of_t(read.value.t_entered)}) {
      const CalendarInstant date = date_from_julian_day(jd);
      EXPECT_EQ(date.date_year, c.year) << c.text;
      EXPECT_EQ(date.date_month, c.month) << c.text;
      EXPECT_EQ(date.date_day, c.day) << c.text;
      EXPECT_EQ(date.ut_clock, c.ut_clock) << c.text;
    }
  }
  // 2026-12-26 19:22 UT is Unix time 1798312920, as a calendar library gives it.
  EXPECT_NEAR(parse_julian_instant("2026-12-26T19:22:00Z").value.jd_now,
              jd_of_unix_time(1798312920), day_tolerance);
}

TEST(ParseInstant, NowReadsTheClock) {
  const double before = jd_of_system_clock();
  const ParseResult<JulianInstant> now = parse_julian_instant("now");
  ASSERT_TRUE(now.ok()) << now.error;
  EXPECT_GE(now.value.jd_now, before);
  EXPECT_LE(now.value.jd_now, jd_of_system_clock());
  EXPECT_EQ(now.value.t_entered, t_of_jd(now.value.jd_now));
}

TEST(ParseInstant, RefusesWhatIsNoInstant) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::string forms =
      "wants an instant as YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.s]][Z|+HH:MM|-HH:MM], JD<number> or "
      "now, got ";
  const std::string span =
      "wants an instant from JD -34073455 to JD 38976545 (1000 Julian centuries either side of "
      "JD 2451545), got ";
  const std::string offset = "wants an offset from UT from -14:00 to +14:00, got ";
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
      {"nowx", ""},
      {"now ", ""},
      {"2024-01-01T12:00:30.", ""},
      {"2024-01-01T12:00:30.5.5", ""},
      {"2024-01-01T12:00.5", ""},
      {"2024-01-01Z", ""},
      {"2024-01-01+01:00", ""},
      {"2024-01-01T12:00+1:00", ""},
      {"2024-01-01T12:00+0100", ""},
      {"2024-01-01T12:00+01", ""},
      {"2024-01-01T12:00+01:0", ""},
      {"2024-01-01T12:00Z+01:00", ""},
      {"2024-01-01T12:00+01:00Z", ""},
      {"2024-13-01", "wants a month from 1 to 12, got '2024-13-01'"},
      {"2024-00-10", "wants a month from 1 to 12, got '2024-00-10'"},
      {"2023-02-29", "wants a day from 1 to 28 in 2023-02, got '2023-02-29'"},
      {"1900-02-29", "wants a day from 1 to 28 in 1900-02, got '1900-02-29'"},
      {"2024-04-31", "wants a day from 1 to 30 in 2024-04, got '2024-04-31'"},
      {"-0044-03-00", "wants a day from 1 to 31 in -0044-03, got '-0044-03-00'"},
      {"2024-01-01T24:00", "wants a UT from 00:00 to 23:59:59, got '2024-01-01T24:00'"},
      {"2024-01-01T12:60", "wants a UT from 00:00 to 23:59:59, got '2024-01-01T12:60'"},
      {"2024-01-01T12:00:60Z", "wants a UT from 00:00 to 23:59:59, got '2024-01-01T12:00:60Z'"},
      {"JD 5", ""},
      {"JD0x10", ""},
      {"JD1e", ""},
      {"JD1e+", ""},
      {"JD++5", ""},
      {"JD.", ""},
      {"JDe5", ""},
      {"JDnan", "wants a finite Julian Day, got 'JDnan'"},
      {"JD-Infinity", "wants a finite Julian Day, got 'JD-Infinity'"},
      {"JD1e-400", "wants a finite Julian Day, got 'JD1e-400'"},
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
      // The JD offered is that of the UT of the local time.
      {"1582-10-05T01:00+01:00",
       "wants a date that exists, got '1582-10-05T01:00+01:00': 1582-10-05 to 1582-10-14 were "
       "skipped when the Gregorian calendar began; the Julian calendar's 1582-10-05 is "
       "1582-10-15, or give JD2299160.5"},
      {"2024-01-01\x1b[2J",
       "wants an instant as YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.s]][Z|+HH:MM|-HH:MM], JD<number> "
       "or now, got '2024-01-01\\x1B[2J'"},
      {"JD38976545.1", nullptr},
      {"103000-01-01", nullptr},
      {"-99000-01-01", nullptr},
  };
  for (const Case& c : cases) {
    const ParseResult<double> t = parse_instant(c.text, jd_fixed_clock);
    ASSERT_FALSE(t.ok()) << c.text;
    const std::string quoted = "'" + std::string(c.text) + "'";
    const std::string expected = c.error == nullptr ? span + quoted
                                 : *c.error == '\0' ? forms + quoted
                                                    : std::string(c.error);
    EXPECT_EQ(t.error, expected) << c.text;
  }
  // Offsets beyond the world's time zones, or with minutes past the hour.
  for (const char* text : {"2024-01-01T12:00+14:01", "2024-01-01T12:00-15:00",
                           "2024-01-01T12:00+01:60", "2024-01-01T12:00-00:99"}) {
    EXPECT_EQ(parse_instant(text).error, offset + "'" + text + "'") << text;
  }
  // A clock outside the span is refused as the text it was asked for.
  EXPECT_EQ(parse_instant("now", 4e7).error, span + "'now'");
}

TEST(ParseInstant, TakesTheSpansEdges) {
  EXPECT_TRUE(parse_instant("JD-34073455").ok());
  EXPECT_TRUE(parse_instant("JD38976545").ok());
  EXPECT_FALSE(parse_instant("JD-34073455.001").ok());
  EXPECT_FALSE(parse_instant("JD38976545.001").ok());
  EXPECT_TRUE(parse_instant("2024-01-01T12:00+14:00").ok());
  EXPECT_TRUE(parse_instant("2024-01-01T12:00-14:00").ok());
}

}  // namespace
}  // namespace trident
