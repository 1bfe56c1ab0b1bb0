#pragma once
// The moons' one-pixel markers on the plot, their trails, and the 2 × 2
// marker beside each name in the legend.

#include <array>
#include <cstdint>

#include "console/screen.hpp"
#include "moons/moon_table.hpp"
#include "scene/scene.hpp"

namespace trident {

// Marker positions kept per moon: slot 0 the previous one, slot 1 the current one.
inline constexpr int marker_slots = 2;

// What the screen remembers of the moons from one display cycle to the next,
// so that a marker can be erased without repainting the plot: the marker
// pixels, [moon_index][slot], and the colour found under each current marker
// before it was drawn. Only the picture needs it; a scene knows nothing of it.
struct MarkerMemory {
  std::array<std::array<std::int16_t, marker_slots>, moon_count> marker_x{};
  std::array<std::array<std::int16_t, marker_slots>, moon_count> marker_y{};
  std::array<std::int16_t, moon_count> marker_under{};
};

// Both moons' current marker pixels from their offsets, then `plot_moon` for
// Triton and then Nereid.
void plot_moons(Screen& screen, const Scene& scene, MarkerMemory& markers);

// One moon: the colour (light grey while behind the disk's bounding
// rectangle), the erase of its previous marker unless trails are on, the
// parking of a moon off the plot at (0, 0), the save of the colour under the
// new marker and the marker itself.
void plot_moon(Screen& screen, const Scene& scene, MarkerMemory& markers, int moon_index);

// The current markers become the previous ones, at each look at the keyboard.
void shift_markers(MarkerMemory& markers);

// Forgets the previous marker positions and the saved colours, so that
// nothing is erased from a freshly repainted plot.
void reset_markers(MarkerMemory& markers);

// The 2 × 2 block in a moon's colour with its lower left pixel at (x, y).
void draw_legend_marker(Screen& screen, int x, int y, int colour);

}  // namespace trident
