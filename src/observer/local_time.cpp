#include "observer/local_time.hpp"

#include "time/instant.hpp"

namespace trident {

double local_clock_jd(const TimeZone& zone, double jd_ut) {
  return jd_ut + utc_offset_seconds(zone, jd_ut) / seconds_per_day;
}

std::string offset_text_at(const TimeZone& zone, double jd_ut) {
  return zone_offset_text(utc_offset_seconds(zone, jd_ut));
}

}  // namespace trident
