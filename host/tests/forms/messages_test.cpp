#include <gtest/gtest.h>

#include "ScriptedDialogsFixture.h"
#include "host/forms/Messages.h"
#include "vcl/Exceptions.h"

namespace {

using host::TMessages;

class MessagesTest : public host::testing::WithScriptedDialogs {
protected:
    void SetUp() override {
        WithScriptedDialogs::SetUp();
        table.setName("msgPadrao");
        table.setLines({"Filial_Inf|Filial deve ser informada.", "Canc|Deseja cancelar?", "Lista|a|b"});
    }
    TMessages table{nullptr};
};

TEST_F(MessagesTest, KeyLookupIgnoresLetterCaseAndKeepsBarsInTheText) {
    const std::pair<const char*, const char*> cases[] = {
        {"Filial_inf", "Filial deve ser informada."},
        {"FILIAL_INF", "Filial deve ser informada."},
        {"canc", "Deseja cancelar?"},
        {"Lista", "a|b"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(table.Msg(key), text) << key;
}

TEST_F(MessagesTest, UnknownKeyNamesTheKeyAndTheTable) {
    try {
        table.Msg("Filial_cad");
        FAIL() << "no error for an unknown key";
    } catch (const vcl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Filial_cad"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("msgPadrao"), std::string::npos);
    }
}

TEST_F(MessagesTest, BadLinesAreRefusedAndTheTableStaysAsItWas) {
    const std::vector<std::string> bad[] = {
        {"Nova|texto", "sem barra"},
        {"|sem chave"},
        {"Dup|um", "DUP|dois"},
    };
    for (const auto& lines : bad) EXPECT_THROW(table.setLines(lines), vcl::Exception) << lines.back();
    EXPECT_THROW(table.addLine("canc|de novo"), vcl::Exception);
    EXPECT_EQ(table.lines().size(), 3u);
    EXPECT_FALSE(table.contains("Nova"));
    EXPECT_EQ(table.Msg("Canc"), "Deseja cancelar?");
}

TEST_F(MessagesTest, ShowMsgShowsTheTextWithTypeAndButtonsAndReturnsThePressedButton) {
    dialogs.answer(vcl::mrYes);
    const auto result = table.ShowMsg("CANC", vcl::MsgDlgType::Confirmation, {vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No});
    EXPECT_EQ(result, 6);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& shown = dialogs.shown().front();
    EXPECT_EQ(shown.text, "Deseja cancelar?");
    EXPECT_EQ(shown.type, vcl::MsgDlgType::Confirmation);
    EXPECT_EQ(shown.buttons, (vcl::MsgDlgButtons{vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No}));
}

}  // namespace
