// The situation of the re-analysis job on the "Reanálise" page: green exactly while it reads "Ativo",
// red otherwise, decided again at every load of a branch.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;

namespace {

// Reads the situation's text and font colour straight from the box, so the tests see what the user
// sees and not what the dataset holds.
class ReanalysisSchedule : public ScreenTest {
protected:
    std::string situationShown() { return form().dbeSitAgenda->text(); }
    vcl::Color situationColour() { return form().dbeSitAgenda->font().color; }
};

TEST_F(ReanalysisSchedule, TheJobOfTheBranchIsGreenWhileActiveAndRedOtherwise) {
    struct Case {
        const char* step;
        const char* activeFlag;  // of 0001's schedule; nullptr: branch 0002, never scheduled
        const char* shown;
        vcl::Color colour;
    };
    openScreen();
    // "Active again" follows "stopped" to show that the colour goes back to green and is not left
    // red by an earlier load. The last case then turns it red with no schedule row at all.
    for (const Case& c : {Case{"active", "S", "Ativo", vcl::clGreen}, Case{"stopped", "N", "Inativo", vcl::clRed},
                          Case{"active again", "S", "Ativo", vcl::clGreen},
                          Case{"never scheduled", nullptr, "Não agendado", vcl::clRed}}) {
        SCOPED_TRACE(c.step);
        if (c.activeFlag) {
            const std::string flag = c.activeFlag;  // bound by reference, so it must outlive the statement
            database() << "UPDATE AGENDAREANALISE SET IDATIVO = :flag WHERE CDFILIAL = '0001'", soci::use(flag);
        }
        // The first three passes choose 0001 again and again; each choice must read the schedule
        // anew, or the flag just changed would not show.
        chooseBranch(c.activeFlag ? "0001" : "0002");
        EXPECT_EQ(situationShown(), c.shown);
        EXPECT_EQ(situationColour(), c.colour);
    }
}

TEST_F(ReanalysisSchedule, OnlyTheExactWordAtivoIsGreen) {
    struct Case {
        wire::Value situation;
        vcl::Color colour;
    };
    // Builds the server's answer by hand: one row with both times null, so the situation is the
    // only thing that differs between the cases.
    const auto schedule = [](wire::Value situation) {
        wire::DataPacket packet;
        packet.fields = {{"DTHRULTIMACONSULTA", wire::FieldType::DateTime},
                         {"DTHRPROXIMACONSULTA", wire::FieldType::DateTime},
                         {"SITUACAOCONSUL", wire::FieldType::String, 20}};
        packet.rows = {{wire::Null{}, wire::Null{}, std::move(situation)}};
        return packet;
    };
    ScriptedServer& server = scriptServer();
    // The screen opens on "Ativo", so the first case, "ATIVO", has to turn a green box red.
    server.answer("getConsGeraReana", schedule(std::string("Ativo")));
    openScreen();
    // Case, a trailing blank, an empty text and null each make the word differ, and all of them
    // give red. The exact word comes in between so that red must be decided afresh after green.
    for (const Case& c : {Case{std::string("ATIVO"), vcl::clRed}, Case{std::string("Ativo"), vcl::clGreen},
                          Case{std::string("ativo"), vcl::clRed}, Case{std::string("Ativo "), vcl::clRed},
                          Case{std::string(""), vcl::clRed}, Case{std::string("Ativo"), vcl::clGreen},
                          Case{wire::Null{}, vcl::clRed}}) {
        SCOPED_TRACE(wire::displayText(c.situation));
        // The answer is replaced before the branch is chosen, since choosing it is what fetches
        // the situation and sets the colour.
        server.answer("getConsGeraReana", schedule(c.situation));
        chooseBranch("0001");
        EXPECT_EQ(situationColour(), c.colour);
    }
}

}  // namespace
