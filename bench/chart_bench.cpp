// A chart from the command line's options to the last byte of its file, in
// memory: the scene (the moons through the observer tools, with their paths)
// and its drawing in each format, at the default size and at the largest.

#include <benchmark/benchmark.h>

#include "chart/chart_render.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/finder_options.hpp"
#include "observer/chart_input.hpp"
#include "observer/finder_input.hpp"

namespace {

trident::ChartOptions options_for(const char* file, const char* size, const char* track) {
  std::vector<std::string> args = {
      "--at",  "2026-12-23T21:00", "--scope", "2032,203", "--eyepiece", "10", "--site",
      "50,10", "--zenith-up",      "-o",      file,       "--size",     size};
  if (track != nullptr) {
    args.push_back("--track");
    args.push_back(track);
  }
  return trident::parse_chart_options(args, nullptr).value;
}

void chart_in_memory(benchmark::State& state, const char* file, const char* size,
                     const char* track) {
  const trident::ChartOptions options = options_for(file, size, track);
  std::size_t bytes = 0;
  const trident::ChartSink count = [&bytes](const unsigned char*, unsigned int length) {
    bytes += length;
    return true;
  };
  for (auto _ : state) {
    const trident::ChartScene scene = trident::chart_scene(trident::chart_input(options));
    benchmark::DoNotOptimize(trident::render_chart(scene, options.format, count));
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_ChartScene(benchmark::State& state) {
  const trident::ChartOptions options =
      options_for("c.png", "1200", state.range(0) ? "3" : nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(trident::chart_scene(trident::chart_input(options)));
  }
}
BENCHMARK(BM_ChartScene)->ArgName("track_hours")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_ChartPng1200(benchmark::State& state) {
  chart_in_memory(state, "c.png", "1200", "3");
}
void BM_ChartSvg1200(benchmark::State& state) {
  chart_in_memory(state, "c.svg", "1200", "3");
}
void BM_ChartPdfA5(benchmark::State& state) {
  chart_in_memory(state, "c.pdf", "419.53", "3");
}
// The largest chart: 3000 × 4243 pixels with 72-hour paths.
void BM_ChartPng3000(benchmark::State& state) {
  chart_in_memory(state, "c.png", "3000", "72");
}
// The finder chart at 1200 pixels, its four months of Neptune's places
// included; it should take no more than three times the eyepiece chart.
void BM_FinderPng1200(benchmark::State& state) {
  const trident::FinderOptions options =
      trident::parse_finder_options(
          {"--at", "2026-12-23T21:00", "--rings", "0.5,2,4", "-o", "f.png"}, 0)
          .value;
  std::size_t bytes = 0;
  const trident::ChartSink count = [&bytes](const unsigned char*, unsigned int length) {
    bytes += length;
    return true;
  };
  for (auto _ : state) {
    const trident::FinderScene scene = trident::finder_scene(trident::finder_input(options));
    benchmark::DoNotOptimize(trident::render_finder(scene, options.format, count));
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChartPng1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderPng1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSvg1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPdfA5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPng3000)->Unit(benchmark::kMillisecond);

}  // namespace
