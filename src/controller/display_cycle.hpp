#pragma once
// The display cycle: each date entry starts a view, then full redraws and time
// steps alternate with one look at the keyboard per cycle, for ever.
//
//   start_view → full_redraw → time_step → key_poll → next_cycle
//                    ↑                         │ ESC        │
//                    │                         ↓            │
//                    │                    start_view        │
//                    └──── far from the last full redraw ───┤
//                               time_step ←─────────────────┘

#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "controller/program.hpp"
#include "controller/program_state.hpp"

namespace trident {

// Neptune is recomputed and the plot repainted only when the instant has
// moved more than this from the last full redraw, Julian centuries (438.3
// days); held in single precision, 0.012000000104308128.
inline constexpr double full_redraw_span = static_cast<double>(0.012f);

// The window's title: the way the picture is turned, as the telescope's
// image it matches, and the moment the moons are shown at.
std::string view_title(bool mirrored, std::int16_t south_up, bool light_time);

enum class CycleStep { start_view, full_redraw, time_step, key_poll, next_cycle };

// The graphics screen, the plot centre, the date entry dialog and the start
// instant; `zoom` and `grid_on` are kept. Ends the program on Q at the menu.
void start_view(Screen& screen, ProgramState& state);

// The same start at the clock's instant, without the dialog: a step of 0,
// south up when `south_up`, and the instant following the clock from then on.
void start_at_clock(Screen& screen, ProgramState& state, double t_clock, std::int16_t south_up);

// Neptune for t_now, the plot (with the grid when it is on), the legend and
// the key menu; then t_now is stepped back by t_step so that the time step
// that follows shows the same instant again. Returns true when the instant
// is held instead: a step back that leaves the accepted span (a step of
// thousands of centuries) would lose the instant's digits.
bool full_redraw(Screen& screen, ProgramState& state);

// The next instant (unless `hold_instant`), the moons, their markers and the
// header. The instant stays within the accepted span: a step that would
// carry it beyond stops it at the edge, and the header says so.
void time_step(Screen& screen, ProgramState& state, const ViewOptions& options, bool hold_instant);

// One look at the keyboard and the action of the key; returns the next step.
CycleStep key_poll(Screen& screen, ProgramState& state);

// The plot, the grid when it is on, and the panel, after a change of scale.
void redraw_view(Screen& screen, ProgramState& state);

// A full redraw when t_now is more than `full_redraw_span` from the last
// one (either way), else a time step.
CycleStep next_cycle(ProgramState& state);

// The cycle from `start_view` on; it ends only by EndProgram.
[[noreturn]] void run_display_cycle(Screen& screen, ProgramState& state,
                                    const ViewOptions& options);

}  // namespace trident
