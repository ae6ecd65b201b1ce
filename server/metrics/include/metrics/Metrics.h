#pragma once
// Counters and histograms kept in memory, and the text a Prometheus server scrapes (the text
// exposition format, version 0.0.4). Every family is safe to update from many threads.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server::metrics {

// The values of a series' labels, in the order of its family's label names.
using Labels = std::vector<std::string>;

// The content type of the text written here.
inline constexpr std::string_view contentType = "text/plain; version=0.0.4; charset=utf-8";

class Counter {
public:
    Counter(std::string name, std::string help, std::vector<std::string> labelNames = {});
    void add(const Labels& values, double amount = 1);
    void write(std::string& out) const;

private:
    std::string name_, help_;
    std::vector<std::string> labelNames_;
    mutable std::mutex mutex_;
    std::map<Labels, double> series_;
};

class Histogram {
public:
    // `bounds`: the upper bounds of the buckets, ascending; +Inf is added.
    Histogram(std::string name, std::string help, std::vector<std::string> labelNames, std::vector<double> bounds);
    void observe(const Labels& values, double value);
    void write(std::string& out) const;

private:
    struct Series {
        std::vector<std::uint64_t> buckets;  // observations per bucket, not cumulative; the last one is +Inf
        double sum = 0;
        std::uint64_t count = 0;
    };
    std::string name_, help_;
    std::vector<std::string> labelNames_;
    std::vector<double> bounds_;
    mutable std::mutex mutex_;
    std::map<Labels, Series> series_;
};

// A family of one sample without labels whose value is read as it is written: a gauge, or a
// counter kept elsewhere (`type` "gauge" or "counter").
void writeSample(std::string& out, std::string_view name, std::string_view type, std::string_view help, double value);

}  // namespace server::metrics
