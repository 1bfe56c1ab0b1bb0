#pragma once
// The night palette: the 16 colours in reds only, for an observer whose eyes
// are adapted to the dark. It maps colour numbers at the output (a window, a
// picture file, a web page, a chart); what the program draws, its colour
// numbers and its state stay as they are by day.

#include <array>
#include <cstdint>

namespace trident {

// Each colour number's red as 0xRR0000, green and blue 0.
extern const std::array<std::uint32_t, 16> night_palette_rgb;

// The palette an output shows: the standard one, or the night palette.
const std::array<std::uint32_t, 16>& output_palette(bool night);

}  // namespace trident
