/*
 * Builds an open data set of three branches, 0001 to 0003, with the cursor back on the first row,
 * and binds a data source to it. Tests read code() to see on which row a search left the cursor.
 */
#pragma once
// A small branch list (code, name) to search in, owned by the test.
#include "vcl/data/DataSet.h"
#include "vcl/data/DataSource.h"

namespace host::testing {

struct BranchList {
    BranchList() {
        branches.setName("qryFilial");
        branches.addStringField("CDFILIAL", 4).setDisplayLabel("Código");
        branches.addStringField("NMFILIAL", 40).setDisplayLabel("Nome");
        branches.open();
        for (const char* code : {"0001", "0002", "0003"}) {
            branches.append();
            branches.fieldByName("CDFILIAL").setAsString(code);
            branches.fieldByName("NMFILIAL").setAsString(std::string("Filial ") + code);
            branches.post();
        }
        branches.first();
        source.setDataSet(&branches);
    }
    std::string code() const { return branches.fieldByName("CDFILIAL").asString(); }

    // Declared before source, so it is destroyed after the source that points at it.
    vcl::DataSet branches;
    vcl::DataSource source;
};

}  // namespace host::testing
