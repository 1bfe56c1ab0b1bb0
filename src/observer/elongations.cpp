#include "observer/elongations.hpp"

#include <algorithm>

#include "observer/observer_instant.hpp"
#include "time/accepted_span.hpp"

namespace trident {

namespace {

// Two hours between samples: about a seventieth of the revolution, so each
// maximum stands out from its neighbours and no two share a bracket.
constexpr std::int64_t sample_minutes = 120;

struct Sample {
  std::int64_t minute = 0;
  double separation = 0;
};

class TritonSeparation {
 public:
  explicit TritonSeparation(bool light_time) : light_time_(light_time) {}

  EphemerisRow row(std::int64_t minute) const {
    return observe_instant(t_at_minute(minute), light_time_);
  }
  double operator()(std::int64_t minute) const { return row(minute).moons[0].separation; }

 private:
  bool light_time_;
};

// The minute of greatest separation in [low, high], assuming one maximum
// there, then moved up the slope until neither neighbour is greater.
std::int64_t refine_maximum(const TritonSeparation& separation, std::int64_t low,
                            std::int64_t high) {
  while (high - low > 2) {
    const std::int64_t third = (high - low) / 3;
    const std::int64_t left = low + third;
    const std::int64_t right = high - third;
    if (separation(left) < separation(right)) {
      low = left + 1;
    } else {
      high = right;
    }
  }
  std::int64_t best = low;
  double best_separation = separation(low);
  for (std::int64_t m = low + 1; m <= high; ++m) {
    const double s = separation(m);
    if (s > best_separation) {
      best = m;
      best_separation = s;
    }
  }
  // The ternary search trusts the bracket; the neighbours have the last word.
  for (;;) {
    const double before = separation(best - 1);
    const double after = separation(best + 1);
    if (after > best_separation && after >= before) {
      best += 1;
      best_separation = after;
    } else if (before > best_separation) {
      best -= 1;
      best_separation = before;
    } else {
      return best;
    }
  }
}

}  // namespace

void find_elongations(double t_start, double t_end, bool light_time,
                      const std::function<bool(const Elongation&)>& report) {
  // Outside the accepted span the theories have no meaning; NaN finds nothing.
  if (!(t_start <= t_end)) return;
  t_start = std::max(t_start, accepted_t_min);
  t_end = std::min(t_end, accepted_t_max);
  if (!(t_start <= t_end)) return;
  const TritonSeparation separation(light_time);
  const std::int64_t first = minute_at_or_after(t_start);
  const std::int64_t last = minute_at_or_before(t_end);
  if (last < first) return;
  // Two samples beyond each end, so that a maximum on the first or the last
  // minute is bracketed too; never outside the accepted span.
  const std::int64_t span_first = minute_at_or_after(accepted_t_min) + 1;
  const std::int64_t span_last = minute_at_or_before(accepted_t_max) - 1;
  const std::int64_t scan_first = std::max(first - 2 * sample_minutes, span_first);
  const std::int64_t scan_last = std::min(last + 2 * sample_minutes, span_last);

  Sample before{scan_first, separation(scan_first)};
  if (scan_first + sample_minutes > scan_last) return;
  Sample middle{scan_first + sample_minutes, separation(scan_first + sample_minutes)};
  std::int64_t last_reported = first - 1;
  for (std::int64_t m = middle.minute + sample_minutes; m <= scan_last; m += sample_minutes) {
    const Sample after{m, separation(m)};
    if (middle.separation > before.separation && middle.separation >= after.separation) {
      const std::int64_t peak = refine_maximum(separation, before.minute, after.minute);
      if (peak > last_reported && peak >= first && peak <= last) {
        Elongation elongation;
        elongation.minute = peak;
        elongation.row = separation.row(peak);
        elongation.east = elongation.triton().east > 0;
        last_reported = peak;
        if (!report(elongation)) return;
      }
    }
    before = middle;
    middle = after;
  }
}

}  // namespace trident
