#pragma once
// The values of a loop that steps by repeated addition, y = y + step, found
// without taking every step. The disk lines and the ring chords are placed by
// such loops; far zoomed in they take tens of thousands of steps to reach the
// few that lie on the screen. Within one binade of the doubles every addition
// of the same step rounds by the same amount (after at most one step that
// settles a tie), so a run of additions there is one multiplication; the walk
// below jumps binade by binade and gives the loop's values bit for bit.

#include <cstdint>

namespace trident {

struct RepeatedAddition {
  double value = 0;  // the loop variable after `additions` steps
  std::int64_t additions = 0;
};

// Steps `from` by `step` (> 0, finite) until `additions` reaches
// `max_additions` or the value exceeds `limit`, whichever comes first: the
// state the loop `for (y = from; ...; y = y + step)` has at that point. Where
// the step is lost in the rounding of the value (y + step == y) the loop
// would never end; the walk stops there instead.
RepeatedAddition add_repeatedly(RepeatedAddition from, double step, std::int64_t max_additions,
                                double limit);

}  // namespace trident
