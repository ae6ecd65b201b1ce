#pragma once
// The front end in Brazilian Portuguese: Qt's locale (dates and numbers, also the file dialog's,
// which follow the system locale) and Qt's own texts (the file dialog's labels and buttons, the
// line edits' and tables' menus), as the library's own texts are.
class QCoreApplication;

namespace qtdialogs {

// Before the application object is made: Qt's system and default locale are Brazilian Portuguese,
// whatever the environment says.
void useBrazilianLocale();

// Installs Qt's Portuguese translation on the application; false when it is not installed. The C
// library keeps its "C" numbers, which the data's text formats rely on.
bool translateQt(QCoreApplication& app);

}  // namespace qtdialogs
