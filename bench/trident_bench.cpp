// What the program spends its time on: one display cycle, the two moon
// theories it computes, Neptune's geometry, a full repaint at several
// scales, and the ephemeris tool's rows. After the benchmarks the goals are
// checked as ratios of this one run:
//   - a display cycle costs at most 2.5 × the two moon theories;
//   - a repaint after any number of Z or M presses costs at most 4 × a
//     repaint at the default zoom;
//   - an `ephemeris` row costs at most 2 × its own physics (the moons,
//     Neptune's geometry and its place on the sky);
//   - the `elongations` search costs at most 2.6 × a row's physics per day
//     searched, a quarter of the 10.3 × of the search that sampled every two
//     hours (instruction counts in docs/performance.md).
//
//   trident_bench [Google Benchmark options, e.g. --benchmark_filter=Repaint]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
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
#include "goal_reporter.hpp"
#include "moons/nereid.hpp"
#include "moons/sky_offsets.hpp"
#include "moons/telescope_moons.hpp"
#include "moons/triton.hpp"
#include "observer/observed_moons.hpp"
#include "observer/sky_columns.hpp"

namespace {

using trident::Key;
using trident::bench::NullBuffer;
using trident::bench::one_hour;
using trident::bench::QuietDevice;
using trident::bench::t_j2000;

// The running view, timed from one look at the keyboard to the next: the
// date entry (1 January 2000, 12 h UT, the step in hours of the argument,
// north up) and the first full redraw come before the timing starts; each
// iteration is one display cycle with no key, full redraws included as
// often as the step brings them.
class CycleTimer : public trident::Device {
 public:
  CycleTimer(benchmark::State& state, std::string step_hours) : state_(state) {
    for (const char c : std::string("D1,1,2000\r12\r")) answers_.emplace_back(1, c);
    for (const char c : step_hours) answers_.emplace_back(1, c);
    answers_.emplace_back("\r");
    answers_.emplace_back("N");
  }

  Key poll_key(const trident::Screen&) override {
    if (!done_ && state_.KeepRunning()) return "";
    done_ = true;
    return "\x1b";  // back to the date entry, whose menu then ends the run
  }

  Key wait_key(const trident::Screen&) override {
    if (next_answer_ < answers_.size()) return answers_[next_answer_++];
    return "Q";
  }

 private:
  benchmark::State& state_;
  std::vector<Key> answers_;
  std::size_t next_answer_ = 0;
  bool done_ = false;
};

void BM_DisplayCycle(benchmark::State& state) {
  const std::string step_hours = state.range(0) == 0 ? "0" : "1";
  CycleTimer device(state, step_hours);
  trident::run_program(device);
  state.SetItemsProcessed(state.iterations());
}
// Step 1 hour: a full redraw every 10 520 cycles. Step 0: never one.
BENCHMARK(BM_DisplayCycle)->ArgName("step_hours")->Arg(1)->Arg(0);

// Both moons as a time step computes them: their time arguments and their
// offsets on the sky, with Neptune's geometry of the last full redraw.
void BM_MoonSkyOffsets(benchmark::State& state) {
  const trident::NeptuneGeometry neptune = trident::neptune_ephemeris(t_j2000);
  double t = t_j2000;
  for (auto _ : state) {
    const trident::MoonTimes times = trident::moon_time_arguments(t);
    benchmark::DoNotOptimize(trident::moon_sky_offsets(t, times, neptune, 0));
    t += one_hour;
  }
}
BENCHMARK(BM_MoonSkyOffsets);

// The same as a telescope shows them: light time, and Nereid from its
// fitted theory seen through ERFA's Earth, Neptune and precession.
void BM_TelescopeMoonSkyOffsets(benchmark::State& state) {
  const trident::NeptuneGeometry neptune = trident::neptune_ephemeris(t_j2000);
  const double light_time_days = neptune.geo_distance * trident::light_time_days_per_au;
  double t = t_j2000;
  for (auto _ : state) {
    const trident::MoonTimes times = trident::moon_time_arguments(t, light_time_days);
    benchmark::DoNotOptimize(trident::telescope_moon_sky_offsets(t, times, neptune, 0));
    t += one_hour;
  }
}
BENCHMARK(BM_TelescopeMoonSkyOffsets);

void BM_TritonPosition(benchmark::State& state) {
  double t = t_j2000;
  for (auto _ : state) {
    const trident::MoonTimes times = trident::moon_time_arguments(t);
    benchmark::DoNotOptimize(trident::triton_position(t, times.triton_days));
    t += one_hour;
  }
}
BENCHMARK(BM_TritonPosition);

void BM_NereidPosition(benchmark::State& state) {
  double t = t_j2000;
  for (auto _ : state) {
    const trident::MoonTimes times = trident::moon_time_arguments(t);
    benchmark::DoNotOptimize(trident::nereid_position(times.nereid_days, times.nereid_centuries));
    t += one_hour;
  }
}
BENCHMARK(BM_NereidPosition);

void BM_NeptuneEphemeris(benchmark::State& state) {
  double t = t_j2000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(trident::neptune_ephemeris(t));
    t += one_hour;
  }
}
BENCHMARK(BM_NeptuneEphemeris);

