#pragma once
// The options that several commands take, each declared once with its kind,
// its help and the one reader every command reads it with, so that the same
// option obeys the same rule and says the same words wherever it is given.

#include <optional>
#include <string>
#include <string_view>

#include "base/parse_result.hpp"
#include "chart/chart_render.hpp"  // ChartFormat
#include "command_line/option_table.hpp"
#include "sky/horizon.hpp"
#include "time/julian_day.hpp"  // JulianInstant
#include "zones/time_zone.hpp"

namespace trident {

inline constexpr KnownOption site_option = {"--site", "LAT,LON[,HEIGHT]",
                                            "the observing site: degrees of latitude (north\n"
                                            "positive) and longitude (east positive), metres of\n"
                                            "height; without it the environment's TRIDENT_SITE",
                                            OptionKind::site};
inline constexpr KnownOption scope_option = {"--scope", "FOCAL_MM[,APERTURE_MM]",
                                             "the telescope's focal length (1 to 100000) and\n"
                                             "aperture (5 to 20000), millimetres",
                                             OptionKind::equipment};
inline constexpr KnownOption tz_option = {
    "--tz", "ZONE",
    "local times beside UT in a zone of the system's database\n"
    "(Europe/Madrid, America/New_York), daylight saving\n"
    "followed night by night, or local for the system's own;\n"
    "without it the environment's TRIDENT_TZ, else UT alone",
    OptionKind::time_zone};
inline constexpr KnownOption utc_offset_option = {
    "--utc-offset", "HOURS",
    "local times beside UT at a fixed offset, -14 to 14 hours\n"
    "in whole minutes (1, -5, 5.5) or as +HH:MM",
    OptionKind::utc_offset};
inline constexpr KnownOption min_altitude_option = {
    "--min-altitude", "DEG", "Neptune's lowest useful altitude, 0 to 89 (default 20)",
    OptionKind::number};
inline constexpr KnownOption sun_option = {"--sun", "DEG",
                                           "the Sun's highest altitude for a dark enough sky,\n"
                                           "-18 to 0 (default -12: nautical twilight's end)",
                                           OptionKind::number};
inline constexpr KnownOption csv_option = {"--csv", "",
                                           "comma-separated values under a header line, every\n"
                                           "number in the shortest form that reads back exactly"};
inline constexpr KnownOption help_option = {"--help", "", "this text"};
inline constexpr KnownOption version_option = {
    "--version", "", "the version of trident and of the libraries it runs on"};

// What every instant option reads, for the notes of each command's help:
// the forms, the calendars and the span of years, and the rule of time
// zones that every command keeps, then the time scales (delta_t_note).
std::string instants_note();

// How UT, UTC and the ephemerides' TT relate, for the help of each command
// that prints instants from the sky.
std::string delta_t_note();

// A number option's rule: the range it accepts (its high end included, its
// low end unless `low_included` is false) and what its message says it
// wants ("an altitude from 0 to 89 degrees").
struct NumberRule {
  std::string_view option;
  double low = 0;
  double high = 0;
  std::string_view wants;
  bool low_included = true;
};

// Whether `value` lies in the rule's range (never for NaN).
bool within(const NumberRule& rule, double value);
inline constexpr NumberRule min_altitude_rule = {"--min-altitude", 0, 89,
                                                 "an altitude from 0 to 89 degrees"};
inline constexpr NumberRule sun_rule = {"--sun", -18, 0,
                                        "the Sun's altitude from -18 to 0 degrees"};

// The number given to a rule's option, or `fallback` when it was not given.
// The error names the option and says what it wants: "--sun wants the Sun's
// altitude from -18 to 0 degrees, got '5'".
ParseResult<double> read_number(const GivenOptions& given, const NumberRule& rule, double fallback);

// The instant given to an instant option, as its Julian Day and T; "now"
// is `jd_clock`, the system clock read once for the whole command line. The
// error is `missing` when the option was not given, else the option's name
// before what was wrong with the instant.
ParseResult<JulianInstant> read_instant(const GivenOptions& given, std::string_view option,
                                        std::string_view missing, double jd_clock);

// The site of a command line: --site when given, else `environment` (the
// value of TRIDENT_SITE, null when it is not set), else none.
ParseResult<std::optional<Site>> read_site(const GivenOptions& given, const char* environment);

// The name of the environment variable that holds the local time zone.
inline constexpr const char* zone_environment_name = "TRIDENT_TZ";

// The environment's TRIDENT_TZ, null when not set or empty.
const char* zone_from_environment();

// The local clock of a command line: --tz or --utc-offset when given (not
// both), else `environment` (TRIDENT_TZ's value, read as --tz, null when
// not set), else none: times in UT alone.
ParseResult<std::optional<TimeZone>> read_zone(const GivenOptions& given, const char* environment);

// A telescope as --scope gives it: its focal length and, when given, its
// aperture, millimetres.
struct ScopeValue {
  double focal_mm = 0;
  std::optional<double> aperture_mm;
};
// --scope FOCAL_MM[,APERTURE_MM]; none when it was not given.
ParseResult<std::optional<ScopeValue>> read_scope(const GivenOptions& given);

// The numbers of a value parted by commas ("1200, 200"), blanks around each
// ignored; none when a part is not a finite number or there are more than
// `most` parts.
std::optional<std::vector<double>> numbers_parted_by_commas(std::string_view text,
                                                            std::size_t most);

// The format a picture's file asks for by its extension, or the line that
// names `option` ("-o", "--plot") and the file it was given.
ParseResult<ChartFormat> read_picture_format(const std::string& option, const std::string& path);

// The page a picture command writes: its file, the format the file's name
// asks for, and its size (pixels for PNG, points for SVG and PDF, whose
// default page is A5; no height: the width times the A-series' proportion).
struct PicturePage {
  std::string output;
  ChartFormat format = ChartFormat::png;
  double width = 0;
  std::optional<double> height;
};
// -o FILE, which must be given (`example` is the file the message suggests,
// "chart.png"), and --size WIDTH.
ParseResult<PicturePage> read_picture_page(const GivenOptions& given, const std::string& example);

}  // namespace trident
