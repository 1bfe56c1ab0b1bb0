#pragma once
// The rule by which a clock differs from Universal Time: UT itself, a fixed
// offset, or a zone of the system's time zone database (/usr/share/zoneinfo,
// Debian's tzdata) whose offset, daylight saving time included, is looked up
// per instant.
//
// A zone's offsets are the database's over the whole span it covers. Before
// its first listed change a zone keeps its earliest rule, which for most
// zones is the local mean time of its city, an offset in seconds
// (Europe/Madrid -00:14:44 before 1901); after its last listed change
// (2037 in Debian's files) the rule written at the end of the zone's file
// repeats every year, so summer time in the year 3000 follows the rules of
// today.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/parse_result.hpp"
#include "time/instant.hpp"  // jd_unix_epoch
#include "zones/zone_rule.hpp"

namespace trident {

// The database's folder.
inline constexpr const char* zoneinfo_folder = "/usr/share/zoneinfo";

enum class ZoneKind {
  ut,            // Universal Time alone
  fixed_offset,  // a constant offset from UT
  named,         // a zone of the database, or a TZ rule, its offset per instant
};

class TimeZone {
 public:
  // UT alone.
  TimeZone() = default;

  // A fixed offset, seconds east of Greenwich.
  static TimeZone fixed_offset(int offset_seconds);

  // The zone of the database of that name ("Europe/Madrid", "UTC"); nothing
  // for a name the database lacks, or when there is no database.
  static std::optional<TimeZone> from_database(std::string_view name);

  // A zone of a TZ rule alone ("CET-1CEST,M3.5.0,M10.5.0/3"), named by its
  // text; nothing for a text that is no rule.
  static std::optional<TimeZone> from_rule(std::string_view rule_text);

  ZoneKind kind() const { return kind_; }
  // The fixed offset, seconds east of Greenwich (0 for the other kinds).
  int fixed_offset_seconds() const { return fixed_offset_seconds_; }
  // The zone's name in the database, or the text of its rule (empty for
  // the other kinds).
  const std::string& name() const { return name_; }
  // The zone of the database, the database's own handle of it
  // (zone_database.hpp; null for a rule alone and the other kinds), and the
  // rule after its last listed change (or the rule alone).
  const void* database_zone() const { return database_zone_; }
  const std::optional<ZoneRule>& rule_after_listed_changes() const { return rule_; }

  bool operator==(const TimeZone&) const = default;

 private:
  ZoneKind kind_ = ZoneKind::ut;
  int fixed_offset_seconds_ = 0;
  std::string name_;
  const void* database_zone_ = nullptr;
  std::optional<ZoneRule> rule_;
};

// The system's own zone, which `local` names: the zone of the TZ variable
// when it is set (a database name, ":" and a name, or a path into the
// database's folder; else a TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3";
// UTC when it is empty), else the zone that /etc/localtime links to (the
// rule at the end of its file when it is a copy rather than a link), and UTC
// when neither exists. The error is one line naming what could not be read.
ParseResult<TimeZone> system_time_zone();
// The same with the TZ variable's value given (null when it is not set) and
// another file in place of /etc/localtime.
ParseResult<TimeZone> system_time_zone(const char* tz_variable,
                                       const std::filesystem::path& localtime_file);

// The offset from UT at a Julian Day of UT, in seconds east of Greenwich,
// with the zone's abbreviation at that instant: the database's ("CET",
// "CEST", "LMT") where it has one, empty where it writes the offset in
// digits ("+0530") and for a fixed offset; "UT" for UT alone. The instant
// is taken to the nearest millisecond, so that a Julian Day a rounding
// error short of a change of the clock reads the new offset.
ZoneOffset zone_offset_at(const TimeZone& zone, double jd_ut);
// Its offset alone.
int utc_offset_seconds(const TimeZone& zone, double jd_ut);

// A zone as a table's header names it: "UT", "UTC+05:30", "Europe/Madrid".
std::string zone_label(const TimeZone& zone);

// An offset from UT as +HH:MM, with :SS where it has seconds: "+05:30",
// "-05:00", "+00:00", "-00:14:44".
std::string zone_offset_text(int offset_seconds);

// Whether the system's zone database could be read, and the version its
// files say they are of ("2026f"; empty when they do not say).
bool zone_database_found();
// Why the program cannot reach the database (its zone module cannot be
// loaded), as one line; empty when it can or has none to reach.
std::string zone_module_error();
std::string zone_database_version();

}  // namespace trident
