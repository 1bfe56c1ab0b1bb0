#pragma once
// The console report of Google Benchmark, which also keeps the CPU time per
// iteration of every benchmark for a table of goals printed after the run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace trident::bench {

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps each run's CPU time in nanoseconds; where repetitions are asked
  // for, their median stands for the benchmark.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.str();
      if (!median && medians_.count(name) != 0) continue;
      ns_[name] = run.GetAdjustedCPUTime() * nanoseconds_per(run.time_unit);
      if (median) medians_[name] = true;
    }
  }

  // The nanoseconds per iteration of the benchmark of that name, NaN when it
  // was not run.
  double get(const std::string& name) const {
    const auto found = ns_.find(name);
    return found == ns_.end() ? NAN : found->second;
  }

  // Every benchmark run, by name, with its nanoseconds per iteration.
  const std::map<std::string, double>& nanoseconds() const { return ns_; }

 private:
  static double nanoseconds_per(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }

  std::map<std::string, double> ns_;
  std::map<std::string, bool> medians_;
};

// Runs the benchmarks the command line asks for, then prints their goals.
template <typename PrintGoals>
int run_benchmarks_and_goals(int argc, char** argv, PrintGoals print_goals) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_goals(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace trident::bench
