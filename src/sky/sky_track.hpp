#pragma once
// Neptune's and the Sun's geocentric place over a span of days, computed in
// full once a day and interpolated between (cubic through the four
// nearest nodes): a night's search for rises, sets and twilight asks for
// hundreds of instants, and each full place costs tens of microseconds.
// Between the nodes the places stay within 1 mas of the full computation
// farther than 3° from the Sun, and within 25 mas nearer (20 mas seen at
// 1.4°), where the bending of the light by the Sun changes too quickly
// within a day for the cubic; the Earth's rotation is taken exactly at
// every instant.

#include <vector>

#include "sky/apparent_place.hpp"

namespace trident {

class SkyTrack {
 public:
  // Nodes cover jd_first to jd_last (UT) with room for the interpolation;
  // both must lie inside the sky's span, jd_first ≤ jd_last.
  SkyTrack(double jd_first, double jd_last);
  // The same, taking the nodes it shares with `earlier` (nodes lie on whole
  // days, so a track that follows another in a long table shares its ends)
  // from it instead of computing them again: the same places, bit for bit.
  SkyTrack(double jd_first, double jd_last, const SkyTrack& earlier);

  // The geocentric sky at jd_ut, between jd_first and jd_last.
  GeocentricSky at(double jd_ut) const;

  // Neptune's place at jd_ut, as at(jd_ut) gives it bit for bit, without
  // the Sun's and the Earth's rotation: the columns of a table without a
  // site.
  NeptunePlace neptune_at(double jd_ut) const;

  // What a body's altitude needs, as at(jd_ut) gives it bit for bit: the
  // Earth rotation angle and the CIRS places and distances of Neptune and
  // the Sun, for the scans of a night.
  struct CirsPlaces {
    double earth_rotation_rad = 0;
    double neptune_ra_cirs_rad = 0;
    double neptune_dec_cirs_rad = 0;
    double neptune_distance_au = 0;
    double sun_ra_cirs_rad = 0;
    double sun_dec_cirs_rad = 0;
    double sun_distance_au = 0;
  };
  CirsPlaces cirs_at(double jd_ut) const;

  // Node spacing in days.
  static constexpr double node_days = 1.0;

 private:
  SkyTrack(double jd_first, double jd_last, const SkyTrack* earlier);

  double jd_origin_ = 0;
  std::vector<GeocentricSky> nodes_;
};

}  // namespace trident
