/*
 * Opens a report for editing, either in the host display or in an external designer program,
 * depending on the reportDesigner setting. The path length is checked before either route is
 * taken.
 */
#include "host/report/ReportDesignerDialog.h"

#include <stdexcept>

#include "host/HostDisplay.h"
#include "host/Process.h"
#include "host/Settings.h"
#include "host/report/DesignerCommand.h"
#include "strings/Utf8.h"
#include "host/Texts.h"

namespace host {

void TReportDesignerDialog::EditReport(std::string& fileName, wire::DateTime dateTime) {
    // A name of exactly maxFileName still passes. The length comes from utf8Length, not from the
    // byte count.
    if (strings::utf8Length(fileName) > maxFileName)
        throw std::invalid_argument(hostText(HostText::DesignerPathTooLong, {std::to_string(maxFileName), fileName}));
    const ReportDesign report{fileName, ConnectString, dateTime};
    const std::string& command = hostSettings().reportDesigner;
    if (command.empty()) {
        hostDisplay().designReport(report);
        return;
    }
    // designerArguments throws rather than return an empty list, so args.front() below, the
    // program's name, exists.
    const auto args = designerArguments(command, report);
    // The exit status is the sole sign of failure: anything but zero is raised with the program's
    // name.
    if (const int status = runProgram(args); status != 0)
        throw ProcessError(hostText(HostText::DesignerFailed, {args.front(), std::to_string(status)}));
}

}  // namespace host
