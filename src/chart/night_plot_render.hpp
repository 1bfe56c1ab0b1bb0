#pragma once
// Draws a night plot with cairo as the charts are drawn, in their fonts and,
// at night, in their dark red on black: a PNG image, or SVG or PDF vectors.

#include "chart/chart_render.hpp"
#include "chart/night_plot.hpp"

namespace trident {

// True when the whole plot was drawn and the sink took every byte.
bool render_night_plot(const NightPlot& plot, ChartFormat format, const ChartSink& sink);

}  // namespace trident