// The repaint of the M, Z and R keys (plot, panel; the grid off) after a
// number of Z presses (positive argument) or M presses (negative), each
// press doubling or halving the zoom within the view's bounds.
void BM_Repaint(benchmark::State& state) {
  QuietDevice device;
  trident::Screen screen(device);
  trident::ProgramState view = trident::start_up();
  view.centre_x = trident::plot_centre_x;
  view.centre_y = trident::plot_centre_y;
  view.aspect = trident::square_pixels;
  view.neptune = trident::neptune_ephemeris(t_j2000);
  const long presses = static_cast<long>(state.range(0));
  for (long i = 0; i < std::labs(presses); ++i) {
    if (presses > 0 && view.zoom * 2 <= trident::max_zoom) view.zoom = view.zoom * 2;
    if (presses < 0 && view.zoom / 2 >= trident::min_zoom) view.zoom = view.zoom / 2;
  }
  for (auto _ : state) {
    trident::redraw_view(screen, view);
    benchmark::ClobberMemory();
  }
  char zoom[32];
  std::snprintf(zoom, sizeof zoom, "zoom %.6g", view.zoom);
  state.SetLabel(zoom);
}
BENCHMARK(BM_Repaint)->ArgName("presses")->Arg(0)->Arg(11)->Arg(24)->Arg(60)->Arg(1000)->Arg(-1100);

// The same over many more scales, for the worst case of "any number of
// presses": every count of Z presses up to 40 (the figures grow from a few
// pixels to far beyond the screen), some beyond up to the zoom bound, and M
// presses down to the lower bound.
void BM_RepaintSweep(benchmark::State& state) {
  BM_Repaint(state);
}
BENCHMARK(BM_RepaintSweep)
    ->ArgName("presses")
    ->DenseRange(1, 40)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(997)
    ->Arg(1100)
    ->DenseRange(-10, -1)
    ->Arg(-20)
    ->Arg(-100)
    ->Arg(-500)
    ->Arg(-996)
    ->Arg(-1100);

