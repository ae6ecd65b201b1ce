// The dialogs' web forms on the worker's side, with the page played by a script of answers: what
// each window sends the page, and what the page's answers do to the model.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include <host/Settings.h>
#include <vcl/Form.h>
#include <vcl/OpenDialog.h>
#include <vcl/Texts.h>
#include <vcl/data/ClientDataSet.h>
#include <vcl/data/DataSource.h>

#include "ReportFolder.h"
#include "WebDialogs.h"

namespace zweb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The page: answers each question with the next scripted answer and keeps what it was sent.
struct ScriptedPage {
    // Taken from the front, one per question, so a test lists them in the order in which the
    // windows will ask.
    std::deque<json> answers;
    std::vector<json> questions;
    std::vector<json> changes;
    // The callbacks hold `this`, so a page must stay where it was built: a copied or moved one
    // would still record into the old object.
    WebDialogs dialogs{{.ask =
                            [this](const json& question) {
                                // Kept before the script is looked at, so even a question that has
                                // no answer left can be read afterwards.
                                questions.push_back(question);
                                // A window that asks once more than the script foresees gets an
                                // exception instead of an invented answer.
                                if (answers.empty()) throw std::logic_error("unexpected question: " + question.dump());
                                json answer = answers.front();
                                answers.pop_front();
                                return answer;
                            },
                        .show = [this](const json& change) { changes.push_back(change); },
                        .elementOf = [](const vcl::Form* form) { return form ? 7 : 0; }}};
};

// Three rows with codes "01" to "03", so that a row's number and its code tell the same position
// and current() shows where the dataset stands.
struct Chemists : ::testing::Test {
    ScriptedPage page;
    vcl::ClientDataSet chemists;
    vcl::DataSource source;
    Chemists() {
        source.setDataSet(&chemists);
        chemists.setData(
            wire::DataPacket{{{"CDQUIMICO", wire::FieldType::String, 2}, {"NMQUIMICO", wire::FieldType::String, 30}},
                             {{std::string("01"), std::string("Ana Paula Ribeiro")},
                              {std::string("02"), std::string("Carlos Eduardo Lima")},
                              {std::string("03"), std::string("Élida São Tiago")}}});
        // Only this field gets a label of its own; the search window is expected to use it as the
        // column's title in place of the field's name.
        chemists.fieldByName("NMQUIMICO").setDisplayLabel("Nome");
    }
    std::string current() { return chemists.fieldByName("CDQUIMICO").asString(); }
};

TEST_F(Chemists, SearchSendsTheRowsAndMovesTheDatasetToThePickedOne) {
    // Starts on neither the first row nor the picked one, so that the row sent and the row moved
    // to can each be told from a default.
    chemists.setRecNo(2);
    // Rows are counted from 1, as setRecNo counts them: row 3 is the one with code "03".
    page.answers = {{{"t", "answer"}, {"button", "ok"}, {"row", 3}}};
    EXPECT_TRUE(page.dialogs.search(source, "Químico", "Nenhum químico."));
    EXPECT_EQ(current(), "03");
    const json& question = page.questions.at(0);
    EXPECT_EQ(question["op"], "search");
    EXPECT_EQ(question["title"], "Químico");
    EXPECT_EQ(question["row"], 2) << "the window opens on the current row";
    EXPECT_EQ(question["columns"][1]["title"], "Nome");
    // The width is the field's size in the packet, 30 characters for NMQUIMICO.
    EXPECT_EQ(question["columns"][1]["width"], 30);
    EXPECT_EQ(question["rows"], json::parse(R"([["01","Ana Paula Ribeiro"],["02","Carlos Eduardo Lima"],
                                                ["03","Élida São Tiago"]])"));
}

