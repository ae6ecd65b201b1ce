/*
 * Installs Qt's own Brazilian Portuguese texts; the translator is static because the application
 * keeps only a pointer to it.
 */
#include "qtdialogs/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qtdialogs {

bool translateQt(QCoreApplication& app) {
    static QTranslator translator;
    if (!translator.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&translator);
}

}  // namespace qtdialogs
