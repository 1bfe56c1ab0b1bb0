/*
 * Reads the arguments of the command into a TonightOptions, and holds the option table and help
 * text that describe them. One option table serves both the splitting of the arguments and the
 * help. The parser first splits the arguments, then reads each value, and stops at the first
 * error. The site has to be known before the start, because a night begins at the site's own mean
 * noon, and the number of nights before the final check that the whole run lies where Neptune's
 * place is known.
 */
#include "command_line/tonight_options.hpp"

#include <cmath>

#include "base/quoted_word.hpp"
#include "command_line/command_doc.hpp"
#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "observer/observer_instant.hpp"
#include "time/instant.hpp"
#include "time/instant_text.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// An entry here makes an option accepted and puts it in the help, but it takes effect only once
// parse_tonight_options reads it. The limits written out in the texts, 3660 nights and seven
// plotted, repeat max_nights and max_plot_nights and must change with them.
constexpr KnownOption tonight_known_options[] = {
    site_option,
    {"--start", "DATE",
     "the first night: the evening of DATE (YYYY-MM-DD) at the\n"
     "site, or the night holding an instant (YYYY-MM-DDTHH:MM,\n"
     "JD<number> or now); default tonight by the system clock",
     OptionKind::instant},
    {"--nights", "N", "the number of nights, 1 to 3660 (default 1)", OptionKind::count},
    min_altitude_option,
    sun_option,
    tz_option,
    utc_offset_option,
    {"--geometric", "",
     "Triton where it is at the instant, not where a telescope\n"
     "shows it (one light-time earlier, the default)"},
    {"--moon-free", "",
     "only the parts of each window with the Moon below the\n"
     "horizon (its upper limb under the apparent horizon)"},
    {"--csv", "",
     "comma-separated values, one row per window (or per night\n"
     "without one), instants as YYYY-MM-DDTHH:MM:SSZ"},
    {"--plot", "FILE",
     "also draw the first seven nights: Neptune's altitude\n"
     "against the clock, the twilight, the windows and Triton's\n"
     "greatest elongations (.png, .svg or .pdf; an existing file\n"
     "is replaced only once the new one is complete)",
     OptionKind::file},
    {"--night", "", "the plot in dark red on black, for the eye at night"},
    help_option,
    version_option,
};

}  // namespace

// The notes after the options, with the time scales as every sky command
// gives them.
const std::string tonight_notes =
    "\n"
    "Accuracy: Neptune's place from ERFA (IAU SOFA) within 12\" of JPL's DE431,\n"
    "events within a minute of it over 1800-2200; nights from the year 1000 to 3000.\n"
    "The Moon from ERFA's Moon98: altitude within 0.4' and its rise and set within\n"
    "3 s of JPL's DE405 over 1960-2060.\n" +
    delta_t_note() +
    "\n"
    "Example:\n"
    "  trident tonight --site 50,10,200 --start 2026-12-23 --nights 14\n";

// Has to stay between tonight_notes and tonight_help: the objects of one source file that are
// initialised at start-up are built in the order of their definitions, and each of these uses the
// one before.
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
    "The Moon: its rise and set, the fraction lit and the phase at local midnight,\n"
    "its altitude and distance from Neptune at each window's start and end, and the\n"
    "window's moon-free part (the Moon below the horizon); --moon-free keeps only\n"
    "that part of each window.\n"
    "A night runs from the site's local mean noon to the next; each event is the\n"
    "first after that noon. Times are UT (the instant of a greatest elongation is\n"
    "that of trident elongations); --tz or --utc-offset (or TRIDENT_TZ) adds local\n"
    "clock times in brackets, each at the zone's offset of its instant.\n"
    "A time on the day after the night's date says +1 (05:18+1), in either clock.\n",
    tonight_known_options,
    tonight_notes,
    22,
};

// Built once at start-up from the finished tonight_doc above.
const std::string tonight_help = help_text(tonight_doc);

