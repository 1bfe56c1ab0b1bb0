// The band catalogue: loading the whole file (read, checked and unpacked),
// looking stars up around a direction by its longitude index, the stars
// around Neptune at an instant with their apparent places, and a year of
// Neptune's close approaches to them.

#include <benchmark/benchmark.h>

#include <string>

#include "sky/apparent_place.hpp"
#include "stars/appulses.hpp"
#include "stars/star_catalogue.hpp"
#include "stars/star_places.hpp"

namespace {

const std::string catalogue_path = TRIDENT_SOURCE_DIR "/data/stars/neptune-band.stars";

void BM_LoadStarCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(trident::load_star_catalogue(catalogue_path));
}
BENCHMARK(BM_LoadStarCatalogue)->Unit(benchmark::kMillisecond);

// The stars within `radius` arc-minutes of Neptune's place of 2026-12-23.
void BM_StarsWithin(benchmark::State& state) {
  const trident::StarCatalogue catalogue = trident::load_star_catalogue(catalogue_path).value;
  const double radius_deg = static_cast<double>(state.range(0)) / 60;
  for (auto _ : state) {
    benchmark::DoNotOptimize(trident::stars_within(catalogue, 1.714, -0.765, radius_deg));
  }
}
BENCHMARK(BM_StarsWithin)->ArgName("arcmin")->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// What `trident stars` computes after loading: Neptune's place, the lookup
// and each star's apparent place, 30' around Neptune.
void BM_StarsNearNeptune(benchmark::State& state) {
  const trident::StarCatalogue catalogue = trident::load_star_catalogue(catalogue_path).value;
  double jd = 2461398.29;
  for (auto _ : state) {
    const trident::GeocentricSky sky = trident::geocentric_sky(jd);
    benchmark::DoNotOptimize(trident::stars_near_neptune(catalogue, sky, 1800, 10.5));
    jd += 0.01;
  }
}
BENCHMARK(BM_StarsNearNeptune)->Unit(benchmark::kMicrosecond);

// A year of Neptune's close approaches (within 60″, to V 10.5), as
// `trident appulses` searches them.
void BM_AppulsesOfAYear(benchmark::State& state) {
  const trident::StarCatalogue catalogue = trident::load_star_catalogue(catalogue_path).value;
  for (auto _ : state) {
    int count = 0;
    trident::find_appulses(catalogue, 2461041.5, 2461041.5 + 365.25, 60, 10.5,
                           [&count](const trident::Appulse&) { return ++count > 0; });
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_AppulsesOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
