// The web edition has no cairo: the page draws the chart from its scene
// (web_tools.cpp). What the commands call of the drawing files is here:
// the format a file's name asks for, as on the desktop, and a night plot
// that is never drawn (the page asks for none).

#include <cctype>
#include <string>

#include "chart/chart_render.hpp"
#include "chart/night_plot_render.hpp"

namespace trident {

std::optional<ChartFormat> chart_format_for(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "png") return ChartFormat::png;
  if (extension == "svg") return ChartFormat::svg;
  if (extension == "pdf") return ChartFormat::pdf;
  return std::nullopt;
}

bool render_night_plot(const NightPlot&, ChartFormat, const ChartSink&) {
  return false;
}

void release_font_caches() {}

}  // namespace trident
