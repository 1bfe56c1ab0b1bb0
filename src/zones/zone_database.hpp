#pragma once
// The system's zone database (/usr/share/zoneinfo) as the zones read it,
// through one table of functions. The date library that reads the
// database is a C++ shared library, and loading it (with the C++ runtime
// it binds) costs a run more than everything else it does at start-up, so
// the program opens it in the zone module (trident-zones.so) on the first
// zone named by a run; tests and benchmarks link the reader into their own
// process and hand its table over with use_zone_database.
//
// The table passes plain values only: the module keeps the C++ runtime of
// the date library, the program its own.

#include <cstddef>
#include <cstdint>
#include <string>

namespace trident {

// A zone's rule at an instant as the database lists it.
struct ZoneDatabaseInfo {
  int offset_seconds;  // east of Greenwich
  // Whether the instant lies past the zone's last listed change, where the
  // library repeats the last rule to the end of its calendar.
  bool past_listed_changes;
  char abbreviation[16];  // "CET", "LMT", "+0530"; cut to 15 characters
};

struct ZoneDatabase {
  // The zone of that name, or nullptr when the database lacks it or its
  // file cannot be read; its name as the database spells it is written to
  // `spelled` (NUL-terminated, cut to `size`).
  const void* (*locate)(const char* name, std::size_t length, char* spelled, std::size_t size);
  // The zone's rule at a second of UT counted from 1970.
  ZoneDatabaseInfo (*info_at)(const void* zone, std::int64_t unix_seconds);
  // Whether the database could be read and lists any zone.
  bool (*found)();
};

// The file name of the zone module, beside the program in the build tree
// and in the library folder's trident/ of an install.
inline constexpr const char* zone_module_name = "trident-zones.so";

// The table of the reader linked into this process (the zone database
// library, which the module, the tests and the benchmarks link).
const ZoneDatabase& linked_zone_database();

// The database: the table given to use_zone_database if any, else the zone
// module's, loaded once and kept to the end of the run. nullptr, with the
// line that says why in `error`, when the module cannot be loaded.
const ZoneDatabase* load_zone_database(std::string& error);

// Makes load_zone_database answer `database` from now on, without the module.
void use_zone_database(const ZoneDatabase& database);

}  // namespace trident
