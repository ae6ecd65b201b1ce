#pragma once
// The open-file dialog of the component library as a Qt file dialog.
#include <optional>
#include <string>
#include <string_view>

#include <QStringList>

class QFileDialog;
class QWidget;

namespace vcl {
class OpenDialog;
}

namespace qtdialogs {

// "Relatórios|*.qr2|Todos|*.*" as Qt name filters: "Relatórios (*.qr2)", "Todos (*.*)". A pattern
// list "*.a;*.b" becomes "(*.a *.b)"; a description without patterns is dropped.
QStringList toNameFilters(std::string_view filter);
// Builds the dialog (not shown) with the title, filters, default extension, initial folder and
// file name of the request.
QFileDialog* makeOpenFileDialog(const vcl::OpenDialog& request, QWidget* parent);
// Shows it modally: the chosen file's full name, or nothing when cancelled.
std::optional<std::string> runOpenFileDialog(QFileDialog& dialog);

}  // namespace qtdialogs
