/*
 * Makes a star chart from the command's arguments. The options are parsed with the environment's
 * site and zone as further input, the star catalogue is loaded, and its field stars join the
 * options to form the scene. Only then is the output written, so a refused option or a catalogue
 * that fails to load ends the command before any picture is begun.
 */
#include <cstdlib>

#include "chart/chart_render.hpp"
#include "chart/chart_scene.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/picture_file.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "observer/chart_input.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {

int run_chart_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident chart";
  const ParseResult<ChartOptions> parsed =
      parse_chart_options(args, site_from_environment(), zone_from_environment());
  if (const std::optional<int> status = refused_or_helped(parsed, command, chart_help, out, err)) {
    return *status;
  }
  const ChartOptions& options = parsed.value;
  // No chart without its stars: a field that shows none would look empty.
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  if (!catalogue.ok()) {
    err << command << ": " << catalogue.error << "\n";
    return status_output_failed;
  }
  const ChartScene scene = chart_scene(chart_input(with_field_stars(options, catalogue.value)));
  // The drawing functions arrive through the callback's Drawing, so nothing here calls the
  // renderer directly. An empty string means success; otherwise it is the message to print.
  const std::string error = write_picture_file(
      options.output, "chart", [&](const Drawing& drawing, const ChartSink& sink) {
        return drawing.render_chart(scene, options.format, sink);
      });
  if (!error.empty()) {
    err << command << ": " << error << "\n";
    return status_output_failed;
  }
  return status_ok;
}

}  // namespace trident
