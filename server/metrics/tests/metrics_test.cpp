// The text a Prometheus server scrapes: samples, label escapes and cumulative histogram buckets.

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "metrics/Metrics.h"

namespace server::metrics {
namespace {

// Covers how amounts add up per set of label values, and what escaping does to help texts and
// label values.
TEST(Metrics, CountersWriteEachSeriesWithItsLabelsEscaped) {
    Counter calls("calls_total", "Calls\\answered,\nby method.", {"method", "outcome"});
    // Without an amount a call adds 1, so this and the 2 added next reach one series of 3, because
    // the label values are the same.
    calls.add({"GetControle", "ok"});
    calls.add({"GetControle", "ok"}, 2);
    // The quote, the backslash and the line break must each come out as a two-character escape, or
    // the sample would not stay on one valid line.
    calls.add({"say \"hi\"\\\nnow", "error"});
    // A counter without labels has its one sample from the start, so it is written as 0 although
    // nothing was added.
    Counter unlabelled("conflicts_total", "Conflicts.");
    std::string text;
    calls.write(text);
    unlabelled.write(text);
    EXPECT_EQ(text,
              "# HELP calls_total Calls\\\\answered,\\nby method.\n"
              "# TYPE calls_total counter\n"
              "calls_total{method=\"GetControle\",outcome=\"ok\"} 3\n"
              "calls_total{method=\"say \\\"hi\\\"\\\\\\nnow\",outcome=\"error\"} 1\n"
              "# HELP conflicts_total Conflicts.\n"
              "# TYPE conflicts_total counter\n"
              "conflicts_total 0\n");
}

TEST(Metrics, HistogramBucketsCountEveryObservationAtOrBelowTheirBound) {
    Histogram durations("seconds", "Durations.", {"method"}, {0.1, 1});
    // Buckets are cumulative and include their bound: 0.05 and 0.1 give 2 at 0.1, 0.5 makes it 3
    // at 1, and 7.0 is counted only under +Inf, giving 4.
    for (double d : {0.05, 0.1, 0.5, 7.0}) durations.observe({"Get"}, d);
    std::string text;
    durations.write(text);
    EXPECT_EQ(text,
              "# HELP seconds Durations.\n"
              "# TYPE seconds histogram\n"
              "seconds_bucket{method=\"Get\",le=\"0.1\"} 2\n"
              "seconds_bucket{method=\"Get\",le=\"1\"} 3\n"
              "seconds_bucket{method=\"Get\",le=\"+Inf\"} 4\n"
              "seconds_sum{method=\"Get\"} 7.65\n"
              "seconds_count{method=\"Get\"} 4\n");
}

TEST(Metrics, UpdatesFromManyThreadsAreAllCountedAndAWrongNumberOfLabelsIsRefused) {
    Counter calls("calls_total", "Calls.", {"method"});
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10'000; ++i) calls.add({"Get"});
        });
    // Joining before the write makes the total final: 8 threads times 10,000 calls is 80,000, and
    // one lost update would show.
    for (auto& t : threads) t.join();
    std::string text;
    calls.write(text);
    EXPECT_NE(text.find("calls_total{method=\"Get\"} 80000\n"), std::string::npos) << text;
    EXPECT_THROW(calls.add({}), std::invalid_argument);
    EXPECT_THROW(calls.add({"Get", "ok"}), std::invalid_argument);
}

}  // namespace
}  // namespace server::metrics
