#pragma once
// The chart's picture of the sky from the observer tools' own positions, so
// that a chart and an ephemeris table of the same instant agree.

#include "chart/chart_scene.hpp"
#include "observer/chart_request.hpp"
#include "sky/horizon.hpp"

namespace trident {

// Neptune in the site's sky at T (Julian centuries from JD 2451545.0, UT):
// its apparent place from the sky library, the one `trident ephemeris
// --site` prints, with its altitude, azimuth and parallactic angle. T must
// lie within sky_covers.
HorizonPlace neptune_at_site(double t_now, const Site& site);

ChartInput chart_input(const ChartRequest& options);

}  // namespace trident
