#pragma once
// The one interface through which the library and the host show dialogs: message boxes, the
// host's error display, the open-file dialog, the search window over a data source, the record
// finder over a dataset and the busy animation. The Qt front end shows real windows; tests use
// ScriptedDialogs. The service in use is set on the application (Application::setDialogs).
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vcl {

class DataSource;
class DataSet;
class Form;
class OpenDialog;

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
using MsgDlgButtons = std::set<MsgDlgBtn>;

// The pressed button's result.
using ModalResult = int;
inline constexpr ModalResult mrNone = 0;
inline constexpr ModalResult mrOk = 1;
inline constexpr ModalResult mrCancel = 2;
inline constexpr ModalResult mrAbort = 3;
inline constexpr ModalResult mrRetry = 4;
inline constexpr ModalResult mrIgnore = 5;
inline constexpr ModalResult mrYes = 6;
inline constexpr ModalResult mrNo = 7;
inline constexpr ModalResult mrAll = 8;
inline constexpr ModalResult mrNoToAll = 9;
inline constexpr ModalResult mrYesToAll = 10;
ModalResult modalResultOf(MsgDlgBtn button);

struct MessageRequest {
    std::string text;
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons{MsgDlgBtn::OK};
    std::string caption;  // empty: the default caption of the dialog type
    int helpContext = 0;
};

// A field the record finder offers: the field's name and the label the user picks it by.
struct FindChoice {
    std::string fieldName;
    std::string label;
    friend bool operator==(const FindChoice&, const FindChoice&) = default;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A modal message box; returns the pressed button's result.
    virtual ModalResult messageDlg(const MessageRequest& request) = 0;
    // The host's error display.
    virtual void showError(const std::string& message) = 0;
    // What Application::handleException hands over for anything but EAbort.
    virtual void showException(const std::exception& error) { showError(error.what()); }
    // The open-file dialog: the chosen file's full name, or nothing when cancelled.
    virtual std::optional<std::string> executeOpenDialog(const OpenDialog& dialog) = 0;
    // The search window over a data source's dataset; true when a row was chosen, with the
    // dataset moved to it. The empty-list text is shown when there is nothing to choose.
    virtual bool search(DataSource& source, const std::string& title, const std::string& emptyText) = 0;
    // The record finder: the user picks one of the offered fields, finds a row of the dataset by
    // its value and the dataset goes to it.
    virtual void findRecord(DataSet& dataSet, const std::vector<FindChoice>& choices) = 0;
    // The busy animation over a form (null: the main window) until hidden.
    virtual void showBusy(Form* over, int kind, const std::string& caption) = 0;
    virtual void hideBusy(Form* over) = 0;
};

// Message box through the application's dialog service.
ModalResult messageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, int helpContext = 0);
// Information box with an OK button.
void showMessage(const std::string& text);

}  // namespace vcl
