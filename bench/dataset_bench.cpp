// Loading a 100,000-row data packet (JSON text) into a client dataset, the decoded packet given to
// setData or the text read by the dataset itself, alone and as the result of a reply, against
// parsing the packet's bytes with simdjson's DOM (the fastest parse) and with nlohmann::json; and
// taking the change set after 1,000 changes.
// Prints the ratios load / parse at the end.
//
// Before that, the peak memory of loading a 1,000,000-row packet: each load runs in a child process
// that makes the packet's text, takes its resident size, loads, and ends; its peak resident size
// (from wait4) less the size before the load is set against the packet's bytes.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "RatioReporter.h"
#include "SamplePacket.h"
#include "vcl/data/ClientDataSet.h"
#include "wire/Call.h"
#include "wire/Json.h"
#include "wire/PacketSink.h"

namespace {

constexpr int rowCount = 100'000;
constexpr int peakRowCount = 1'000'000;
constexpr int peakRuns = 3;
constexpr int changeCount = 1'000;

// The encoder's text of a packet of `rows` sample rows, encoded a thousand rows at a time so that
// making it holds little more than the text.
std::string packetText(int rows) {
    std::string text = R"({"fields":)" + wire::PacketFields(layout).json() + R"(,"rows":[)";
    for (int first = 0; first < rows; first += 1000) {
        wire::DataPacket chunk{layout, {}};
        for (int i = first; i < std::min(rows, first + 1000); ++i) chunk.rows.push_back(sampleRow(i));
        const std::string encoded = wire::dumpJson(wire::rowsToJson(chunk));  // "[row,row,...]"
        if (first > 0) text += ',';
        text.append(encoded, 1, encoded.size() - 2);
    }
    return text + "]}";
}

// The same packet as the result of a reply, as the screen receives it.
std::string replyText(const std::string& packet) {
    return R"({"result":{"packet":)" + packet + R"(},"vars":["0001"]})";
}

const std::string& packetText() {
    static const std::string text = packetText(rowCount);
    return text;
}

void defineFields(vcl::ClientDataSet& ds) {
    for (const auto& f : layout) ds.addField(f.name, f.type, f.size);
}

void ParseOnly(benchmark::State& state) {
    const std::string& text = packetText();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);

// simdjson's DOM parse of the same bytes, into a parser that has its memory from the first round.
void SimdjsonParse(benchmark::State& state) {
    const std::string& text = packetText();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("simdjson refused the packet");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SimdjsonParse)->Unit(benchmark::kMillisecond);

struct Load {
    const char* name;
    bool reply;  // the packet comes as a reply's result
    void (*load)(vcl::ClientDataSet& ds, const std::string& text);

    std::string text(int rows) const { return reply ? replyText(packetText(rows)) : packetText(rows); }
};

const Load loads[] = {
    {"LoadIntoDataSet", false,
     [](vcl::ClientDataSet& ds, const std::string& text) { ds.setData(wire::decodePacket(text)); }},
    {"LoadPacketText", false, [](vcl::ClientDataSet& ds, const std::string& text) { ds.loadPacket(text); }},
    // A reply decoded whole, then its packet given to setData.
    {"LoadReply", true,
     [](vcl::ClientDataSet& ds, const std::string& text) {
         const wire::CallReply reply = wire::decodeReply(text);
         ds.setData(std::get<wire::DataPacket>(reply.result));
     }},
    // A reply's rows read into the dataset as they are decoded, as the screen reads them.
    {"LoadReplyText", true,
     [](vcl::ClientDataSet& ds, const std::string& text) {
         ds.loadFrom([&](wire::PacketSink& rows) { wire::decodeReply(text, rows); });
     }},
};

void LoadBenchmark(benchmark::State& state, const Load& how) {
    static const std::string reply = replyText(packetText());
    const std::string& text = how.reply ? reply : packetText();
    vcl::ClientDataSet ds;
    defineFields(ds);
    for (auto _ : state) {
        how.load(ds, text);
        benchmark::DoNotOptimize(ds.recordCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Edits, inserts and deletes spread over the rows, then the change set.
void DeltaAfterChanges(benchmark::State& state) {
    vcl::ClientDataSet ds;
    defineFields(ds);
    const wire::DataPacket packet = wire::decodePacket(packetText());
    for (auto _ : state) {
        state.PauseTiming();
        ds.setData(packet);
        state.ResumeTiming();
        for (int i = 0; i < changeCount; ++i) {
            ds.setRecNo(1 + i * (rowCount / changeCount));
            switch (i % 4) {
                case 0: ds.deleteRecord(); break;
                case 1:
                    ds.insert();
                    ds.fieldByName("CDRELATORIO").setAsString("NOVO");
                    ds.post();
                    break;
                default:
                    ds.edit();
                    ds.fieldByName("DSINFOREL").setAsString("Alterado " + std::to_string(i));
                    ds.post();
            }
        }
        wire::Delta delta = ds.delta();
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(DeltaAfterChanges)->Unit(benchmark::kMillisecond);

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct Peak {
    double growth;  // peak resident bytes less those before the load
    double packet;  // bytes of the packet's text
};

// One load in a child process. The child's peak so far (making the text) is set back to its
// current resident size before it takes that size, so the peak wait4 gives is the load's.
Peak measurePeak(const Load& how) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string text = how.text(peakRowCount);
        std::ofstream("/proc/self/clear_refs") << "5";
        double figures[2] = {static_cast<double>(residentBytes()), static_cast<double>(text.size())};
        {
            vcl::ClientDataSet ds;
            defineFields(ds);
            how.load(ds, text);
            if (ds.recordCount() != peakRowCount) figures[1] = 0;
        }
        const bool written = write(pipeEnds[1], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    double figures[2] = {0, 0};
    const bool read = ::read(pipeEnds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !read || status != 0 || figures[1] == 0)
        throw std::runtime_error(std::string(how.name) + ": the child did not load the packet");
    return {static_cast<double>(usage.ru_maxrss) * 1024 - figures[0], figures[1]};
}

void reportPeaks() {
    for (const Load& how : loads) {
        std::vector<Peak> peaks;
        for (int run = 0; run < peakRuns; ++run) peaks.push_back(measurePeak(how));
        std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.growth < b.growth; });
        const Peak& median = peaks[peaks.size() / 2];
        char text[240];
        std::snprintf(
            text, sizeof text,
            "%s of %d rows: peak memory %.1f MiB over %.1f MiB of packet = %.3g (median of %d; %.3g to %.3g)\n",
            how.name, peakRowCount, median.growth / 1048576, median.packet / 1048576, median.growth / median.packet,
            peakRuns, peaks.front().growth / peaks.front().packet, peaks.back().growth / peaks.back().packet);
        std::cout << text << std::flush;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // First, while this process is small: a child inherits its memory.
    reportPeaks();
    for (const Load& how : loads)
        benchmark::RegisterBenchmark(how.name, [&how](benchmark::State& state) {
            LoadBenchmark(state, how);
        })->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Load& how : loads) {
        reporter.ratio(how.name, "SimdjsonParse");
        reporter.ratio(how.name, "ParseOnly");
    }
    benchmark::Shutdown();
}
