#pragma once
// Cairo's RGB24 pixels as the rows of an 8-bit RGB PNG.

#include <cstddef>

namespace trident {

// Writes `width` pixels of cairo's RGB24 (each a native 32-bit 0x00RRGGBB)
// from `source` as red, green and blue bytes to `out`, which must have room
// for rgb_row_bytes(width): the row and 4 spare bytes that the conversion,
// writing whole words, may overwrite.
void rgb_row_of_cairo(const unsigned char* source, int width, unsigned char* out);

inline std::size_t rgb_row_bytes(int width) {
  return static_cast<std::size_t>(width) * 3 + 4;
}

}  // namespace trident
