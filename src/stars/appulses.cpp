#include "stars/appulses.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace trident {

namespace {

constexpr double minutes_per_day = 1440;

double minute_jd(std::int64_t minute) {
  return static_cast<double>(minute) / minutes_per_day;
}

// The whole minute nearest to a Julian Day: minutes counted from JD 0, so
// that each whole minute of UT (0 h UT is JD n + 0.5) is a whole number.
std::int64_t minute_of(double jd) {
  return static_cast<std::int64_t>(std::llround(jd * minutes_per_day));
}

// The minute of least separation between `low` and `high` (minutes), for a
// separation with one minimum there: golden-section search to a few
// minutes, then each of the last minutes in turn.
Appulse narrowest(const StarCatalogue& catalogue, std::uint32_t star, std::int64_t low,
                  std::int64_t high) {
  const auto separation = [&](std::int64_t minute) {
    return star_place_at(catalogue, star, minute_jd(minute)).separation;
  };
  const double golden = (std::sqrt(5.0) - 1) / 2;
  std::int64_t a = low;
  std::int64_t b = high;
  std::int64_t c = b - std::llround(golden * static_cast<double>(b - a));
  std::int64_t d = a + std::llround(golden * static_cast<double>(b - a));
  double fc = separation(c);
  double fd = separation(d);
  while (b - a > 8) {
    if (fc <= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - std::llround(golden * static_cast<double>(b - a));
      fc = separation(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + std::llround(golden * static_cast<double>(b - a));
      fd = separation(d);
    }
  }
  Appulse best;
  best.place.separation = INFINITY;
  for (std::int64_t minute = a; minute <= b; ++minute) {
    const StarPlace place = star_place_at(catalogue, star, minute_jd(minute));
    if (place.separation < best.place.separation) {
      best.place = place;
      best.jd_ut = minute_jd(minute);
    }
  }
  return best;
}

}  // namespace

StarPlace star_place_at(const StarCatalogue& catalogue, std::uint32_t star, double jd_ut) {
  return star_place(catalogue, star, geocentric_sky(jd_ut));
}

void find_appulses(const StarCatalogue& catalogue, double jd_start, double jd_end,
                   double within_arcsec, double faintest_magnitude,
                   const std::function<bool(const Appulse&)>& found) {
  if (!(jd_end > jd_start)) return;
  const double reach = within_arcsec + neptune_daily_reach_arcsec;
  const auto days = static_cast<std::int64_t>(std::ceil(jd_end - jd_start));
  // Each star near Neptune: its separations at the last two daily samples.
  struct Track {
    double before = INFINITY;  // at day k − 2
    double last = INFINITY;    // at day k − 1
  };
  std::map<std::uint32_t, Track> tracks;
  std::vector<Appulse> day_found;
  for (std::int64_t k = 0; k <= days + 1; ++k) {
    const double jd = jd_start + static_cast<double>(k);
    std::map<std::uint32_t, double> now;
    for (const StarPlace& place :
         stars_near_neptune(catalogue, geocentric_sky(jd), reach, faintest_magnitude)) {
      now[place.star] = place.separation;
    }
    // A star whose separation a day ago was no larger than the day before
    // and than now (or that was out of reach then) passed its least
    // separation within a day of then.
    day_found.clear();
    for (auto it = tracks.begin(); it != tracks.end();) {
      const auto seen = now.find(it->first);
      const double current = seen == now.end() ? INFINITY : seen->second;
      Track& track = it->second;
      if (track.last <= track.before && track.last <= current) {
        const double centre = jd - 1;
        const std::int64_t low = std::max(minute_of(centre - 1), minute_of(jd_start) + 1);
        const std::int64_t high = std::min(minute_of(centre + 1), minute_of(jd_end) - 1);
        if (low <= high) {
          const Appulse appulse = narrowest(catalogue, it->first, low, high);
          // A least separation at either end of the minutes searched is
          // Neptune still nearing the star at the span's end, or already
          // leaving it at its start: no pass within the span.
          const std::int64_t minute = minute_of(appulse.jd_ut);
          if (appulse.place.separation <= within_arcsec && minute > low && minute < high) {
            day_found.push_back(appulse);
          }
        }
      }
      track.before = track.last;
      track.last = current;
      if (seen == now.end() && track.before == INFINITY) {
        it = tracks.erase(it);
      } else {
        ++it;
      }
    }
    for (const auto& [star, separation] : now) {
      if (tracks.find(star) == tracks.end()) tracks[star] = Track{INFINITY, separation};
    }
    std::sort(day_found.begin(), day_found.end(),
              [](const Appulse& a, const Appulse& b) { return a.jd_ut < b.jd_ut; });
    for (const Appulse& appulse : day_found) {
      if (!found(appulse)) return;
    }
  }
}

}  // namespace trident
