#pragma once
// Draws a chart scene with cairo, anti-aliased: a PNG image, or SVG or PDF
// vectors, handed on in pieces to a sink that writes them. A moon beyond the
// limiting magnitude is a ring at least 6 units across its radius, so that
// its hollow shows.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_scene.hpp"
#include "chart/finder_scene.hpp"

typedef struct _cairo cairo_t;

namespace trident {

enum class ChartFormat { png, svg, pdf };

// The format a file's name asks for by its extension (".png", ".svg", ".pdf",
// in any case); empty for any other name.
std::optional<ChartFormat> chart_format_for(std::string_view path);

// Takes the next bytes of the file; false when they could not be written.
using ChartSink = std::function<bool(const unsigned char* data, unsigned int length)>;

// True when the whole picture was drawn and the sink took every byte.
bool render_chart(const ChartScene& scene, ChartFormat format, const ChartSink& sink);
bool render_finder(const FinderScene& scene, ChartFormat format, const ChartSink& sink);

// What a page says of itself beside its drawing: the PDF's title and
// creator, the SVG's title and description (its text is set as outlines).
struct PageText {
  std::string title;
  std::string description;
  std::string creator;  // "trident tonight"
};

// A page `width` × `height` drawn by `draw` on a cairo surface of the
// format, its bytes handed to `sink` as render_chart hands a chart's; true
// when the whole page was drawn and the sink took every byte.
bool render_page(double width, double height, ChartFormat format, const PageText& text,
                 const std::function<void(cairo_t*)>& draw, const ChartSink& sink);

// The version of cairo the charts are drawn with, "1.16.0".
std::string cairo_library_version();

// Gives back the fonts cairo and fontconfig keep loaded for the charts'
// text, once a program has drawn its last chart: they would otherwise be
// held until the process ends, where a leak checker takes them for leaks.
void release_font_caches();

}  // namespace trident
