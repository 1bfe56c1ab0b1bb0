#pragma once
// The charts' PNG files: cairo's RGB24 pixels as an 8-bit RGB PNG, each row
// given the Up filter and the whole image compressed at once.

#include <cstdint>

#include "chart/chart_render.hpp"

namespace trident {

// The compression level of the charts' PNGs (libdeflate's scale, 1 to 12):
// see write_chart_png.
inline constexpr int chart_png_level = 1;

// Writes `height` rows of `width` pixels, each row `stride` bytes apart, each
// pixel a native 32-bit 0x00RRGGBB as cairo keeps RGB24, as a PNG handed to
// `sink`: 8-bit RGB, every row filtered Up (a chart is mostly rows that
// repeat the row above, which Up turns into zeros) and compressed at
// `level`. True when the sink took every byte.
bool write_chart_png(const unsigned char* pixels, int width, int height, int stride, int level,
                     const ChartSink& sink);

}  // namespace trident
