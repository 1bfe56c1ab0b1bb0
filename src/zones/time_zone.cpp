#include "zones/time_zone.hpp"

// The web edition is built without the zone database
// (TRIDENT_WITHOUT_ZONE_DATABASE): it knows UT, fixed offsets and TZ rules,
// and no name is a zone of a database.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "base/quoted_word.hpp"
#include "zones/zone_database.hpp"

namespace trident {

namespace {

constexpr double milliseconds_per_day = 86400000;
// About 27,000 years either side of 1970: past every instant the program
// asks about, inside the calendar of the database's library.
constexpr double farthest_days = 1e7;

// Whole seconds of UT since 1970-01-01 0 h of a Julian Day, counted from
// its nearest millisecond.
std::int64_t unix_seconds_of(double jd_ut) {
  double days = jd_ut - jd_unix_epoch;
  if (std::isnan(days)) days = 0;
  days = std::clamp(days, -farthest_days, farthest_days);
  const long long milliseconds = std::llround(days * milliseconds_per_day);
  const long long seconds = milliseconds / 1000;
  return milliseconds % 1000 < 0 ? seconds - 1 : seconds;
}

// The rule on the last line of a zone file: the file starts "TZif" and a
// version from 2 on, and ends with the rule between two line feeds (an
// empty line when no rule holds after the listed changes).
std::string rule_text_at_end_of_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (content.size() < 6 || content.compare(0, 4, "TZif") != 0 || content[4] < '2' ||
      content.back() != '\n') {
    return {};
  }
  const std::size_t line_start = content.rfind('\n', content.size() - 2);
  if (line_start == std::string::npos) return {};
  return content.substr(line_start + 1, content.size() - line_start - 2);
}

#ifndef TRIDENT_WITHOUT_ZONE_DATABASE
// The database, loaded on the first zone a run names; nullptr when its
// module cannot be loaded.
const ZoneDatabase* database() {
  std::string ignored;
  return load_zone_database(ignored);
}
#endif

// The database's UTC, or a fixed offset of zero without a database.
TimeZone utc_zone() {
  if (std::optional<TimeZone> zone = TimeZone::from_database("UTC")) return *zone;
  return TimeZone::fixed_offset(0);
}

// The database writes "+0530" or "-03" where a zone has no abbreviation in use.
bool is_offset_in_digits(std::string_view abbreviation) {
  return abbreviation.starts_with('+') || abbreviation.starts_with('-');
}

}  // namespace

TimeZone TimeZone::fixed_offset(int offset_seconds) {
  TimeZone zone;
  zone.kind_ = ZoneKind::fixed_offset;
  zone.fixed_offset_seconds_ = offset_seconds;
  return zone;
}

std::optional<TimeZone> TimeZone::from_database(std::string_view name) {
  // Debian's folder holds "localtime", a link to /etc/localtime rather than
  // a zone: the system's own zone is `local`, which reads TZ first.
  if (name.empty() || name == "localtime") return std::nullopt;
#ifdef TRIDENT_WITHOUT_ZONE_DATABASE
  return std::nullopt;
#else
  const ZoneDatabase* zones = database();
  if (zones == nullptr) return std::nullopt;
  char spelled[256];
  const void* database_zone = zones->locate(name.data(), name.size(), spelled, sizeof spelled);
  if (database_zone == nullptr) return std::nullopt;
  TimeZone zone;
  zone.kind_ = ZoneKind::named;
  zone.name_ = spelled;
  zone.database_zone_ = database_zone;
  zone.rule_ = parse_zone_rule(
      rule_text_at_end_of_file(std::filesystem::path(zoneinfo_folder) / zone.name_));
  return zone;
#endif
}

std::optional<TimeZone> TimeZone::from_rule(std::string_view rule_text) {
  std::optional<ZoneRule> rule = parse_zone_rule(rule_text);
  if (!rule) return std::nullopt;
  TimeZone zone;
  zone.kind_ = ZoneKind::named;
  zone.name_ = std::string(rule_text);
  zone.rule_ = std::move(rule);
  return zone;
}

ParseResult<TimeZone> system_time_zone() {
  return system_time_zone(std::getenv("TZ"), "/etc/localtime");
}

