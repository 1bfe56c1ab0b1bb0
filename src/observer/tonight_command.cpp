// `trident tonight`: the command around plan_night.

#include <chrono>

#include "observer/commands.hpp"
#include "observer/site_option.hpp"
#include "observer/tonight_options.hpp"
#include "observer/tonight_table.hpp"

namespace trident {

namespace {

// The system clock as a Julian Day (UT): the Unix epoch is JD 2440587.5.
double jd_of_clock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return 2440587.5 + std::chrono::duration<double>(now).count() / 86400;
}

}  // namespace

int run_tonight_command(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  constexpr const char* command = "trident tonight";
  const ParseResult<TonightOptions> parsed =
      parse_tonight_options(args, site_from_environment(), jd_of_clock());
  if (!parsed.ok()) {
    err << command << ": " << parsed.error << "\n";
    return 2;
  }
  const TonightOptions& options = parsed.value;
  if (options.help) {
    out << tonight_help;
    return 0;
  }
  const TonightLayout layout{options.site, options.rules, options.utc_offset_hours};
  out << (options.csv ? tonight_csv_header() : tonight_table_header(layout));
  out.flush();
  // One track for all the nights: the full places every twelve hours are the
  // costly part, and consecutive nights share them.
  const SkyTrack track(options.jd_first_noon, options.jd_first_noon + options.nights);
  for (int n = 0; n < options.nights; ++n) {
    const ObservingNight night =
        plan_night(track, options.site, options.jd_first_noon + n, options.rules);
    out << (options.csv ? tonight_csv_night(night, layout) : tonight_table_night(night, layout));
    out.flush();
    if (!out) {
      err << command << ": the table could not be written\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace trident
