#pragma once
// The console's 8 × 16 bitmap font for the printable ASCII characters.

#include <array>
#include <cstdint>

namespace trident {

inline constexpr int font_first_code = 32;  // the blank
inline constexpr int font_last_code = 126;  // "~"
inline constexpr int font_glyph_count = font_last_code - font_first_code + 1;
inline constexpr int font_glyph_height = 16;

// Glyph rows from the top; bit 7 of a row is the leftmost pixel of the cell.
extern const std::array<std::array<std::uint8_t, font_glyph_height>, font_glyph_count> font_8x16;

}  // namespace trident
