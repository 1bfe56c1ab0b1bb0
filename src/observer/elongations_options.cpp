/*
 * Turns the arguments of the elongations command into an ElongationsOptions or a failure carrying
 * one message, and holds the command's help text. The arguments are first split against a table of
 * known options, then checked in a fixed order: both instants present, both readable, in order,
 * and not too far apart. The first check that fails ends the parse with its own message. The two
 * times are stored after the last of these checks.
 */
#include "observer/elongations_options.hpp"

#include "observer/command_line.hpp"
#include "observer/observer_instant.hpp"

namespace trident {

namespace {

// The parser below reads --start and --end as instants and asks of --csv and --light-time just
// whether they were given.
constexpr KnownOption elongations_known_options[] = {
    {"--start", "INSTANT"}, {"--end", "INSTANT"}, {"--csv", ""}, {"--light-time", ""}};

// Julian years in a Julian century.
constexpr double years_per_century = 100;

}  // namespace

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would be private to this file. The 1000 years in the text are written out by
// hand, so they must follow max_elongation_years if that changes.
const char* const elongations_help =
    "Usage: trident elongations --start INSTANT --end INSTANT [OPTIONS]\n"
    "\n"
    "Triton's greatest elongations from --start to --end: the moments, to the\n"
    "minute, when Triton stands farthest from Neptune's centre on the sky and is\n"
    "easiest to split from the planet. A greatest elongation is a whole minute at\n"
    "which Triton's separation from Neptune's centre is not smaller than one minute\n"
    "before and one minute after; it is eastern (E) when Triton is east of Neptune,\n"
    "western (W) when west. They come in turn, E and W, about 2.94 days apart.\n"
    "Each row gives the Julian Day, the date and UT, E or W, the separation in\n"
    "arc-seconds, the position angle in degrees from north through east, and the\n"
    "offsets east and north; the same minute through trident ephemeris gives the\n"
    "same separation. Rows are written as they are found.\n"
    "\n"
    "Options:\n"
    "  --start INSTANT  the first minute searched (required)\n"
    "  --end INSTANT    the last minute searched (required), at most 1000 years on\n"
    "  --light-time     show Triton where its light left it: the moons are taken\n"
    "                   distance in AU x 0.0057755 days earlier; Neptune is geometric\n"
    "  --csv            comma-separated values under a header line, every number in\n"
    "                   the shortest form that reads back exactly\n"
    "  --help           this text\n"
    "\n"
    "Instants, in UT: YYYY-MM-DD, YYYY-MM-DDTHH:MM, YYYY-MM-DDTHH:MM:SS (the Julian\n"
    "calendar before 15 October 1582, the Gregorian from then on, so that 1582-10-05\n"
    "to 1582-10-14 do not exist; astronomical years, -0044 is 45 BC) or JD2451545.0,\n"
    "between JD -34073455 and JD 38976545.\n"
    "\n"
    "Example:\n"
    "  trident elongations --start 2024-09-01 --end 2024-10-01\n";

ParseResult<ElongationsOptions> parse_elongations_options(const std::vector<std::string>& args) {
  using Result = ParseResult<ElongationsOptions>;
  const ParseResult<GivenOptions> split =
      split_options(args, elongations_known_options, "trident elongations");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  ElongationsOptions options;
  // Help is answered before the required options are looked for, so --help alone succeeds; the
  // other fields keep their defaults.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  options.csv = given.has("--csv");
  options.light_time = given.has("--light-time");

  // Both presence checks come before either instant is read, so a missing --end is reported ahead
  // of an unreadable --start.
  if (!given.has("--start")) {
    return Result::failure(
        "--start is missing: give the first instant searched, e.g. --start 2024-09-01");
  }
  if (!given.has("--end")) {
    return Result::failure(
        "--end is missing: give the last instant searched, e.g. --end 2024-10-01");
  }
  const ParseResult<double> t_start = required_instant(given, "--start", "");
  if (!t_start.ok()) return Result::failure(t_start.error);
  const ParseResult<double> t_end = required_instant(given, "--end", "");
  if (!t_end.ok()) return Result::failure(t_end.error);
  // Equal instants pass; refusing reversed ones here also keeps the span below from being
  // negative.
  if (t_end.value < t_start.value) return Result::failure("--end lies before --start");
  // The times are in centuries: a difference of 10 gives 1000 years and passes, 10.01 gives 1001
  // and is refused.
  if ((t_end.value - t_start.value) * years_per_century > max_elongation_years) {
    return Result::failure("--start to --end spans more than 1000 years; search a shorter span");
  }
  options.t_start = t_start.value;
  options.t_end = t_end.value;
  return Result::success(options);
}

}  // namespace trident
