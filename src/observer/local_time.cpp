/*
 * Adds a zone's UTC offset, looked up at the UT instant itself, to a UT Julian Day.
 */
#include "observer/local_time.hpp"

#include "time/instant.hpp"

namespace trident {

double local_clock_jd(double jd_ut, int offset_seconds) {
  return jd_ut + offset_seconds / seconds_per_day;
}

double local_clock_jd(const TimeZone& zone, double jd_ut) {
  return local_clock_jd(jd_ut, utc_offset_seconds(zone, jd_ut));
}

}  // namespace trident