// Returns either complete options or a single error, never both halves of a partly read command
// line. The one exception to completeness is a request for help, which carries only its flag.
ParseResult<TonightOptions> parse_tonight_options(const std::vector<std::string>& args,
                                                  const char* environment, double jd_now,
                                                  const char* zone_environment) {
  using Result = ParseResult<TonightOptions>;
  // Arguments that do not fit the option table are refused here, even when help is asked for as
  // well.
  const ParseResult<GivenOptions> split =
      split_options(args, tonight_known_options, "trident tonight");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  TonightOptions options;
  // Leaves before any value is read, so help works without a site and beside values that would be
  // refused.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  options.csv = given.has("--csv");
  if (const std::string* plot = given.value("--plot")) {
    // The format is settled from the file given, so an unusable one is refused before any night is
    // planned.
    const ParseResult<ChartFormat> format = read_picture_format("--plot", *plot);
    if (!format.ok()) return Result::failure(format.error);
    options.plot = *plot;
    options.plot_format = format.value;
  }
  options.plot_at_night = given.has("--night");
  // Looks at options.plot, so it has to follow the reading of --plot.
  if (options.plot_at_night && options.plot.empty()) {
    return Result::failure("--night colours the plot: give --plot FILE with it");
  }
  // The option names the exception and the rule the normal case, hence the negation: without
  // --geometric, light-time is on.
  options.rules.light_time = !given.has("--geometric");
  options.rules.moon_free = given.has("--moon-free");

  const ParseResult<std::optional<Site>> site = read_site(given, environment);
  if (!site.ok()) return Result::failure(site.error);
  // Having no site is not an error to read_site, which gives an empty value; this command cannot
  // do without one and refuses it here.
  if (!site.value) {
    return Result::failure(
        "needs a site: give --site LAT,LON[,HEIGHT] (e.g. --site 50,10) or set TRIDENT_SITE");
  }
  options.site = *site.value;

  if (const std::string* nights = given.value("--nights")) {
    const std::optional<std::int64_t> count = read_count(*nights);
    // The range is tested on the 64-bit count, before the cast to int, so a huge number is refused
    // and not cut short. 1 and 3660 pass; 0 and 3661 do not.
    if (!count || *count < 1 || *count > max_nights) {
      return Result::failure("--nights wants a whole number from 1 to " +
                             std::to_string(max_nights) + ", got " + quoted_value(*nights));
    }
    options.nights = static_cast<int>(*count);
  }
  const ParseResult<double> min_altitude = read_number(given, min_altitude_rule, 20);
  if (!min_altitude.ok()) return Result::failure(min_altitude.error);
  options.rules.min_altitude_deg = min_altitude.value;
  const ParseResult<double> sun = read_number(given, sun_rule, -12);
  if (!sun.ok()) return Result::failure(sun.error);
  options.rules.sun_limit_deg = sun.value;
  // An empty zone is a valid result and leaves the times in UT alone.
  const ParseResult<std::optional<TimeZone>> zone = read_zone(given, zone_environment);
  if (!zone.ok()) return Result::failure(zone.error);
  options.zone = zone.value;

  // The text itself is kept at hand because the instant read from it no longer tells whether a
  // time of day was given.
  if (const std::string* start = given.value("--start")) {
    const ParseResult<JulianInstant> at = read_instant(given, "--start", "", jd_now);
    if (!at.ok()) return Result::failure(at.error);
    const double jd = jd_of_t(at.value.t_entered);
    // A date alone means the evening of that date, while an instant means the night it falls in.
    // At longitude 0, 2026-12-23 starts at noon on the 23rd, but 2026-12-23T02:00 belongs to the
    // night that began at noon on the 22nd.
    options.jd_first_noon = names_a_date_alone(*start) ? local_noon_jd(jd, options.site)
                                                       : night_noon_containing(jd, options.site);
  } else {
    // Run after midnight and before noon, the default is therefore the night still going on, not
    // the coming evening.
    options.jd_first_noon = night_noon_containing(jd_now, options.site);
  }
  // The last night ends at the local mean noon after it.
  const double jd_last = options.jd_first_noon + options.nights;
  // Both ends are tested, since a long run can start inside the span and end outside it. Fourteen
  // nights from noon on 23 December end at noon on 6 January.
  if (!sky_covers(options.jd_first_noon) || !sky_covers(jd_last)) {
    return Result::failure("the nights must lie " + sky_span_text() +
                           ", where Neptune's place is known");
  }
  return Result::success(options);
}

}  // namespace trident
