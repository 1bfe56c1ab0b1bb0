// A night plot of a week at 1200 units across, from tonight's options to
// the last byte of its file, in memory: the nights planned, their samples
// (Neptune and the Sun every five minutes, the elongations), the plot laid
// out, and its drawing in each format. Measured on the development machine
// (Release): the PNG of 1200 × 4094 pixels, 287 kB, in 31 ms, of which the
// samples take 5 ms; SVG and PDF in 8 ms.

#include <benchmark/benchmark.h>

#include "chart/night_plot_render.hpp"
#include "command_line/tonight_options.hpp"
#include "observer/night_plot_input.hpp"

namespace {

trident::TonightOptions week_options(const char* file) {
  return trident::parse_tonight_options({"--site", "50,10,200", "--start", "2026-12-23", "--nights",
                                         "7", "--utc-offset", "1", "--plot", file},
                                        nullptr, 0)
      .value;
}

trident::NightPlotInput week_input(const trident::TonightOptions& options) {
  const trident::SkyTrack track(options.jd_first_noon, options.jd_first_noon + options.nights);
  std::vector<trident::ObservingNight> nights;
  for (int n = 0; n < options.nights; ++n) {
    nights.push_back(
        trident::plan_night(track, options.site, options.jd_first_noon + n, options.rules));
  }
  return trident::night_plot_input(nights, track, options.site, options.rules, options.zone);
}

// The week's nights planned and sampled: what the plot adds to the table's
// own work is the samples and the elongations.
void BM_NightPlotWeekInput(benchmark::State& state) {
  const trident::TonightOptions options = week_options("n.png");
  for (auto _ : state) benchmark::DoNotOptimize(week_input(options));
}
BENCHMARK(BM_NightPlotWeekInput)->Unit(benchmark::kMillisecond);

void week_in_memory(benchmark::State& state, const char* file) {
  const trident::TonightOptions options = week_options(file);
  std::size_t bytes = 0;
  const trident::ChartSink count = [&bytes](const unsigned char*, unsigned int length) {
    bytes += length;
    return true;
  };
  for (auto _ : state) {
    const trident::NightPlot plot = trident::night_plot(week_input(options));
    benchmark::DoNotOptimize(trident::render_night_plot(plot, options.plot_format, count));
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_NightPlotWeekPng1200(benchmark::State& state) {
  week_in_memory(state, "n.png");
}
void BM_NightPlotWeekSvg(benchmark::State& state) {
  week_in_memory(state, "n.svg");
}
void BM_NightPlotWeekPdf(benchmark::State& state) {
  week_in_memory(state, "n.pdf");
}
BENCHMARK(BM_NightPlotWeekPng1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightPlotWeekSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightPlotWeekPdf)->Unit(benchmark::kMillisecond);

}  // namespace
