#pragma once
// Writes a chart's picture through an atomic file, so that a failed run
// leaves any earlier file as it was and no partial one behind.

#include <functional>
#include <string>

#include "chart/chart_render.hpp"

namespace trident {

// Empty on success, else the line that says what went wrong. `render`
// hands the picture's bytes to the sink it is given, false on a failure.
std::string write_chart_file(const std::string& path,
                             const std::function<bool(const ChartSink&)>& render);

}  // namespace trident
