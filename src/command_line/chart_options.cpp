/*
 * Turns the arguments of `trident chart` into a ChartOptions, and holds the option table from
 * which both the reading and the help text are made. The arguments are split against that table
 * first; the options are then read and checked one after another, and the first failure ends the
 * reading with its one line. Later checks lean on earlier results: the eyepiece needs the
 * telescope, the Barlow lens the eyepiece, the site's span the instant, and the zenith the site,
 * so the order of the steps matters.
 */
#include "command_line/chart_options.hpp"

#include <cmath>
#include <optional>

#include "base/quoted_word.hpp"
#include "command_line/command_doc.hpp"
#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "observer/observer_instant.hpp"
#include "sky/apparent_place.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

// An entry here reaches both split_options and the help through chart_doc, but has no effect on
// the chart until parse_chart_options asks for it by the same name.
constexpr KnownOption chart_known_options[] = {
    {"--at", "INSTANT", "the instant, in UT (required)", OptionKind::instant},
    {"--output", "FILE",
     "the picture: .png, .svg or .pdf (required; also -o); an\n"
     "existing file is replaced only once the new one is complete",
     OptionKind::file, "-o"},
    scope_option,
    {"--eyepiece", "FOCAL_MM[,APPARENT_FIELD_DEG]",
     "the eyepiece's focal length and apparent field (default 50)", OptionKind::equipment},
    {"--barlow", "X", "a Barlow lens (2) or a focal reducer (0.63)", OptionKind::number},
    {"--field", "ARCMIN", "the true field, for a camera or a field you know", OptionKind::number},
    {"--inverted", "", "turned by 180\u00B0: a Newtonian, or looking straight through"},
    {"--diagonal", "", "mirrored east-west: a star diagonal"},
    {"--zenith-up", "",
     "the zenith at the top, as an alt-azimuth mount holds the\n"
     "field (needs a site)"},
    site_option,
    tz_option,
    utc_offset_option,
    {"--track", "HOURS",
     "each moon's path over the hours either side, ticked at\n"
     "each hour (up to 72)",
     OptionKind::number},
    {"--size", "WIDTH",
     "the page's width, 400 to 3000: pixels for PNG (default\n"
     "1200), points for SVG (1200) and PDF (A5 by default,\n"
     "419.53 x 595.28); the height is the width times 1.414",
     OptionKind::number},
    {"--geometric", "",
     "the moons where they are at the instant, not where their\n"
     "light left them"},
    {"--night", "", "dark red on black, for the eye at the telescope"},
    help_option,
    version_option,
};

// The shortest eyepiece made, and the smallest field a chart shows: an
// arc-second, about half of Neptune's disk.
constexpr double least_eyepiece_mm = 1;
// With 60 arc-seconds to the arc-minute this is 0.016667, so a typed --field 0.0167 lies just
// above it and passes. The check on the equipment's true field uses the same bound.
constexpr double least_field_arcmin = 1.0 / 60;

// One --eyepiece value carries two numbers, so each has its own rule; the parser tests them with
// `within` and words the failures itself.
constexpr NumberRule eyepiece_focal_rule = {"--eyepiece", least_eyepiece_mm, 1000, ""};
// The closing false goes with a range whose lower end is itself refused: an apparent field of 0
// fails, 120 passes.
constexpr NumberRule apparent_field_rule = {"--eyepiece", 0, 120, "", false};
constexpr NumberRule barlow_rule = {"--barlow", 0.1, 10, "a factor from 0.1 to 10"};
constexpr NumberRule field_rule = {"--field", least_field_arcmin, 600,
                                   "arc-minutes from 0.0167 (1\u2033) to 600"};
// The text says 72 while the bound is longest_track_hours, so a change of that constant needs this
// text and the help of --track changed with it.
constexpr NumberRule track_rule = {"--track", 0, longest_track_hours,
                                   "hours, more than 0 and up to 72", false};

}  // namespace

