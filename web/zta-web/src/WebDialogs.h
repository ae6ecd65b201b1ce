#pragma once
// The dialog service of a browser session. Every modal window (a message box, the search window,
// the record finder, the file dialog, the report designer) is a question the page shows and
// answers, while the worker waits for the answer as a modal window waits for its button; a window
// that stays open after an answer (a finder that found nothing, a file dialog entering a folder)
// is asked again as it now is. The busy animation is a change the page shows at once, as the
// worker stays busy; it is part of what a page that comes back is sent.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <host/HostDisplay.h>
#include <vcl/DialogService.h>

namespace zweb {

// The most the report designer reads of a model file: a larger one is refused with a note, as the
// whole model travels to the page in one message.
constexpr std::size_t maxModelBytes = 4 << 20;
// The most entries of one folder the file dialog lists; the rest are told of, and can be named.
constexpr std::size_t maxListedEntries = 2000;

class WebDialogs : public vcl::DialogService, public host::HostDisplay {
public:
    struct Page {
        // Sends a question to the page and returns the page's answer message.
        std::function<nlohmann::json(const nlohmann::json& question)> ask;
        // Sends a change the page shows at once.
        std::function<void(const nlohmann::json& change)> show;
        // The page's element of a form (0: none, the whole page).
        std::function<int(const vcl::Form* form)> elementOf;
    };
    explicit WebDialogs(Page page) : page_(std::move(page)) {}

    vcl::ModalResult messageDlg(const vcl::MessageRequest& request) override;
    void showError(const std::string& message) override;
    // Browses the host's report directory only; see ReportFolder.
    std::optional<std::string> executeOpenDialog(const vcl::OpenDialog& dialog) override;
    bool search(vcl::DataSource& source, const std::string& title, const std::string& emptyText) override;
    void findRecord(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices) override;
    void showBusy(vcl::Form* over, int kind, const std::string& caption) override;
    void hideBusy(vcl::Form* over) override;
    void designReport(const host::ReportDesign& report) override;

    // What a page that comes back needs to show besides the elements: the busy animations shown.
    std::vector<nlohmann::json> shown() const;

private:
    Page page_;
    std::map<const vcl::Form*, nlohmann::json> busy_;
};

// A text of the page's answer; empty when the answer has none (or something else) under the key.
std::string answerText(const nlohmann::json& answer, const char* key);

// A library text as the page shows it: without the `&` that marks a Windows accelerator.
std::string withoutAccelerator(std::string_view text);

}  // namespace zweb
