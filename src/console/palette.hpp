#pragma once
// The 16 colours of the screen, shared by every device that shows its picture.

#include <array>
#include <cstdint>

namespace trident {

// The standard 16-colour palette as 0xRRGGBB, indexed by colour number.
extern const std::array<std::uint32_t, 16> palette_rgb;

}  // namespace trident
