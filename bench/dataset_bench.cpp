// Loading a 100,000-row data packet (JSON text) into a client dataset, against parsing the same
// bytes with nlohmann::json alone; and taking the change set after 1,000 changes.
// Prints the ratio load / parse at the end.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "RatioReporter.h"
#include "vcl/data/ClientDataSet.h"
#include "wire/Json.h"

namespace {

using wire::FieldType;

constexpr int rowCount = 100'000;
constexpr int changeCount = 1'000;

const std::vector<wire::FieldDef> layout = {
    {"CDFILIAL", FieldType::String, 4},     {"CDRELATORIO", FieldType::String, 8},
    {"CDGRUPOOPER", FieldType::String, 2},  {"IDSITANALISE", FieldType::String, 1},
    {"DSINFOREL", FieldType::String, 50},   {"NRSEQUENCIA", FieldType::Float, 0},
    {"DTHRALTERACAO", FieldType::DateTime, 0}};

const std::string& packetText() {
    static const std::string text = [] {
        wire::DataPacket p;
        p.fields = layout;
        p.rows.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i) {
            const std::string n = std::to_string(i);
            p.rows.push_back({std::string("0001"), "REL" + n.substr(0, 5), std::to_string(i % 100).substr(0, 2),
                              std::to_string(1 + i % 3),
                              i % 4 ? wire::Value{"Relatório de análise número " + n} : wire::Value{wire::Null{}},
                              static_cast<double>(i), wire::DateTime::fromParts(2026, 1 + i % 12, 1 + i % 28, i % 24)});
        }
        return wire::encodePacket(p);
    }();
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

void LoadIntoDataSet(benchmark::State& state) {
    const std::string& text = packetText();
    vcl::ClientDataSet ds;
    defineFields(ds);
    for (auto _ : state) {
        ds.setData(wire::decodePacket(text));
        benchmark::DoNotOptimize(ds.recordCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LoadIntoDataSet)->Unit(benchmark::kMillisecond);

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

// Keeps each benchmark's real time per iteration (the mean over repetitions) for the ratio.

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("LoadIntoDataSet", "ParseOnly");
    benchmark::Shutdown();
}
