#include "chart/chart_render.hpp"
#include "chart/chart_scene.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "console/atomic_file.hpp"
#include "observer/chart_input.hpp"

namespace trident {

namespace {

// Writes the picture through an atomic file, so that a failed run leaves
// any earlier file as it was and no partial one behind. Empty on success,
// else the line that says what went wrong.
std::string write_picture(const std::string& path, ChartFormat format, const ChartScene& scene) {
  try {
    AtomicFile file(path, "chart");
    std::string failure;
    const ChartSink sink = [&](const unsigned char* data, unsigned int length) {
      try {
        file.write({reinterpret_cast<const char*>(data), length});
        return true;
      } catch (const OutputError& e) {
        failure = e.what();
        return false;
      }
    };
    if (!render_chart(scene, format, sink)) {
      return failure.empty() ? "the chart '" + path + "' could not be drawn" : failure;
    }
    file.commit();
    return {};
  } catch (const OutputError& e) {
    return e.what();
  }
}

}  // namespace

int run_chart_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident chart";
  const ParseResult<ChartOptions> parsed =
      parse_chart_options(args, site_from_environment(), zone_from_environment());
  if (const std::optional<int> status = refused_or_helped(parsed, command, chart_help, out, err)) {
    return *status;
  }
  const ChartOptions& options = parsed.value;
  const ChartScene scene = chart_scene(chart_input(options));
  const std::string error = write_picture(options.output, options.format, scene);
  release_font_caches();
  if (!error.empty()) {
    err << command << ": " << error << "\n";
    return status_output_failed;
  }
  return status_ok;
}

}  // namespace trident
