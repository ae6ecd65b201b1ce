#pragma once
// Console reporter that keeps each benchmark's time (the mean when repetitions are asked for) so a
// benchmark can be printed as a ratio to its baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type == Run::RT_Iteration || mean) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void ratio(const std::string& measured, const std::string& baseline) const {
        auto m = times_.find(measured);
        auto b = times_.find(baseline);
        if (m != times_.end() && b != times_.end() && b->second > 0)
            std::cout << measured << " / " << baseline << " = " << m->second / b->second << "\n";
    }

private:
    std::map<std::string, double> times_;
};
