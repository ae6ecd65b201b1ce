#include <gtest/gtest.h>

#include "host/forms/Consiste.h"
#include "vcl/Exceptions.h"
#include "vcl/Form.h"
#include "vcl/data/DBGrid.h"

namespace {

// dbgPermissao with its three columns.
TEST(IndiceCol, FindsTheColumnOfAFieldIgnoringLetterCase) {
    vcl::Form form;
    auto* grid = new vcl::DBGrid(&form);
    grid->setName("dbgPermissao");
    for (const char* field : {"CDGRUPOPER", "IDAUTGRUPOP", "CDSETOR"}) grid->addColumn(field);
    EXPECT_EQ(host::Consiste::IndiceCol(*grid, "IDAUTGRUPOP"), 1);
    EXPECT_EQ(host::Consiste::IndiceCol(*grid, "cdsetor"), 2);
    try {
        host::Consiste::IndiceCol(*grid, "IDSITANALISE");
        FAIL() << "no error for a field without a column";
    } catch (const vcl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("IDSITANALISE"), std::string::npos);
    }
}

}  // namespace
