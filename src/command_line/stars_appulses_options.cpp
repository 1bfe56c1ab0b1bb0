/*
 * Declares the options of the appulses command, builds its help from them, and turns its arguments
 * into a checked AppulsesOptions. The arguments are first split against the option table, then
 * each value is read by the shared readers, and last the two instants are checked against each
 * other and against the span of the sky. The first failure ends the parse with its message.
 */
#include "command_line/stars_appulses_options.hpp"

#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "sky/apparent_place.hpp"

namespace trident {

namespace {

// The ranges and defaults in these help texts are written by hand: they must change together with
// the rules below, max_appulse_years and the defaults in AppulsesOptions.
constexpr KnownOption appulses_known_options[] = {
    {"--start", "INSTANT", "the first minute searched (required)", OptionKind::instant},
    {"--end", "INSTANT", "the last minute searched (required), at most 100 years on",
     OptionKind::instant},
    {"--within", "ARCSEC", "the widest least separation, 1 to 1800 arc-seconds\n(default 60)",
     OptionKind::number},
    {"--limit", "MAG", "the faintest star, -2 to 20 (default 10.5)", OptionKind::number},
    csv_option,
    help_option,
    version_option,
};

// Both ends of these ranges are accepted, since low_included keeps its default of true.
constexpr NumberRule within_rule = {"--within", 1, 1800, "a separation from 1 to 1800 arc-seconds"};
constexpr NumberRule limit_rule = {"--limit", -2, 20, "a magnitude from -2 to 20"};
// The mean Julian year, which makes the longest search 100 * 365.25 = 36525 days.
constexpr double days_per_year = 365.25;

}  // namespace

// Built at start-up, as are the doc and the help text after it. Objects of one source file are
// initialised in the order they are written, so the notes must stay above appulses_doc, and that
// above appulses_help.
const std::string appulses_notes =
    "\n"
    "The stars are those of trident stars (see its --help).\n"
    "\n" +
    instants_note() +
    "\n"
    "Example:\n"
    "  trident appulses --start 2026-01-01 --end 2027-01-01\n"
    "  trident appulses --start 2026-01-01 --end 2031-01-01 --within 20 --csv\n";

const CommandDoc appulses_doc = {
    "trident appulses",
    "Neptune's close approaches to stars",
    "Usage: trident appulses --start INSTANT --end INSTANT [OPTIONS]\n",
    "Neptune's close approaches to the catalogue's stars from --start to --end:\n"
    "for each pass of Neptune by a star brighter than --limit, the whole minute at\n"
    "which they stand closest as the Earth's centre sees them, when that least\n"
    "separation is within --within. Each row gives the Julian Day, the date and\n"
    "UT, the star's HIP number (- for none) and V magnitude, the separation in\n"
    "arc-seconds and the star's position angle from Neptune in degrees from north\n"
    "through east, and its name; the same minute through trident stars gives the\n"
    "same separation. Rows are written as they are found.\n",
    appulses_known_options,
    appulses_notes,
    19,
};

const std::string appulses_help = help_text(appulses_doc);

ParseResult<AppulsesOptions> parse_appulses_options(const std::vector<std::string>& args,
                                                    double jd_clock) {
  using Result = ParseResult<AppulsesOptions>;
  const ParseResult<GivenOptions> split =
      split_options(args, appulses_known_options, "trident appulses");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  AppulsesOptions options;
  // Help is answered before the required instants are read, so --help works without --start and
  // --end.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  options.csv = given.has("--csv");
  // The value already in the options is the fallback, so the default is stated only in the struct.
  const ParseResult<double> within = read_number(given, within_rule, options.within_arcsec);
  if (!within.ok()) return Result::failure(within.error);
  options.within_arcsec = within.value;
  const ParseResult<double> limit = read_number(given, limit_rule, options.limit_magnitude);
  if (!limit.ok()) return Result::failure(limit.error);
  options.limit_magnitude = limit.value;
  const ParseResult<JulianInstant> start = read_instant(
      given, "--start",
      "--start is missing: give the first instant searched, e.g. --start 2026-01-01", jd_clock);
  if (!start.ok()) return Result::failure(start.error);
  const ParseResult<JulianInstant> end = read_instant(
      given, "--end", "--end is missing: give the last instant searched, e.g. --end 2027-01-01",
      jd_clock);
  if (!end.ok()) return Result::failure(end.error);
  options.jd_start = start.value.jd_now;
  options.jd_end = end.value.jd_now;
  // Equal instants pass: only an end strictly before the start is refused.
  if (options.jd_end < options.jd_start) return Result::failure("--end lies before --start");
  // A span of exactly the limit passes: 2000-01-01 to 2100-01-01 is 36525 days and is accepted,
  // one day more is not. The message spells out the 100 years, so it must follow the constant.
  if (options.jd_end - options.jd_start > max_appulse_years * days_per_year) {
    return Result::failure("--start to --end spans more than 100 years; search a shorter span");
  }
  // The known sky is one unbroken span of dates, so testing the two ends covers every instant
  // between them.
  if (!sky_covers(options.jd_start) || !sky_covers(options.jd_end)) {
    return Result::failure("--start and --end want instants " + sky_span_text() +
                           ", where Neptune's place in the sky is known");
  }
  return Result::success(options);
}

}  // namespace trident
