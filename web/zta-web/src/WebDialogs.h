#pragma once
// The dialog service of a browser session: a message box is a question the page shows and
// answers, while the worker waits for the answer as a modal window waits for its button.
#include <functional>

#include <nlohmann/json.hpp>

#include <host/HostDisplay.h>
#include <vcl/DialogService.h>

namespace zweb {

class WebDialogs : public vcl::DialogService, public host::HostDisplay {
public:
    // `ask` sends a question to the page and returns the page's answer message.
    using Ask = std::function<nlohmann::json(const nlohmann::json& question)>;
    explicit WebDialogs(Ask ask) : ask_(std::move(ask)) {}

    vcl::ModalResult messageDlg(const vcl::MessageRequest& request) override;
    void showError(const std::string& message) override;
    std::optional<std::string> executeOpenDialog(const vcl::OpenDialog& dialog) override;
    bool search(vcl::DataSource& source, const std::string& title, const std::string& emptyText) override;
    void findRecord(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices) override;
    void showBusy(vcl::Form* over, int kind, const std::string& caption) override;
    void hideBusy(vcl::Form* over) override;
    void designReport(const host::ReportDesign& report) override;

private:
    Ask ask_;
};

}  // namespace zweb
