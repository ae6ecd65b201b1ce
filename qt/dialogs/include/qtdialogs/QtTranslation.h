#pragma once
// Qt's own texts (the file dialog's labels and buttons, the line edits' and tables' menus) in
// Portuguese, from Qt's translation for Brazilian Portuguese, as the library's own texts are.
class QCoreApplication;

namespace qtdialogs {

// Installs Qt's Portuguese translation on the application; false when it is not installed.
bool translateQt(QCoreApplication& app);

}  // namespace qtdialogs