TEST_F(Chemists, SearchLeavesTheDatasetOnCancelOrAnAnswerThatNamesNoRow) {
    // With three rows the valid numbers are 1 to 3, so 0 and 4 lie just outside on either side.
    // The others lack a row, give it as a text, give the button as a number, or cancel while
    // naming a row that exists; none of them may move the dataset.
    const json answers[] = {
        {{"button", "cancel"}},
        {{"button", "ok"}},
        {{"button", "ok"}, {"row", 0}},
        {{"button", "ok"}, {"row", 4}},
        {{"button", "ok"}, {"row", "3"}},
        {{"button", 3}, {"row", 3}},
        {{"button", "cancel"}, {"row", 3}},
    };
    for (const json& answer : answers) {
        // Each case starts from row 1 again, so one that wrongly moved the dataset does not spoil
        // the next.
        chemists.setRecNo(1);
        page.answers = {answer};
        EXPECT_FALSE(page.dialogs.search(source, "Químico", "")) << answer.dump();
        EXPECT_EQ(current(), "01") << answer.dump();
    }
}

TEST_F(Chemists, SearchOverNoRowsSaysTheEmptyTextInstead) {
    // Replaces the fixture's packet with one that has a field but no rows.
    chemists.setData(wire::DataPacket{{{"CDQUIMICO", wire::FieldType::String, 2}}, {}});
    page.answers = {{{"button", "ok"}}};
    EXPECT_FALSE(page.dialogs.search(source, "Químico", "Nenhum químico cadastrado."));
    // An assertion and not an expectation: the lines below index the first question, which must
    // exist.
    ASSERT_EQ(page.questions.size(), 1u);
    EXPECT_EQ(page.questions[0]["op"], "message");
    EXPECT_EQ(page.questions[0]["text"], "Nenhum químico cadastrado.");
    EXPECT_EQ(page.questions[0]["caption"], "Químico");
}

TEST_F(Chemists, FinderStaysOpenWithANoteUntilAValueStartsARowsText) {
    const std::vector<vcl::FindChoice> choices{{"CDQUIMICO", "Código"}, {"NMQUIMICO", "Nome"}};
    // "Lima" only ends "Carlos Eduardo Lima", so it finds nothing. "Ana" would start a name, but
    // its field is not among the choices. "élida sÃo" starts "Élida São Tiago" once letter case is
    // ignored, which ends the loop.
    page.answers = {{{"button", "find"}, {"field", "NMQUIMICO"}, {"value", "Lima"}},
                    {{"button", "find"}, {"field", "NOTOFFERED"}, {"value", "Ana"}},
                    {{"button", "find"}, {"field", "NMQUIMICO"}, {"value", "élida sÃo"}}};
    // Comes back only on a match or on closing, so all three answers are used up within this one
    // call.
    page.dialogs.findRecord(chemists, choices);
    EXPECT_EQ(current(), "03") << "letter case ignored, accented letters too";
    ASSERT_EQ(page.questions.size(), 3u);
    EXPECT_EQ(page.questions[0]["note"], "");
    // Before the user has chosen anything, the first of the choices is selected.
    EXPECT_EQ(page.questions[0]["field"], "CDQUIMICO");
    EXPECT_EQ(page.questions[1]["note"], "Registro não encontrado.") << "a value inside the text does not match";
    // What the user typed and the field chosen come back in the next question, so a failed search
    // can be corrected rather than typed again.
    EXPECT_EQ(page.questions[1]["value"], "Lima");
    EXPECT_EQ(page.questions[1]["field"], "NMQUIMICO");
    // After an unknown field the window falls back to the first choice.
    EXPECT_EQ(page.questions[2]["field"], "CDQUIMICO") << "a field not offered is not searched";
}

TEST_F(Chemists, FinderClosedLeavesTheDataset) {
    chemists.setRecNo(2);
    // The answer carries a field and value that would find row 1; staying on row 2 shows that the
    // button alone decides.
    page.answers = {{{"button", "close"}, {"field", "CDQUIMICO"}, {"value", "01"}}};
    page.dialogs.findRecord(chemists, {{"CDQUIMICO", "Código"}});
    EXPECT_EQ(current(), "02");
}

