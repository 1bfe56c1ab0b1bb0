/*
 * Declares the options of the stars command, builds its help from them, and turns its arguments
 * into a checked StarsOptions. After the split against the option table, the instant is read and
 * tested first, then the radius, the telescope, the magnitude limit and the field. The telescope
 * has to come before the limit, because its aperture can supply the limit's default. The first
 * failure ends the parse with its message.
 */
#include "command_line/stars_options.hpp"

#include "command_line/option_table.hpp"
#include "command_line/site_option.hpp"
#include "optics/equipment.hpp"
#include "sky/apparent_place.hpp"

namespace trident {

namespace {

// The ranges and defaults quoted here repeat the rules below and the defaults in StarsOptions, so
// a change to one needs the same change in the other. The shared entries bring their own wording
// with them.
constexpr KnownOption stars_known_options[] = {
    {"--at", "INSTANT", "the instant (required)", OptionKind::instant},
    {"--radius", "ARCMIN", "how far from Neptune, 0.1 to 300 arc-minutes (default 30)",
     OptionKind::number},
    {"--limit", "MAG",
     "the faintest magnitude shown, -2 to 20 (default: the\n"
     "telescope's reach with --scope's aperture, else 10.5)",
     OptionKind::number},
    scope_option,
    {"--field", "ARCMIN",
     "the eyepiece's true field, 1 to 600 arc-minutes across:\n"
     "a star that could be taken for Triton is marked only\n"
     "inside it (without it, inside the radius)",
     OptionKind::number},
    csv_option,
    help_option,
    version_option,
};

// Each rule accepts both of its ends, so a radius of exactly 0.1 or 300 passes. The wording
// completes the error message after the option's name.
constexpr NumberRule radius_rule = {"--radius", 0.1, 300, "a radius from 0.1 to 300 arc-minutes"};
constexpr NumberRule limit_rule = {"--limit", -2, 20, "a magnitude from -2 to 20"};
constexpr NumberRule field_rule = {"--field", 1, 600, "a field from 1 to 600 arc-minutes"};

}  // namespace

// This text calls instants_note while the program starts, and stars_doc and stars_help are then
// built from it in turn; the three definitions must keep this order.
const std::string stars_notes =
    "\n"
    "The stars are those of the band catalogue (Hipparcos, Tycho-2 and NOMAD as\n"
    "merged in Debian's stellarium-data), within 4.5 degrees of the ecliptic,\n"
    "complete to V 10.5. The program reads it from the file that TRIDENT_STARS\n"
    "names, else ../share/trident/neptune-band.stars beside the installed\n"
    "program, else the source tree's data/stars.\n"
    "\n" +
    instants_note() +
    "\n"
    "Exit status: 0; 1 when the catalogue cannot be read or the output fails;\n"
    "2 for a bad argument.\n"
    "\n"
    "Example:\n"
    "  trident stars --at 2026-12-23T19:00\n"
    "  trident stars --at 2026-10-08 --radius 10 --scope 1200,200 --field 20\n";

const CommandDoc stars_doc = {
    "trident stars",
    "the field stars around Neptune",
    "Usage: trident stars --at INSTANT [OPTIONS]\n",
    "The catalogue stars within --radius of Neptune's centre at one instant, as\n"
    "the Earth's centre sees them, nearest first: each star carried by its proper\n"
    "motion and parallax to the instant and through the same apparent place as\n"
    "Neptune. A first line gives the instant, the radius, the magnitude limit and\n"
    "Triton's magnitude. Each row gives the star's HIP number (- for a star\n"
    "without one), its RA and Dec on the J2000 (ICRS) frame at the instant's\n"
    "epoch, its V magnitude and B-V colour, its offsets east and north of\n"
    "Neptune and its separation in arc-seconds, its position angle in degrees\n"
    "from north through east, a T for a star that could be taken for Triton\n"
    "(within 2 magnitudes of it, inside the field), and its name.\n",
    stars_known_options,
    stars_notes,
    19,
};

const std::string stars_help = help_text(stars_doc);

ParseResult<StarsOptions> parse_stars_options(const std::vector<std::string>& args,
                                              double jd_clock) {
  using Result = ParseResult<StarsOptions>;
  const ParseResult<GivenOptions> split = split_options(args, stars_known_options, "trident stars");
  if (!split.ok()) return Result::failure(split.error);
  const GivenOptions& given = split.value;
  StarsOptions options;
  // Returns before --at is asked for, since help needs no instant; the other options keep their
  // defaults.
  if (given.help) {
    options.help = true;
    return Result::success(options);
  }
  const ParseResult<JulianInstant> at = read_instant(
      given, "--at", "--at is missing: give the instant, e.g. --at 2026-12-23T19:00", jd_clock);
  if (!at.ok()) return Result::failure(at.error);
  // An instant outside the known sky is refused here, so the command never computes places for
  // one.
  if (!sky_covers(at.value.jd_now)) {
    return Result::failure("--at wants an instant " + sky_span_text() +
                           ", where Neptune's place in the sky is known");
  }
  options.jd_at = at.value.jd_now;
  options.csv = given.has("--csv");
  const ParseResult<double> radius = read_number(given, radius_rule, options.radius_arcmin);
  if (!radius.ok()) return Result::failure(radius.error);
  options.radius_arcmin = radius.value;
  const ParseResult<std::optional<ScopeValue>> scope = read_scope(given);
  if (!scope.ok()) return Result::failure(scope.error);
  options.scope = scope.value;
  // The aperture is optional within --scope: "1200,200" replaces the default limit by what
  // limiting_magnitude gives for 200 mm, while "1200" alone leaves it at 10.5.
  if (options.scope && options.scope->aperture_mm) {
    options.limit_magnitude = limiting_magnitude(*options.scope->aperture_mm);
  }
  // The fallback is the limit as it stands now, from the telescope or the default, so an explicit
  // --limit overrides both. Reading it before the scope would let the aperture overwrite the
  // user's own figure.
  const ParseResult<double> limit = read_number(given, limit_rule, options.limit_magnitude);
  if (!limit.ok()) return Result::failure(limit.error);
  options.limit_magnitude = limit.value;
  // The field is set only when given, because its absence tells the command to use the radius
  // instead. Without this test the fallback of 0 would be stored as a real field, and the marking
  // would shrink to Neptune's very centre.
  if (given.has("--field")) {
    const ParseResult<double> field = read_number(given, field_rule, 0);
    if (!field.ok()) return Result::failure(field.error);
    options.field_arcmin = field.value;
  }
  return Result::success(options);
}

}  // namespace trident
