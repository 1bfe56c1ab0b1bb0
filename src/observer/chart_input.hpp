#pragma once
// The chart's picture of the sky from the observer tools' own positions, so
// that a chart and an ephemeris table of the same instant agree.

#include "chart/chart_scene.hpp"
#include "observer/chart_options.hpp"

namespace trident {

// Neptune in the site's sky at T.
struct NeptuneAtSite {
  double altitude_deg = 0;           // above the true horizon, without refraction
  double parallactic_angle_deg = 0;  // the zenith's position angle at Neptune
};

// From the view model's direction of Neptune (within about half a degree of
// its true place, which moves the altitude and the parallactic angle by as
// much and no more) and the mean sidereal time.
NeptuneAtSite neptune_at_site(double t_now, const ObservingSite& site);

ChartInput chart_input(const ChartOptions& options);

}  // namespace trident
