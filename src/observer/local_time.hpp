#pragma once
// Local clock times beside UT: the Julian Day a local clock shows at an
// instant.

#include "zones/time_zone.hpp"

namespace trident {

// The Julian Day of the local clock at the UT Julian Day `jd_ut`, for a
// clock `offset_seconds` east of Greenwich.
double local_clock_jd(double jd_ut, int offset_seconds);

// The same for `zone`, at its offset at that instant (its daylight saving
// then).
double local_clock_jd(const TimeZone& zone, double jd_ut);

}  // namespace trident
