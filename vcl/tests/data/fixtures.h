#pragma once
// Small datasets for the data-side tests.
#include <string>
#include <vector>

#include "vcl/data/ClientDataSet.h"
#include "wire/DataPacket.h"

namespace vcl::test {

// CDGRUPOPER string 2, DSGRUPOPER string 30, NRAUT float.
inline wire::DataPacket groupPacket(const std::vector<std::pair<std::string, std::string>>& rows) {
    wire::DataPacket p;
    p.fields = {{"CDGRUPOPER", wire::FieldType::String, 2},
                {"DSGRUPOPER", wire::FieldType::String, 30},
                {"NRAUT", wire::FieldType::Float, 0}};
    double n = 1;
    for (const auto& [code, name] : rows) p.rows.push_back({code, name, n++});
    return p;
}

inline void defineGroupFields(ClientDataSet& ds) {
    ds.addStringField("CDGRUPOPER", 2);
    ds.addStringField("DSGRUPOPER", 30);
    ds.addFloatField("NRAUT");
}

// A dataset with the group fields holding rows "01".."0n" named "G1".."Gn".
inline void loadGroups(ClientDataSet& ds, int count) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i <= count; ++i)  // append, not "0" + ...: GCC 12 warns wrongly on that at -O3
        rows.emplace_back(std::string("0").append(std::to_string(i)), std::string("G").append(std::to_string(i)));
    if (ds.fieldCount() == 0) defineGroupFields(ds);
    ds.setData(groupPacket(rows));
}

// The codes of the rows in dataset order.
inline std::vector<std::string> codes(ClientDataSet& ds) {
    std::vector<std::string> out;
    const wire::DataPacket p = ds.data();
    for (const auto& row : p.rows) out.push_back(wire::displayText(row[0]));
    return out;
}

}  // namespace vcl::test
