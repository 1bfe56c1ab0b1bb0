#pragma once
// The chart's picture of the sky from the observer tools' own positions, so
// that a chart and an ephemeris table of the same instant agree.

#include "chart/chart_scene.hpp"
#include "observer/chart_request.hpp"
#include "sky/horizon.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {

// Neptune in the site's sky at T (Julian centuries from JD 2451545.0, UT):
// its apparent place from the sky library, the one `trident ephemeris
// --site` prints, with its altitude, azimuth and parallactic angle. T must
// lie within sky_covers.
HorizonPlace neptune_at_site(double t_now, const Site& site);

ChartInput chart_input(const ChartRequest& options);

// The band catalogue is complete to this V magnitude; fainter stars in it
// (a few of Hipparcos) are not all the stars there are.
inline constexpr double catalogue_complete_to_magnitude = 10.5;

// The catalogue's stars inside the chart's plotted square at its instant,
// east and north of Neptune's apparent centre in arc-seconds (the moons'
// frame), brighter than the shallower of the telescope's limiting magnitude
// and the catalogue's depth; a star with a Bayer or Flamsteed designation
// carries it as its label.
std::vector<ChartStarInput> chart_field_stars(const ChartRequest& options,
                                              const StarCatalogue& catalogue);

// The request with those stars and the catalogue's depth filled in.
ChartRequest with_field_stars(ChartRequest options, const StarCatalogue& catalogue);

}  // namespace trident
