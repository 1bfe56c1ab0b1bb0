#pragma once
// The two moons: names as the legend shows them, base magnitudes, marker
// colours and orbit sizes in plot units (arc-seconds seen from 1 AU).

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
