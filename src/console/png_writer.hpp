#pragma once
// Writes the screen as a 640 × 480 paletted PNG in the standard 16 colours.

#include <array>
#include <cstdint>
#include <string>

#include "console/errors.hpp"
#include "console/screen.hpp"

namespace trident {

// The standard 16-colour palette as 0xRRGGBB, indexed by colour number.
extern const std::array<std::uint32_t, 16> palette_rgb;

// Written as atomic_file.hpp writes every output; throws OutputError
// (errors.hpp), with the system's reason, when the file cannot be written.
void write_png(const Screen& screen, const std::string& path);

}  // namespace trident
