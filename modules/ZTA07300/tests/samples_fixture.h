#pragma once
// Rows the sample-storage and certificate tests add to the screen's fixture: a second warehouse of
// branch 0001 and one of branch 0002, and further locations; and the stored record read back and
// changed before the screen loads it.
#include <string>

#include "harness/ScreenTest.h"

namespace zta07300::testing {

class SampleStorageTest : public ScreenTest {
protected:
    SampleStorageTest() {
        for (const char* row : {"('0001', '000002', 'Almoxarifado central')", "('0002', '000007', 'Depósito')"})
            database() << std::string("INSERT INTO ALMOXARIFADO VALUES ") + row;
        for (const char* row :
             {"('0001', '000001', '000011', 'Prateleira 11')", "('0001', '000002', '000020', 'Câmara fria')"})
            database() << std::string("INSERT INTO LOCALESTOQ VALUES ") + row;
    }

    // The server keeps an empty text as null.
    bool storedEmpty(const std::string& field, const std::string& branch = "0001") {
        const std::string value = storedControl(field, branch);
        return value.empty() || value == "<null>";
    }
    void storeControl(const std::string& field, const std::string& value, const std::string& branch = "0001") {
        database() << "UPDATE CONTROLECQ SET " + field + " = :v WHERE CDFILIAL = :b", soci::use(value),
            soci::use(branch);
    }
};

}  // namespace zta07300::testing
