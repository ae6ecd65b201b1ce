/*
 * Turns an open request into a Qt file dialog and runs it. makeOpenFileDialog sets up a new,
 * hidden dialog, with toNameFilters supplying the pattern list, and the caller has to delete it.
 * runOpenFileDialog then blocks until the user closes it and gives back a path or nothing.
 */
#include "qtdialogs/OpenFileDialog.h"

#include <filesystem>

#include <QFileDialog>
#include <QFileIconProvider>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>
#include <vcl/OpenDialog.h>

namespace qtdialogs {

namespace {

// The file list's type column, which Qt's translation leaves in English, in the library's texts.
class FileTypes : public QFileIconProvider {
public:
    // Folders are tested first because a folder name can have a suffix too. Only the part after
    // the last dot counts, so "a.tar.gz" is shown as type "GZ".
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return qtws::toQString(vcl::libText(vcl::LibText::OpenFolderType));
        if (info.suffix().isEmpty()) return qtws::toQString(vcl::libText(vcl::LibText::OpenFileType));
        const std::string suffix = qtws::toStdString(info.suffix().toUpper());
        return qtws::toQString(vcl::libText(vcl::LibText::OpenFileOfType, {suffix}));
    }
};

}  // namespace

// Reads the parts in pairs: "A|*.a;*.b|B" gives "A (*.a *.b)", and the unpaired "B" is left out as
// the loop needs i + 1 to exist.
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
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // A filter is shown by its description alone, which often names its patterns already.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // The dialog does not own its icon provider, so the provider is static to outlive every
    // dialog.
    static FileTypes fileTypes;
    dialog->setIconProvider(&fileTypes);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const bool mustExist = request.options().count(vcl::OpenOption::FileMustExist) > 0;
    dialog->setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = toNameFilters(request.filter());
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(qtws::toQString(request.defaultExt()));
    if (!request.initialDir().empty()) dialog->setDirectory(qtws::toQString(request.initialDir()));
    // Only the last path component is passed on, so a folder inside the file name does not replace
    // the initial folder set above.
    if (!request.fileName().empty())
        dialog->selectFile(qtws::toQString(std::filesystem::path(request.fileName()).filename().string()));
    return dialog;
}

std::optional<std::string> runOpenFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return qtws::toStdString(dialog.selectedFiles().front());
}

}  // namespace qtdialogs
