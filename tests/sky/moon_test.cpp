// The Moon against the JPL-based reference (casacore's measures reading
// DE405, tests/data/moon-reference.csv and moon-events.csv) at Madrid,
// Tromsø and Sydney over 1960–2060, and the phase's names.

#include "sky/moon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sky/reference_csv.hpp"
#include "sky/sky_events.hpp"

namespace trident {
namespace {

constexpr double arcminute_deg = 1.0 / 60;
constexpr double one_minute_days = 1.0 / 1440;

Site site_of(const testing::CsvRow& row) {
  return {row.number("lat_deg"), row.number("lon_deg_east"), row.number("height_m")};
}

// The worst and the median of what a test measured, for its log.
std::string spread(std::vector<double> errors, double unit, const char* unit_name) {
  std::sort(errors.begin(), errors.end());
  return "worst " + std::to_string(errors.back() / unit) + " " + unit_name + ", median " +
         std::to_string(errors[errors.size() / 2] / unit) + " " + unit_name;
}

TEST(MoonSight, AltitudeAndFractionLitMatchTheJplReference) {
  const auto rows = testing::read_reference_csv("moon-reference.csv");
  ASSERT_GE(rows.size(), 90u);
  std::vector<double> altitude_errors;
  std::vector<double> fraction_errors;
  for (const auto& row : rows) {
    SCOPED_TRACE(row["site"] + " at JD " + row["jd_ut"]);
    const double jd = row.number("jd_ut");
    // The Moon at the reference's own TT: its ΔT is a model beyond the
    // Moon's, and a minute of ΔT moves the Moon half a minute of arc.
    GeocentricSky sky = geocentric_sky(jd);
    sky.jd_tt = jd + row.number("delta_t_s") / 86400;
    const MoonSight moon = moon_sight(sky, site_of(row));
    EXPECT_NEAR(moon.horizon.altitude_deg, row.number("altitude_deg"), arcminute_deg);
    EXPECT_NEAR(moon.fraction_lit, row.number("fraction_lit"), 0.01);
    altitude_errors.push_back(std::abs(moon.horizon.altitude_deg - row.number("altitude_deg")));
    fraction_errors.push_back(std::abs(moon.fraction_lit - row.number("fraction_lit")));
  }
  RecordProperty("altitude", spread(altitude_errors, arcminute_deg, "arcmin"));
  RecordProperty("fraction_lit", spread(fraction_errors, 1, ""));
}

TEST(MoonRiseSet, WithinAMinuteOfTheJplReference) {
  const auto rows = testing::read_reference_csv("moon-events.csv");
  ASSERT_GE(rows.size(), 40u);
  std::vector<double> errors;
  int without_one = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row["site"] + " from JD " + row["jd_ut_start"]);
    const double start = row.number("jd_ut_start");
    const SkyTrack track(start, start + 1);
    const MoonTrack moon(start, start + 1);
    const MoonRiseSet events = moon_rise_set(track, moon, site_of(row), start, start + 1);
    const std::pair<const char*, std::optional<double>> found[] = {{"moonrise", events.moonrise},
                                                                   {"moonset", events.moonset}};
    for (const auto& [name, jd] : found) {
      SCOPED_TRACE(name);
      if (row[name].empty()) {
        EXPECT_FALSE(jd.has_value());
        ++without_one;
        continue;
      }
      ASSERT_TRUE(jd.has_value());
      EXPECT_NEAR(*jd, row.number(name), one_minute_days);
      errors.push_back(std::abs(*jd - row.number(name)));
    }
  }
  // The Moon rises about 50 minutes later each day: some days have no
  // rise or no set, and at 69.65° N some have neither.
  EXPECT_GE(without_one, 3);
  RecordProperty("moonrise_moonset", spread(errors, one_minute_days, "min"));
}

TEST(MoonSight, ChristmasNightFromMadrid) {
  // 2026-12-25, the night after the Full Moon of the 24th: a waning
  // gibbous Moon, about 95 % lit, rising in the evening and high by midnight.
  const Site madrid{40.42, -3.70, 650};
  const GeocentricSky sky = geocentric_sky(2461400.5);  // 2026-12-26 0 h UT
  const MoonSight moon = moon_sight(sky, madrid);
  EXPECT_NEAR(moon.fraction_lit, 0.95, 0.02);
  EXPECT_EQ(moon.phase, MoonPhase::waning_gibbous);
  EXPECT_GT(moon.horizon.altitude_deg, 30);
  // The parallax lowers the Moon by up to a degree: the topocentric place
  // lies below the geocentric one, and the apparent above the geometric.
  EXPECT_GT(moon.horizon.apparent_altitude_deg, moon.horizon.altitude_deg);
  // Two days past perigee the disk is large: 16.9′ in radius, as PyEphem
  // has it from this site (against 14.7′ at apogee).
  EXPECT_NEAR(moon.semidiameter_deg * 60, 16.9, 0.1);
}

