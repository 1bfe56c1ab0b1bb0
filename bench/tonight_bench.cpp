// What observing from a site costs: `trident tonight` over a year of nights,
// and `trident ephemeris` rows with and without a site. After the
// benchmarks the goals are checked in this one run:
//   - a tonight of 365 nights takes at most half a second;
//   - a row of ephemeris --site costs at most 8 x a row without the sky
//     columns' site (both carry Neptune's place; the site adds alt/az).
//
//   trident_tonight_bench [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "command_line/commands.hpp"
#include "goal_reporter.hpp"
#include "sky/apparent_place.hpp"

namespace {

using trident::bench::NullBuffer;

// A year of nights at 50° N, 10° E, from 2026-01-01.
void BM_Tonight(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  const std::vector<std::string> args = {"--site",     "50,10,200", "--start",
                                         "2026-01-01", "--nights",  std::to_string(state.range(0)),
                                         "--csv"};
  for (auto _ : state) benchmark::DoNotOptimize(trident::run_tonight_command(args, out, out));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tonight)->ArgName("nights")->Arg(1)->Arg(365)->Unit(benchmark::kMillisecond);

// 1000 rows of `trident ephemeris --csv`, hourly or a minute apart, with or
// without a site.
void BM_EphemerisSiteRows(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  std::vector<std::string> args = {"--start",
                                   "2026-01-01",
                                   "--count",
                                   "1000",
                                   "--csv",
                                   "--step",
                                   state.range(1) == 1 ? "1" : "0.016666666666666666"};
  if (state.range(0) == 1) args.insert(args.end(), {"--site", "50,10,200"});
  for (auto _ : state) benchmark::DoNotOptimize(trident::run_ephemeris_command(args, out, out));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EphemerisSiteRows)
    ->ArgNames({"site", "hourly"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// One full apparent place (Earth, Neptune with light time, the Sun,
// precession-nutation): the unit the tracks are built from.
void BM_GeocentricSky(benchmark::State& state) {
  double jd = 2461397.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(trident::geocentric_sky(jd));
    jd += 0.001;
  }
}
BENCHMARK(BM_GeocentricSky);

void goal(const std::string& label, double measured_ns, double unit_ns, double limit) {
  const double ratio = measured_ns / unit_ns;
  // A goal whose benchmarks were filtered out of the run has no figures.
  if (std::isnan(ratio)) {
    std::printf("| %s | - | - | %.2f | not run |\n", label.c_str(), limit);
    return;
  }
  std::printf("| %s | %.3g ms / %.3g ms | %.3f | %.2f | %s |\n", label.c_str(), measured_ns * 1e-6,
              unit_ns * 1e-6, ratio, limit, ratio <= limit ? "yes" : "NO");
}

void print_goals(const trident::bench::GoalReporter& runs) {
  std::printf("\n| Goal | Measured | Ratio | Limit | Met |\n|---|---|---|---|---|\n");
  goal("tonight, 365 nights / 1 s", runs.get("BM_Tonight/nights:365"), 1e9, 0.5);
  goal("ephemeris --site row / row without site, hourly",
       runs.get("BM_EphemerisSiteRows/site:1/hourly:1"),
       runs.get("BM_EphemerisSiteRows/site:0/hourly:1"), 8);
  for (const char* step : {"1", "0"}) {
    const std::string name = std::string("BM_EphemerisSiteRows/site:1/hourly:") + step;
    const double ns = runs.get(name);
    const char* spacing = step[0] == '1' ? "hourly" : "minute";
    if (std::isnan(ns)) {
      std::printf("| ephemeris --site, %s rows | - | | | not run |\n", spacing);
    } else {
      std::printf("| ephemeris --site, %s rows | %.0f rows/s | | | |\n", spacing,
                  1000 / (ns * 1e-9));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return trident::bench::run_benchmarks_and_goals(argc, argv, print_goals);
}
