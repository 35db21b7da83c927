// A console reporter that also keeps each benchmark's median time per
// iteration (its only run's, without repetitions), so that a benchmark can
// print the ratios of pairs side by side once every run is in.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration ? run.repetitions <= 1
                                                  : run.aggregate_name == "median") {
                seconds_[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

  protected:
    // The median seconds per iteration of the benchmark `name`, or 0 if it did not run.
    double seconds(const std::string& name) const
    {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> seconds_;
};