// The notes after the options.
const std::string chart_notes =
    "\n" + instants_note() +
    "With a site, from the year 1000 to 3000.\n"
    "\n"
    "Examples:\n"
    "  trident chart --at 2026-12-23T21:00 -o tonight.png\n"
    "  trident chart --at 2026-12-23T21:00 --scope 2032,203 --eyepiece 10 \\\n"
    "      --diagonal -o sct.pdf\n"
    "  trident chart --at 2026-12-23T21:00 --scope 1200,200 --eyepiece 9,82 \\\n"
    "      --site 50,10 --zenith-up --track 3 --night -o dobsonian.svg\n";

// The notes are held as a view of chart_notes, so that string must be defined above this object:
// within one file, objects are initialised in the order they are written. The 21 is the column
// where the options' help starts.
const CommandDoc chart_doc = {
    "trident chart",
    "a chart of the field for the eyepiece, as PNG, SVG or PDF",
    "Usage: trident chart --at INSTANT -o FILE [OPTIONS]\n",
    "A chart of Neptune with Triton and Nereid as a telescope shows them at one\n"
    "instant, to print or to read on a phone at the eyepiece: Neptune's disk at\n"
    "its apparent size, the moons as dots sized by their brightness with their\n"
    "names, north and east arrows, a scale bar, the eyepiece's field circle and a\n"
    "caption with the instant, the site with Neptune's altitude and azimuth (as\n"
    "trident ephemeris --site gives them), each moon's separation, position angle\n"
    "and magnitude, and what the equipment gives. A moon more than half a\n"
    "magnitude fainter than the telescope's limiting magnitude is drawn hollow;\n"
    "one within half a magnitude of it is near the limit. Where Triton is too\n"
    "close to Neptune to tell apart, an inset shows the field around the disk\n"
    "enlarged. The moons are shown one light-time earlier, where their light\n"
    "left them, as the eye sees them. The catalogue's stars in the field (those\n"
    "of trident stars) are dots down to the shallower of the telescope's\n"
    "limiting magnitude and V 10.5.\n",
    chart_known_options,
    chart_notes,
    21,
};

// Made from chart_doc at program start, so it has to stay below it.
const std::string chart_help = help_text(chart_doc);

