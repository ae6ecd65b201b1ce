// The host's look on the platform: the toolbar's glyphs from the icon theme, each still the right
// picture where the theme is missing, and the status bar's fields kept while the pointer moves.
#include <set>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "Glyphs.h"
#include "HostedScreen.h"

namespace {

// Checks the host window's toolbar pictures and status bar fields. The table pairs each button
// with its icon theme name, and the first test walks it twice: once with the theme in force, once
// with theme names meant to match nothing, when the pictures must still differ. The second test
// reads the status texts, moves the pointer over the menus and reads them again. Two rows share
// "edit-find", and the expected number of pictures depends on that.
const std::pair<const char*, const char*> kGlyphs[] = {
    {"sbtConfirmar", "dialog-ok-apply"}, {"sbtCancelar", "dialog-cancel"},  {"sbtIncluir", "document-new"},
    {"sbtAlterar", "document-edit"},     {"sbtExcluir", "edit-delete"},     {"sbtProcurar", "edit-find"},
    {"sbtVerificar", "view-refresh"},    {"sbtImprimir", "document-print"}, {"sbtAjuda", "help-contents"},
    {"sbtFechar", "application-exit"},   {"sbtModelo", "office-report"},    {"btnQuimico", "edit-find"},
    {"btnEnviaEmail", "mail-send"},
};

TEST(HostLook, EveryToolbarButtonShowsItsPictureFromTheIconThemeOrDrawn) {
    HostedScreen s;
    for (const auto& [button, themeName] : kGlyphs) {
        const QIcon icon = qobject_cast<QAbstractButton*>(s.widget(button))->icon();
        EXPECT_EQ(icon.name(), themeName) << button;
        EXPECT_FALSE(icon.pixmap(16).isNull()) << button << ": the theme draws it";
    }

    // Without the theme each command still has a picture of its own.
    const QString theme = QIcon::themeName();
    // Theme names are global to the application, so both are kept here and put back after the
    // loop. The fallback is changed too, as Qt would otherwise look for the icons there.
    const QString fallback = QIcon::fallbackThemeName();
    QIcon::setThemeName("sem-tema");
    QIcon::setFallbackThemeName("sem-tema");
    std::set<QByteArray> pictures;
    for (const auto& [button, themeName] : kGlyphs) {
        const QIcon icon = qthost::glyphFor(s.control(button));
        ASSERT_FALSE(icon.pixmap(16).isNull()) << button;
        const QImage image = icon.pixmap(16).toImage();
        // The bytes are copied because the image ends with this pass of the loop. Identical
        // pictures give equal arrays, which the set keeps once.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
    // Thirteen buttons with one shared picture give 12; a smaller number means two other commands
    // look alike.
    EXPECT_EQ(pictures.size(), std::size(kGlyphs) - 1) << "the two search buttons share the magnifier";
}

TEST(HostLook, TheStatusBarKeepsItsFieldsWhileThePointerPassesOverTheMenus) {
    HostedScreen s;
    qthost::HostWindow& window = s.host();
    const QStringList fields = {"statusBranch", "statusServer", "statusDatabase"};
    QStringList before;
    for (const QString& name : fields) {
        const auto* field = window.statusBar()->findChild<QLabel*>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        // Texts are added in the order of the names, so before[i] belongs to fields[i].
        before << field->text();
    }
    EXPECT_TRUE(before[0].startsWith("Filial ")) << before[0].toStdString();

    QMenuBar* menus = window.menuBar();
    for (QAction* menu : menus->actions()) QTest::mouseMove(menus, menus->actionGeometry(menu).center());
    QTest::mouseMove(window.centralWidget(), window.centralWidget()->rect().center());
    QStatusTipEvent tipGone{QString()};  // what a menu item without a tip sends as the pointer leaves
    QCoreApplication::sendEvent(&window, &tipGone);

    for (int i = 0; i < fields.size(); ++i) {
        const auto* field = window.statusBar()->findChild<QLabel*>(fields[i]);
        // A temporary message in a QStatusBar hides its ordinary widgets while their texts stay
        // the same, so visibility is checked apart from the text.
        EXPECT_TRUE(field->isVisible()) << fields[i].toStdString();
        EXPECT_EQ(field->text(), before[i]);
    }
}

}  // namespace
