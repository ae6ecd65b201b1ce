#pragma once
// The base of the permission pages' tests: the page opened on branch 0001, rows typed into its grid
// cell by cell, and the stored rows read back from the database.
#include <string>
#include <vector>

#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"

namespace zta07300::testing {

class PermissionsTest : public ScreenTest {
protected:
    using Texts = std::vector<std::string>;

    // Opens the screen on the page ("tshPermissao" or "tbsRel") with nothing shown yet.
    TfrmParamZTA& openPage(const char* page) {
        TfrmParamZTA& screen = openScreen();
        user().selectPage(page);
        dialogs.clearShown();
        return screen;
    }
    // Include, then each text typed into the next cell of the new row, Tab between them.
    void typeNewRow(vcl::DBGrid& grid, const Texts& cells) {
        user().click("sbtIncluir");
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) user().pressTab();
            grid.userTypeText(cells[i]);
        }
    }
    // The stored rows of the query, one text per row.
    Texts stored(const std::string& query) {
        soci::rowset<std::string> rows = database().prepare << query;
        return Texts(rows.begin(), rows.end());
    }
    Texts storedAuthorisations() {
        return stored(
            "SELECT CDGRUPOPER || ' ' || IDAUTGRUPOP || ' ' || NRAUTGRUPOP || ' ' || CDSETOR FROM AUTGRUPOP "
            "ORDER BY CDGRUPOPER, IDAUTGRUPOP, NRAUTGRUPOP");
    }
    Texts storedReportPermissions() {
        return stored(
            "SELECT CDFILIAL || ' ' || CDRELATORIO || ' ' || CDGRUPOOPER || ' ' || IDSITANALISE || ' ' || "
            "DSINFOREL FROM PERMIREL ORDER BY CDFILIAL, CDRELATORIO, CDGRUPOOPER, IDSITANALISE");
    }
    // The kinds of the busy animations shown, in order.
    std::vector<int> busyKindsShown() const {
        std::vector<int> kinds;
        for (const vcl::ShownDialog& d : dialogs.shown())
            if (d.kind == vcl::ShownDialog::Kind::BusyShow) kinds.push_back(d.busyKind);
        return kinds;
    }
    // The field of the grid's selected column, while the grid holds the focus.
    std::string focusedColumn(const vcl::DBGrid& grid) {
        if (user().focused() != grid.name() || !grid.selectedField()) return "";
        return grid.selectedField()->fieldName();
    }
};

}  // namespace zta07300::testing
