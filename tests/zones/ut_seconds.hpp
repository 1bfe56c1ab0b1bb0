#pragma once
// Instants of the zone tests written as the calendar writes them in UT,
// and offsets as a failed comparison shows them.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <ostream>

#include "zones/time_zone.hpp"

namespace trident {

// Seconds since 1970-01-01 0 h UT of "YYYY-MM-DD HH:MM:SS" (UT, the
// proleptic Gregorian calendar, as the C library's timegm counts them).
inline std::int64_t ut_seconds(const char* text) {
  std::tm fields{};
  std::sscanf(text, "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
              &fields.tm_hour, &fields.tm_min, &fields.tm_sec);
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&fields));
}

// An offset as a failed comparison shows it.
inline std::ostream& operator<<(std::ostream& out, const ZoneOffset& offset) {
  return out << offset.seconds << " s \"" << offset.abbreviation << '"';
}

// Its Julian Day of UT.
inline double ut_julian_day(const char* text) {
  return jd_unix_epoch + static_cast<double>(ut_seconds(text)) / 86400;
}

}  // namespace trident
