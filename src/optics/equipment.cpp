/*
 * Works out what a telescope and eyepiece show from whichever figures are known, leaving a result
 * empty when its inputs are missing. The formulas expect positive arguments.
 */
#include "optics/equipment.hpp"

#include <cmath>

namespace trident {

double magnification(double scope_focal_mm, double eyepiece_focal_mm, double barlow) {
  return scope_focal_mm * barlow / eyepiece_focal_mm;
}

double true_field_arcmin(double apparent_field_deg, double magnification) {
  return apparent_field_deg * 60 / magnification;
}

double exit_pupil_mm(double aperture_mm, double magnification) {
  return aperture_mm / magnification;
}

double limiting_magnitude(double aperture_mm) {
  return 2.5 + 5 * std::log10(aperture_mm);
}

double dawes_limit_arcsec(double aperture_mm) {
  return 116 / aperture_mm;
}

EyepieceView eyepiece_view(const Equipment& equipment) {
  EyepieceView view;
  // The power comes first, since the true field here and the exit pupil below are derived from it.
  if (equipment.scope_focal_mm && equipment.eyepiece_focal_mm) {
    view.magnification =
        magnification(*equipment.scope_focal_mm, *equipment.eyepiece_focal_mm, equipment.barlow);
    view.true_field_arcmin = true_field_arcmin(equipment.apparent_field_deg, *view.magnification);
  }
  // Placed after the eyepiece's field so that a known field replaces it, and also stands without
  // any eyepiece.
  if (equipment.field_arcmin) view.true_field_arcmin = *equipment.field_arcmin;
  if (equipment.aperture_mm) {
    view.limiting_magnitude = limiting_magnitude(*equipment.aperture_mm);
    view.dawes_limit_arcsec = dawes_limit_arcsec(*equipment.aperture_mm);
    // 200 mm at 100 times gives 2 mm.
    if (view.magnification) {
      view.exit_pupil_mm = exit_pupil_mm(*equipment.aperture_mm, *view.magnification);
    }
  }
  return view;
}

}  // namespace trident
