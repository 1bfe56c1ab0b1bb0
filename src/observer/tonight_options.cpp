/*
 * Turns the arguments of the command into a checked TonightOptions, or into a failure that carries
 * one message. A single option table serves both the splitting of the arguments and the help text.
 * The parser takes the environment's site and the clock's time as parameters and reads neither
 * itself. The site must be settled before the start, because the first noon is the site's local
 * noon, and the number of nights before the final check, which tests both ends of the span.
 */
#include "observer/tonight_options.hpp"

#include <cmath>

#include "observer/command_doc.hpp"
#include "observer/command_line.hpp"
#include "observer/site_option.hpp"
#include "time/instant_text.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// An option added here is described in the help at once, but has no effect until
// parse_tonight_options reads it. The defaults and ranges in these texts are written out by hand
// and have to be kept in step with the numbers in the parser.
constexpr KnownOption tonight_known_options[] = {
    {"--site", "LAT,LON[,HEIGHT]",
     "degrees of latitude (north positive) and longitude\n"
     "(east positive), metres of height; without it the site\n"
     "is read from the environment's TRIDENT_SITE"},
    {"--start", "DATE",
     "the first night: the evening of DATE (YYYY-MM-DD) at the\n"
     "site, or the night holding an instant (YYYY-MM-DDTHH:MM or\n"
     "JD<number>, UT); default tonight by the system clock"},
    {"--nights", "N", "the number of nights, 1 to 3660 (default 1)"},
    {"--min-altitude", "DEG", "Neptune's lowest useful altitude, 0 to 89 (default 20)"},
    {"--sun", "DEG",
     "the Sun's highest altitude for a dark enough sky, -18 to 0\n"
     "(default -12: nautical twilight's end)"},
    {"--utc-offset", "HOURS",
     "local clock time beside UT, -14 to 14 (e.g. 1, -5, 5.5);\n"
     "the system's time zone is never guessed"},
    {"--geometric", "",
     "Triton where it is at the instant, not where a telescope\n"
     "shows it (one light-time earlier, the default)"},
    {"--csv", "",
     "comma-separated values, one row per window (or per night\n"
     "without one), instants as YYYY-MM-DDTHH:MM:SSZ"},
    {"--help", "", "this text"},
    {"--version", "", "the version of trident and of the libraries it runs on"},
};

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// A plain calendar date names the evening of that date at the site.
bool is_plain_date(const std::string& text) {
  // Only tells apart forms that parse_instant has already accepted. The J test is needed because
  // JD2461398.5 has no T either; 2026-12-23 passes both tests, 2026-12-23T22:00 fails the first.
  return text.find('T') == std::string::npos && text.find('t') == std::string::npos &&
         !(text.size() >= 2 && (text[0] == 'J' || text[0] == 'j'));
}

}  // namespace

const CommandDoc tonight_doc = {
    "trident tonight",
    "when Neptune and Triton can be seen from a site, night by night",
    "Usage: trident tonight [--site LAT,LON[,HEIGHT]] [OPTIONS]\n",
    "When Neptune and Triton can be observed from a site, night by night: sunset,\n"
    "the end of nautical (-12 deg) and astronomical (-18 deg) twilight and their\n"
    "return at dawn, sunrise, Neptune's rise, transit (with its altitude) and set,\n"
    "and the windows in which Neptune stands above --min-altitude while the Sun is\n"
    "below --sun. For each window: Triton's separation from Neptune and its position\n"
    "angle at the window's start and end, the minute Triton is farthest from Neptune\n"
    "and any greatest elongation inside. A night without a window says why: no\n"
    "darkness, Neptune too low, or Neptune near conjunction with the Sun.\n"
    "A night runs from the site's local mean noon to the next; each event is the\n"
    "first after that noon. Times are UT (the instant of a greatest elongation is\n"
    "that of trident elongations); --utc-offset adds local clock times in brackets.\n"
    "A time on the day after the night's date says +1 (05:18+1), in either clock.\n",
    tonight_known_options,
    "\n"
    "Accuracy: Neptune's place from ERFA (IAU SOFA) within 12\" of JPL's DE431,\n"
    "events within a minute of it over 1800-2200; nights from the year 1000 to 3000.\n"
    "\n"
    "Example:\n"
    "  trident tonight --site 50,10,200 --start 2026-12-23 --nights 14\n",
    22,
};

// Built during static initialization, so it has to stay below tonight_doc, and no static
// initializer in another source file may rely on it.
const std::string tonight_help = help_text(tonight_doc);

