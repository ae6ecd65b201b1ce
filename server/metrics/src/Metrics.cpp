/*
 * Collects labelled totals and bucketed observations, and appends them to a caller's string as
 * Prometheus text. Updates check the label count, then change one series under the family's mutex,
 * creating it on first use. Writing puts out the HELP and TYPE lines first, then holds the same
 * mutex while the samples are formatted, so the figures of one family agree with each other.
 * Series come out in the sorted order of their label values, as the map keeps them.
 */
#include "metrics/Metrics.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace server::metrics {

namespace {

// The shortest text that reads back as the same double; integers without a fraction.
std::string number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    char text[32];
    // The shortest form of a double fits well within 32 characters; to_chars adds no terminator,
    // so the end pointer sets the length.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Help text: a backslash and a line break are escaped.
void appendHelp(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

// A label value: a backslash, a double quote and a line break are escaped.
void appendLabelValue(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

void appendHead(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out += "# HELP ";
    out += name;
    out += ' ';
    appendHelp(out, help);
    out += "\n# TYPE ";
    out += name;
    out += ' ';
    out += type;
    out += '\n';
}

// name{a="x",b="y"} value, with `extra` (e.g. le="0.5") after the family's labels.
void appendSample(std::string& out, std::string_view name, const std::vector<std::string>& labelNames,
                  const Labels& values, std::string_view extraName, std::string_view extraValue, double value) {
    out += name;
    // Without labels and extra the braces are left out altogether. The extra value is appended
    // unescaped, which suits the bucket bounds passed here: numbers or +Inf.
    if (!labelNames.empty() || !extraName.empty()) {
        out += '{';
        for (std::size_t i = 0; i < labelNames.size(); ++i) {
            if (i > 0) out += ',';
            out += labelNames[i];
            out += "=\"";
            appendLabelValue(out, values[i]);
            out += '"';
        }
        if (!extraName.empty()) {
            if (!labelNames.empty()) out += ',';
            out += extraName;
            out += "=\"";
            out += extraValue;
            out += '"';
        }
        out += '}';
    }
    out += ' ';
    out += number(value);
    out += '\n';
}

// Runs before a series is touched, so every stored key has one value per label name; appendSample
// relies on that when it indexes values by the position of the name.
void checkLabels(const std::vector<std::string>& names, const Labels& values, const std::string& family) {
    if (values.size() != names.size())
        throw std::invalid_argument(family + " takes " + std::to_string(names.size()) + " label values");
}

}  // namespace

Counter::Counter(std::string name, std::string help, std::vector<std::string> labelNames)
    : name_(std::move(name)), help_(std::move(help)), labelNames_(std::move(labelNames)) {}

void Counter::add(const Labels& values, double amount) {
    checkLabels(labelNames_, values, name_);
    std::lock_guard lock(mutex_);
    series_[values] += amount;
}

void Counter::write(std::string& out) const {
    appendHead(out, name_, "counter", help_);
    std::lock_guard lock(mutex_);
    // An unlabelled counter reads 0 before its first add; a labelled one has no label values to
    // show yet, so only its head is written.
    if (series_.empty() && labelNames_.empty()) appendSample(out, name_, {}, {}, {}, {}, 0);
    for (const auto& [values, total] : series_) appendSample(out, name_, labelNames_, values, {}, {}, total);
}

Histogram::Histogram(std::string name, std::string help, std::vector<std::string> labelNames,
                     std::vector<double> bounds)
    : name_(std::move(name)), help_(std::move(help)), labelNames_(std::move(labelNames)), bounds_(std::move(bounds)) {}

void Histogram::observe(const Labels& values, double value) {
    checkLabels(labelNames_, values, name_);
    // Upper bounds are inclusive: with bounds 0.1 and 0.5, the value 0.5 lands in bucket 1 and 0.7
    // in bucket 2, the +Inf one. The bounds stay fixed after construction, so this search needs no
    // lock.
    std::size_t bucket = 0;
    while (bucket < bounds_.size() && value > bounds_[bucket]) ++bucket;
    std::lock_guard lock(mutex_);
    Series& s = series_[values];
    // A series just created by the lookup has no buckets yet; the extra one is for +Inf.
    if (s.buckets.empty()) s.buckets.resize(bounds_.size() + 1);
    ++s.buckets[bucket];
    s.sum += value;
    ++s.count;
}

void Histogram::write(std::string& out) const {
    appendHead(out, name_, "histogram", help_);
    const std::string bucketName = name_ + "_bucket";
    std::lock_guard lock(mutex_);
    for (const auto& [values, s] : series_) {
        // Buckets are written cumulatively: stored counts 2, 1, 3 come out as 2, 3, 6, and the
        // +Inf line equals _count.
        std::uint64_t below = 0;
        for (std::size_t i = 0; i < s.buckets.size(); ++i) {
            below += s.buckets[i];
            appendSample(out, bucketName, labelNames_, values, "le", i < bounds_.size() ? number(bounds_[i]) : "+Inf",
                         static_cast<double>(below));
        }
        appendSample(out, name_ + "_sum", labelNames_, values, {}, {}, s.sum);
        appendSample(out, name_ + "_count", labelNames_, values, {}, {}, static_cast<double>(s.count));
    }
}

void writeSample(std::string& out, std::string_view name, std::string_view type, std::string_view help, double value) {
    appendHead(out, name, type, help);
    appendSample(out, name, {}, {}, {}, {}, value);
}

}  // namespace server::metrics
