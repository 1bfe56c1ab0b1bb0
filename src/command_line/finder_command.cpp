/*
 * Carries `trident finder` from its arguments to an exit status. The options are parsed first,
 * then the star catalogue is loaded, then both are joined into one scene, and only then is the
 * picture's file opened. A refused command line or a catalogue that does not load therefore ends
 * the run before the output is touched.
 */
#include <cstdlib>

#include "chart/chart_render.hpp"
#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/finder_options.hpp"
#include "command_line/picture_file.hpp"
#include "observer/finder_input.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {

int run_finder_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident finder";
  const ParseResult<FinderOptions> parsed = parse_finder_options(args);
  if (const std::optional<int> status = refused_or_helped(parsed, command, finder_help, out, err)) {
    return *status;
  }
  // No chart without its stars: a finder chart is nothing else.
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  if (!catalogue.ok()) {
    err << command << ": " << catalogue.error << "\n";
    return status_output_failed;
  }
  // A copy, as the parsed result is const: the field's stars must be in it before finder_input
  // reads it.
  FinderOptions options = parsed.value;
  options.stars = finder_field_stars(options, catalogue.value);
  options.band_stars = true;
  const FinderScene scene = finder_scene(finder_input(options));
  const std::string error = write_picture_file(
      options.output, "chart", [&](const Drawing& drawing, const ChartSink& sink) {
        return drawing.render_finder(scene, options.format, sink);
      });
  if (!error.empty()) {
    err << command << ": " << error << "\n";
    return status_output_failed;
  }
  return status_ok;
}

}  // namespace trident