// Stops at the first problem, so the user sees one message at a time. jd_now matters only when
// --start is absent.
ParseResult<TonightOptions> parse_tonight_options(const std::vector<std::string>& args,
                                                  const char* environment, double jd_now) {
  using Result = ParseResult<TonightOptions>;
  const ParseResult<GivenOptions> split =
      split_options(args, tonight_known_options, "trident tonight");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  TonightOptions options;
  // Returns before the site is looked for, so help works without one. The other fields keep their
  // initial values, so a caller has to test help first.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  options.csv = given.has("--csv");
  options.rules.light_time = !given.has("--geometric");

  // Two levels of result: a failure is a site that was given but could not be used, a success with
  // an empty value means that no site was given at all.
  const ParseResult<std::optional<Site>> site = site_of(given, environment);
  if (!site.ok()) return Result::failure(site.error);
  if (!site.value) {
    return Result::failure(
        "needs a site: give --site LAT,LON[,HEIGHT] (e.g. --site 50,10) or set TRIDENT_SITE");
  }
  options.site = *site.value;

  if (const std::string* nights = given.value("--nights")) {
    const std::optional<std::int64_t> count = read_count(*nights);
    // The range is tested on the 64-bit count, before the cast to int, so a huge number is refused
    // rather than wrapped to a small one.
    if (!count || *count < 1 || *count > max_nights) {
      return Result::failure("--nights wants a whole number from 1 to " +
                             std::to_string(max_nights) + ", got " + quoted(*nights));
    }
    options.nights = static_cast<int>(*count);
  }
  const ParseResult<double> min_altitude =
      decimal_in_range(given, "--min-altitude", 20, 0, 89, "an altitude from 0 to 89 degrees");
  if (!min_altitude.ok()) return Result::failure(min_altitude.error);
  options.rules.min_altitude_deg = min_altitude.value;
  const ParseResult<double> sun =
      decimal_in_range(given, "--sun", -12, -18, 0, "the Sun's altitude from -18 to 0 degrees");
  if (!sun.ok()) return Result::failure(sun.error);
  options.rules.sun_limit_deg = sun.value;
  // Assigned only when the option is present; otherwise the field keeps its initial state.
  if (given.has("--utc-offset")) {
    const ParseResult<double> offset =
        decimal_in_range(given, "--utc-offset", 0, -14, 14, "hours from -14 to 14");
    if (!offset.ok()) return Result::failure(offset.error);
    // A clock is set in whole minutes (the world's are in quarter hours);
    // 5.123 hours would be shown as UT+05:07 and be off by 23 seconds.
    const double minutes = offset.value * 60;
    // The tolerance lets through decimals that stand for whole minutes: 0.33333333 hours is
    // 19.9999998 minutes and passes, 0.333333 is 19.99998 and is refused.
    if (std::fabs(minutes - std::round(minutes)) > 1e-6) {
      return Result::failure(
          "--utc-offset wants hours in whole minutes (e.g. 1, -5, 5.5, 5.75), "
          "got " +
          quoted(*given.value("--utc-offset")));
    }
    options.utc_offset_hours = offset.value;
  }

  if (const std::string* start = given.value("--start")) {
    const ParseResult<double> t = parse_instant(*start);
    if (!t.ok()) return Result::failure("--start " + t.error);
    // parse_instant counts in Julian centuries from J2000: 0.25 becomes 2451545 + 9131.25 = JD
    // 2460676.25.
    const double jd = jd_j2000 + days_per_century * t.value;
    // Near longitude 0, 2026-12-23 means the night that begins at noon on the 23rd, while
    // 2026-12-23T03:00 lies in the night that began at noon on the 22nd.
    options.jd_first_noon = is_plain_date(*start) ? local_noon_jd(jd, options.site)
                                                  : night_noon_containing(jd, options.site);
  } else {
    // Run at two in the morning local time, this picks the night already in progress, not the
    // coming one.
    options.jd_first_noon = night_noon_containing(jd_now, options.site);
  }
  // The last night ends at the local mean noon after it.
  const double jd_last = options.jd_first_noon + options.nights;
  // run_tonight_command builds its track over exactly this span, so both ends are tested: one
  // night from JD 2816787.0 would end at 2816788.0, past the limit, and is refused.
  if (!sky_covers(options.jd_first_noon) || !sky_covers(jd_last)) {
    return Result::failure(
        "the nights must lie between 1000-01-01 and 3000-01-01, where Neptune's place is known "
        "(from JD 2086307.5 to JD 2816787.5)");
  }
  return Result::success(options);
}

}  // namespace trident
