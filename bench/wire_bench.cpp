// Encoding a reply that carries a 20,000-row packet, with the JSON library's document and with the
// packet's fields known (its rows written directly), against the library dumping a document already
// built; and decoding the packet's text, against simdjson's DOM parse of the same bytes.
// Prints the ratios to those baselines at the end.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "RatioReporter.h"
#include "SamplePacket.h"
#include "wire/Call.h"
#include "wire/Json.h"

namespace {

constexpr int rowCount = 20'000;

const wire::CallReply& reply() {
    static const wire::CallReply r = [] {
        wire::CallReply out;
        wire::DataPacket packet{layout, {}};
        for (int i = 0; i < rowCount; ++i) packet.rows.push_back(sampleRow(i));
        out.result = std::move(packet);
        out.vars = {std::string("0001")};
        return out;
    }();
    return r;
}

void Dump(benchmark::State& state) {
    const nlohmann::json document = nlohmann::json::parse(wire::encodeReply(reply()));
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
}
BENCHMARK(Dump)->Unit(benchmark::kMillisecond);

void EncodeReply(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wire::encodeReply(reply()));
}
BENCHMARK(EncodeReply)->Unit(benchmark::kMillisecond);

void EncodeReplyKnownFields(benchmark::State& state) {
    const wire::PacketFields known(layout);
    for (auto _ : state) benchmark::DoNotOptimize(wire::encodeReply(reply(), known));
}
BENCHMARK(EncodeReplyKnownFields)->Unit(benchmark::kMillisecond);

const std::string& packetText() {
    static const std::string text = wire::encodePacket(std::get<wire::DataPacket>(reply().result));
    return text;
}

void SimdjsonParse(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(packetText()).get(root)) state.SkipWithError("simdjson refused the packet");
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(SimdjsonParse)->Unit(benchmark::kMillisecond);

void DecodePacket(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wire::decodePacket(packetText()));
}
BENCHMARK(DecodePacket)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("EncodeReply", "Dump");
    reporter.ratio("EncodeReplyKnownFields", "Dump");
    reporter.ratio("EncodeReplyKnownFields", "EncodeReply");
    reporter.ratio("DecodePacket", "SimdjsonParse");
    benchmark::Shutdown();
}
