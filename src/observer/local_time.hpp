#pragma once
// Local clock times beside UT: the Julian Day a local clock shows at an
// instant, and its offset as the tables and charts write it.

#include <string>

#include "zones/time_zone.hpp"

namespace trident {

// The Julian Day of the local clock of `zone` at the UT Julian Day `jd_ut`:
// the UT plus the zone's offset at that instant (its daylight saving then).
double local_clock_jd(const TimeZone& zone, double jd_ut);

// The zone's offset from UT at `jd_ut` as "+01:00", "-05:30" (with seconds,
// "-00:14:44", for a local mean time that has them).
std::string offset_text_at(const TimeZone& zone, double jd_ut);

}  // namespace trident
