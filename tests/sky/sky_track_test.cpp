// The track's interpolated sky against the full computation at the same
// instant, field by field: every place, distance, magnitude and diameter
// that the hourly tables print comes from the track.

#include "sky/sky_track.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sky/horizon.hpp"

namespace trident {
namespace {

constexpr double arcsecond_deg = 1.0 / 3600;
constexpr double mas_deg = arcsecond_deg / 1000;
constexpr double mas_rad = mas_deg * 3.14159265358979323846 / 180;

// The difference of two angles of period `turn`, taken the short way round.
double angle_difference(double a, double b, double turn) {
  const double d = std::fmod(a - b, turn);
  return d > turn / 2 ? d - turn : d < -turn / 2 ? d + turn : d;
}

struct Field {
  const char* name;
  double (*value)(const GeocentricSky&);
  // In the field's own unit: days, radians, degrees, au, magnitudes, arc-seconds.
  double tolerance;
  double turn;  // the period of an angle that wraps, 0 for any other quantity
};

// The tolerances lie far below a day's change of each quantity, so a field
// left at its node's value fails; the places hold within the 1 mas that the
// track promises.
const Field fields[] = {
    {"jd_ut", [](const GeocentricSky& s) { return s.jd_ut; }, 0, 0},
    {"jd_tt", [](const GeocentricSky& s) { return s.jd_tt; }, 1e-8, 0},
    {"earth_rotation", [](const GeocentricSky& s) { return s.earth_rotation_rad; }, 0, 0},
    {"equation_of_origins", [](const GeocentricSky& s) { return s.equation_of_origins_rad; },
     mas_rad, 0},
    {"neptune_ra_apparent", [](const GeocentricSky& s) { return s.neptune.ra_apparent_deg; },
     mas_deg, 360},
    {"neptune_dec_apparent", [](const GeocentricSky& s) { return s.neptune.dec_apparent_deg; },
     mas_deg, 0},
    {"neptune_ra_j2000", [](const GeocentricSky& s) { return s.neptune.ra_j2000_deg; }, mas_deg,
     360},
    {"neptune_dec_j2000", [](const GeocentricSky& s) { return s.neptune.dec_j2000_deg; }, mas_deg,
     0},
    {"neptune_ra_cirs", [](const GeocentricSky& s) { return s.neptune.ra_cirs_rad; }, mas_rad,
     2 * 3.14159265358979323846},
    {"neptune_dec_cirs", [](const GeocentricSky& s) { return s.neptune.dec_cirs_rad; }, mas_rad, 0},
    {"neptune_distance", [](const GeocentricSky& s) { return s.neptune.distance_au; }, 1e-8, 0},
    {"neptune_sun_distance", [](const GeocentricSky& s) { return s.neptune.sun_distance_au; }, 1e-8,
     0},
    {"neptune_elongation", [](const GeocentricSky& s) { return s.neptune.elongation_deg; }, mas_deg,
     0},
    {"neptune_magnitude", [](const GeocentricSky& s) { return s.neptune.magnitude_v; }, 1e-8, 0},
    {"neptune_diameter", [](const GeocentricSky& s) { return s.neptune.diameter_arcsec; }, 1e-8, 0},
    {"sun_ra_apparent", [](const GeocentricSky& s) { return s.sun.ra_apparent_deg; }, mas_deg, 360},
    {"sun_dec_apparent", [](const GeocentricSky& s) { return s.sun.dec_apparent_deg; }, mas_deg, 0},
    {"sun_ra_cirs", [](const GeocentricSky& s) { return s.sun.ra_cirs_rad; }, mas_rad,
     2 * 3.14159265358979323846},
    {"sun_dec_cirs", [](const GeocentricSky& s) { return s.sun.dec_cirs_rad; }, mas_rad, 0},
    {"sun_distance", [](const GeocentricSky& s) { return s.sun.distance_au; }, 1e-8, 0},
};

struct Span {
  const char* name;
  double jd_first;  // UT; the track runs four days from here
};

// Away from Neptune's conjunction with the Sun, where the light's bending
// by the Sun changes too quickly within a day for the cubic.
const Span spans[] = {
    {"neptune_ra_back_through_zero", 2461006.5},       // 2025-12-11, retrograde past 0 h
    {"neptune_ra_on_through_zero", 2461031.5},         // 2026-01-05, direct again
    {"neptune_j2000_ra_through_zero", 2460980.5},      // 2025-11-15
    {"sun_ra_through_zero", 2415098.5},                // the equinox of 1900
    {"neptune_distance_changing_fastest", 2461028.5},  // 2026-01-02, near quadrature
    {"year_1800", 2378496.5},
};

class SkyTrackFields : public testing::TestWithParam<Span> {};

TEST_P(SkyTrackFields, AreThoseOfTheFullComputation) {
  const Span& span = GetParam();
  const SkyTrack track(span.jd_first, span.jd_first + 4);
  for (double offset = 0.013; offset < 4; offset += 0.1371) {
    const double jd = span.jd_first + offset;
    const GeocentricSky full = geocentric_sky(jd);
    const GeocentricSky fast = track.at(jd);
    for (const Field& field : fields) {
      const double difference =
          field.turn > 0 ? angle_difference(field.value(fast), field.value(full), field.turn)
                         : field.value(fast) - field.value(full);
      EXPECT_LE(std::fabs(difference), field.tolerance)
          << field.name << " at JD " << std::to_string(jd) << ": " << field.value(fast)
          << " against " << field.value(full);
      // An angle that wraps is written in [0, turn): 0 h, never -0.0001°.
      if (field.turn > 0) {
        EXPECT_GE(field.value(fast), 0) << field.name << " at JD " << std::to_string(jd);
        EXPECT_LT(field.value(fast), field.turn) << field.name << " at JD " << std::to_string(jd);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, SkyTrackFields, testing::ValuesIn(spans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkyTrackNearTheSun, HoldsNeptunesPlaceWithin25MasAnd1MasBeyond3Degrees) {
  // Neptune's conjunction of 2026-03-23, from 20 days before to 20 after.
  double nearest_deg = 180;
  for (double start = 2461100.5; start < 2461140.5; start += 4) {
    const SkyTrack track(start, start + 4);
    for (double offset = 0.013; offset < 4; offset += 0.0371) {
      const double jd = start + offset;
      const GeocentricSky full = geocentric_sky(jd);
      const GeocentricSky fast = track.at(jd);
      const double cos_dec = std::cos(full.neptune.dec_apparent_deg * 3.14159265358979323846 / 180);
      const double off_mas =
          std::hypot(
              angle_difference(fast.neptune.ra_apparent_deg, full.neptune.ra_apparent_deg, 360) *
                  cos_dec,
              fast.neptune.dec_apparent_deg - full.neptune.dec_apparent_deg) /
          mas_deg;
      nearest_deg = std::min(nearest_deg, full.neptune.elongation_deg);
      EXPECT_LE(off_mas, full.neptune.elongation_deg > 3 ? 1.0 : 25.0)
          << "JD " << std::to_string(jd) << ", " << full.neptune.elongation_deg << "° from the Sun";
    }
  }
  EXPECT_LT(nearest_deg, 1.5);
}

// A track that takes its shared nodes from an earlier one, after it, before
// it (a table running backwards) or apart from it, places the sky bit for
// bit as a track made alone.
TEST(SkyTrackAfterAnother, IsTheTrackMadeAlone) {
  struct Case {
    const char* name;
    double earlier_first;
    double earlier_last;
    double first;
    double last;
  } const cases[] = {
      {"following", 2461000.3, 2461006.3, 2461006.35, 2461012.35},
      {"preceding", 2461006.35, 2461012.35, 2461000.3, 2461006.3},
      {"overlapping", 2461000.5, 2461009.5, 2461003.5, 2461006.5},
      {"apart", 2461000.5, 2461003.5, 2461020.5, 2461023.5},
  };
  for (const Case& c : cases) {
    const SkyTrack earlier(c.earlier_first, c.earlier_last);
    const SkyTrack reusing(c.first, c.last, earlier);
    const SkyTrack alone(c.first, c.last);
    for (double jd = c.first; jd <= c.last; jd += 0.0917) {
      const GeocentricSky a = reusing.at(jd);
      const GeocentricSky b = alone.at(jd);
      for (const Field& field : fields) {
        ASSERT_EQ(field.value(a), field.value(b))
            << c.name << ", " << field.name << " at JD " << std::to_string(jd);
      }
    }
  }
}

// A table without a site reads Neptune's place alone: that of the full
// sky, bit for bit.
TEST(SkyTrackNeptune, IsThatOfTheFullSky) {
  const SkyTrack track(2461006.5, 2461010.5);
  for (double jd = 2461006.5; jd <= 2461010.5; jd += 0.0371) {
    const GeocentricSky sky = track.at(jd);
    GeocentricSky alone = sky;
    alone.neptune = track.neptune_at(jd);
    for (const Field& field : fields) {
      ASSERT_EQ(field.value(alone), field.value(sky))
          << field.name << " at JD " << std::to_string(jd);
    }
  }
}

// The night's scans read the altitudes alone: the CIRS places of the track
// and the geometric altitude from them are those of the full sky and
// horizon, bit for bit, low and high, east and west, at either pole's side.
TEST(SkyTrackCirs, AltitudesAreThoseOfTheFullHorizon) {
  const SkyTrack track(2461006.5, 2461010.5);
  const Site sites[] = {{50, 10, 200}, {-35, 150, 100}, {69.65, 18.96, 50}, {0, -70, 4000}};
  for (double jd = 2461006.5; jd <= 2461010.5; jd += 0.0371) {
    const GeocentricSky sky = track.at(jd);
    const SkyTrack::CirsPlaces places = track.cirs_at(jd);
    ASSERT_EQ(places.earth_rotation_rad, sky.earth_rotation_rad);
    ASSERT_EQ(places.neptune_ra_cirs_rad, sky.neptune.ra_cirs_rad);
    ASSERT_EQ(places.neptune_dec_cirs_rad, sky.neptune.dec_cirs_rad);
    ASSERT_EQ(places.neptune_distance_au, sky.neptune.distance_au);
    ASSERT_EQ(places.sun_ra_cirs_rad, sky.sun.ra_cirs_rad);
    ASSERT_EQ(places.sun_dec_cirs_rad, sky.sun.dec_cirs_rad);
    ASSERT_EQ(places.sun_distance_au, sky.sun.distance_au);
    for (const Site& site : sites) {
      ASSERT_EQ(geometric_altitude_deg(places.neptune_ra_cirs_rad, places.neptune_dec_cirs_rad,
                                       places.neptune_distance_au, places.earth_rotation_rad, site),
                neptune_horizon(sky, site).altitude_deg)
          << "JD " << std::to_string(jd);
      ASSERT_EQ(geometric_altitude_deg(places.sun_ra_cirs_rad, places.sun_dec_cirs_rad,
                                       places.sun_distance_au, places.earth_rotation_rad, site),
                sun_horizon(sky, site).altitude_deg)
          << "JD " << std::to_string(jd);
    }
  }
}

}  // namespace
}  // namespace trident