TEST(BusyAnimation, IsShownAtOnceAndKeptForAPageThatComesBack) {
    ScriptedPage page;
    vcl::Form form;
    // No form becomes element 0 through the page's elementOf. With an empty caption the kind
    // supplies the text: 1 gives "Gravando..." and 6 gives "Consultando...".
    page.dialogs.showBusy(nullptr, 1, "");
    page.dialogs.showBusy(&form, 6, "");
    // Shown again for the same form, it replaces the earlier entry: shown() below holds one entry
    // for form 7, with the newer caption.
    page.dialogs.showBusy(&form, 6, "Enviando e-mails");
    // Ends only the animation that belongs to no form; the one of `form` stays.
    page.dialogs.hideBusy(nullptr);
    // Three showings and one hiding, each sent as its own change.
    ASSERT_EQ(page.changes.size(), 4u);
    EXPECT_EQ(page.changes[0], json::parse(R"({"op":"busy","form":0,"kind":"saving","caption":"Gravando..."})"));
    EXPECT_EQ(page.changes[1]["caption"], "Consultando...");
    EXPECT_EQ(page.changes[3], json::parse(R"({"op":"busy","form":0,"done":true})"));
    // What a page that connects again has to be told: animations still running, without those
    // already hidden.
    EXPECT_EQ(
        page.dialogs.shown(),
        (std::vector<json>{json::parse(R"({"op":"busy","form":7,"kind":"reading","caption":"Enviando e-mails"})")}));
    // The first call sends the fifth change; the second finds nothing left to hide and sends none.
    page.dialogs.hideBusy(&form);
    page.dialogs.hideBusy(&form);
    EXPECT_TRUE(page.dialogs.shown().empty());
    EXPECT_EQ(page.changes.size(), 5u) << "hiding what is not shown sends nothing";
}

// A report directory with a folder inside, links in and out, and a file beside it outside.
struct ReportTree : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture running at the same time in
    // separate processes do not remove each other's files.
    fs::path base = fs::temp_directory_path() /
                    ("zta-reports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // One level below base, which leaves room for files outside the report directory that the
    // fixture still owns and removes. It is built from base and so must be declared after it.
    fs::path root = base / "relatorios";
    // Read while the members are initialised, before the constructor's body changes the setting;
    // the destructor puts it back.
    std::string previousReportDir = host::hostSettings().reportDir;
    ReportTree() {
        fs::create_directories(root / "lotes");
        fs::create_directories(base / "outros");
        // "relatorios-velhos.qr2" begins with the report directory's own name, so a check that
        // merely compared the start of the path as text would take it for a file inside.
        for (const fs::path& file : {root / "certificado.qr2", root / "lotes" / "lote.qr2", root / "leia.txt",
                                     base / "outros" / "segredo.qr2", base / "relatorios-velhos.qr2"})
            std::ofstream(file) << "modelo";
        // "fora" and "atalho.qr2" lead outside the report directory, while "recentes" leads to a
        // folder within it and must go on working.
        fs::create_directory_symlink(base / "outros", root / "fora");
        fs::create_symlink(base / "outros" / "segredo.qr2", root / "atalho.qr2");
        fs::create_directory_symlink(root / "lotes", root / "recentes");
        // The setting is shared by the whole process and ends in a slash here, unlike the root
        // handed to ReportFolder.
        host::hostSettings().reportDir = root.string() + "/";
    }
    ~ReportTree() override {
        host::hostSettings().reportDir = previousReportDir;
        // remove_all deletes symbolic links themselves and does not follow them.
        fs::remove_all(base);
    }
};

