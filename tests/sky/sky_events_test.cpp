// Rise, transit, set and twilight against the JPL-based reference (the
// Swiss Ephemeris' swe_rise_trans with DE431) at three sites: 50° N,
// 35° S and 69.65° N, where the summer has no astronomical darkness and
// Neptune can stay up all day or never rise.

#include "sky/sky_events.hpp"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "sky/reference_csv.hpp"

namespace trident {
namespace {

constexpr double one_minute_days = 1.0 / 1440;

TEST(NightEvents, WithinAMinuteOfTheJplReference) {
  const auto rows = testing::read_reference_csv("neptune-events.csv");
  ASSERT_GE(rows.size(), 40u);
  int no_darkness = 0;
  int never_crossing = 0;
  for (const auto& row : rows) {
    const Site site{row.number("lat_deg"), row.number("lon_deg_east"), row.number("height_m")};
    const double start = row.number("jd_ut_start");
    SCOPED_TRACE(row["site"] + " from JD " + row["jd_ut_start"]);
    const SkyTrack track(start, start + 1);
    const NightEvents night = night_events(track, site, start);
    const std::pair<const char*, std::optional<double>> events[] = {
        {"neptune_rise", night.neptune_rise},     {"neptune_transit", night.neptune_transit},
        {"neptune_set", night.neptune_set},       {"sun_dusk_12", night.nautical_dusk},
        {"sun_dusk_18", night.astronomical_dusk}, {"sun_dawn_18", night.astronomical_dawn},
        {"sun_dawn_12", night.nautical_dawn}};
    for (const auto& [name, found] : events) {
      SCOPED_TRACE(name);
      if (row[name].empty()) {
        EXPECT_FALSE(found.has_value());
        if (std::string(name) == "sun_dusk_18") ++no_darkness;
        if (std::string(name) == "neptune_rise") ++never_crossing;
      } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_NEAR(*found, row.number(name), one_minute_days);
      }
    }
  }
  // The reference holds the hard cases the bounds are meant for.
  EXPECT_GE(no_darkness, 5);
  EXPECT_GE(never_crossing, 2);
}

TEST(NightEvents, TransitAltitudeIsTheMeridianAltitude) {
  const Site site{50, 10, 200};
  const double start = local_noon_jd(2461397.5, site);  // 2026-12-23
  const SkyTrack track(start, start + 1);
  const NightEvents night = night_events(track, site, start);
  ASSERT_TRUE(night.neptune_transit.has_value());
  const GeocentricSky sky = track.at(*night.neptune_transit);
  const HorizonPlace place = neptune_horizon(sky, site);
  EXPECT_NEAR(place.hour_angle_deg, 0, 1e-3);
  EXPECT_NEAR(place.azimuth_deg, 180, 0.01);
  EXPECT_NEAR(night.transit_altitude_deg,
              90 - site.latitude_deg + sky.neptune.dec_cirs_rad * ERFA_DR2D +
                  refraction_deg(place.altitude_deg),
              0.001);
}

// The search misses no crossing only while the altitudes keep to the rate
// it is told: a day of altitudes, a minute apart, at sites from the equator
// to next to the pole, a solstice and an equinox; refracted and geometric.
TEST(NightEvents, AltitudesKeepToTheirRateBound) {
  const double dates[] = {2461211.5, 2461304.5};  // 2026-06-21, 2026-09-22
  for (const double latitude : {0.0, 35.0, -50.0, 69.65, 89.9}) {
    const Site site{latitude, 10, 0};
    for (const double date : dates) {
      const SkyTrack track(date, date + 1);
      double sun_before = 0;
      double neptune_before = 0;
      double neptune_apparent_before = 0;
      double largest_sun = 0;
      double largest_neptune = 0;
      for (int minute = 0; minute <= 1440; ++minute) {
        const GeocentricSky sky = track.at(date + minute * one_minute_days);
        const double sun = sun_horizon(sky, site).altitude_deg;
        const HorizonPlace neptune = neptune_horizon(sky, site);
        if (minute > 0) {
          largest_sun = std::max(largest_sun, std::fabs(sun - sun_before));
          largest_neptune =
              std::max({largest_neptune, std::fabs(neptune.altitude_deg - neptune_before),
                        std::fabs(neptune.apparent_altitude_deg - neptune_apparent_before)});
        }
        sun_before = sun;
        neptune_before = neptune.altitude_deg;
        neptune_apparent_before = neptune.apparent_altitude_deg;
      }
      SCOPED_TRACE(std::to_string(latitude) + " from JD " + std::to_string(date));
      EXPECT_LE(largest_sun, sun_altitude_rate(site) * one_minute_days);
      EXPECT_LE(largest_neptune, neptune_altitude_rate(site) * one_minute_days);
      // The bound is not so loose that the search does needless work: the
      // fastest minute comes above 0.6 of it, but next to the pole, where
      // the bound is the bodies' own motion and most of it margin.
      if (latitude < 80) {
        EXPECT_GT(largest_sun, 0.6 * sun_altitude_rate(site) * one_minute_days);
      }
    }
  }
}

TEST(Horizon, RefractionAirmassAndParallacticAngle) {
  // 34′ lift a body at −34′ onto the horizon; at 45°, about 1′.
  EXPECT_NEAR(refraction_deg(neptune_horizon_deg) * 60, 34, 0.5);
  EXPECT_NEAR(refraction_deg(45) * 60, 1.0, 0.05);
  EXPECT_NEAR(refraction_deg(90) * 60, 0, 0.01);
  // Below the tables the refraction fades: a body 27° down is shown where
  // it is, and the apparent altitude never turns back as the body sinks.
  EXPECT_EQ(refraction_deg(-27), 0);
  EXPECT_EQ(refraction_deg(-5), 0);
  EXPECT_NEAR(refraction_deg(-1.000001), refraction_deg(-1), 1e-6);
  for (double h = -6; h < 1; h += 0.01) {
    EXPECT_LT(h + refraction_deg(h), h + 0.01 + refraction_deg(h + 0.01)) << h;
  }
  EXPECT_NEAR(*airmass(90), 1, 1e-3);
  EXPECT_NEAR(*airmass(30), 2, 0.01);
  EXPECT_NEAR(*airmass(0), 38, 1);
  EXPECT_FALSE(airmass(-0.1).has_value());
  // East of the meridian the zenith lies east of north from the body (the
  // parallactic angle is negative), west of it positive; on it, zero.
  const Site site{50, 0, 0};
  const double dec = 0.1;
  EXPECT_LT(horizon_place(0, dec, 30, -0.5, site).parallactic_angle_deg, 0);
  EXPECT_GT(horizon_place(0, dec, 30, 0.5, site).parallactic_angle_deg, 0);
  EXPECT_NEAR(horizon_place(0, dec, 30, 0, site).parallactic_angle_deg, 0, 1e-9);
}

TEST(Horizon, ParallacticAngleAndAltitudeAgreeWithErfa) {
  // A body so far that it has no parallax, at CIRS RA 0: the Earth rotation
  // angle minus the east longitude sets its hour angle. The parallactic
  // angle is the zenith's position angle, tan q = sin H / (tan φ cos δ −
  // sin δ cos H), as ERFA's eraHd2pa gives it; the altitude as eraHd2ae.
  const double far_au = 1e12;
  for (const double latitude : {-75.0, -33.9, 0.0, 19.8, 50.0, 89.0}) {
    for (const double declination : {-60.0, -5.0, 0.0, 20.0, 70.0}) {
      for (const double hour : {-11.0, -6.0, -2.5, -0.1, 0.0, 0.1, 3.0, 6.0, 11.9}) {
        const Site site{latitude, -20.0, 0};
        const double h = hour * 15 * ERFA_DD2R;
        const double dec = declination * ERFA_DD2R;
        const double phi = latitude * ERFA_DD2R;
        const HorizonPlace place = horizon_place(0, dec, far_au, h + 20.0 * ERFA_DD2R, site);
        const std::string at = std::to_string(latitude) + " " + std::to_string(declination) + " " +
                               std::to_string(hour);
        EXPECT_NEAR(place.hour_angle_deg, hour * 15, 1e-9) << at;
        EXPECT_NEAR(place.parallactic_angle_deg, eraHd2pa(h, dec, phi) * ERFA_DR2D, 1e-9) << at;
        const double q =
            std::atan2(std::sin(h), std::tan(phi) * std::cos(dec) - std::sin(dec) * std::cos(h));
        EXPECT_NEAR(place.parallactic_angle_deg, q * ERFA_DR2D, 1e-7) << at;
        double azimuth = 0;
        double elevation = 0;
        eraHd2ae(h, dec, phi, &azimuth, &elevation);
        EXPECT_NEAR(place.altitude_deg, elevation * ERFA_DR2D, 1e-9) << at;
      }
    }
  }
}

TEST(Horizon, SiderealTimeIsErfaGst06a) {
  const double jd = 2461397.5 + 0.3;
  const GeocentricSky sky = geocentric_sky(jd);
  const Site greenwich{51.48, 0, 0};
  const double gst = eraGst06a(ERFA_DJ00, jd - ERFA_DJ00, ERFA_DJ00, sky.jd_tt - ERFA_DJ00);
  EXPECT_NEAR(local_sidereal_time_deg(sky, greenwich), gst * ERFA_DR2D, 1e-6);
  const Site east{0, 90, 0};
  EXPECT_NEAR(local_sidereal_time_deg(sky, east), eraAnp(gst + ERFA_DPI / 2) * ERFA_DR2D, 1e-6);
}

}  // namespace
}  // namespace trident
