#pragma once
// The samples of a night plot from planned nights: Neptune's and the Moon's
// apparent altitude and the Sun's geometric altitude every few minutes from sunset
// to sunrise, the clock's whole hours, the observing windows and Triton's
// greatest elongations, all from the computations `tonight` prints.

#include <optional>
#include <vector>

#include "chart/night_plot.hpp"
#include "observer/tonight.hpp"
#include "zones/time_zone.hpp"

namespace trident {

// The interval of the altitude samples.
inline constexpr double night_plot_step_days = 5.0 / 1440;

// One panel of a night planned by plan_night on `track` (which covers the
// night), its clock that of `zone` (UT when empty). A night without a
// sunset or a sunrise (a polar summer or winter) is drawn from noon to noon.
NightPanelInput night_panel_input(const ObservingNight& night, const SkyTrack& track,
                                  const Site& site, const NightRules& rules,
                                  const std::optional<TimeZone>& zone);

// The whole page's input: the heading (the site, the clock, the rules) and
// a panel for each night.
NightPlotInput night_plot_input(const std::vector<ObservingNight>& nights, const SkyTrack& track,
                                const Site& site, const NightRules& rules,
                                const std::optional<TimeZone>& zone);

}  // namespace trident
