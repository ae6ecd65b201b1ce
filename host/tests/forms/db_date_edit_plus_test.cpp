#include <gtest/gtest.h>

#include "ScriptedDialogsFixture.h"
#include "host/forms/DBDateEditPlus.h"
#include "vcl/Form.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"
#include "vcl/testing/FormDriver.h"

namespace {

using host::TDBDateEditPlus;
using wire::DateTime;

// depUltConsulta on a schedule record holding 18/12/2026 09:48:45.
class DBDateEditPlusTest : public host::testing::WithScriptedDialogs {
protected:
    void SetUp() override {
        WithScriptedDialogs::SetUp();
        schedule->addDateTimeField("DTHRULTIMACONSULTA");
        source->setDataSet(schedule);
        box->setName("depUltConsulta");
        box->setParent(&form);
        box->setValidDateColor(vcl::clBlue);
        form.show();
    }
    void load(const wire::Value& when) {
        schedule->setData(wire::DataPacket{schedule->fieldDefs(), {{when}}});
        box->setDataSource(source);
        box->setDataField("DTHRULTIMACONSULTA");
    }
    DateTime stored() const { return schedule->fieldByName("DTHRULTIMACONSULTA").asDateTime(); }

    vcl::Form form;
    vcl::ClientDataSet* schedule = new vcl::ClientDataSet(&form);
    vcl::DataSource* source = new vcl::DataSource(&form);
    TDBDateEditPlus* box = new TDBDateEditPlus(&form);
};

TEST_F(DBDateEditPlusTest, ShowsTheDateOnlyInTheValidDateColour) {
    load(DateTime::fromParts(2026, 12, 18, 9, 48, 45));
    EXPECT_EQ(box->text(), "18/12/2026");
    EXPECT_TRUE(box->validDate());
    EXPECT_EQ(box->font().color, vcl::clBlue);
    EXPECT_EQ(box->NomeDia(), "Sexta");
}

TEST_F(DBDateEditPlusTest, SaveTimeShowsTheTimeOfDayToo) {
    box->setSaveTime(true);
    load(DateTime::fromParts(2026, 12, 18, 9, 48, 45));
    EXPECT_EQ(box->text(), "18/12/2026 09:48:45");
    EXPECT_EQ(box->NomeDia(), "Sexta");
}

TEST_F(DBDateEditPlusTest, NullDateIsEmptyWithoutWeekdayInTheNormalColour) {
    load(wire::Null{});
    EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(box->validDate());
    EXPECT_EQ(box->NomeDia(), "");
    EXPECT_EQ(box->font().color, vcl::clWindowText);
}

TEST_F(DBDateEditPlusTest, TypedDateIsSavedAtMidnight) {
    load(DateTime::fromParts(2026, 12, 18, 9, 48, 45));
    vcl::testing::FormDriver driver(form, dialogs);
    driver.fill("depUltConsulta", "25/12/2026");
    schedule->post();
    EXPECT_EQ(stored(), DateTime::fromParts(2026, 12, 25));
    EXPECT_EQ(box->NomeDia(), "Sexta");
}

TEST_F(DBDateEditPlusTest, WeekdayNamesFollowTheCalendarFromSundayOn) {
    box->setNomeSemana({"D", "2a", "3a", "4a", "5a", "6a", "S"});
    const std::pair<const char*, const char*> cases[] = {
        {"20/12/2026", "D"}, {"21/12/2026", "2a"}, {"29/02/2024", "5a"},
        {"30/12/1899", "S"}, {"29/12/1899", "6a"}, {"31/13/2026", ""},
    };
    for (const auto& [date, weekday] : cases) {
        box->setText(date);
        EXPECT_EQ(box->NomeDia(), weekday) << date;
    }
}

}  // namespace
