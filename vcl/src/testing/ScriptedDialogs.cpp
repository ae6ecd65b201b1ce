/*
 * Answers the application's dialogs from queues filled beforehand, and notes each one in shown_
 * for later checks. Message boxes, file dialogs, search windows and record finders each have their
 * own queue, used in the order filled, so answers must be queued before the code that opens the
 * dialog runs. A dialog is noted before its answer is taken, so one left without an answer still
 * appears in the list. A missing or unsuitable answer ends in fail, which throws UnscriptedDialog.
 * Errors, busy windows and boxes with only an OK button need no answer.
 */
#include "vcl/testing/ScriptedDialogs.h"

#include <algorithm>

#include "vcl/OpenDialog.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/DataSource.h"

namespace vcl {

void ScriptedDialogs::answer(ModalResult result) { answers_.push_back(result); }
void ScriptedDialogs::answerFile(std::string fileName) { files_.emplace_back(std::move(fileName)); }
void ScriptedDialogs::cancelFile() { files_.emplace_back(std::nullopt); }
void ScriptedDialogs::chooseRow(int recNo) { rows_.emplace_back(recNo); }
void ScriptedDialogs::cancelSearch() { rows_.emplace_back(std::nullopt); }
void ScriptedDialogs::findValue(std::string fieldName, std::string value) {
    finds_.emplace_back(std::pair{std::move(fieldName), std::move(value)});
}
void ScriptedDialogs::cancelFind() { finds_.emplace_back(std::nullopt); }

bool ScriptedDialogs::allAnswersUsed() const {
    return answers_.empty() && files_.empty() && rows_.empty() && finds_.empty();
}

std::vector<std::string> ScriptedDialogs::messagesShown() const {
    std::vector<std::string> texts;
    for (const ShownDialog& d : shown_) {
        // A search window carries text only when it had no rows to list, and then it counts as a
        // message.
        const bool message = d.kind == ShownDialog::Kind::Message || d.kind == ShownDialog::Kind::Error ||
                             (d.kind == ShownDialog::Kind::Search && !d.text.empty());
        if (message) texts.push_back(d.text);
    }
    return texts;
}

void ScriptedDialogs::fail(const std::string& message) {
    // The first failure is kept: if the calling code catches the exception and goes on, later
    // failures do not hide the cause.
    if (!failure_) failure_ = message;
    throw UnscriptedDialog(message);
}

template <class T>
T ScriptedDialogs::take(std::deque<T>& queue, const std::string& what) {
    // fail always throws, so front() is never reached on an empty queue.
    if (queue.empty()) fail("Unscripted dialog: " + what + " was shown with no answer queued for it");
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

// Callers fill in the remaining details through the returned reference, which is to the newest
// entry of shown_.
ShownDialog& ScriptedDialogs::record(ShownDialog::Kind kind, std::string text, std::string caption) {
    ShownDialog& shown = shown_.emplace_back();
    shown.kind = kind;
    shown.text = std::move(text);
    shown.caption = std::move(caption);
    return shown;
}

ModalResult ScriptedDialogs::messageDlg(const MessageRequest& request) {
    ShownDialog& shown = record(ShownDialog::Kind::Message, request.text, request.caption);
    shown.type = request.type;
    shown.buttons = request.buttons;
    // The result can only be OK here, so no queued answer is used up.
    if (request.buttons == MsgDlgButtons{MsgDlgBtn::OK}) return shown.result = mrOk;
    const ModalResult result = take(answers_, "the message box \"" + request.text + "\"");
    // The answer must belong to one of the buttons shown: mrYes queued for a box with OK and
    // Cancel fails, and by then it has left the queue.
    const bool offered = std::any_of(request.buttons.begin(), request.buttons.end(),
                                     [&](MsgDlgBtn b) { return modalResultOf(b) == result; });
    if (!offered)
        fail("Scripted answer " + std::to_string(result) + " is not a button of the message box \"" + request.text +
             "\"");
    return shown_.back().result = result;
}

void ScriptedDialogs::showError(const std::string& message) {
    ShownDialog& shown = record(ShownDialog::Kind::Error, message);
    shown.type = MsgDlgType::Error;
    shown.buttons = {MsgDlgBtn::OK};
}

void ScriptedDialogs::showException(const std::exception& error) {
    // Thrown on rather than shown, so a gap in the script is not recorded as an ordinary error of
    // the application.
    if (const auto* unscripted = dynamic_cast<const UnscriptedDialog*>(&error)) throw *unscripted;
    showError(error.what());
}

std::optional<std::string> ScriptedDialogs::executeOpenDialog(const OpenDialog& dialog) {
    record(ShownDialog::Kind::OpenFile, {}, dialog.title());
    // An empty optional, queued by cancelFile, means the dialog was cancelled.
    return take(files_, "the open-file dialog \"" + dialog.title() + "\"");
}

bool ScriptedDialogs::search(DataSource& source, const std::string& title, const std::string& emptyText) {
    DataSet* dataSet = source.dataSet();
    // With nothing to list, the window is noted with emptyText and counts as cancelled; a queued
    // row stays for the next search.
    if (!dataSet || !dataSet->active() || dataSet->isEmpty()) {
        record(ShownDialog::Kind::Search, emptyText, title);
        return false;
    }
    record(ShownDialog::Kind::Search, {}, title);
    const auto row = take(rows_, "the search window \"" + title + "\"");
    if (!row) return false;
    // Rows are record numbers counted from 1, so with 5 records both 0 and 6 fail. The dataset
    // moves only after this check.
    if (*row < 1 || *row > dataSet->recordCount())
        fail("Scripted row " + std::to_string(*row) + " is not in the search window \"" + title + "\", which lists " +
             std::to_string(dataSet->recordCount()) + " rows");
    dataSet->setRecNo(*row);
    return true;
}

void ScriptedDialogs::findRecord(DataSet& dataSet, const std::vector<FindChoice>& choices) {
    ShownDialog& shown = record(ShownDialog::Kind::FindRecord, {}, dataSet.name());
    for (const FindChoice& choice : choices) shown.choices.push_back(choice.label);
    const auto find = take(finds_, "the record finder over " + dataSet.name());
    if (!find) return;
    // The labels are what gets noted, but a scripted find is matched by field name, which must be
    // equal to that of a choice.
    const bool offered = std::any_of(choices.begin(), choices.end(),
                                     [&](const FindChoice& choice) { return choice.fieldName == find->first; });
    if (!offered) fail("The record finder over " + dataSet.name() + " does not offer the field " + find->first);
    dataSet.locate(find->first, wire::Value(find->second));
}

void ScriptedDialogs::showBusy(Form*, int kind, const std::string& caption) {
    // Counts the busy windows still open, so they can be nested.
    ++busyDepth_;
    record(ShownDialog::Kind::BusyShow, {}, caption).busyKind = kind;
}

void ScriptedDialogs::hideBusy(Form*) {
    // A hide without a matching show leaves the depth at 0 but is still noted.
    if (busyDepth_ > 0) --busyDepth_;
    record(ShownDialog::Kind::BusyHide);
}

}  // namespace vcl