TEST_F(ReportTree, NamesAreResolvedAndRefusedOutsideTheDirectory) {
    const ReportFolder folder(root);
    // An empty `resolved` means refused. Absolute names are accepted when they lie inside, links
    // resolve to what they point at, and a file that does not exist yet, like novo.qr2, still
    // resolves. The last name needs its explicit length, 15 characters, the zero byte and 8 more,
    // or the string would end at the zero byte and look like an ordinary name.
    const struct {
        fs::path from;
        std::string name;
        std::optional<fs::path> resolved;
    } cases[] = {
        {root, "certificado.qr2", root / "certificado.qr2"},
        {root, "lotes/../lotes/lote.qr2", root / "lotes" / "lote.qr2"},
        {root, (root / "lotes").string(), root / "lotes"},
        {root, "recentes/lote.qr2", root / "lotes" / "lote.qr2"},
        {root, "novo.qr2", root / "novo.qr2"},
        {root / "lotes", "..", root},
        {root, "..", std::nullopt},
        {root / "lotes", "../../outros/segredo.qr2", std::nullopt},
        {root, "/etc/passwd", std::nullopt},
        {root, (base / "relatorios-velhos.qr2").string(), std::nullopt},
        {root, "fora/segredo.qr2", std::nullopt},
        {root, "atalho.qr2", std::nullopt},
        {root, "fora/../certificado.qr2", std::nullopt},  // the link is followed before the `..`
        {root, std::string("certificado.qr2\0/../../x", 24), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(folder.resolve(c.from, c.name), c.resolved) << c.name;

    // Folders come before files, and each group is in order of name. A link to a folder inside
    // counts as a folder.
    const std::vector<ReportFolder::Entry> listed{
        {"lotes", true}, {"recentes", true}, {"certificado.qr2", false}, {"leia.txt", false}};
    EXPECT_EQ(folder.list(root), listed) << "the links that lead outside are not listed";
}

TEST_F(ReportTree, FileDialogBrowsesFoldersAndRefusesToLeaveTheDirectory) {
    vcl::OpenDialog dialog(nullptr);
    dialog.setTitle("Modelos de Relatórios");
    // Label and patterns alternate between the bars, and a semicolon separates patterns. "Vazio"
    // has no pattern, so only two filters reach the page.
    dialog.setFilter("Modelos de Relatórios (.qr2)|*.qr2|Todos|*.*;*|Vazio|");
    dialog.setDefaultExt("qr2");
    // Both the folder and the file name point outside: the folder is replaced by the report
    // directory, and of the file only its bare name is kept.
    dialog.setInitialDir((base / "outros").string());
    dialog.setFileName((base / "outros" / "segredo.qr2").string());
    ScriptedPage page;
    // The first name is refused and asked again, the second is a folder and is entered, and the
    // third gets the default extension: "lote" becomes lotes/lote.qr2.
    page.answers = {{{"button", "open"}, {"name", "../outros/segredo.qr2"}},
                    {{"button", "open"}, {"name", "lotes"}},
                    {{"button", "open"}, {"name", "lote"}}};
    EXPECT_EQ(page.dialogs.executeOpenDialog(dialog), (root / "lotes" / "lote.qr2").string());

    ASSERT_EQ(page.questions.size(), 3u);
    const json& first = page.questions[0];
    EXPECT_EQ(first["folder"], root.string()) << "an initial folder outside starts at the report directory";
    EXPECT_EQ(first["up"], false);
    EXPECT_EQ(first["name"], "segredo.qr2");
    EXPECT_EQ(first["filters"], json::parse(R"json([{"label":"Modelos de Relatórios (.qr2)","patterns":["*.qr2"]},
                                                     {"label":"Todos","patterns":["*.*","*"]}])json"));
    // The refusal names the directory the user has to stay in.
    EXPECT_NE(page.questions[1]["note"].get<std::string>().find(root.string()), std::string::npos);
    EXPECT_EQ(page.questions[1]["folder"], root.string());
    EXPECT_EQ(page.questions[2]["folder"], (root / "lotes").string());
    // Inside a subfolder there is a way up; at the report directory itself there was none.
    EXPECT_EQ(page.questions[2]["up"], true);
    EXPECT_EQ(page.questions[2]["note"], "");
    EXPECT_EQ(page.questions[2]["entries"], json::parse(R"([{"name":"lote.qr2","folder":false}])"));
    EXPECT_EQ(page.questions[2]["more"], "");
}

TEST_F(ReportTree, FileDialogListsAFolderOfManyEntriesUpToItsLimitAndTellsOfTheRest) {
    const fs::path many = root / "muitos";
    // Its name sorts after all the m files, so finding it first shows that folders precede files
    // whatever their names.
    fs::create_directories(many / "zz-pasta");
    // One file over the limit, plus the folder, makes two entries too many, which is the "Mais 2
    // itens" expected below.
    for (std::size_t i = 0; i < maxListedEntries + 1; ++i) std::ofstream(many / ("m" + std::to_string(i) + ".qr2"));
    vcl::OpenDialog dialog(nullptr);
    dialog.setInitialDir(many.string());
    ScriptedPage page;
    page.answers = {{{"button", "open"}, {"name", "m7.qr2"}}};
    EXPECT_EQ(page.dialogs.executeOpenDialog(dialog), (many / "m7.qr2").string()) << "an entry not listed can be named";
    const json& question = page.questions.at(0);
    ASSERT_EQ(question["entries"].size(), maxListedEntries);
    EXPECT_EQ(question["entries"][0], json::parse(R"({"name":"zz-pasta","folder":true})")) << "folders first";
    EXPECT_NE(question["more"].get<std::string>().find("Mais 2 itens"), std::string::npos) << question["more"];
}

TEST_F(ReportTree, DesignerSendsTheModelUpToItsLimitAndSaysWhyItShowsNoOther) {
    // When the model cannot be shown, the reason takes the place of its content in the question.
    const std::string unreadable(vcl::libText(vcl::LibText::DesignerUnreadable));
    const std::string tooLarge = "O arquivo do modelo tem mais de 4 MiB e não pode ser aberto no editor.";
    // Exactly the largest size still shown; grande.qr2 has one byte more and gets the message
    // instead.
    const std::string atLimit(maxModelBytes, 'x');
    std::ofstream(root / "limite.qr2", std::ios::binary) << atLimit;
    std::ofstream(root / "grande.qr2", std::ios::binary) << atLimit << 'x';
    // Two bytes that stand for accented letters in Latin-1 but form no valid UTF-8.
    std::ofstream(root / "latin1.qr2", std::ios::binary) << "Rela\xe7\xe3o";
    // `content` is a reference. The temporary made from "modelo" lives as long as the array only
    // because the aggregate is initialised with braces; a constructor or a std::vector would leave
    // it dangling.
    const struct {
        fs::path file;
        const std::string& content;
    } cases[] = {
        {root / "certificado.qr2", "modelo"}, {root / "limite.qr2", atLimit}, {root / "grande.qr2", tooLarge},
        {root / "falta.qr2", unreadable},     {root / "lotes", unreadable},
    };
    for (const auto& c : cases) {
        // A new page for each case, so that question 0 belongs to this file.
        ScriptedPage page;
        page.answers = {{{"button", "close"}}};
        page.dialogs.designReport({c.file.string(), "vaDirira", wire::DateTime{}});
        const json& question = page.questions.at(0);
        EXPECT_EQ(question["op"], "designer");
        // Compared with == inside EXPECT_TRUE, so a mismatch prints the file's name and not
        // megabytes of content.
        EXPECT_TRUE(question["content"].get<std::string>() == c.content) << c.file;
        EXPECT_EQ(question["details"][0][1], c.file.string());
    }
    ScriptedPage page;
    page.answers = {{{"button", "close"}}};
    page.dialogs.designReport({(root / "latin1.qr2").string(), "", wire::DateTime{}});
    // dump() throws on invalid UTF-8 by default, so this passes only if the content was made valid
    // before it was put in the question.
    EXPECT_NO_THROW(page.questions.at(0).dump()) << "bytes that are not UTF-8 still make a message";
}

TEST_F(ReportTree, FileDialogCancelledOrWithoutADirectoryChoosesNothing) {
    vcl::OpenDialog dialog(nullptr);
    // With this option a missing file leads to a note and another question instead of being
    // returned.
    dialog.setOptions({vcl::OpenOption::FileMustExist});
    ScriptedPage page;
    // The cancelling answer names a file that exists, which must not count as a choice.
    page.answers = {{{"button", "open"}, {"name", "falta.qr2"}}, {{"button", "cancel"}, {"name", "certificado.qr2"}}};
    EXPECT_EQ(page.dialogs.executeOpenDialog(dialog), std::nullopt);
    EXPECT_EQ(page.questions.at(1)["note"], "O arquivo falta.qr2 não existe.");

    // Changed after the page and the dialog were built: the directory must be taken from the
    // settings at each call. The fixture's destructor restores the setting.
    host::hostSettings().reportDir = (base / "nenhuma").string() + "/";
    page.answers = {{{"button", "ok"}}};
    EXPECT_EQ(page.dialogs.executeOpenDialog(dialog), std::nullopt);
    // The page still holds the two questions from above, so the message is the last one.
    EXPECT_EQ(page.questions.back()["op"], "message") << "the user is told there is nothing to browse";
}

}  // namespace
}  // namespace zweb
