#include "command_line/view_options.hpp"

#include <cstdlib>
#include <memory>
#include <utility>

#include "command_line/shared_options.hpp"
#include "command_line/trident_commands.hpp"
#include "observer/observer_instant.hpp"
#include "sky/apparent_place.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"
#include "stars/star_places.hpp"
#include "time/instant.hpp"
#include "time/system_clock.hpp"

namespace trident {

namespace {

constexpr std::string_view see_help = " (see trident --help)";

// The current UT as T, Julian centuries from JD 2451545.0.
double clock_t_now() {
  return t_of_jd(jd_of_system_clock());
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

ParseResult<ViewRequest> read_view_request(const std::vector<std::string>& args) {
  using Result = ParseResult<ViewRequest>;
  const auto refuse = [](std::string reason) {
    if (!ends_with(reason, see_help)) reason += see_help;
    return Result::failure(std::move(reason));
  };
  const ParseResult<GivenOptions> split =
      split_options(args, trident_commands().front().options, "trident");
  if (!split.ok()) return refuse(split.error);
  const GivenOptions& given = split.value;
  ViewRequest request;
  request.help = given.help;
  request.version = given.has("--version");
  request.night = given.has("--night");
  request.full_screen = given.has("--fullscreen");
  request.options.light_time = given.has("--light-time");
  request.options.mirrored = given.has("--diagonal");
  request.options.inverted = given.has("--inverted");
  if (given.has("--now")) request.options.clock = clock_t_now;
  // The view takes the telescope as the tools do; the eyepiece dialog starts
  // from its focal length, and the aperture, which the view has no use for,
  // is read by the same rule and left aside.
  const ParseResult<std::optional<ScopeValue>> scope = read_scope(given);
  if (!scope.ok()) return refuse(scope.error);
  if (scope.value) request.options.scope_focal_mm = scope.value->focal_mm;
  if (const std::string* script = given.value("--headless")) {
    request.headless = true;
    request.script = *script;
  }
  if (request.help) return Result::success(request);
  if (given.has("--stars")) {
    ParseResult<StarCatalogue> catalogue = load_star_catalogue(
        star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
    if (!catalogue.ok()) return Result::failure("--stars: " + catalogue.error);
    // The stars to the catalogue's depth, V 10.5, where the sky's apparent
    // places are known.
    const auto stars = std::make_shared<const StarCatalogue>(std::move(catalogue.value));
    request.options.field_stars = [stars](double t_now, double radius_arcsec) {
      std::vector<SceneStar> field;
      const double jd = jd_of_t(t_now);
      if (!sky_covers(jd)) return field;
      for (const StarPlace& place :
           stars_near_neptune(*stars, geocentric_sky(jd), radius_arcsec, 10.5)) {
        field.push_back({place.east, place.north});
      }
      return field;
    };
  }
  if (request.options.inverted && !request.options.clock) {
    return refuse("--inverted goes with --now; otherwise the date dialog asks");
  }
  return Result::success(request);
}

}  // namespace trident