// `trident ephemeris` rows into a stream that keeps nothing, 1000 hourly
// rows an iteration, as a table for a person or as CSV.
void BM_EphemerisRows(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  std::vector<std::string> args = {"--start", "2024-09-01", "--step", "1", "--count", "1000"};
  if (state.range(0) == 1) args.emplace_back("--csv");
  for (auto _ : state) {
    benchmark::DoNotOptimize(trident::run_ephemeris_command(args, out, out));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EphemerisRows)->ArgName("csv")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What one row computes before it is written, with the tools' defaults:
// observe_instant (the moons one light-time earlier) and Neptune's place on
// the sky for the sky columns.
void BM_RowPhysics(benchmark::State& state) {
  trident::SkyColumnSource sky(std::nullopt, 1.0 / 24, INT64_MAX);
  double t = 0.2466803559;  // 2024-09-01
  for (auto _ : state) {
    const trident::EphemerisRow row = trident::observe_instant(t, true);
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(sky.at(row.times.jd_now));
    t += one_hour;
  }
}
BENCHMARK(BM_RowPhysics);

// `trident elongations` over 30 days an iteration, into a stream that
// keeps nothing; the time per day is the iteration's thirtieth.
void BM_Elongations(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  const std::vector<std::string> args = {"--start", "2024-09-01", "--end", "2024-10-01"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(trident::run_elongations_command(args, out, out));
  }
}
BENCHMARK(BM_Elongations)->Unit(benchmark::kMillisecond);

// A goal as a row of the table: what was measured, against what, and
// whether the ratio is within its limit.
void goal(const std::string& label, double measured_ns, double unit_ns, double limit) {
  const double ratio = measured_ns / unit_ns;
  // A goal whose benchmarks were filtered out of the run has no figures.
  if (std::isnan(ratio)) {
    std::printf("| %s | - | - | %g | not run |\n", label.c_str(), limit);
    return;
  }
  std::printf("| %s | %.0f ns / %.0f ns | %.2f | %g | %s |\n", label.c_str(), measured_ns, unit_ns,
              ratio, limit, ratio <= limit ? "yes" : "NO");
}

// The goals as a Markdown table, each with what was measured.
void print_goals(const trident::bench::GoalReporter& runs) {
  std::printf("\n| Goal | Measured | Ratio | Limit | Met |\n|---|---|---|---|---|\n");
  const double theories = runs.get("BM_MoonSkyOffsets");
  goal("display cycle (step 1 h) / moon theories", runs.get("BM_DisplayCycle/step_hours:1"),
       theories, 2.5);
  goal("display cycle (step 0) / moon theories", runs.get("BM_DisplayCycle/step_hours:0"), theories,
       2.5);
  const double plain = runs.get("BM_Repaint/presses:0");
  for (const char* presses : {"11", "24", "60", "1000", "-1100"}) {
    const std::string name = std::string("BM_Repaint/presses:") + presses;
    const std::string label =
        presses[0] == '-' ? std::string("repaint after ") + (presses + 1) + " M / default zoom"
                          : std::string("repaint after ") + presses + " Z / default zoom";
    goal(label, runs.get(name), plain, 4);
  }
  // A chart is made while the observer waits: well under a second.
  constexpr double one_second_ns = 1e9;
  goal("chart PNG, 1200 px with 3 h paths / one second", runs.get("BM_ChartPng1200"), one_second_ns,
       0.1);
  goal("finder PNG, 1200 px / chart PNG, 1200 px", runs.get("BM_FinderPng1200"),
       runs.get("BM_ChartPng1200"), 3);
  goal("chart PNG, 3000 px (largest) with 72 h paths / one second", runs.get("BM_ChartPng3000"),
       one_second_ns, 0.5);
  std::string worst_name;
  double worst = NAN;
  for (const auto& [name, ns] : runs.nanoseconds()) {
    if (name.rfind("BM_RepaintSweep/", 0) != 0) continue;
    if (std::isnan(worst) || ns > worst) {
      worst = ns;
      worst_name = name;
    }
  }
  if (!worst_name.empty()) {
    const std::string presses = worst_name.substr(worst_name.find(':') + 1);
    goal("worst repaint of the sweep (" + presses + " presses, M below 0) / default zoom", worst,
         plain, 4);
  }
  const double physics = runs.get("BM_RowPhysics");
  goal("ephemeris row / its physics", runs.get("BM_EphemerisRows/csv:0") / 1000, physics, 2);
  goal("ephemeris CSV row / its physics", runs.get("BM_EphemerisRows/csv:1") / 1000, physics, 2);
  goal("elongations, per day searched / a row's physics", runs.get("BM_Elongations") / 30, physics,
       2.6);
}

}  // namespace

int main(int argc, char** argv) {
  return trident::bench::run_benchmarks_and_goals(argc, argv, print_goals);
}
