#include "observer/elongations.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "moons/triton_fitted.hpp"
#include "observer/observer_instant.hpp"
#include "sky/neptune_sight.hpp"
#include "time/accepted_span.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

// Eight hours between samples: about a ninth of the 2.94 days from one
// maximum to the next, so each maximum stands out from its neighbours and no
// two share a bracket.
constexpr std::int64_t sample_minutes = 480;
// The spacing of the second look at a maximum, minutes.
constexpr std::int64_t refine_minutes = 15;

struct Sample {
  std::int64_t minute = 0;
  double separation = 0;
};

// Triton's separation at whole minutes: exactly, as observe_instant gives
// it, and for the search quickly where Triton is from its fitted theory one
// light-time earlier (Neptune's sight from a track, within
// triton_quick_error_arcsec of the exact separation).
class TritonSeparation {
 public:
  // The search runs up to about jd_last (UT); `shared`, when given, is a
  // sight track to take wherever it covers the instant.
  TritonSeparation(bool light_time, double jd_last, const NeptuneSightTrack* shared)
      : light_time_(light_time), jd_last_(jd_last), shared_(shared) {}

  EphemerisRow row(std::int64_t minute) const {
    return observe_instant(t_at_minute(minute), light_time_);
  }
  double exact(std::int64_t minute) const {
    return triton_separation(t_at_minute(minute), light_time_);
  }
  double operator()(std::int64_t minute) {
    const double t_now = t_at_minute(minute);
    const double jd = jd_of_t(t_now);
    if (!light_time_ || !in_triton_fitted_span(jd)) return triton_separation(t_now, light_time_);
    if (shared_ && shared_->covers(jd)) return triton_separation(t_now, *shared_);
    if (!track_ || !track_->covers(jd)) {
      // A month ahead at a time, as far as the search goes (and a day on
      // for the refining), and a day behind.
      track_.emplace(jd - 1, std::max(jd, std::min(jd + track_days, jd_last_ + 1)));
    }
    return triton_separation(t_now, *track_);
  }

  // Whether any separation may be a quick one.
  bool quick() const { return light_time_; }

 private:
  static constexpr double track_days = 30;
  bool light_time_;
  double jd_last_;
  const NeptuneSightTrack* shared_;
  std::optional<NeptuneSightTrack> track_;
};

// The whole minute nearest to the top of the parabola through three
// separations `step` minutes apart about `middle`, within one step of it;
// `middle` itself where they do not bend down.
std::int64_t parabola_top(std::int64_t middle, std::int64_t step, double before, double at,
                          double after) {
  const double bend = before - 2 * at + after;
  if (!(bend < 0)) return middle;
  const double offset = static_cast<double>(step) * (before - after) / (2 * bend);
  if (!(std::fabs(offset) <= static_cast<double>(step))) return middle;
  return middle + static_cast<std::int64_t>(std::lround(offset));
}

// A minute at which the separation is greatest, and by how much it exceeds
// the greater of its neighbours.
struct Climbed {
  std::int64_t minute = 0;
  double margin = 0;
};

// From `best` up the slope, minute by minute, until neither neighbour is
// greater.
template <class Separation>
Climbed climb_to_maximum(Separation& separation, std::int64_t best) {
  double best_separation = separation(best);
  double before_best = separation(best - 1);
  double after_best = separation(best + 1);
  for (;;) {
    if (after_best > best_separation && after_best >= before_best) {
      best += 1;
      before_best = best_separation;
      best_separation = after_best;
      after_best = separation(best + 1);
    } else if (before_best > best_separation) {
      best -= 1;
      after_best = best_separation;
      best_separation = before_best;
      before_best = separation(best - 1);
    } else {
      return {best, best_separation - std::max(before_best, after_best)};
    }
  }
}

// The minute of greatest separation about the samples before, at and after a
// maximum: the top of the parabola through them, then of one through three
// minutes a quarter of an hour apart about it, and from there up the slope,
// minute by minute, until neither neighbour is greater. The separation has
// one maximum between the samples, so the climb ends on it wherever it
// starts there.
std::int64_t refine_maximum(TritonSeparation& separation, const Sample& before,
                            const Sample& middle, const Sample& after) {
  // The last sample of a search may lie closer than the others.
  const std::int64_t step = middle.minute - before.minute;
  std::int64_t best = middle.minute;
  if (after.minute - middle.minute == step) {
    best =
        parabola_top(middle.minute, step, before.separation, middle.separation, after.separation);
  }
  best = std::clamp(best, before.minute + refine_minutes, after.minute - refine_minutes);
  best = parabola_top(best, refine_minutes, separation(best - refine_minutes), separation(best),
                      separation(best + refine_minutes));
  best = std::clamp(best, before.minute + 1, after.minute - 1);
  const Climbed climbed = climb_to_maximum(separation, best);
  // Where the quick separations leave the maximum in doubt, the exact ones
  // decide it; elsewhere, each quick one within the bound of its exact one,
  // the exact ones have it on the same minute.
  if (separation.quick() && !(climbed.margin > 2 * triton_quick_error_arcsec)) {
    const auto exact = [&separation](std::int64_t minute) { return separation.exact(minute); };
    return climb_to_maximum(exact, climbed.minute).minute;
  }
  return climbed.minute;
}

}  // namespace

namespace {

void search_elongations(double t_start, double t_end, bool light_time,
                        const NeptuneSightTrack* shared,
                        const std::function<bool(const Elongation&)>& report) {
  // Outside the accepted span the theories have no meaning; NaN finds nothing.
  if (!(t_start <= t_end)) return;
  t_start = std::max(t_start, accepted_t_min);
  t_end = std::min(t_end, accepted_t_max);
  if (!(t_start <= t_end)) return;
  const std::int64_t first = minute_at_or_after(t_start);
  const std::int64_t last = minute_at_or_before(t_end);
  if (last < first) return;
  // Two samples beyond each end, so that a maximum on the first or the last
  // minute is bracketed too; never outside the accepted span.
  const std::int64_t span_first = minute_at_or_after(accepted_t_min) + 1;
  const std::int64_t span_last = minute_at_or_before(accepted_t_max) - 1;
  const std::int64_t scan_first = std::max(first - 2 * sample_minutes, span_first);
  const std::int64_t scan_last = std::min(last + 2 * sample_minutes, span_last);
  TritonSeparation separation(light_time, jd_of_t(t_at_minute(scan_last)), shared);

  Sample before{scan_first, separation(scan_first)};
  if (scan_first + sample_minutes > scan_last) return;
  Sample middle{scan_first + sample_minutes, separation(scan_first + sample_minutes)};
  std::int64_t last_reported = first - 1;
  // The samples run to the scan's last minute, the last one nearer than the
  // others where the span ends there.
  for (std::int64_t m = middle.minute; m < scan_last;) {
    m = std::min(m + sample_minutes, scan_last);
    const Sample after{m, separation(m)};
    if (middle.separation > before.separation && middle.separation >= after.separation) {
      const std::int64_t peak = refine_maximum(separation, before, middle, after);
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

}  // namespace

void find_elongations(double t_start, double t_end, bool light_time,
                      const std::function<bool(const Elongation&)>& report) {
  search_elongations(t_start, t_end, light_time, nullptr, report);
}

void find_elongations(double t_start, double t_end, bool light_time,
                      const NeptuneSightTrack& sight_track,
                      const std::function<bool(const Elongation&)>& report) {
  search_elongations(t_start, t_end, light_time, &sight_track, report);
}

}  // namespace trident