TEST(MoonPhase, NamedByTheElongationsEightSectors) {
  struct Case {
    double elongation_deg;
    bool east_of_sun;
    MoonPhase phase;
    const char* name;
  };
  const Case cases[] = {
      {0, true, MoonPhase::new_moon, "New"},
      {22.4, false, MoonPhase::new_moon, "New"},
      {22.6, true, MoonPhase::waxing_crescent, "Waxing Crescent"},
      {67.6, true, MoonPhase::first_quarter, "First Quarter"},
      {112.4, true, MoonPhase::first_quarter, "First Quarter"},
      {112.6, true, MoonPhase::waxing_gibbous, "Waxing Gibbous"},
      {157.6, true, MoonPhase::full_moon, "Full"},
      {180, false, MoonPhase::full_moon, "Full"},
      {157.4, false, MoonPhase::waning_gibbous, "Waning Gibbous"},
      {90, false, MoonPhase::last_quarter, "Last Quarter"},
      {45, false, MoonPhase::waning_crescent, "Waning Crescent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elongation_deg);
    EXPECT_EQ(moon_phase(c.elongation_deg, c.east_of_sun), c.phase);
    EXPECT_STREQ(moon_phase_name(c.phase), c.name);
  }
}

TEST(MoonTrack, WithinATenthOfAnArcSecondOfTheFullPlace) {
  // Every 7 minutes over five days, near perigee and apogee, and far from
  // the present where the series' terms have grown.
  for (const double first : {2461399.5, 2461412.3, 2123456.5, 2780000.5}) {
    SCOPED_TRACE(first);
    const MoonTrack track(first, first + 5);
    double worst_arcsec = 0;
    for (double jd = first; jd <= first + 5; jd += 7.0 / 1440) {
      const GeocentricSky sky = geocentric_sky(jd);
      const GeocentricMoon full = geocentric_moon(sky.jd_tt, sky.sun.ra_cirs_rad,
                                                  sky.sun.dec_cirs_rad, sky.sun.distance_au);
      const Vec3 v = track.cirs_km(jd);
      const double ra = std::atan2(v.y, v.x);
      const double dec = std::atan2(v.z, std::hypot(v.x, v.y));
      const double d_ra = std::remainder(ra - full.ra_cirs_rad, 2 * M_PI) * std::cos(dec);
      const double off = std::hypot(d_ra, dec - full.dec_cirs_rad) * 206264.806;
      worst_arcsec = std::max(worst_arcsec, off);
      // A kilometre of distance moves the parallax by 0.01″.
      EXPECT_NEAR(std::hypot(v.x, v.y, v.z), full.distance_km, 1.0);
    }
    EXPECT_LT(worst_arcsec, 0.1);
  }
}

// A track that takes its shared nodes from an earlier one, after it or
// before it, places the Moon bit for bit as a track made alone.
TEST(MoonTrack, AfterAnotherIsTheTrackMadeAlone) {
  struct Case {
    const char* name;
    double earlier_first;
    double first;
  } const cases[] = {
      {"following", 2461399.3, 2461402.31},
      {"preceding", 2461402.31, 2461399.3},
      {"apart", 2461399.5, 2461420.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoonTrack earlier(c.earlier_first, c.earlier_first + 3);
    const MoonTrack reusing(c.first, c.first + 3, earlier);
    const MoonTrack alone(c.first, c.first + 3);
    for (double jd = c.first; jd <= c.first + 3; jd += 0.0213) {
      const Vec3 a = reusing.cirs_km(jd);
      const Vec3 b = alone.cirs_km(jd);
      ASSERT_EQ(a.x, b.x) << jd;
      ASSERT_EQ(a.y, b.y) << jd;
      ASSERT_EQ(a.z, b.z) << jd;
    }
  }
}

// The rise and set search reads the limb alone; it is the limb of the full
// sight, bit for bit, from sites north and south, high and low, over days
// of rising and setting.
TEST(MoonTrack, LimbAloneIsTheFullSightsLimb) {
  const SkyTrack sky(2461399.5, 2461402.5);
  const MoonTrack moon(2461399.5, 2461402.5);
  const Site sites[] = {{50, 10, 200}, {-35, 150, 100}, {69.65, 18.96, 50}, {0, -70, 4000}};
  for (double jd = 2461399.5; jd <= 2461402.5; jd += 0.0173) {
    for (const Site& site : sites) {
      ASSERT_EQ(moon_upper_limb_deg(moon, jd, site),
                moon_upper_limb_deg(moon_sight(sky.at(jd), moon, site)))
          << "JD " << std::to_string(jd) << " at " << site.latitude_deg;
    }
  }
}

}  // namespace
}  // namespace trident
