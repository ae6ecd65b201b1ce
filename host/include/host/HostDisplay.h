#pragma once
// What the host shows in windows of its own, apart from the screens' dialogs. A widget set
// implements it; without one the headless display records what it was asked to show.

#include <string>
#include <vector>

#include "wire/Value.h"

namespace host {

// A report model opened in the host's own report designer window.
struct ReportDesign {
    std::string file;
    std::string connectString;
    wire::DateTime dateTime;
};

class HostDisplay {
public:
    virtual ~HostDisplay() = default;
    // Shows the model file with its connect string and date-time until the user closes the window.
    virtual void designReport(const ReportDesign& report) = 0;
};

class HeadlessHostDisplay : public HostDisplay {
public:
    void designReport(const ReportDesign& report) override { designed.push_back(report); }
    std::vector<ReportDesign> designed;
};

// The display the host uses: the one set last, or a headless one.
HostDisplay& hostDisplay();
// Null goes back to the headless display. The display must outlive its use.
void setHostDisplay(HostDisplay* display);

}  // namespace host
