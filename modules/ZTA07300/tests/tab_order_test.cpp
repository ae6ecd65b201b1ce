// Moving through the pages with Tab follows their tab order, not the order they are drawn in.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"

using namespace zta07300::testing;

namespace {

using Names = std::vector<std::string>;

// Presses Tab through a page and compares the names of the controls that take the focus with a
// fixed list, so a moved, added or disabled stop shows up at its position.
class TabOrder : public ScreenTest {
protected:
    // The starting control counts as the first stop, so a count of 13 means 12 presses of Tab.
    Names tabFrom(const char* first, std::size_t count) {
        user().focus(first);
        Names visited{user().focused()};
        while (visited.size() < count) {
            user().pressTab();
            visited.push_back(user().focused());
        }
        return visited;
    }
};

TEST_F(TabOrder, QualityPageEndsWithTheVersioningBox) {
    openScreen();
    EXPECT_EQ(tabFrom("dbeNrDiaMinQua", 13),
              (Names{"dbeNrDiaMinQua", "dbcAuditAna", "dbcUtSegLibAna", "dbeQuimico", "dbcRateiaCusto",
                     "dbcControlaLocal", "dbeCdAlmox", "dbeCdLocal", "dbcCertPrAcab", "dbeCertPrAcab", "DBCheckBox1",
                     "dbcFichEmer", "dbcIdUtilVersAna"}));
}

TEST_F(TabOrder, PartialApprovalBoxesGoByTheirOwnOrder) {
    openScreen();
    // The screen opens on another page, so this one is brought up before its boxes are focused.
    user().selectPage("tshAna");
    EXPECT_EQ(tabFrom("DBCheckBox2", 4), (Names{"DBCheckBox2", "DBCheckBox3", "DBCheckBox4", "DBCheckBox5"}));
}

}  // namespace
