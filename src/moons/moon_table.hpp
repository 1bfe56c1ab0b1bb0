#pragma once
// The two moons: names as the legend shows them, base magnitudes, marker
// colours and orbit sizes in plot units (arc-seconds seen from 1 AU).
// The base magnitudes are those seen from 1 AU from both the Sun and the
// Earth, the distance term (neptune_geometry.hpp) added for the legend. The
// orbit sizes are 14.35 and 223.0 of the disk's equatorial radii: at the
// plot's 725.27 km a unit, Triton's orbit has a radius of 348 600 km and
// Nereid's a semi-major axis of 5.418 million km.

#include <array>
#include <cstdint>
#include <string_view>

namespace trident {

inline constexpr int moon_triton = 0;
inline constexpr int moon_nereid = 1;
inline constexpr int moon_count = 2;

struct MoonTable {
  std::array<std::string_view, 2> moon_name{"Triton   ", "Nereid   "};
  std::array<double, 2> moon_base_mag{-1.24, 4};
  std::array<std::int16_t, 2> moon_colour{15, 2};
  std::array<double, 2> moon_semi_major{480.68, 7470.43};
};
inline constexpr MoonTable moon_table{};

}  // namespace trident
