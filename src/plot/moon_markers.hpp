#pragma once
// The moons' one-pixel markers on the plot, their trails, and the 2 × 2
// marker beside each name in the legend.

#include "console/screen.hpp"
#include "core/program_state.hpp"

namespace trident {

// Both moons' current marker pixels from their offsets, then `plot_moon` for
// Triton and then Nereid.
void plot_moons(Screen& screen, ProgramState& state);

// One moon: the colour (light grey while behind the disk's bounding
// rectangle), the erase of its previous marker unless trails are on, the
// parking of a moon off the plot at (0, 0), the save of the colour under the
// new marker and the marker itself.
void plot_moon(Screen& screen, ProgramState& state, int moon_index);

// Forgets the previous marker positions and the saved colours, so that
// nothing is erased from a freshly repainted plot.
void reset_markers(ProgramState& state);

// The 2 × 2 block in a moon's colour with its lower left pixel at (x, y).
void draw_legend_marker(Screen& screen, int x, int y, int moon_index);

}  // namespace trident
