#pragma once
// Console reporter that keeps each benchmark's figures, run by run, so a benchmark can be printed as
// a ratio to its baseline measured in the same run: run i of the one against run i of the other
// (repetitions, or rounds registered alternately), the median of those ratios with the lowest and
// the highest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that piped output stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            std::map<std::string, double>& figures = runs_[run.run_name.function_name].emplace_back();
            if (run.error_occurred) continue;  // no figure: its pair is left out
            figures["time"] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters) figures[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // measured / baseline of a figure: "time" (real time per iteration) or a counter's name.
    void ratio(const std::string& measured, const std::string& baseline, const std::string& figure = "time") const {
        std::vector<double> ratios;
        auto m = runs_.find(measured);
        auto b = runs_.find(baseline);
        if (m == runs_.end() || b == runs_.end()) return;
        for (std::size_t i = 0; i < std::min(m->second.size(), b->second.size()); ++i) {
            auto mi = m->second[i].find(figure), bi = b->second[i].find(figure);
            if (mi != m->second[i].end() && bi != b->second[i].end() && bi->second > 0)
                ratios.push_back(mi->second / bi->second);
        }
        if (ratios.empty()) return;
        std::sort(ratios.begin(), ratios.end());
        const std::size_t n = ratios.size();
        char text[160];
        std::snprintf(text, sizeof text, "%.3g", (ratios[(n - 1) / 2] + ratios[n / 2]) / 2);
        std::cout << measured << " / " << baseline << (figure == "time" ? "" : " " + figure) << " = " << text;
        if (n > 1) {
            std::snprintf(text, sizeof text, " (median of %zu; %.3g to %.3g)", n, ratios.front(), ratios.back());
            std::cout << text;
        }
        std::cout << "\n";
    }

private:
    std::map<std::string, std::vector<std::map<std::string, double>>> runs_;
};
