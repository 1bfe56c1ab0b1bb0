// `trident tonight`: the command around plan_night.

#include <cerrno>
#include <cstring>

#include "chart/drawing.hpp"
#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/picture_file.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "command_line/tonight_options.hpp"
#include "command_line/tonight_table.hpp"
#include "observer/night_plot_input.hpp"
#include "observer/observer_instant.hpp"
#include "time/system_clock.hpp"

namespace trident {

// Writes the table night by night as each is planned, then draws the plot if one was asked for. It
// returns 0 on success, otherwise the status of whichever step stopped it.
int run_tonight_command(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  constexpr const char* command = "trident tonight";
  const ParseResult<TonightOptions> parsed = parse_tonight_options(
      args, site_from_environment(), jd_of_system_clock(), zone_from_environment());
  // A status here means the run ends now, by a refusal or by the help text; only past this point
  // is the parsed value used.
  if (const std::optional<int> status =
          refused_or_helped(parsed, command, tonight_help, out, err)) {
    return *status;
  }
  const TonightOptions& options = parsed.value;
  const TonightLayout layout{options.site, options.rules, options.zone};
  // Written before the tracks are built, so an output that fails ends the command ahead of the
  // costly part.
  if (!emit(out, options.csv ? tonight_csv_header() : tonight_table_header(layout))) {
    return output_failed(err, command, "table");
  }
  // One track for all the nights, one of the Moon and one of Neptune's
  // sight: the full places are the costly part, and consecutive nights
  // share them.
  const SkyTrack track(options.jd_first_noon, options.jd_first_noon + options.nights);
  // Covers the same span as the sky track, from the first noon to the noon that ends the last
  // night.
  const MoonTrack moon_track(options.jd_first_noon, options.jd_first_noon + options.nights);
  // Triton's searches reach two thirds of a day past a window's ends.
  const NeptuneSightTrack sight_track(options.jd_first_noon - 1,
                                      options.jd_first_noon + options.nights + 1);
  // Stays empty without a plot, and otherwise holds at most max_plot_nights nights, however many
  // the table lists.
  std::vector<ObservingNight> plotted;
  for (int n = 0; n < options.nights; ++n) {
    const ObservingNight night = plan_night(track, moon_track, sight_track, options.site,
                                            options.jd_first_noon + n, options.rules);
    if (!options.plot.empty() && n < max_plot_nights) plotted.push_back(night);
    if (!emit(out, options.csv ? tonight_csv_night(night, layout)
                               : tonight_table_night(night, layout))) {
      return output_failed(err, command, "table");
    }
  }
  if (!options.plot.empty()) {
    // The plot reuses the sky track that the table was computed from.
    NightPlotInput input =
        night_plot_input(plotted, track, options.site, options.rules, options.zone);
    input.night = options.plot_at_night;
    const NightPlot plot = night_plot(input);
    const std::string error = write_picture_file(
        options.plot, "plot", [&](const Drawing& drawing, const ChartSink& sink) {
          return drawing.render_night_plot(plot, options.plot_format, sink);
        });
    // By now the whole table has been written, so a failed picture changes only the message and
    // the exit status.
    if (!error.empty()) {
      err << command << ": " << error << "\n";
      return status_output_failed;
    }
  }
  return 0;
}

}  // namespace trident
