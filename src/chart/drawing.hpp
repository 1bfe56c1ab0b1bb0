#pragma once
// The drawing of charts, finder charts and night plots, reached through one
// table of functions. The program loads it from the drawing module
// (trident-draw.so) on the first picture it draws, so that a run that draws
// nothing starts without cairo and what cairo brings (fontconfig, FreeType,
// the X libraries); tests and benchmarks link the renderer and hand its
// table over with use_drawing.

#include <string>

#include "chart/chart_render.hpp"
#include "chart/night_plot.hpp"

namespace trident {

struct Drawing {
  bool (*render_chart)(const ChartScene& scene, ChartFormat format, const ChartSink& sink);
  bool (*render_finder)(const FinderScene& scene, ChartFormat format, const ChartSink& sink);
  bool (*render_night_plot)(const NightPlot& plot, ChartFormat format, const ChartSink& sink);
  std::string (*cairo_library_version)();
  void (*release_font_caches)();
};

// The file name of the drawing module, beside the program in the build
// tree and in the library folder's trident/ of an install.
inline constexpr const char* drawing_module_name = "trident-draw.so";

// The table of the renderer linked into this program (in the drawing
// library, which only the module, the tests and the benchmarks link).
const Drawing& linked_drawing();

// The drawing functions: the table given to use_drawing if any, else the
// drawing module's, loaded once and kept to the end of the run. nullptr,
// with the line that says why in `error`, when the module cannot be loaded.
const Drawing* load_drawing(std::string& error);

// Makes load_drawing answer `drawing` from now on, without the module.
void use_drawing(const Drawing& drawing);

}  // namespace trident
