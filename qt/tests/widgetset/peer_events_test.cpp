// Each key and mouse event a peer handles, delivered to the top-level window as the platform
// delivers it, reaches the model's entry point for it: one table per peer, read on the model.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLineEdit>

#include <vcl/Button.h>

#include "LinePoint.h"
#include "PlatformInput.h"
#include "SampleForm.h"
#include "qtws/PageControlPeer.h"
#include "qtws/TabRows.h"

namespace {

// The sample form with a button, and its keys, key presses and closing written down.
struct EventsForm : SampleForm {
    vcl::Button* btnRun = new vcl::Button(this);
    int runClicks = 0;

    explicit EventsForm(vcl::Component* owner) : SampleForm(owner) {
        btnRun->setName("btnRun");
        edtSecond->setName("edtSecond");
        btnRun->setParent(panTop);
        btnRun->setBounds({310, 8, 75, 25});
        btnRun->setCaption("Executar");
        btnRun->onClick = [this](vcl::Component*) { ++runClicks; };
        edtName->onKeyPress = [this](vcl::Component*, char32_t& key) {
            if (key < 32) events.push_back("press " + std::to_string(static_cast<int>(key)));
        };
        onClose = [this](vcl::Component*, vcl::CloseAction&) { events.push_back("close"); };
    }

protected:
    bool keyDown(vcl::Key key, vcl::ShiftState shift) override {
        if (key < vcl::Key::F1) return false;
        events.push_back("F" + std::to_string(static_cast<int>(key) - static_cast<int>(vcl::Key::F1) + 1) +
                         (shift.shift ? " shift" : ""));
        return true;
    }
};

using Shown = Mirrored<EventsForm>;

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
};

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

std::string describe(const std::vector<KeyPress>& keys) {
    std::vector<std::string> names;
    for (const KeyPress& k : keys) names.push_back(QKeySequence(k.key | k.modifiers).toString().toStdString());
    return joined(names);
}

// The edit's text, caret and selection, and the control keys its key-press handler heard.
std::string seenEdit(const EventsForm& f) {
    const vcl::LineEditor& line = f.edtName->lineEditor();
    std::string s = "'" + f.edtName->text() + "' caret " + std::to_string(line.caret());
    if (line.selLength() > 0) s += " sel " + std::to_string(line.selLength());
    if (!f.events.empty()) s += " " + joined(f.events);
    return s;
}

TEST(QtPeerEvents, EditKeys) {
    struct Case {
        std::vector<KeyPress> keys;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{{Qt::Key_Left}}, "'AB CD' caret 2"},
        {{{Qt::Key_Right}}, "'AB CD' caret 4"},
        {{{Qt::Key_Left, Qt::ShiftModifier}}, "'AB CD' caret 2 sel 1"},
        {{{Qt::Key_Left, Qt::ControlModifier}}, "'AB CD' caret 0"},
        {{{Qt::Key_Right, Qt::ControlModifier}}, "'AB CD' caret 5"},
        {{{Qt::Key_Home}}, "'AB CD' caret 0"},
        {{{Qt::Key_End, Qt::ShiftModifier}}, "'AB CD' caret 5 sel 2"},
        {{{Qt::Key_Backspace}}, "'ABCD' caret 2 press 8"},
        {{{Qt::Key_Delete}}, "'AB D' caret 3"},
        {{{Qt::Key_Return}}, "'AB CD' caret 3 press 13"},
        {{{Qt::Key_Enter, Qt::KeypadModifier}}, "'AB CD' caret 3 press 13"},
        {{{Qt::Key_Escape}}, "'AB CD' caret 3 press 27"},
        {{{Qt::Key_A, Qt::ControlModifier}}, "'AB CD' caret 5 sel 5"},
        {{{Qt::Key_End, Qt::ShiftModifier},
          {Qt::Key_X, Qt::ControlModifier},
          {Qt::Key_Home},
          {Qt::Key_V, Qt::ControlModifier}},
         "'CDAB ' caret 2"},
        {{{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}},
         "'AB CD' caret 5"},
        {{{Qt::Key_End, Qt::ShiftModifier},
          {Qt::Key_Delete, Qt::ShiftModifier},
          {Qt::Key_Home},
          {Qt::Key_V, Qt::ControlModifier}},
         "'CDAB ' caret 2"},
    };
    for (const Case& c : cases) {
        Shown m;
        QWidget* line = m.widgets.widgetOf(m.form->edtName);
        platformClick(line, pointOf(qobject_cast<QLineEdit*>(line), 0));
        platformType(line, "AB CD");
        platformKey(line, Qt::Key_Left);
        platformKey(line, Qt::Key_Left);
        m.form->events.clear();
        for (const KeyPress& k : c.keys) platformKey(line, k.key, k.modifiers);
        EXPECT_EQ(seenEdit(*m.form), c.expected) << describe(c.keys);
    }
}

