#include "stars/star_places.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace trident {

namespace {

// The star-independent quantities of a geocentric observer at the instant:
// the same ERFA calls, in the same order, as Neptune's place takes.
eraASTROM geocentric_astrometry(double jd_tt) {
  eraASTROM astrom;
  double equation_of_origins = 0;
  eraApci13(ERFA_DJ00, jd_tt - ERFA_DJ00, &astrom, &equation_of_origins);
  return astrom;
}

StarPlace place_of(const CatalogueStar& star, std::uint32_t index, const GeocentricSky& sky,
                   eraASTROM& astrom) {
  StarPlace place;
  place.star = index;
  // The catalogue's μα* is μα cos δ; eraPmsafe takes the rate of α itself.
  const double ra = star.ra_deg * ERFA_DD2R;
  const double dec = star.dec_deg * ERFA_DD2R;
  const double pm_ra = star.pm_ra_mas_per_year / 1000 * ERFA_DAS2R / std::cos(dec);
  const double pm_dec = star.pm_dec_mas_per_year / 1000 * ERFA_DAS2R;
  double ra_epoch = ra;
  double dec_epoch = dec;
  double pm_ra_epoch = 0;
  double pm_dec_epoch = 0;
  double parallax_epoch = 0;
  double radial_epoch = 0;
  // No radial velocities are known: the motion is taken across the line of
  // sight only. Status −1 (a parallax too small, raised to a floor) still
  // moves the star; only a failure to converge (never at these speeds)
  // leaves it at its catalogue place.
  if (eraPmsafe(ra, dec, pm_ra, pm_dec, star.parallax_mas / 1000, 0, ERFA_DJ00, 0, ERFA_DJ00,
                sky.jd_tt - ERFA_DJ00, &ra_epoch, &dec_epoch, &pm_ra_epoch, &pm_dec_epoch,
                &parallax_epoch, &radial_epoch) > 1) {
    ra_epoch = ra;
    dec_epoch = dec;
    parallax_epoch = star.parallax_mas / 1000;
  }
  place.ra_epoch_deg = eraAnp(ra_epoch) * ERFA_DR2D;
  place.dec_epoch_deg = dec_epoch * ERFA_DR2D;
  // The parallax is the catalogue's, not eraPmsafe's floor for an unknown one.
  const double parallax_arcsec = star.parallax_mas > 0 ? parallax_epoch : 0;
  double ra_cirs = 0;
  double dec_cirs = 0;
  eraAtciq(ra_epoch, dec_epoch, 0, 0, parallax_arcsec, 0, &astrom, &ra_cirs, &dec_cirs);
  place.ra_cirs_rad = eraAnp(ra_cirs);
  place.dec_cirs_rad = dec_cirs;
  // Standard coordinates on the plane tangent at Neptune's centre: ξ east,
  // η north (meaningless for a star 90° or more away, whose separation and
  // position angle still hold).
  double xi = 0;
  double eta = 0;
  eraTpxes(place.ra_cirs_rad, place.dec_cirs_rad, sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad,
           &xi, &eta);
  place.east = xi * ERFA_DR2AS;
  place.north = eta * ERFA_DR2AS;
  place.separation = eraSeps(sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad, place.ra_cirs_rad,
                             place.dec_cirs_rad) *
                     ERFA_DR2AS;
  const double angle = eraAnp(eraPas(sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad,
                                     place.ra_cirs_rad, place.dec_cirs_rad)) *
                       ERFA_DR2D;
  place.position_angle = angle >= 360 ? angle - 360 : angle;
  return place;
}

}  // namespace

StarPlace star_place(const StarCatalogue& catalogue, std::uint32_t star, const GeocentricSky& sky) {
  eraASTROM astrom = geocentric_astrometry(sky.jd_tt);
  return place_of(catalogue.stars[star], star, sky, astrom);
}

std::vector<StarPlace> stars_near_neptune(const StarCatalogue& catalogue, const GeocentricSky& sky,
                                          double radius_arcsec, double faintest_magnitude) {
  // Candidates by their J2000 places, searched wider by the farthest any
  // star of the catalogue moves by the epoch, and by a second of arc for
  // the parallax and the difference of the apparent places' shifts.
  const double years = std::fabs(sky.jd_tt - ERFA_DJ00) / ERFA_DJY;
  const double margin_arcsec = catalogue.fastest_mas_per_year / 1000 * years + 1;
  const std::vector<std::uint32_t> candidates =
      stars_within(catalogue, sky.neptune.ra_j2000_deg, sky.neptune.dec_j2000_deg,
                   (radius_arcsec + margin_arcsec) / 3600);
  eraASTROM astrom = geocentric_astrometry(sky.jd_tt);
  std::vector<StarPlace> places;
  for (const std::uint32_t index : candidates) {
    const CatalogueStar& star = catalogue.stars[index];
    if (!(star.magnitude <= faintest_magnitude)) continue;
    const StarPlace place = place_of(star, index, sky, astrom);
    if (place.separation <= radius_arcsec) places.push_back(place);
  }
  std::sort(places.begin(), places.end(), [](const StarPlace& a, const StarPlace& b) {
    return a.separation < b.separation || (a.separation == b.separation && a.star < b.star);
  });
  return places;
}

}  // namespace trident
