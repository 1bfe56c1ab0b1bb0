/*
 * Turns the arguments of `trident elongations` into an ElongationsOptions and holds the table and
 * texts its help is made from. The arguments are split first, then the flags, the site and the
 * rules of --dark are read, and last the two instants, whose order and span are checked. The first
 * failure ends the reading with its one line. The site has to be read before --dark is judged, and
 * the instants before the site's span is.
 */
#include "command_line/elongations_options.hpp"

#include "command_line/command_doc.hpp"
#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "observer/observer_instant.hpp"
#include "sky/apparent_place.hpp"
#include "time/accepted_span.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

constexpr KnownOption elongations_known_options[] = {
    {"--start", "INSTANT", "the first minute searched (required)", OptionKind::instant},
    {"--end", "INSTANT", "the last minute searched (required), at most 1000 years on",
     OptionKind::instant},
    site_option,
    {"--dark", "",
     "only the elongations observable from the site: Neptune above\n"
     "--min-altitude (default 20) while the Sun is below --sun\n"
     "(default -12), as trident tonight takes them"},
    min_altitude_option,
    sun_option,
    {"--light-time", "",
     "Triton where its light left it, as a telescope shows it: the\n"
     "moons are taken distance in AU x 0.0057755 days earlier\n"
     "(the default)"},
    {"--geometric", "", "Triton where it is at the instant, as the view shows it"},
    csv_option,
    help_option,
    version_option,
};

// Julian years in a Julian century.
constexpr double years_per_century = 100;

}  // namespace

// The notes after the options, with the accepted span as its bounds give it.
const std::string elongations_notes =
    "\n" + instants_note() +
    "\n"
    "Example:\n"
    "  trident elongations --start 2024-09-01 --end 2024-10-01\n"
    "  trident elongations --start 2026-12-23 --end 2027-01-06 --site 50,10 --dark\n";

// Keeps a view of elongations_notes, which must therefore be defined above it. The help starts at
// column 19, which leaves room for words of 15 characters: "--start INSTANT" just fits, with two
// blanks after it.
const CommandDoc elongations_doc = {
    "trident elongations",
    "Triton's greatest elongations",
    "Usage: trident elongations --start INSTANT --end INSTANT [OPTIONS]\n",
    "Triton's greatest elongations from --start to --end: the moments, to the\n"
    "minute, when Triton stands farthest from Neptune's centre on the sky and is\n"
    "easiest to split from the planet. A greatest elongation is a whole minute at\n"
    "which Triton's separation from Neptune's centre is not smaller than one minute\n"
    "before and one minute after; it is eastern (E) when Triton is east of Neptune,\n"
    "western (W) when west. They come in turn, E and W, about 2.94 days apart.\n"
    "The minute is that of Triton's fitted theory, which keeps JPL's Triton to\n"
    "within 4 seconds along its path over 1850-2049; the maximum is flat: the\n"
    "separation changes by under 0.001\" in the 15 minutes about it.\n"
    "Each row gives the Julian Day, the date and UT, E or W, the separation in\n"
    "arc-seconds, the position angle in degrees from north through east, and the\n"
    "offsets east and north; the same minute through trident ephemeris gives the\n"
    "same separation. With a site (--site or TRIDENT_SITE) each row also gives\n"
    "Neptune's altitude (refracted) and the Sun's (its centre), in degrees.\n"
    "The first line says which moons are shown. Rows are written as they are found.\n",
    elongations_known_options,
    elongations_notes,
    19,
};

// Made from elongations_doc at program start, so it must stay below it.
const std::string elongations_help = help_text(elongations_doc);

ParseResult<ElongationsOptions> parse_elongations_options(const std::vector<std::string>& args,
                                                          const char* site_environment,
                                                          double jd_clock) {
  using Result = ParseResult<ElongationsOptions>;
  const ParseResult<GivenOptions> split =
      split_options(args, elongations_known_options, "trident elongations");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  ElongationsOptions options;
  // Comes before the checks for required options, so that --help needs neither --start nor --end.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  options.csv = given.has("--csv");
  // --light-time only names the default, so it is harmless alone; together with --geometric the
  // wish is unclear and is refused instead of letting one win.
  if (given.has("--light-time") && given.has("--geometric")) {
    return Result::failure("--light-time and --geometric ask for different moons; give one");
  }
  options.light_time = !given.has("--geometric");
  // The rules carry a copy of this choice, and the two must agree or the rules would go by other
  // moons than the rows show.
  options.rules.light_time = options.light_time;
  const ParseResult<std::optional<Site>> site = read_site(given, site_environment);
  if (!site.ok()) return Result::failure(site.error);
  options.site = site.value;
  options.dark_only = given.has("--dark");
  // Looks at the site that was read, so TRIDENT_SITE serves as well as --site.
  if (options.dark_only && !options.site) {
    return Result::failure(
        "--dark needs a site: give --site LAT,LON[,HEIGHT] (e.g. --site 50,10) or set "
        "TRIDENT_SITE");
  }
  // Without --dark these two limits would change nothing, so they are refused instead of being
  // silently passed over.
  if (!options.dark_only && (given.has("--min-altitude") || given.has("--sun"))) {
    return Result::failure("--min-altitude and --sun are the rules of --dark; give --dark too");
  }
  // The fallback is the value the rules already hold, so an absent option leaves their default as
  // it is. The Sun's limit below works the same way.
  const ParseResult<double> min_altitude =
      read_number(given, min_altitude_rule, options.rules.min_altitude_deg);
  if (!min_altitude.ok()) return Result::failure(min_altitude.error);
  options.rules.min_altitude_deg = min_altitude.value;
  const ParseResult<double> sun = read_number(given, sun_rule, options.rules.sun_limit_deg);
  if (!sun.ok()) return Result::failure(sun.error);
  options.rules.sun_limit_deg = sun.value;

  // Both instants are looked for before either is read, so a missing --end is reported ahead of a
  // --start that cannot be understood.
  if (!given.has("--start")) {
    return Result::failure(
        "--start is missing: give the first instant searched, e.g. --start 2024-09-01");
  }
  if (!given.has("--end")) {
    return Result::failure(
        "--end is missing: give the last instant searched, e.g. --end 2024-10-01");
  }
  const ParseResult<JulianInstant> start = read_instant(given, "--start", "", jd_clock);
  if (!start.ok()) return Result::failure(start.error);
  const ParseResult<JulianInstant> end = read_instant(given, "--end", "", jd_clock);
  if (!end.ok()) return Result::failure(end.error);
  const double t_start = start.value.t_entered;
  const double t_end = end.value.t_entered;
  // Equal instants pass, so a search may begin and end at the same one.
  if (t_end < t_start) return Result::failure("--end lies before --start");
  // t counts Julian centuries of 36525 days, hence the factor of 100: 2024-09-01 to 2024-10-01 is
  // 30 days, 0.000821 centuries or 0.082 years. A span of exactly the limit passes. The message
  // spells the limit out, so it has to follow max_elongation_years.
  if ((t_end - t_start) * years_per_century > max_elongation_years) {
    return Result::failure("--start to --end spans more than 1000 years; search a shorter span");
  }
  options.t_start = t_start;
  options.t_end = t_end;
  // Either end may lie outside the span the sky is worked out for, so both are tested, each turned
  // into a Julian Day first. Without a site no such limit applies.
  if (options.site &&
      (!sky_covers(jd_of_t(options.t_start)) || !sky_covers(jd_of_t(options.t_end)))) {
    return Result::failure(site_span_error("instants"));
  }
  return Result::success(options);
}

}  // namespace trident
