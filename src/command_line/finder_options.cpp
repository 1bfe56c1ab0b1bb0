/*
 * Turns the words after `trident finder` into a checked FinderOptions, and holds the table and
 * texts its help is made from. The words are first split against the table, then each value is
 * read by the readers shared with other commands, and the first failure ends the parse with its
 * message. The path's defaults hang on one another, so --at is read before --from and --from
 * before --to. Limits that involve several instants are tested once all three are known.
 */
#include "command_line/finder_options.hpp"

#include <cmath>
#include <optional>

#include "base/quoted_word.hpp"
#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "observer/chart_request.hpp"
#include "sky/apparent_place.hpp"

namespace trident {

namespace {

// Both the splitting of the arguments and finder_doc use this table, so an entry added here is
// accepted and documented at once, but changes nothing until parse_finder_options reads it.
constexpr KnownOption finder_known_options[] = {
    {"--at", "INSTANT", "the instant, in UT: Neptune then is the centre (required)",
     OptionKind::instant},
    {"--output", "FILE",
     "the picture: .png, .svg or .pdf (required; also -o); an\n"
     "existing file is replaced only once the new one is complete",
     OptionKind::file, "-o"},
    {"--fov", "DEG", "the square's side on the sky, 1 to 30 degrees (default 6)",
     OptionKind::number},
    {"--from", "INSTANT", "the path's first day (default: --at)", OptionKind::instant},
    {"--to", "INSTANT", "the path's last day (default: four months after --from)",
     OptionKind::instant},
    {"--rings", "DEG[,DEG...]",
     "circles of these radii about Neptune: a finder's field, a\n"
     "reflex sight's rings (e.g. 0.5,2,4)",
     OptionKind::equipment},
    {"--inverted", "", "turned by 180\u00B0: a straight-through finder"},
    {"--diagonal", "", "mirrored east-west: a right-angle finder"},
    {"--size", "WIDTH",
     "the page's width, 400 to 3000: pixels for PNG (default\n"
     "1200), points for SVG (1200) and PDF (A5 by default)",
     OptionKind::number},
    {"--night", "", "dark red on black, for the eye at the telescope"},
    help_option,
    version_option,
};

constexpr NumberRule fov_rule = {"--fov", 1, 30, "degrees from 1 to 30"};
// The error for --rings spells this limit out as 8, so the two change together.
constexpr std::size_t most_rings = 8;

}  // namespace

// These strings are built at start-up in the order they are defined in this file: finder_doc takes
// finder_notes and finder_help takes finder_doc, so the three must keep this order.
const std::string finder_notes =
    "\n" + instants_note() +
    "From the year 1000 to 3000; the path spans at most three years.\n"
    "\n"
    "Examples:\n"
    "  trident finder --at 2026-12-23T19:00 -o finder.png\n"
    "  trident finder --at 2026-12-23T19:00 --fov 10 --rings 0.5,2,4 \\\n"
    "      --diagonal -o telrad.pdf\n";

const CommandDoc finder_doc = {
    "trident finder",
    "a chart for finding Neptune among the stars, as PNG, SVG or PDF",
    "Usage: trident finder --at INSTANT -o FILE [OPTIONS]\n",
    "A chart of a few degrees of sky centred on Neptune, to find it with a finder\n"
    "or a reflex sight: the stars to magnitude 10.5, the brighter ones by name or\n"
    "designation and the others by their magnitude in tenths, Neptune's path over\n"
    "the weeks ticked and dated every ten days, its place at the instant, circles\n"
    "of chosen radii, north and east arrows and a scale bar. Places are apparent,\n"
    "of date, on the plane tangent to the sky at Neptune.\n",
    finder_known_options,
    finder_notes,
    21,
};

const std::string finder_help = help_text(finder_doc);

ParseResult<FinderOptions> parse_finder_options(const std::vector<std::string>& args,
                                                double jd_clock) {
  using Result = ParseResult<FinderOptions>;
  const ParseResult<GivenOptions> split =
      split_options(args, finder_known_options, "trident finder");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  FinderOptions options;
  // Help returns before --at and --output are looked for, so a bare --help is not refused for
  // lacking them.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  const ParseResult<JulianInstant> at = read_instant(
      given, "--at", "--at is missing: give the chart's instant, e.g. --at 2026-12-23T21:00",
      jd_clock);
  if (!at.ok()) return Result::failure(at.error);
  options.jd_at = at.value.jd_now;

  const ParseResult<PicturePage> page = read_picture_page(given, "finder.png");
  if (!page.ok()) return Result::failure(page.error);
  options.output = page.value.output;
  options.format = page.value.format;
  options.width = page.value.width;
  options.height = page.value.height;
  const ParseResult<double> fov = read_number(given, fov_rule, default_finder_fov_deg);
  if (!fov.ok()) return Result::failure(fov.error);
  options.fov_deg = fov.value;

  // Without --from the path begins at the chart's instant. The default end is counted from jd_from
  // and not from jd_at, so a --from given alone moves both ends of the path.
  options.jd_from = options.jd_at;
  if (given.has("--from")) {
    // The text for a missing option can be empty, since has() has just shown that it is there.
    const ParseResult<JulianInstant> from = read_instant(given, "--from", "", jd_clock);
    if (!from.ok()) return Result::failure(from.error);
    options.jd_from = from.value.jd_now;
  }
  options.jd_to = four_months_after(options.jd_from);
  if (given.has("--to")) {
    const ParseResult<JulianInstant> to = read_instant(given, "--to", "", jd_clock);
    if (!to.ok()) return Result::failure(to.error);
    options.jd_to = to.value.jd_now;
  }
  // Equal instants are refused too, as the path would have no length.
  if (!(options.jd_to > options.jd_from)) {
    return Result::failure("--to must come after --from");
  }
  if (options.jd_to - options.jd_from > longest_finder_span_days) {
    return Result::failure("--from and --to span more than three years; take a shorter path");
  }
  // Each instant is tested on its own. Nothing asks --at to lie between --from and --to, so a
  // chart may show a path that does not reach its centre's instant.
  for (const double jd : {options.jd_at, options.jd_from, options.jd_to}) {
    if (!sky_covers(jd)) {
      return Result::failure(
          "--at, --from and --to must lie from the year 1000 to 3000, where Neptune's place is "
          "known");
    }
  }

  if (const std::string* rings = given.value("--rings")) {
    const std::optional<std::vector<double>> radii = numbers_parted_by_commas(*rings, most_rings);
    bool good = radii.has_value();
    if (good) {
      // One bad radius spoils the whole list: "0.5,2,4" passes, "0,2" fails on its 0 and "2,31" on
      // its 31. Infinite and NaN radii were already refused by numbers_parted_by_commas.
      for (const double r : *radii) good = good && r > 0 && r <= 30;
    }
    if (!good) {
      return Result::failure(
          "--rings wants up to 8 radii parted by commas, each more than 0 and up to 30 degrees, "
          "got " +
          quoted_value(*rings));
    }
    options.rings_deg = *radii;
  }
  options.inverted = given.has("--inverted");
  options.mirrored = given.has("--diagonal");
  options.night = given.has("--night");
  return Result::success(options);
}

}  // namespace trident
