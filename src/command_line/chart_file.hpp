#pragma once
// Writes a chart's picture through an atomic file, so that a failed run
// leaves any earlier file as it was and no partial one behind, drawn by the
// drawing functions loaded for it.

#include <functional>
#include <string>

#include "chart/drawing.hpp"

namespace trident {

// Empty on success, else the line that says what went wrong (the drawing
// module that cannot be loaded, the file that cannot be written). `render`
// draws with the drawing it is given and hands the picture's bytes to the
// sink, false on a failure.
std::string write_chart_file(const std::string& path,
                             const std::function<bool(const Drawing&, const ChartSink&)>& render);

}  // namespace trident
