#pragma once
// The frame clock of the window: one display cycle per frame of the display.

#include <chrono>

namespace trident {

using FrameClock = std::chrono::steady_clock;

// The length of one frame at a display refresh rate in Hz; 60 Hz when the
// display reports no rate (0 or less).
FrameClock::duration frame_period(int refresh_rate_hz);

// The deadline of the frame after the one due at `deadline`, the program
// having reached it at `now`: one period later on the same grid, so that
// frames stay evenly spaced; or one period from now when the frame came more
// than a period late (a slow cycle, a dialog), so that a late program is
// never hurried through a burst of frames to catch up.
FrameClock::time_point next_frame_deadline(FrameClock::time_point deadline,
                                           FrameClock::time_point now, FrameClock::duration period);

}  // namespace trident
