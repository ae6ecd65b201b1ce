/*
 * Supplies icons for the host's buttons and windows, some painted here and some taken from the
 * current Qt style. glyphFor() decides first by the control's type and then by its name, and
 * returns an empty icon when neither fits.
 */
#include "Glyphs.h"

#include <map>
#include <string>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <host/forms/BtnPesquisa.h>

namespace qthost {
namespace {

QIcon magnifier() {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before painting; the other icons do the
    // same.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    painter.setPen(QPen(QColor(0x60, 0x40, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    return QIcon(pixmap);
}

QIcon envelope() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 1));
    painter.setBrush(QColor(0xFF, 0xF8, 0xDC));
    // Half coordinates put the one-pixel outline on whole pixels, keeping it sharp. The flap lines
    // meet at x = 8, midway between 1.5 and 14.5.
    painter.drawRect(QRectF(1.5, 3.5, 13, 9));
    painter.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
    painter.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
    return QIcon(pixmap);
}

}  // namespace

QIcon glyphFor(const vcl::Control& control) {
    // The search button that sends the expiry warnings shows a letter.
    if (dynamic_cast<const host::TBtnPesquisa*>(&control))
        return control.name() == "btnEnviaEmail" ? envelope() : magnifier();
    // Stores style identifiers, not icons, so each call asks the style in force at that moment.
    // Names must match exactly, including case.
    static const std::map<std::string, QStyle::StandardPixmap> toolbar = {
        {"sbtConfirmar", QStyle::SP_DialogApplyButton}, {"sbtCancelar", QStyle::SP_DialogCancelButton},
        {"sbtIncluir", QStyle::SP_FileDialogNewFolder}, {"sbtAlterar", QStyle::SP_FileDialogDetailedView},
        {"sbtExcluir", QStyle::SP_TrashIcon},           {"sbtProcurar", QStyle::SP_FileDialogContentsView},
        {"sbtVerificar", QStyle::SP_BrowserReload},     {"sbtImprimir", QStyle::SP_FileDialogInfoView},
        {"sbtAjuda", QStyle::SP_DialogHelpButton},      {"sbtFechar", QStyle::SP_DialogCloseButton},
        {"sbtModelo", QStyle::SP_FileDialogListView},
    };
    auto it = toolbar.find(control.name());
    return it == toolbar.end() ? QIcon() : QApplication::style()->standardIcon(it->second);
}

QIcon applicationIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1F, 0x5F, 0x9F));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    // Text is drawn with the pen, so the NoPen used for the borderless square has to be replaced
    // or the letters would not appear.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // A size in pixels keeps the letters in proportion to the 32-pixel square whatever the
    // screen's resolution.
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("ZTA"));
    return QIcon(pixmap);
}

}  // namespace qthost