TEST(QtPeerEvents, EditMouse) {
    Shown m;
    m.form->edtName->setText("AB CD");
    auto* line = m.widget<QLineEdit>(m.form->edtName);
    platformClick(line, pointOf(line, 1));
    m.form->events.clear();
    EXPECT_EQ(seenEdit(*m.form), "'AB CD' caret 1") << "a click";
    platformClick(line, pointOf(line, 4), Qt::ShiftModifier);
    EXPECT_EQ(seenEdit(*m.form), "'AB CD' caret 4 sel 3") << "a shift click";
    platformDoubleClick(line, pointOf(line, 4));
    EXPECT_EQ(seenEdit(*m.form), "'AB CD' caret 5 sel 2") << "a double click";
    QWindow* window = topLevelOf(line);
    QTest::mousePress(window, Qt::LeftButton, {}, line->mapTo(line->window(), pointOf(line, 1)));
    QTest::mouseMove(window, line->mapTo(line->window(), pointOf(line, 3)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, line->mapTo(line->window(), pointOf(line, 3)));
    EXPECT_EQ(seenEdit(*m.form), "'AB CD' caret 3 sel 2") << "a drag";
}

const char* stateName(vcl::CheckBoxState state) {
    switch (state) {
        case vcl::CheckBoxState::Unchecked: return "unchecked";
        case vcl::CheckBoxState::Checked: return "checked";
        case vcl::CheckBoxState::Grayed: return "grayed";
    }
    return "";
}

// A check box and a button: Space (and the button's Enter) and a click released over them click;
// other keys and a press let go beside them do not.
TEST(QtPeerEvents, CheckBoxAndButtonClicks) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        const char* box;
        int runs;
    };
    auto key = [](Qt::Key k) { return [k](QWidget* w) { platformKey(w, k); }; };
    const std::vector<Case> cases = {
        {"Space", key(Qt::Key_Space), "grayed", 1},
        {"Return", key(Qt::Key_Return), "unchecked", 1},
        {"Enter", [](QWidget* w) { platformKey(w, Qt::Key_Enter, Qt::KeypadModifier); }, "unchecked", 1},
        {"a letter", key(Qt::Key_X), "unchecked", 0},
        {"a click", [](QWidget* w) { platformClick(w, QPoint(6, w->height() / 2)); }, "grayed", 1},
        {"a press let go beside",
         [](QWidget* w) {
             QTest::mousePress(topLevelOf(w), Qt::LeftButton, {}, w->mapTo(w->window(), QPoint(6, w->height() / 2)));
             QTest::mouseRelease(topLevelOf(w), Qt::LeftButton, {}, w->mapTo(w->window(), QPoint(w->width() + 20, 2)));
         },
         "unchecked", 0},
    };
    for (const Case& c : cases) {
        Shown m;
        QWidget* box = m.widgets.widgetOf(m.form->chkFlag);
        m.form->chkFlag->setFocus();
        c.act(box);
        EXPECT_STREQ(stateName(m.form->chkFlag->state()), c.box) << "check box, " << c.what;
        m.form->btnRun->setFocus();
        c.act(m.widgets.widgetOf(m.form->btnRun));
        EXPECT_EQ(m.form->runClicks, c.runs) << "button, " << c.what;
    }
}

TEST(QtPeerEvents, PageControlTabsAndKeys) {
    Shown m;
    auto* tabs = dynamic_cast<qtws::PageControlPeer*>(m.widgets.peerOf(m.form->pages))->tabRows();
    platformClick(tabs, tabs->tabRect(1).center());
    EXPECT_EQ(m.form->pages->activePageIndex(), 1) << "a click on a tab";
    ASSERT_EQ(m.form->activeControl(), m.form->pages);
    platformKey(tabs, Qt::Key_Left);
    EXPECT_EQ(m.form->pages->activePageIndex(), 0) << "Left";
    platformKey(tabs, Qt::Key_Left);
    EXPECT_EQ(m.form->pages->activePageIndex(), 0) << "Left on the first page";
    platformKey(tabs, Qt::Key_Right);
    EXPECT_EQ(m.form->pages->activePageIndex(), 1) << "Right";
}

// What the form heard, less the trace of the focus entering and leaving controls.
std::string heard(const EventsForm& f) {
    std::vector<std::string> heard;
    for (const std::string& e : f.events)
        if (e.find('.') == std::string::npos) heard.push_back(e);
    return joined(heard);
}

// The form's keys, whichever control has the focus: Tab moves the focus, Ctrl+Tab and
// Ctrl+PageDown change the page, the function keys go to the form; closing the window asks it.
TEST(QtPeerEvents, FormKeysAndClosing) {
    struct Case {
        KeyPress key;
        const char* focus;
        int page;
        const char* events;
    };
    const std::vector<Case> cases = {
        {{Qt::Key_Tab}, "btnRun", 0, ""},
        {{Qt::Key_Backtab, Qt::ShiftModifier}, "medCode", 0, ""},
        {{Qt::Key_Tab, Qt::ControlModifier}, "edtSecond", 1, ""},
        {{Qt::Key_PageDown, Qt::ControlModifier}, "edtSecond", 1, ""},
        {{Qt::Key_PageUp, Qt::ControlModifier}, "edtSecond", 1, ""},
        {{Qt::Key_F5}, "edtName", 0, "F5"},
        {{Qt::Key_F12, Qt::ShiftModifier}, "edtName", 0, "F12 shift"},
    };
    for (const Case& c : cases) {
        Shown m;
        QWidget* name = m.widgets.widgetOf(m.form->edtName);
        platformClick(name, QPoint(4, 4));
        m.form->events.clear();
        platformKey(name, c.key.key, c.key.modifiers);
        const vcl::Control* focus = m.form->activeControl();
        EXPECT_EQ(focus ? focus->name() : "", c.focus) << describe({c.key});
        EXPECT_EQ(m.form->pages->activePageIndex(), c.page) << describe({c.key});
        EXPECT_EQ(heard(*m.form), c.events) << describe({c.key});
    }
    Shown m;
    QCloseEvent close;
    QCoreApplication::sendEvent(topLevelOf(m.widgets.windowOf(m.form)), &close);
    EXPECT_EQ(heard(*m.form), "close");
    EXPECT_FALSE(m.form->visible());
}

}  // namespace
