#pragma once
// The rows the benchmarks load and encode: the layout of the screen's report list, with texts of
// every length, a null in every fourth row, numbers and date-times.
#include <string>
#include <vector>

#include "wire/DataPacket.h"

namespace {

const std::vector<wire::FieldDef> layout = {
    {"CDFILIAL", wire::FieldType::String, 4},       {"CDRELATORIO", wire::FieldType::String, 8},
    {"CDGRUPOOPER", wire::FieldType::String, 2},    {"IDSITANALISE", wire::FieldType::String, 1},
    {"DSINFOREL", wire::FieldType::String, 50},     {"NRSEQUENCIA", wire::FieldType::Float, 0},
    {"DTHRALTERACAO", wire::FieldType::DateTime, 0}};

wire::Row sampleRow(int i) {
    const std::string n = std::to_string(i);
    return {std::string("0001"),
            "REL" + n.substr(0, 5),
            std::to_string(i % 100).substr(0, 2),
            std::to_string(1 + i % 3),
            i % 4 ? wire::Value{"Relatório de análise número " + n} : wire::Value{wire::Null{}},
            static_cast<double>(i),
            wire::DateTime::fromParts(2026, 1 + i % 12, 1 + i % 28, i % 24)};
}

}  // namespace
