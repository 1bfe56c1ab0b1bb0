// One kind of work, repeated a given number of times, for counting its
// instructions under callgrind: scripts/count-instructions.sh runs each
// operation twice, N and 2N times, and divides the difference by N, so that
// start-up, the date entry and the first picture drop out.
//
//   trident_counts cycle STEP_HOURS N   N display cycles (one look at the keyboard to the next)
//   trident_counts theories N           both moons: time arguments and sky offsets
//   trident_counts repaint PRESSES N    N repaints after PRESSES Z presses (M when negative)
//   trident_counts rows N               an `ephemeris` table of N hourly rows
//   trident_counts csv N                the same as CSV
//   trident_counts physics N            the physics of N rows alone (observe_instant)
//   trident_counts elongations DAYS     the `elongations` search over DAYS days
//   trident_counts night N              `tonight --csv` of N nights at 50° N, 10° E, with the Moon
// Each observer operation takes the moons one light-time earlier, the
// tools' default; with the word `geometric` after the operation's name
// (`rows geometric N`) they are taken at the instant, as the view shows them.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "command_line/commands.hpp"
#include "console/screen.hpp"
#include "controller/display_cycle.hpp"
#include "controller/program.hpp"
#include "controller/program_state.hpp"
#include "ephemeris/neptune_geometry.hpp"
#include "moons/sky_offsets.hpp"
#include "observer/observed_moons.hpp"
#include "observer/sky_columns.hpp"

namespace {

using trident::Key;
using trident::bench::NullBuffer;
using trident::bench::one_hour;
using trident::bench::QuietDevice;
using trident::bench::t_j2000;

// The date entry (1 January 2000, 12 h UT, the step, north up), then
// `cycles` looks at the keyboard with no key, then ESC and Q.
class CycleCounter : public trident::Device {
 public:
  CycleCounter(long cycles, const std::string& step_hours) : cycles_(cycles) {
    for (const char c : "D1,1,2000\r12\r" + step_hours + "\r") answers_.emplace_back(1, c);
    answers_.emplace_back("N");
  }
  Key poll_key(const trident::Screen&) override { return cycles_-- > 0 ? "" : "\x1b"; }
  Key wait_key(const trident::Screen&) override {
    if (next_ < answers_.size()) return answers_[next_++];
    return "Q";
  }

 private:
  long cycles_;
  std::vector<Key> answers_;
  std::size_t next_ = 0;
};

int usage() {
  std::fprintf(stderr,
               "usage: trident_counts cycle STEP_HOURS N | theories N | repaint PRESSES N | "
               "rows N | csv N | physics N | elongations DAYS | night N\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string what = argv[1];
  const long n = std::atol(argv[argc - 1]);
  const bool geometric = argc == 4 && std::string(argv[2]) == "geometric";
  NullBuffer nothing;
  std::ostream out(&nothing);
  if (what == "cycle" && argc == 4) {
    CycleCounter device(n, argv[2]);
    return trident::run_program(device);
  }
  if (what == "theories") {
    const trident::NeptuneGeometry neptune = trident::neptune_ephemeris(t_j2000);
    double t = t_j2000;
    double sum = 0;
    for (long i = 0; i < n; ++i) {
      const trident::MoonTimes times = trident::moon_time_arguments(t);
      sum += trident::moon_sky_offsets(t, times, neptune, 0)[0].sky_x;
      t += one_hour;
    }
    return sum == 12345 ? 1 : 0;
  }
  if (what == "repaint" && argc == 4) {
    QuietDevice device;
    trident::Screen screen(device);
    trident::ProgramState view = trident::start_up();
    view.centre_x = trident::plot_centre_x;
    view.centre_y = trident::plot_centre_y;
    view.aspect = trident::square_pixels;
    view.neptune = trident::neptune_ephemeris(t_j2000);
    const long presses = std::atol(argv[2]);
    for (long i = 0; i < std::labs(presses); ++i) {
      if (presses > 0 && view.zoom * 2 <= trident::max_zoom) view.zoom = view.zoom * 2;
      if (presses < 0 && view.zoom / 2 >= trident::min_zoom) view.zoom = view.zoom / 2;
    }
    for (long i = 0; i < n; ++i) trident::redraw_view(screen, view);
    return screen.get_pixel(416, 240) == 99 ? 1 : 0;
  }
  if (what == "rows" || what == "csv") {
    std::vector<std::string> args = {"--start", "2024-09-01", "--step",
                                     "1",       "--count",    std::to_string(n)};
    if (what == "csv") args.emplace_back("--csv");
    if (geometric) args.emplace_back("--geometric");
    return trident::run_ephemeris_command(args, out, out);
  }
  if (what == "physics") {
    // What a row computes before it is written: the moons and Neptune's
    // geometry, and Neptune's place on the sky for the sky columns.
    double t = 0.2466803559;  // 2024-09-01
    trident::SkyColumnSource sky(std::nullopt, 1.0 / 24, INT64_MAX);
    double sum = 0;
    for (long i = 0; i < n; ++i) {
      const trident::EphemerisRow row = trident::observe_instant(t, !geometric);
      sum += row.moons[0].separation + (sky.at(row.times.jd_now).place ? 1 : 0);
      t += one_hour;
    }
    return sum == 12345 ? 1 : 0;
  }
  if (what == "elongations") {
    std::vector<std::string> args = {"--start", "JD2460555.5", "--end",
                                     "JD" + std::to_string(2460555.5 + n)};
    if (geometric) args.emplace_back("--geometric");
    return trident::run_elongations_command(args, out, out);
  }
  if (what == "night") {
    const std::vector<std::string> args = {"--site",   "50,10,200",       "--start", "2026-01-01",
                                           "--nights", std::to_string(n), "--csv"};
    return trident::run_tonight_command(args, out, out);
  }
  return usage();
}
