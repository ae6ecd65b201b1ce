/*
 * Checks what happens to an exception thrown in a user action, when a form closed by its own
 * handler is destroyed, how closing can be refused, and how the screen reports cursor changes. A
 * throwing handler run as a user action ends in the dialog service, while the same handler reached
 * by a plain click() throws at the caller. The service hangs on the one shared application object,
 * so each test that needs it installs it for its own scope and its destructor takes it away again.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Button.h"
#include "vcl/Exceptions.h"
#include "vcl/SpeedButton.h"

namespace vcl {
namespace {

using test::make;

TEST(Application, UserActionErrorsGoToTheErrorDisplayExceptTheSilentAbort) {
    test::WithScriptedDialogs scripted;
    const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> cases = {
        {[] { Abort(); }, {}},
        {[] { throw Exception("Filial deve ser informada."); }, {"Filial deve ser informada."}},
        {[] { throw std::runtime_error("disk full"); }, {"disk full"}},
        {[] { throw 42; }, {"Erro desconhecido"}},
    };
    for (const auto& [action, shown] : cases) {
        // One dialogs object serves all the cases; without clearing, the second message would be
        // compared together with the first.
        scripted.dialogs.clearShown();
        EXPECT_NO_THROW(runUserAction(nullptr, action));
        EXPECT_EQ(scripted.dialogs.messagesShown(), shown);
    }
}

TEST(Application, CodeLevelCallsLetExceptionsPass) {
    Form form;
    auto* button = make<Button>(form, nullptr, "btn");
    button->onClick = [](Component*) { Abort(); };
    EXPECT_THROW(button->click(), EAbort);
}

TEST(Application, HandlerErrorWithoutDialogServiceIsNotSwallowed) {
    // Holds because the scoped service of other tests resets the pointer to null when they end.
    ASSERT_EQ(application().dialogsOrNull(), nullptr);
    EXPECT_THROW(runUserAction(nullptr, [] { throw Exception("lost?"); }), std::logic_error);
}

struct ClosingForm : Form {
    explicit ClosingForm(Component* owner) : Form(owner) {
        onClose = [](Component*, CloseAction& action) { action = CloseAction::Free; };
    }
    ~ClosingForm() override { ++freed; }
    // Static because it is read after the form is gone; a test resets it before creating its form.
    static inline int freed = 0;
};

TEST(Application, FormFreedOnCloseGoesOnlyWhenTheUserActionEnds) {
    test::WithScriptedDialogs scripted;
    ClosingForm::freed = 0;
    auto* form = application().createForm<ClosingForm>();
    form->show();
    auto* close = make<SpeedButton>(*form, nullptr, "sbtFechar");
    // The form pointer is copied into the handler and dangles once userClick returns, so after
    // that only the static counter is read.
    close->onClick = [form](Component*) {
        form->close();
        EXPECT_EQ(ClosingForm::freed, 0) << "the handler still runs on the form";
    };
    close->userClick();
    EXPECT_EQ(ClosingForm::freed, 1);
}

struct FailingCreate : Form {
    explicit FailingCreate(Component* owner) : Form(owner) {
        onCreate = [](Component*) { throw Exception("Filial não cadastrada."); };
    }
};

TEST(Application, CreationErrorIsShownAndTheFormStillExists) {
    test::WithScriptedDialogs scripted;
    auto* form = application().createForm<FailingCreate>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->owner(), &application());
    EXPECT_EQ(scripted.dialogs.messagesShown(), std::vector<std::string>{"Filial não cadastrada."});
    // The application owns the form and outlives the test, so the form is removed here.
    delete form;
}

TEST(Application, ClosingHidesOrMinimisesByDefault) {
    Form plain;
    plain.show();
    plain.close();
    EXPECT_FALSE(plain.visible());

    Form child;
    child.setFormStyle(FormStyle::MDIChild);
    child.show();
    child.close();
    EXPECT_EQ(child.windowState(), WindowState::Minimized);
}

TEST(Application, AClosingRefusedByTheCloseQueryLeavesTheFormAsItWas) {
    Form form;
    form.show();
    // Captured by reference, so flipping it later changes the answer of the handler already
    // installed.
    bool allow = false;
    int closeEvents = 0;
    form.onCloseQuery = [&](Component*, bool& canClose) { canClose = allow; };
    form.onClose = [&](Component*, CloseAction&) { ++closeEvents; };

    EXPECT_FALSE(form.userClose());
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(closeEvents, 0);

    allow = true;
    EXPECT_TRUE(form.userClose());
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(closeEvents, 1);

    form.show();
    // The query still allows closing here; the None action alone makes userClose return false.
    form.onClose = [](Component*, CloseAction& action) { action = CloseAction::None; };
    EXPECT_FALSE(form.userClose()) << "its close event kept it open";
    EXPECT_TRUE(form.visible());
}

TEST(Screen, CursorChangesAreHeard) {
    int heard = 0;
    // The comparison adds 1 for a cursor change and 0 for other properties. Default to HourGlass
    // and back gives 2, as the repeated HourGlass is no change.
    const int id = screen().addListener([&](Property p) { heard += p == Property::Cursor; });
    screen().setCursor(Cursor::HourGlass);
    screen().setCursor(Cursor::HourGlass);
    screen().setCursor(Cursor::Default);
    // The listener refers to a local variable, so it must go before the test returns.
    screen().removeListener(id);
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace vcl
