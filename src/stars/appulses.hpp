#pragma once
// Neptune's close approaches to the stars of the band catalogue: for each
// pass of Neptune by a star, the whole minute of UT at which they stand
// closest on the sky (as the Earth's centre sees them, star_places.hpp) and
// that least separation.

#include <cstdint>
#include <functional>

#include "stars/star_catalogue.hpp"
#include "stars/star_places.hpp"

namespace trident {

struct Appulse {
  double jd_ut = 0;  // the minute of least separation, Julian Day in UT
  StarPlace place;   // the star then, measured from Neptune's centre
};

// The search keeps, at each daily step, the stars within this much more
// than the separation asked for: twice the most that Neptune moves on the
// sky in a day (141″ over 2000–2100, near conjunction, where the Earth's
// motion adds to Neptune's), so that the daily sample nearest a pass, half
// a day from it at most, has the star in reach.
inline constexpr double neptune_daily_reach_arcsec = 300;

// Each appulse of Neptune to a star brighter than `faintest_magnitude`
// closer than `within_arcsec`, in the order of time, with its minute
// strictly between jd_start and jd_end (UT); `found` returns false to stop
// the search. Neptune is sampled once a day, and each pass of a star near
// enough is narrowed to the minute. The caller keeps the instants inside
// the sky's span (sky_covers).
void find_appulses(const StarCatalogue& catalogue, double jd_start, double jd_end,
                   double within_arcsec, double faintest_magnitude,
                   const std::function<bool(const Appulse&)>& found);

// The separation of a star from Neptune's centre at a minute, arc-seconds:
// what the search narrows.
StarPlace star_place_at(const StarCatalogue& catalogue, std::uint32_t star, double jd_ut);

}  // namespace trident
