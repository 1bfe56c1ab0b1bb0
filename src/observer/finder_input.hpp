#pragma once
// A finder chart's picture of the sky: Neptune's apparent places of date
// over the span, and the stars, on the tangent plane at Neptune's place at
// the chart's instant.

#include <optional>
#include <string>
#include <vector>

#include "chart/finder_scene.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {

// A star of the catalogue at the chart's instant: its apparent place of date.
struct FinderStar {
  double ra_deg = 0;
  double dec_deg = 0;
  double magnitude = 0;  // V, or Tycho's VT where `vt` is set
  bool vt = false;
  std::string label;  // a name or a Bayer or Flamsteed designation; empty: none
};

inline constexpr double default_finder_fov_deg = 6;
inline constexpr double longest_finder_span_days = 3 * 365.25;
inline constexpr double finder_tick_days = 10;

struct FinderRequest {
  double jd_at = 0;    // the instant, Julian Day in UT: the field's centre is Neptune then
  double jd_from = 0;  // the path's first day and its last, UT; within sky_covers
  double jd_to = 0;
  double fov_deg = default_finder_fov_deg;
  double width = 1200;
  std::optional<double> height;
  std::vector<double> rings_deg;
  bool inverted = false;
  bool mirrored = false;  // a right-angle finder or a star diagonal
  bool night = false;
  std::vector<FinderStar> stars;  // none until a catalogue is given
  // The stars are the band catalogue's, which holds none farther than
  // star_band_half_width_deg from the ecliptic: a square that reaches past
  // it says so, lest the sky there seem empty.
  bool band_stars = false;
};

// East and north offsets, degrees, of the direction (ra, dec) on the plane
// tangent to the sky at (ra0, dec0) (the gnomonic projection, which keeps
// great circles straight, as a finder's view does); all in degrees. The
// direction must lie less than 90° from the centre.
struct TangentOffset {
  double east_deg = 0;
  double north_deg = 0;
};
TangentOffset tangent_offset(double ra_deg, double dec_deg, double ra0_deg, double dec0_deg);

// The path's last day when none is given: four calendar months after
// `jd_from` (UT), at the same time of day; a day that the month lacks runs
// on into the next (30 February is 2 March).
double four_months_after(double jd_from);

FinderInput finder_input(const FinderRequest& request);

// True when some of the square of side `fov_deg` centred on (ra0, dec0),
// degrees, north up on the tangent plane, lies farther than the band's
// half-width from the ecliptic.
bool square_leaves_band(double ra0_deg, double dec0_deg, double fov_deg);

// Stars at least this bright carry their name on a finder chart: a
// designation (Bayer's or Flamsteed's, as atlases print it) or, lacking
// one, a proper name; the fainter ones are labelled by their magnitude.
inline constexpr double finder_named_star_magnitude = 6.5;

// The catalogue's stars in the finder's square at its instant, to the
// finder's depth (V 10.5): their apparent places of date, in the frame of
// Neptune's places that the path is drawn from.
std::vector<FinderStar> finder_field_stars(const FinderRequest& request,
                                           const StarCatalogue& catalogue);

}  // namespace trident