// A command line with several mistakes is told of the first one in the order of the steps below,
// not in the order typed. `site_environment` goes to read_site, `zone_environment` to read_zone
// and `jd_clock` to read_instant.
ParseResult<ChartOptions> parse_chart_options(const std::vector<std::string>& args,
                                              const char* site_environment,
                                              const char* zone_environment, double jd_clock) {
  using Result = ParseResult<ChartOptions>;
  const ParseResult<GivenOptions> split = split_options(args, chart_known_options, "trident chart");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  ChartOptions options;
  // Help is answered before the required options are looked for, so --help works without --at or
  // --output.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }

  const ParseResult<JulianInstant> at = read_instant(
      given, "--at", "--at is missing: give the chart's instant, e.g. --at 2026-12-23T21:00",
      jd_clock);
  if (!at.ok()) return Result::failure(at.error);
  options.t_at = at.value.t_entered;

  const ParseResult<PicturePage> page = read_picture_page(given, "chart.png");
  if (!page.ok()) return Result::failure(page.error);
  options.output = page.value.output;
  options.format = page.value.format;
  options.width = page.value.width;
  options.height = page.value.height;

  // A reference, so the values read below land in `options` itself. A focal length left empty
  // means that the option was not given, which the later checks rely on.
  Equipment& equipment = options.equipment;
  const ParseResult<std::optional<ScopeValue>> scope = read_scope(given);
  if (!scope.ok()) return Result::failure(scope.error);
  if (scope.value) {
    equipment.scope_focal_mm = scope.value->focal_mm;
    equipment.aperture_mm = scope.value->aperture_mm;
  }
  if (const std::string* eyepiece = given.value("--eyepiece")) {
    // "9,82" gives the parts 9 and 82; "9" gives one part and leaves the apparent field at its
    // default. The test of `parts` must come before the index, since a value that cannot be read
    // has no first number.
    const std::optional<std::vector<double>> parts = numbers_parted_by_commas(*eyepiece, 2);
    if (!parts || !within(eyepiece_focal_rule, (*parts)[0])) {
      return Result::failure(
          "--eyepiece wants FOCAL_MM[,APPARENT_FIELD_DEG], a focal length from 1 to 1000 mm, "
          "got " +
          quoted_value(*eyepiece));
    }
    equipment.eyepiece_focal_mm = (*parts)[0];
    if (parts->size() == 2) {
      if (!within(apparent_field_rule, (*parts)[1])) {
        return Result::failure(
            "--eyepiece wants an apparent field of more than 0 and up to 120 "
            "degrees, got " +
            quoted_value(*eyepiece));
      }
      equipment.apparent_field_deg = (*parts)[1];
    }
    // The magnification is the telescope's focal length over the eyepiece's, 2032 / 10 = 203.2 for
    // instance, so the eyepiece alone gives none. read_scope must have run before this.
    if (!equipment.scope_focal_mm) {
      return Result::failure("--eyepiece needs --scope FOCAL_MM for its magnification");
    }
  }
  // The `has` test keeps the demand for an eyepiece to command lines that name --barlow. An
  // eyepiece that is set implies a telescope as well, because the step above refuses one without
  // the other.
  if (given.has(barlow_rule.option)) {
    const ParseResult<double> factor = read_number(given, barlow_rule, 1);
    if (!factor.ok()) return Result::failure(factor.error);
    if (!equipment.eyepiece_focal_mm) {
      return Result::failure("--barlow needs --scope and --eyepiece to act on");
    }
    equipment.barlow = factor.value;
  }
  // Without the `has` test an absent --field would store the fallback 0 as if it were a field.
  if (given.has(field_rule.option)) {
    const ParseResult<double> arcmin = read_number(given, field_rule, 0);
    if (!arcmin.ok()) return Result::failure(arcmin.error);
    equipment.field_arcmin = arcmin.value;
  }
  // A field under an arc-second holds nothing a chart can show, not even
  // Neptune's whole disk.
  const std::optional<double> true_field = eyepiece_view(equipment).true_field_arcmin;
  // Written as a negated >= so that a NaN is refused too; a plain < would let it through. No true
  // field at all is accepted.
  if (true_field && !(*true_field >= least_field_arcmin)) {
    return Result::failure(
        "--scope, --eyepiece and --barlow give a true field under 1\u2033, which no chart "
        "can show; take an eyepiece of a longer focal length or a wider field");
  }

  const ParseResult<std::optional<Site>> site = read_site(given, site_environment);
  if (!site.ok()) return Result::failure(site.error);
  options.site = site.value;
  // Only a chart with a site is held to this span, since the altitudes depend on it. The instant
  // must already be in `options`.
  if (options.site && !sky_covers(jd_of_t(options.t_at))) {
    return Result::failure(site_span_error("an instant"));
  }
  const ParseResult<std::optional<TimeZone>> zone = read_zone(given, zone_environment);
  if (!zone.ok()) return Result::failure(zone.error);
  options.zone = zone.value;
  // The 0 is what an absent --track gives, meaning no path; track_rule refuses a typed 0, so the
  // two cannot be confused.
  const ParseResult<double> track = read_number(given, track_rule, 0);
  if (!track.ok()) return Result::failure(track.error);
  options.track_hours = track.value;
  options.inverted = given.has("--inverted");
  options.mirrored = given.has("--diagonal");
  options.zenith_up = given.has("--zenith-up");
  // Tests the site that was read and not whether --site was typed, so one from the environment is
  // enough.
  if (options.zenith_up && !options.site) {
    return Result::failure("--zenith-up needs a site: give --site LAT,LON or set TRIDENT_SITE");
  }
  options.geometric = given.has("--geometric");
  options.night = given.has("--night");
  return Result::success(options);
}

}  // namespace trident
