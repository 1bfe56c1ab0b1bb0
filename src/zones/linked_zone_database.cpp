// The zone database through the date library's reader of the system's
// files (Debian's libdate-tz, built to read /usr/share/zoneinfo).

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <string_view>

#include "zones/zone_database.hpp"

namespace trident {

namespace {

// Copies `text` into `out` of `size` bytes, cut to fit, NUL-terminated.
void copy_cut(std::string_view text, char* out, std::size_t size) {
  if (size == 0) return;
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
}

const void* locate(const char* name, std::size_t length, char* spelled, std::size_t size) {
  try {
    const date::time_zone* zone = date::locate_zone(std::string_view(name, length));
    // The library reads a zone's file at its first question: asked here,
    // a file that cannot be read is a name refused, not a failure later.
    (void)zone->get_info(date::sys_seconds{});
    copy_cut(zone->name(), spelled, size);
    return zone;
  } catch (const std::exception&) {
    return nullptr;
  }
}

ZoneDatabaseInfo info_at(const void* zone, std::int64_t unix_seconds) {
  const date::sys_info info = static_cast<const date::time_zone*>(zone)->get_info(
      date::sys_seconds{std::chrono::seconds{unix_seconds}});
  // The library ends a zone's last listed rule at the end of its calendar.
  const date::sys_days listed_end{date::year{30000} / date::January / 1};
  ZoneDatabaseInfo out{};
  out.offset_seconds = static_cast<int>(info.offset.count());
  out.past_listed_changes = info.end >= listed_end;
  copy_cut(info.abbrev, out.abbreviation, sizeof out.abbreviation);
  return out;
}

bool found() {
  try {
    return !date::get_tzdb().zones.empty();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

const ZoneDatabase& linked_zone_database() {
  static const ZoneDatabase database{locate, info_at, found};
  return database;
}

}  // namespace trident
