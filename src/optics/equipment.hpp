#pragma once
// What a telescope and an eyepiece make of the sky: magnification, the true
// field, the exit pupil, the faintest star in reach and the finest double.
//
// Sources, each a textbook rule of the amateur's handbooks:
//   magnification  M = F_scope × barlow / f_eyepiece
//   true field     the apparent field over M (the "apparent field" rule; good
//                  to a few per cent for eyepieces of up to about 70°)
//   exit pupil     D / M
//   limiting mag.  m = 2.5 + 5 log10(D in mm), i.e. 7.5 + 5 log10(D in cm):
//                  the faintest star seen by an experienced eye under a dark
//                  sky at the best magnification; half a magnitude either way
//                  with the sky and the eye
//   Dawes limit    116″ / D in mm, the separation of two equal 6th-magnitude
//                  stars that the eye just splits

#include <optional>

namespace trident {

// The apparent field of an eyepiece whose field is not given: a Plössl's.
inline constexpr double default_apparent_field_deg = 50;

struct Equipment {
  std::optional<double> scope_focal_mm;  // the objective's focal length
  std::optional<double> aperture_mm;     // the objective's clear diameter
  std::optional<double> eyepiece_focal_mm;
  double apparent_field_deg = default_apparent_field_deg;  // the eyepiece's
  double barlow = 1;                                       // the Barlow lens's factor (1: none)
  std::optional<double> field_arcmin;  // a known true field (a camera's), over any eyepiece
};

// What the equipment gives; a value is empty where the equipment does not say
// it (no aperture: no limiting magnitude; no scope or eyepiece: no power).
struct EyepieceView {
  std::optional<double> magnification;
  std::optional<double> true_field_arcmin;  // the field circle's diameter on the sky
  std::optional<double> exit_pupil_mm;
  std::optional<double> limiting_magnitude;  // visual
  std::optional<double> dawes_limit_arcsec;
};

EyepieceView eyepiece_view(const Equipment& equipment);

double magnification(double scope_focal_mm, double eyepiece_focal_mm, double barlow);
double true_field_arcmin(double apparent_field_deg, double magnification);
double exit_pupil_mm(double aperture_mm, double magnification);
double limiting_magnitude(double aperture_mm);
double dawes_limit_arcsec(double aperture_mm);

}  // namespace trident
