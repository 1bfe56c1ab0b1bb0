/*
 * Reads the option values that several commands have in common, and holds the notes on time for
 * their help. The readers take the GivenOptions left by split_options and return either a value or
 * an error that shows what was wrong. An absent option is treated by kind: a number falls back to
 * the caller's default, a site or zone to the environment's text if the caller passes one, a
 * telescope to an empty optional, while an instant or a picture's file is an error.
 */
#include "command_line/shared_options.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/quoted_word.hpp"
#include "command_line/site_option.hpp"
#include "observer/chart_request.hpp"
#include "time/accepted_span.hpp"
#include "time/instant_text.hpp"
#include "zones/zone_options.hpp"

namespace trident {

namespace {

// The telescopes and eyepieces of the sky's observers: from a finder's
// objective to the largest mirrors, from a 1 mm eyepiece to a 100 m focal
// length; outside them a value is a typing slip.
constexpr double least_focal_mm = 1;
// The error in read_scope writes these four limits out in figures, so a change here needs one
// there.
constexpr double largest_focal_mm = 100000;
constexpr double least_aperture_mm = 5;
constexpr double largest_aperture_mm = 20000;

std::string got(std::string_view text) {
  return ", got " + quoted_value(text);
}

}  // namespace

std::string delta_t_note() {
  return "UT is the clock's UTC, taken for UT1 (they differ by under 0.9 s). Neptune\n"
         "and the Sun run on TT: UTC + 32.184 s + the leap seconds, from 1972 to the\n"
         "end of ERFA's leap-second table (2026 with ERFA 2.0); outside it Delta T =\n"
         "TT - UT1 comes from polynomials joined to the table without a jump (about\n"
         "6 s high by 2026). Delta T moves no rise, set or altitude, and Neptune by\n"
         "under 0.01\".\n";
}

// The two Julian Days are made from the accepted span itself, so the help follows when that span
// changes. delta_t_note closes the text and can also be had alone.
std::string instants_note() {
  return "Instants, in UT unless they say otherwise:\n"
         "  YYYY-MM-DD, YYYY-MM-DDTHH:MM, YYYY-MM-DDTHH:MM:SS[.s]\n"
         "      with Z for UT or an offset from it: 2026-12-26T20:22+01:00 is\n"
         "      19:22 UT; the Julian calendar before 15 October 1582, the\n"
         "      Gregorian from then on (1582-10-05 to 1582-10-14 do not exist);\n"
         "      years are astronomical: -0044-03-15 is 15 March 45 BC\n"
         "  JD2451545.0   a Julian Day\n"
         "  now           the system clock\n"
         "between JD " +
         accepted_edge_jd_text(accepted_t_min) + " and JD " +
         accepted_edge_jd_text(accepted_t_max) +
         ".\nTimes shown are UT; --tz or --utc-offset, where a command takes them,\n"
         "adds local times; no zone is taken from the system unless asked.\n" +
         delta_t_note();
}

// The upper bound always belongs to the range, the lower one only if the rule says so: with a low
// of 0 left out, 0 fails and 0.1 passes. NaN fails every comparison and so is outside any range.
bool within(const NumberRule& rule, double value) {
  return (rule.low_included ? value >= rule.low : value > rule.low) && value <= rule.high;
}

// The fallback is returned as it is, without a test against the rule, so a caller may pass one
// outside it. Blanks around a value are dropped for reading, but the error quotes the text as it
// was typed.
ParseResult<double> read_number(const GivenOptions& given, const NumberRule& rule,
                                double fallback) {
  const std::string* text = given.value(rule.option);
  if (text == nullptr) return ParseResult<double>::success(fallback);
  const std::optional<double> value = read_decimal(without_blanks_around(*text));
  if (!value || !within(rule, *value)) {
    return ParseResult<double>::failure(std::string(rule.option) + " wants " +
                                        std::string(rule.wants) + got(*text));
  }
  return ParseResult<double>::success(*value);
}

// `missing` becomes the whole error when the option is absent, so a caller must either word it or
// make sure with has() that the option is there.
ParseResult<JulianInstant> read_instant(const GivenOptions& given, std::string_view option,
                                        std::string_view missing, double jd_clock) {
  const std::string* text = given.value(option);
  if (text == nullptr) return ParseResult<JulianInstant>::failure(std::string(missing));
  ParseResult<JulianInstant> instant = parse_julian_instant(*text, jd_clock);
  if (!instant.ok()) instant.error = std::string(option) + " " + instant.error;
  return instant;
}

// There are three outcomes: a site, success with an empty optional when no source names one, or a
// failure. The option wins over the environment, whose text is then not even parsed, so a bad one
// does no harm.
ParseResult<std::optional<Site>> read_site(const GivenOptions& given, const char* environment) {
  using Result = ParseResult<std::optional<Site>>;
  const std::string* option = given.value(site_option.name);
  if (option == nullptr && environment == nullptr) return Result::success(std::nullopt);
  // parse_site is told which source the text came from, the option or the environment's variable.
  const ParseResult<Site> site = option != nullptr ? parse_site(*option, site_option.name)
                                                   : parse_site(environment, site_environment_name);
  if (!site.ok()) return Result::failure(site.error);
  return Result::success(site.value);
}

// A variable set to nothing counts as not set. The text belongs to the environment: it is not to
// be freed, and a later change of the environment may invalidate it.
const char* zone_from_environment() {
  const char* value = std::getenv(zone_environment_name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Either option overrides the environment's zone, but the two together are refused instead of
// ranking one above the other. As with read_site, success may hold no zone.
ParseResult<std::optional<TimeZone>> read_zone(const GivenOptions& given, const char* environment) {
  using Result = ParseResult<std::optional<TimeZone>>;
  const std::string* name = given.value(tz_option.name);
  const std::string* offset = given.value(utc_offset_option.name);
  if (name != nullptr && offset != nullptr) {
    return Result::failure("--tz and --utc-offset both set the local clock; give one");
  }
  if (name == nullptr && offset == nullptr && environment == nullptr) {
    return Result::success(std::nullopt);
  }
  ParseResult<TimeZone> zone = offset != nullptr
                                   ? parse_utc_offset(*offset)
                                   : parse_time_zone(name != nullptr ? *name : environment);
  if (!zone.ok()) {
    // The environment's zone is named as the environment's, not as --tz.
    if (name == nullptr && offset == nullptr && zone.error.rfind("--tz", 0) == 0) {
      // The 4 is the length of "--tz": only that prefix is exchanged, and the rest of the message
      // stays.
      zone.error.replace(0, 4, zone_environment_name);
    }
    return Result::failure(zone.error);
  }
  return Result::success(zone.value);
}

// Cuts one number off the front at each turn: "0.5, 2" gives 0.5, then " 2" without its blank. An
// empty piece is no number, so "1,,2", "1," and an empty text are all refused, and a list that is
// returned holds at least one number. With `most` at 2, "1,2,3" fails on its third number, before
// it is stored.
std::optional<std::vector<double>> numbers_parted_by_commas(std::string_view text,
                                                            std::size_t most) {
  std::vector<double> numbers;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::optional<double> value = read_decimal(without_blanks_around(text.substr(0, comma)));
    if (!value || !std::isfinite(*value) || numbers.size() == most) return std::nullopt;
    numbers.push_back(*value);
    if (comma == std::string_view::npos) return numbers;
    text.remove_prefix(comma + 1);
  }
}

ParseResult<std::optional<ScopeValue>> read_scope(const GivenOptions& given) {
  using Result = ParseResult<std::optional<ScopeValue>>;
  const std::string* text = given.value(scope_option.name);
  if (text == nullptr) return Result::success(std::nullopt);
  const std::optional<std::vector<double>> numbers = numbers_parted_by_commas(*text, 2);
  // Taking the first element needs no test of the size, as a list that was read is not empty.
  // `numbers` stands first so that a failed read is never dereferenced.
  const bool focal_ok =
      numbers && (*numbers)[0] >= least_focal_mm && (*numbers)[0] <= largest_focal_mm;
  // The aperture may be left out: "1200" passes on its size alone, while "1200,200" has its 200
  // tested against the limits. More than two numbers were refused by the limit passed above.
  const bool aperture_ok =
      numbers && (numbers->size() == 1 ||
                  ((*numbers)[1] >= least_aperture_mm && (*numbers)[1] <= largest_aperture_mm));
  if (!focal_ok || !aperture_ok) {
    return Result::failure(
        "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an "
        "aperture from 5 to 20000 mm" +
        got(*text));
  }
  ScopeValue scope;
  scope.focal_mm = (*numbers)[0];
  // With one number, aperture_mm keeps the value ScopeValue gives it.
  if (numbers->size() == 2) scope.aperture_mm = (*numbers)[1];
  return Result::success(scope);
}

// The format comes from the path alone; `option` serves only to name the culprit in the error.
ParseResult<ChartFormat> read_picture_format(const std::string& option, const std::string& path) {
  const std::optional<ChartFormat> format = chart_format_for(path);
  if (!format) {
    return ParseResult<ChartFormat>::failure(
        option + " wants a file ending in .png, .svg or .pdf, got " + quoted_value(path));
  }
  return ParseResult<ChartFormat>::success(*format);
}

namespace {

// The wording repeats the two limits in figures, so it must change together with the constants.
constexpr NumberRule size_rule = {"--size", least_chart_width, largest_chart_width,
                                  "a width from 400 to 3000"};

}  // namespace

// `example` is a file name that fits the command, shown when no output was given.
ParseResult<PicturePage> read_picture_page(const GivenOptions& given, const std::string& example) {
  using Result = ParseResult<PicturePage>;
  const std::string* output = given.value("--output");
  if (output == nullptr) {
    return Result::failure("-o is missing: give the picture's file, e.g. -o " + example);
  }
  const ParseResult<ChartFormat> format = read_picture_format("-o", *output);
  if (!format.ok()) return Result::failure(format.error);
  PicturePage page;
  page.output = *output;
  page.format = format.value;
  // The default width depends on the format, points for PDF and pixels otherwise, so the format
  // has to be known first.
  page.width = page.format == ChartFormat::pdf ? default_chart_width_pt : default_chart_width_px;
  // The default PDF page is A5 itself, whose sides were rounded to whole
  // millimetres and so stand a little off the proportion of the others.
  if (page.format == ChartFormat::pdf) page.height = default_chart_height_pt;
  if (given.has(size_rule.option)) {
    // The 0 is never used, since has() has shown that the option is there.
    const ParseResult<double> width = read_number(given, size_rule, 0);
    if (!width.ok()) return Result::failure(width.error);
    // A width such as 1199.6 becomes 1200. The A5 height belongs to the default width only, so it
    // is cleared for a chosen one, even when that equals the default.
    page.width = std::round(width.value);
    page.height.reset();
  }
  return Result::success(page);
}

}  // namespace trident
