#include "qtdialogs/QtTranslation.h"

#include <clocale>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qtdialogs {

void useBrazilianLocale() {
    // Qt reads its system locale from the environment; LC_ALL outranks the other variables.
    qputenv("LC_ALL", "pt_BR.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

bool translateQt(QCoreApplication& app) {
    // The application object set the C library's locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    static QTranslator translator;
    if (!translator.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&translator);
}

}  // namespace qtdialogs