ParseResult<TimeZone> system_time_zone(const char* tz_variable,
                                       const std::filesystem::path& localtime_file) {
  using Result = ParseResult<TimeZone>;
  if (tz_variable != nullptr) {
    std::string_view value = tz_variable;
    // The C library reads an empty TZ as UTC.
    if (value.empty()) return Result::success(utc_zone());
    if (value.front() == ':') value.remove_prefix(1);
    std::string_view name = value;
    const std::string folder = std::string(zoneinfo_folder) + "/";
    if (name.starts_with(folder)) name.remove_prefix(folder.size());
    if (std::optional<TimeZone> zone = TimeZone::from_database(name)) return Result::success(*zone);
    if (std::optional<TimeZone> zone = TimeZone::from_rule(value)) return Result::success(*zone);
    return Result::failure(
        "the TZ environment variable names no time zone of the system's database and is no "
        "rule such as CET-1CEST,M3.5.0,M10.5.0/3: " +
        quoted_value(tz_variable));
  }
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(localtime_file, error);
  if (!std::filesystem::exists(status)) return Result::success(utc_zone());
  if (std::filesystem::is_symlink(status)) {
    const std::string target =
        std::filesystem::read_symlink(localtime_file, error).generic_string();
    const std::string_view marker = "zoneinfo/";
    const std::size_t at = target.rfind(marker);
    if (!error && at != std::string::npos) {
      if (std::optional<TimeZone> zone =
              TimeZone::from_database(target.substr(at + marker.size()))) {
        return Result::success(*zone);
      }
    }
  }
  // A copy of a zone's file: its rule of today, without the zone's history.
  if (std::optional<TimeZone> zone =
          TimeZone::from_rule(rule_text_at_end_of_file(localtime_file))) {
    return Result::success(*zone);
  }
  return Result::failure(quoted_word(localtime_file.string(), '\'', path_shown_limit) +
                         " names no time zone of the system's database");
}

ZoneOffset zone_offset_at(const TimeZone& zone, double jd_ut) {
  switch (zone.kind()) {
    case ZoneKind::ut:
      return {0, "UT"};
    case ZoneKind::fixed_offset:
      return {zone.fixed_offset_seconds(), ""};
    case ZoneKind::named:
      break;
  }
  const std::int64_t unix_seconds = unix_seconds_of(jd_ut);
  const std::optional<ZoneRule>& rule = zone.rule_after_listed_changes();
  ZoneOffset offset;
#ifdef TRIDENT_WITHOUT_ZONE_DATABASE
  if (rule) offset = zone_rule_offset(*rule, unix_seconds);
#else
  if (const void* database_zone = zone.database_zone()) {
    // A named zone was located, so the database is loaded.
    const ZoneDatabaseInfo info = database()->info_at(database_zone, unix_seconds);
    if (rule && info.past_listed_changes) {
      offset = zone_rule_offset(*rule, unix_seconds);
    } else {
      offset = {info.offset_seconds, info.abbreviation};
    }
  } else if (rule) {
    offset = zone_rule_offset(*rule, unix_seconds);
  }
#endif
  if (is_offset_in_digits(offset.abbreviation)) offset.abbreviation.clear();
  return offset;
}

int utc_offset_seconds(const TimeZone& zone, double jd_ut) {
  return zone_offset_at(zone, jd_ut).seconds;
}

std::string zone_label(const TimeZone& zone) {
  switch (zone.kind()) {
    case ZoneKind::ut:
      return "UT";
    case ZoneKind::fixed_offset:
      return "UTC" + zone_offset_text(zone.fixed_offset_seconds());
    case ZoneKind::named:
      break;
  }
  return zone.name();
}

std::string zone_offset_text(int offset_seconds) {
  const long magnitude = std::labs(static_cast<long>(offset_seconds));
  const long hours = magnitude / 3600;
  const long minutes = magnitude / 60 % 60;
  const long seconds = magnitude % 60;
  char buffer[32];
  if (seconds != 0) {
    std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld:%02ld", offset_seconds < 0 ? '-' : '+',
                  hours, minutes, seconds);
  } else {
    std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset_seconds < 0 ? '-' : '+', hours,
                  minutes);
  }
  return buffer;
}

bool zone_database_found() {
#ifdef TRIDENT_WITHOUT_ZONE_DATABASE
  return false;
#else
  const ZoneDatabase* zones = database();
  return zones != nullptr && zones->found();
#endif
}

std::string zone_module_error() {
  std::string error;
#ifndef TRIDENT_WITHOUT_ZONE_DATABASE
  (void)load_zone_database(error);
#endif
  return error;
}

std::string zone_database_version() {
  // tzdata's tzdata.zi starts "# version 2026f".
  std::ifstream in(std::filesystem::path(zoneinfo_folder) / "tzdata.zi");
  std::string line;
  const std::string_view marker = "# version ";
  if (!std::getline(in, line) || !line.starts_with(marker)) return {};
  return line.substr(marker.size());
}

}  // namespace trident
