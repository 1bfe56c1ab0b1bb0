/*
 * Turns the words of the command line into EphemerisOptions, and holds the option table and texts
 * that its help is made from. The words are first split against the table, then the values are
 * read in turn, and the first failure ends the parse with its message. An --end is converted here
 * into a number of rows, which needs the start and the step read before it, so the finished
 * options hold only a start, a step and a count. The accepted span is checked last, on the T that
 * ephemeris_row_t gives for the final row.
 */
#include "command_line/ephemeris_options.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "base/quoted_word.hpp"
#include "command_line/command_doc.hpp"
#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"
#include "sky/apparent_place.hpp"
#include "time/accepted_span.hpp"
#include "time/instant.hpp"
#include "time/instant_text.hpp"

namespace trident {

namespace {

// One table serves both split_options and, through ephemeris_doc, the help. An option added here
// must also be read in parse_ephemeris_options under exactly the same name, or it would be
// documented without taking effect.
constexpr KnownOption ephemeris_known_options[] = {
    {"--start", "INSTANT", "the first row (required)", OptionKind::instant},
    {"--step", "HOURS", "hours between rows, fractional or negative (default 1)",
     OptionKind::number},
    {"--count", "N", "the number of rows, 0 to 10000000", OptionKind::count},
    {"--end", "INSTANT", "the last instant; the rows stop at the last step not past it",
     OptionKind::instant},
    site_option,
    {"--light-time", "",
     "the moons as a telescope shows them (the default): each where\n"
     "its light left it, distance in AU x 0.0057755 days earlier\n"
     "(Neptune is geometric), and Triton and Nereid from theories\n"
     "fitted to JPL-based positions (within 0.01\" and 1\") from\n"
     "1850 to 2100; outside those years from the view's theories,\n"
     "as a note above the table says"},
    {"--geometric", "", "each moon where it is at the instant, as the view shows it"},
    {"--frame", "FRAME",
     "the north that offsets and position angles are measured\n"
     "from: date, the mean pole of date as the view draws it (the\n"
     "default), or j2000, the J2000 pole of catalogues and images;\n"
     "with j2000 the CSV names those columns ..._j2000_...",
     OptionKind::choice},
    {"--columns", "LIST", columns_help, OptionKind::choice},
    csv_option,
    help_option,
    version_option,
};

// An end that falls within this fraction of a step of a row takes that row:
// rounding must not drop the last row of "every hour up to midnight".
constexpr double end_tolerance_steps = 1e-6;

// Hours in a day.
constexpr double hours_per_day = 24;

// Whether a number's digits before its exponent are all zeros ("0", "-0.00",
// "0e5"): such a step is 0 as written, not a tiny one that reads as 0.
bool written_as_zero(std::string_view text) {
  // Signs and the decimal point are passed over, as read_decimal has already accepted the text.
  // "0e5" stops at the e and counts as zero, while "1e-400" is settled by its first digit and does
  // not.
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

}  // namespace

// The notes after the options, with the accepted span as its bounds give it.
const std::string ephemeris_notes =
    std::string(
        "Give one of --count and --end.\n"
        "\n") +
    instants_note() +
    "\n"
    "Example:\n"
    "  trident ephemeris --start 2024-09-01T00:00 --step 6 --count 8\n"
    "  trident ephemeris --start JD2460600.5 --end 2024-11-01 --step 24 --csv\n"
    "  trident ephemeris --start 2024-09-01 --count 4 --frame j2000\n"
    "  trident ephemeris --start 2026-12-23T17:00 --step 0.5 --count 10 \\\n"
    "      --site 50,10,200\n";

const CommandDoc ephemeris_doc = {
    "trident ephemeris",
    "a table of the moons' positions",
    "Usage: trident ephemeris --start INSTANT (--count N | --end INSTANT) [OPTIONS]\n",
    "A table of Neptune, Triton and Nereid as seen from the Earth's centre (with\n"
    "--site, Neptune's altitude from a place on the Earth too): one row per\n"
    "instant, from --start in steps of --step hours. Each row gives the\n"
    "Julian Day, the date and the UT to the nearest minute, Neptune's distance in\n"
    "AU, the position angle of Neptune's north pole, and for each moon its visual\n"
    "magnitude, its offset from Neptune's centre in arc-seconds (positive toward\n"
    "the east and the north), its separation, its position angle (degrees from\n"
    "north through east) and its side:\n"
    "  front   nearer than Neptune's centre\n"
    "  behind  farther, clear of the disk\n"
    "  hidden  farther and inside the disk's ellipse: equatorial radius 1, polar\n"
    "          radius 1/1.0235 in Neptune's equatorial radii, poles north and south\n"
    "Then Neptune's apparent RA and Dec (true equator and equinox of date), its\n"
    "J2000 (ICRS) RA and Dec for charts and GoTo mounts, its visual magnitude and\n"
    "apparent diameter; with a site also its altitude (refracted, degrees), azimuth\n"
    "(from north through east), airmass and the Sun's altitude (its centre,\n"
    "without refraction). These come from ERFA (IAU SOFA): within 12\" of JPL's\n"
    "DE431 over 1800-2200; outside the years 1000 to 3000 they stay empty.\n"
    "The first line says which moons are shown. Rows are written as they are\n"
    "computed.\n",
    ephemeris_known_options,
    ephemeris_notes,
    19,
};

// The notes, the doc and this text must stay in this order: objects at namespace scope in one
// source file are initialized in the order of their definitions, and this one is built from the
// other two.
const std::string ephemeris_help = help_text(ephemeris_doc);

ParseResult<EphemerisOptions> parse_ephemeris_options(const std::vector<std::string>& args,
                                                      const char* site_environment,
                                                      double jd_clock) {
  using Result = ParseResult<EphemerisOptions>;
  // The result is kept in a named variable because `given` below is a reference into it and is
  // used to the end of the function.
  const ParseResult<GivenOptions> split =
      split_options(args, ephemeris_known_options, "trident ephemeris");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  EphemerisOptions options;
  // Help is answered before any value is read, so it works without the required --start and beside
  // a bad --step. Only a failure of the split itself comes first.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  options.csv = given.has("--csv");
  if (const std::string* columns = given.value("--columns")) {
    const ParseResult<ColumnChoice> choice = read_columns(*columns);
    if (!choice.ok()) return Result::failure(choice.error);
    options.columns = choice.value;
  }
  // Giving both is refused whatever their order, rather than letting the last one win. Past this
  // check --light-time merely confirms the default, so --geometric alone decides the flag.
  if (given.has("--light-time") && given.has("--geometric")) {
    return Result::failure("--light-time and --geometric ask for different moons; give one");
  }
  options.light_time = !given.has("--geometric");
  const ParseResult<std::optional<Site>> site = read_site(given, site_environment);
  if (!site.ok()) return Result::failure(site.error);
  options.site = site.value;
  // The word must match exactly, so "J2000" in capitals is refused. Without the option the frame
  // keeps its default, of_date.
  if (const std::string* frame = given.value("--frame")) {
    if (*frame == "date") {
      options.frame = OffsetFrame::of_date;
    } else if (*frame == "j2000") {
      options.frame = OffsetFrame::j2000;
    } else {
      return Result::failure("--frame wants date or j2000, got " + quoted_value(*frame));
    }
  }

  const ParseResult<JulianInstant> start = read_instant(
      given, "--start",
      "--start is missing: give the first row's instant, e.g. --start 2024-09-01T00:00", jd_clock);
  if (!start.ok()) return Result::failure(start.error);
  // Only T goes into the options. The start's Julian Day stays in `start`, where the row count for
  // --end takes it from.
  options.t_start = start.value.t_entered;

  if (const std::string* step = given.value("--step")) {
    const std::optional<double> hours = read_decimal(*step);
    if (!hours)
      return Result::failure("--step wants a number of hours, got " + quoted_value(*step));
    // An infinite step would spoil even the first row, whose T would contain 0 times infinity,
    // which is not a number.
    if (!std::isfinite(*hours)) {
      return Result::failure("--step wants a finite number of hours, got " + quoted_value(*step));
    }
    // A step such as 1e-400 is read as 0, and taking it so would silently repeat the start's
    // instant in every row. A step written as 0 is a request for just that and passes.
    if (*hours == 0 && !written_as_zero(*step)) {
      return Result::failure("--step " + quoted_value(*step) +
                             " is too small to be told from 0 hours; give --step 0 for rows at "
                             "one instant");
    }
    options.step_hours = *hours;
  }

  const std::string* count = given.value("--count");
  const std::string* end = given.value("--end");
  // After this check and the next, exactly one of the two pointers is set, so the else branch
  // further down can rely on --end having been given.
  if (count != nullptr && end != nullptr) {
    return Result::failure("--count and --end both say where the table stops; give one of them");
  }
  if (count == nullptr && end == nullptr) {
    return Result::failure("give --count N or --end INSTANT to say where the table stops");
  }
  if (count != nullptr) {
    // A count of 0 is accepted and gives an empty table, and the limit of 10000000 is itself
    // allowed.
    const std::optional<std::int64_t> rows = read_count(*count);
    if (!rows || *rows > max_ephemeris_rows) {
      return Result::failure("--count wants a whole number of rows from 0 to " +
                             std::to_string(max_ephemeris_rows) + ", got " + quoted_value(*count));
    }
    options.rows = *rows;
  } else {
    const ParseResult<JulianInstant> t_end = read_instant(given, "--end", "", jd_clock);
    if (!t_end.ok()) return Result::failure(t_end.error);
    // This has to come before the division by the step, which would give infinity, or not-a-number
    // when the start and the end coincide.
    if (options.step_hours == 0) {
      return Result::failure("a --step of 0 hours never reaches --end; give --count instead");
    }
    // Steps from the start to the end, counted from the interval in days
    // between the Julian Days as given: near the ends of the span the
    // rounding of T alone is more than a fine step's tolerance. The division
    // is in hours so that a whole number of steps comes out whole but for
    // rounding.
    const double jd_start = start.value.jd_now;
    const double jd_end = t_end.value.jd_now;
    // From JD 2460600.5 to JD 2460615.5 in steps of 24 hours this is 15 * 24 / 24 = 15. With a
    // negative step and an earlier end both signs cancel, so a reachable end gives a positive
    // number in either direction.
    const double steps = (jd_end - jd_start) * hours_per_day / options.step_hours;
    // An end within the rounding of the two JDs (a few units in their last
    // place) of a row takes that row, and so does one within a millionth of
    // a step; never more than half a step.
    const double jd_rounding_days = 4 * std::numeric_limits<double>::epsilon() *
                                    std::max(std::fabs(jd_start), std::fabs(jd_end));
    // Near JD 2460600 the rounding comes to about 5.2e-8 hours. For a step of 1 hour the millionth
    // dominates; for 0.0001 hours the rounding does, at about 5.2e-4 of a step; for 1e-7 hours it
    // would pass half a step and is cut to 0.5.
    const double tolerance = std::min(0.5, end_tolerance_steps + jd_rounding_days * hours_per_day /
                                                                     std::fabs(options.step_hours));
    // An end before the start by no more than the tolerance counts as the start itself: the floor
    // below then gives 0 steps and the table has one row.
    if (steps < -tolerance) {
      return Result::failure(
          options.step_hours > 0
              ? "--end lies before --start, which a positive --step never reaches"
              : "--end lies after --start, which a negative --step never reaches");
    }
    // With a step of 1 hour, 7.9999999 steps become 8, while 7.5 become 7 and the table stops
    // short of the end.
    const double whole_steps = std::floor(steps + tolerance);
    // The limit is tested on the double, before the cast, because converting a value too large for
    // the integer type is undefined. Written as a negated "less than", the test also refuses
    // not-a-number. The comparison is strict because the start adds a row: 9999999 steps make
    // exactly the 10000000 rows allowed.
    if (!(whole_steps < static_cast<double>(max_ephemeris_rows))) {
      return Result::failure("--start to --end in steps of " + shortest_text(options.step_hours) +
                             " hours makes more than " + std::to_string(max_ephemeris_rows) +
                             " rows");
    }
    options.rows = static_cast<std::int64_t>(whole_steps) + 1;
  }

  // The rows run one way, so the first and the last bound them all.
  if (options.rows > 0) {
    // With no rows the index would be -1, a row before the start, hence the condition around this
    // block.
    const double t_last = ephemeris_row_t(options, options.rows - 1);
    if (!in_accepted_span(t_last)) {
      return Result::failure("the table runs out of the accepted span (JD " +
                             accepted_edge_jd_text(accepted_t_min) + " to JD " +
                             accepted_edge_jd_text(accepted_t_max) + ") at its last row, JD " +
                             shortest_text(jd_of_t(t_last)));
    }
    // The sky's span is a limit only when a site is given. Without one, rows outside it are
    // accepted and their sky columns stay empty. Both ends are tested, since either may be the one
    // outside.
    if (options.site && (!sky_covers(jd_of_t(options.t_start)) || !sky_covers(jd_of_t(t_last)))) {
      return Result::failure(site_span_error("rows"));
    }
  }
  return Result::success(options);
}

// Row 0 is exactly t_start. In steps of 6 hours, row 7, the last of eight, lies 42 hours after it;
// a negative step goes back by the same rule. Row numbers up to the limit are exact as doubles.
double ephemeris_row_t(const EphemerisOptions& options, std::int64_t index) {
  return options.t_start + static_cast<double>(index) * options.step_hours / hours_per_century;
}

}  // namespace trident
