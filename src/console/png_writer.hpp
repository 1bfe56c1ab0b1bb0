#pragma once
// Writes the screen as a 640 × 480 paletted PNG in the standard 16 colours
// (or another palette of 16, such as the night palette).

#include <string>

#include "console/errors.hpp"
#include "console/palette.hpp"
#include "console/screen.hpp"

namespace trident {

// The version of libpng the pictures are written with, "1.6.39".
std::string png_library_version();

// Each colour number is written as its colour of `palette` (0xRRGGBB).
// Written as atomic_file.hpp writes every output; throws OutputError
// (errors.hpp), with the system's reason, when the file cannot be written.
void write_png(const Screen& screen, const std::string& path,
               const std::array<std::uint32_t, 16>& palette = palette_rgb);

}  // namespace trident
