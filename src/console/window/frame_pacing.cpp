#include "console/window/frame_pacing.hpp"

namespace trident {

namespace {

// The rate assumed where the display reports none, as under a virtual
// X server: the commonest desktop refresh rate.
constexpr int default_refresh_rate_hz = 60;

}  // namespace

FrameClock::duration frame_period(int refresh_rate_hz) {
  const int rate_hz = refresh_rate_hz > 0 ? refresh_rate_hz : default_refresh_rate_hz;
  return std::chrono::duration_cast<FrameClock::duration>(std::chrono::seconds(1)) / rate_hz;
}

FrameClock::time_point next_frame_deadline(FrameClock::time_point deadline,
                                           FrameClock::time_point now,
                                           FrameClock::duration period) {
  if (now - deadline >= period) return now + period;
  return deadline + period;
}

}  // namespace trident
