/*
 * Builds a file dialog from an open request and runs it, giving the chosen path or nothing. The
 * two steps are separate, so the caller owns the dialog between them.
 */
#include "qtdialogs/OpenFileDialog.h"

#include <filesystem>

#include <QFileDialog>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>
#include <vcl/OpenDialog.h>

namespace qtdialogs {

// Pairs label and patterns: "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log)" and "All
// (*.*)". A last label without patterns is dropped, as is a pair whose patterns are empty.
QStringList toNameFilters(std::string_view filter) {
    const QStringList parts = qtws::toQString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ').trimmed();
        if (patterns.isEmpty()) continue;
        filters << parts[i].trimmed() + " (" + patterns + ")";
    }
    return filters;
}

QFileDialog* makeOpenFileDialog(const vcl::OpenDialog& request, QWidget* parent) {
    auto* dialog =
        new QFileDialog(parent, request.title().empty() ? qtws::toQString(vcl::libText(vcl::LibText::OpenTitle))
                                                        : qtws::toQString(request.title()));
    // Qt wants options set before the other properties of the dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const bool mustExist = request.options().count(vcl::OpenOption::FileMustExist) > 0;
    dialog->setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = toNameFilters(request.filter());
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(qtws::toQString(request.defaultExt()));
    if (!request.initialDir().empty()) dialog->setDirectory(qtws::toQString(request.initialDir()));
    // Only the last part of the name is used, "in.txt" for "/data/in.txt", so the folder comes
    // from setDirectory(), which must run first for the name to be looked up there.
    if (!request.fileName().empty())
        dialog->selectFile(qtws::toQString(std::filesystem::path(request.fileName()).filename().string()));
    return dialog;
}

std::optional<std::string> runOpenFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return qtws::toStdString(dialog.selectedFiles().front());
}

}  // namespace qtdialogs
