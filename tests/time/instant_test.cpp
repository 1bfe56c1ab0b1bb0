// The named conversions of an instant: T and Unix time to a Julian Day and
// back, and the TT of a UT Julian Day.

#include "time/instant.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "time/julian_day.hpp"
#include "time/system_clock.hpp"

namespace trident {
namespace {

constexpr double second = 1.0 / 86400;  // days

// Instants whose T, Unix time and Julian Day are all exact in binary, so
// that every conversion must give them to the last bit; the Unix times are
// those a calendar library gives for the same UT.
TEST(InstantConversions, MeetAtExactInstants) {
  struct Case {
    const char* name;
    double jd;
    double t;
    double unix_seconds;
  } const cases[] = {
      {"J2000.0, 2000-01-01 12:00", 2451545.0, 0, 946728000},
      {"a quarter century on", 2460676.25, 0.25, 946728000 + 0.25 * 36525 * 86400},
      {"a century before J2000.0", 2415020.0, -1, 946728000 - 36525.0 * 86400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jd_of_t(c.t), c.jd) << c.name;
    EXPECT_EQ(t_of_jd(c.jd), c.t) << c.name;
    EXPECT_EQ(jd_of_unix_time(c.unix_seconds), c.jd) << c.name;
    EXPECT_EQ(unix_time_of_jd(c.jd), c.unix_seconds) << c.name;
  }
  // The Unix epoch is the calendar's 1970-01-01 0 h.
  EXPECT_EQ(julian_day_from_date(1, 1, 1970, 0).jd_now, jd_unix_epoch);
  EXPECT_EQ(jd_of_unix_time(0), jd_unix_epoch);
  EXPECT_EQ(unix_time_of_jd(jd_unix_epoch), 0);
}

// Instants of no exact binary form come back within the rounding of a JD.
TEST(InstantConversions, GoThereAndBack) {
  // 2026-12-26 19:22 UT, and the first step on the Moon, 1969-07-20 20:17:40 UT.
  EXPECT_NEAR(jd_of_unix_time(1798312920), 2461401.30694444, 1e-8);
  EXPECT_NEAR(jd_of_unix_time(-14182940), 2440423.34560185, 1e-8);
  for (const double jd : {2461401.3069444, -34073455.0, 38976545.0, 0.1}) {
    EXPECT_NEAR(jd_of_t(t_of_jd(jd)), jd, 1e-7) << jd;
    EXPECT_NEAR(jd_of_unix_time(unix_time_of_jd(jd)), jd, 1e-7) << jd;
  }
}

TEST(Instant, HoldsUtAndTtApartByDeltaT) {
  const Instant instant = instant_of_ut(2461401.3069444, 69.184);
  EXPECT_EQ(instant.jd_ut, 2461401.3069444);
  EXPECT_NEAR((instant.jd_tt - instant.jd_ut) / second, 69.184, 1e-4);
  EXPECT_EQ(instant_of_ut(2451545.0, 0).jd_tt, 2451545.0);
}

// The clock is read as a Julian Day in UT: some time after this test was
// written (2026) and before the accepted span's end.
TEST(SystemClock, IsAJulianDayInUt) {
  const double jd = jd_of_system_clock();
  EXPECT_GT(jd, 2461041.5);  // 2026-01-01
  EXPECT_LT(jd, 2488069.5);  // 2100-01-01
  EXPECT_LE(jd, jd_of_system_clock());
}

}  // namespace
}  // namespace trident
