#pragma once
// ScriptedDialogs: the headless dialog service. Tests queue the user's answers beforehand and
// read afterwards a record of everything shown. Message boxes whose only button is OK are
// acknowledged without an answer; any other dialog with no answer queued for it (or an answer
// that does not fit it) throws UnscriptedDialog, which Application::handleException lets through
// to the test instead of showing it.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vcl/DialogService.h"

namespace vcl {

struct UnscriptedDialog : std::logic_error {
    using std::logic_error::logic_error;
};

struct ShownDialog {
    enum class Kind { Message, Error, OpenFile, Search, FindRecord, BusyShow, BusyHide };
    Kind kind = Kind::Message;
    std::string text;     // message, error or empty-list text (only when the list was empty)
    std::string caption;  // message caption, dialog or search title, busy caption
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons;
    int busyKind = 0;
    std::vector<std::string> choices;  // the record finder's field labels, in the order offered
    ModalResult result = mrNone;
};

class ScriptedDialogs : public DialogService {
public:
    // Answers, each used by the next dialog of its kind.
    void answer(ModalResult result);
    void answerFile(std::string fileName);
    void cancelFile();
    void chooseRow(int recNo);  // 1-based row of the search window's list
    void cancelSearch();
    void findValue(std::string fieldName, std::string value);
    void cancelFind();
    bool allAnswersUsed() const;

    const std::vector<ShownDialog>& shown() const { return shown_; }
    // Texts of the message boxes, errors and empty search lists, in the order shown.
    std::vector<std::string> messagesShown() const;
    void clearShown() { shown_.clear(); }
    bool busyShowing() const { return busyDepth_ > 0; }
    // The first unscripted dialog, if any (also thrown when it happened).
    const std::optional<std::string>& failure() const { return failure_; }

    ModalResult messageDlg(const MessageRequest& request) override;
    void showError(const std::string& message) override;
    void showException(const std::exception& error) override;
    std::optional<std::string> executeOpenDialog(const OpenDialog& dialog) override;
    bool search(DataSource& source, const std::string& title, const std::string& emptyText) override;
    void findRecord(DataSet& dataSet, const std::vector<FindChoice>& choices) override;
    void showBusy(Form* over, int kind, const std::string& caption) override;
    void hideBusy(Form* over) override;

private:
    template <class T>
    T take(std::deque<T>& queue, const std::string& what);
    [[noreturn]] void fail(const std::string& message);
    ShownDialog& record(ShownDialog::Kind kind, std::string text = {}, std::string caption = {});

    std::deque<ModalResult> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<int>> rows_;
    std::deque<std::optional<std::pair<std::string, std::string>>> finds_;
    std::vector<ShownDialog> shown_;
    int busyDepth_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace vcl
