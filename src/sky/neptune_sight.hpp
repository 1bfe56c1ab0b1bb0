#pragma once
// Neptune as sighted from the Earth's centre, for the fitted Nereid: its
// astrometric place on the J2000 equator, and the turn between offsets
// toward the J2000 pole and toward the mean pole of date.
//
// Source: ERFA (the IAU's SOFA routines): the Earth-Moon barycentre and
// Neptune from eraPlan94 (Simon et al. 1994), precession with frame bias
// from eraLtpb (Vondrák et al. 2011, within 0.001″ of IAU 2006 over
// 1850–2100). Span: eraPlan94 holds to a few arc-seconds over 1000–3000 and
// is used only within the fitted Nereid's 1850–2100; against JPL-based
// places Neptune's direction is within 11″ over 1900–2049, which turns
// Nereid's offsets by under 0.03″. The precession holds over ±200 000 years,
// the whole accepted span.
// Instants are given as Julian Days and taken as TT: the program keeps UT,
// and ΔT (a minute now, a few by 2100) moves Nereid by under 0.03″. The
// Earth-Moon barycentre stands for the Earth's centre, 4700 km away.

#include <vector>

#include "geometry/vectors.hpp"

namespace trident {

struct NeptuneSight {
  // The Earth's centre at the instant to Neptune's centre one light-time
  // earlier, AU, J2000 (ICRF) equator: astrometric, with no aberration.
  Vec3 astrometric_au;
  double light_time_days = 0;  // the light-time τ itself
};

// Neptune seen from the Earth's centre at jd_tt.
NeptuneSight neptune_sight(double jd_tt);

// Neptune's sight over a span of days, computed in full once a day and
// interpolated between (quintic through the six nearest nodes), for the
// searches that ask for Triton minute by minute. The Earth's yearly swing
// is the fastest change in the sight; a quintic a day apart keeps the
// direction within 1e-7″, the distance within a metre and the light time
// within 1e-8 s of neptune_sight.
class NeptuneSightTrack {
 public:
  // Nodes cover jd_first to jd_last (TT), jd_first ≤ jd_last.
  NeptuneSightTrack(double jd_first, double jd_last);

  // The sight at jd_tt, between jd_first and jd_last.
  NeptuneSight at(double jd_tt) const;

  // True when jd_tt lies between jd_first and jd_last.
  bool covers(double jd_tt) const { return jd_tt >= jd_first_ && jd_tt <= jd_last_; }

  static constexpr double node_days = 1.0;

 private:
  double jd_first_ = 0;
  double jd_last_ = 0;
  double jd_origin_ = 0;
  std::vector<NeptuneSight> nodes_;
};

// The rotation from the J2000 (ICRF) equator to the mean equator and
// equinox of date at jd_tt: v_date = M v_j2000.
Mat3 j2000_to_mean_of_date(double jd_tt);
// Its inverse applied to a vector on the mean equator of date.
Vec3 mean_of_date_to_j2000(const Vec3& v_date, double jd_tt);
// The same with the rotation j2000_to_mean_of_date(jd_tt) already made.
Vec3 mean_of_date_to_j2000(const Vec3& v_date, const Mat3& j2000_to_date);

// The position angle of the mean pole of date at jd_tt, seen in the
// direction `direction_j2000` (J2000 equator, any length), radians from the
// J2000 north through east: offsets (east, north) toward the pole of date
// are turned by this angle into offsets toward the J2000 pole.
double pole_of_date_angle(const Vec3& direction_j2000, double jd_tt);
// The same with the rotation j2000_to_mean_of_date(jd_tt) already made.
double pole_of_date_angle(const Vec3& direction_j2000, const Mat3& j2000_to_date);

}  // namespace trident
