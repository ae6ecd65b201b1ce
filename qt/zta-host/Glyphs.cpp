/*
 * Supplies button icons by name, from the icon theme where it has them and otherwise from small
 * pictures drawn here with QPainter. glyphFor takes the name for a control, finds its drawing in a
 * table and passes that to the theme lookup as the fallback. findIconTheme sets the folders and
 * theme that this lookup searches. The application icon is drawn apart from all this.
 */
#include "Glyphs.h"

#include <functional>
#include <map>
#include <string>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <host/forms/GlyphNames.h>

namespace qthost {
namespace {

using Drawing = std::function<void(QPainter&)>;

// A 16-pixel picture drawn on a transparent ground.
QIcon drawn(const Drawing& draw) {
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

const QColor ink(0x20, 0x30, 0x50);

// With antialiasing, a one-pixel line centred on 2.5 covers the pixel from 2 to 3 exactly; centred
// on 2 it would blur over two pixels. Hence the half coordinates here and in the other outlined
// pictures.
void page(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{2.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {2.5, 14.5}}));
}

void newPage(QPainter& p) {
    page(p);
    // The plus goes over the page's lower right corner, both strokes crossing at (12, 11.5).
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x32), 2.5));
    p.drawLine(QPointF(12, 8), QPointF(12, 15));
    p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
}

void pencil(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(0xF2, 0xC0, 0x3A));
    p.drawPolygon(QPolygonF({{11, 2}, {14, 5}, {6, 13}, {3, 10}}));
    p.setBrush(ink);
    // The tip shares the edge from (3, 10) to (6, 13) with the body, so no gap shows between them.
    p.drawPolygon(QPolygonF({{3, 10}, {6, 13}, {1.5, 14.5}}));
}

void trash(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(0xC8, 0xCC, 0xD0));
    p.drawRect(QRectF(3.5, 4.5, 9, 10));
    p.drawLine(QPointF(1.5, 3.5), QPointF(14.5, 3.5));
    p.drawLine(QPointF(6, 2), QPointF(10, 2));
    for (const double x : {6.0, 8.0, 10.0}) p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
}

void check(QPainter& p) {
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x32), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void cross(QPainter& p) {
    // The disc has no outline, which would widen it beyond its 14 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC6, 0x28, 0x28));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void magnifier(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
    p.setBrush(QColor(0xE3, 0xF0, 0xFF));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle starts just outside the lens: the circle around (6, 6) with radius 4 reaches
    // about 8.8 on the diagonal, and the two thick strokes close the rest.
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void circularArrow(QPainter& p) {
    const QColor blue(0x1F, 0x6F, 0xC0);
    p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
    // from the top (90) through the left and bottom to the right, leaving the upper right quarter
    // open for the arrowhead.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({{8, 0}, {12, 3}, {8, 6}}));
}

void printer(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    // Painted from back to front: the paper going in, the body, then the printed sheet over the
    // body's lower edge.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0x90, 0x98, 0xA0));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

void question(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x6F, 0xC0));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels keeps the sign inside the 16-pixel picture whatever the screen's resolution
    // in dots per inch.
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void exitDoor(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(0x9C, 0x6B, 0x3C));
    p.drawRect(QRectF(1.5, 1.5, 7, 13));
    const QColor red(0xC6, 0x28, 0x28);
    p.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    // The head, drawn last, covers the end of the shaft at 14 and carries the point on to 15.5.
    p.drawPolygon(QPolygonF({{15.5, 8}, {11.5, 4.5}, {11.5, 11.5}}));
}

void report(QPainter& p) {
    page(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x6F, 0xC0));
    // The bars stand on one base line at 13: 9 + 4, 6 + 7 and 8 + 5.
    p.drawRect(QRectF(4, 9, 2, 4));
    p.drawRect(QRectF(7, 6, 2, 7));
    p.drawRect(QRectF(10, 8, 2, 5));
}

void envelope(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1));
    p.setBrush(QColor(0xFF, 0xF8, 0xDC));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
    p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
}

// The drawing used where the icon theme has no picture of that name.
const std::map<std::string, Drawing>& drawings() {
    // Built on the first call and kept. The keys are also the names asked of the icon theme, so a
    // name must be listed here to get an icon, even if the theme has a picture for it.
    static const std::map<std::string, Drawing> byName = {
        {"mail-send", envelope},     {"edit-find", magnifier},        {"dialog-ok-apply", check},
        {"dialog-cancel", cross},    {"document-new", newPage},       {"document-edit", pencil},
        {"edit-delete", trash},      {"view-refresh", circularArrow}, {"document-print", printer},
        {"help-contents", question}, {"application-exit", exitDoor},  {"office-report", report},
    };
    return byName;
}

}  // namespace

void findIconTheme() {
    // Without a desktop Qt may not look in the system's icon folders, or only in hicolor, which has
    // none of the toolbar's pictures.
    QStringList folders = QIcon::themeSearchPaths();
    // The new folders go behind the ones Qt already has, and duplicates are left out, because the
    // call below replaces the whole list.
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
        if (!folders.contains(folder)) folders << folder;
    QIcon::setThemeSearchPaths(folders);
    // The fallback theme serves names the current theme lacks; a theme already set, other than
    // hicolor, stays the current one.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
}

QIcon glyphFor(const vcl::Control& control) {
    const std::string name = host::glyphNameFor(control);
    const auto it = drawings().find(name);
    // A name without a drawing gives a null icon. The fallback is painted on each call, even when
    // the theme's picture is then used.
    return it == drawings().end() ? QIcon() : QIcon::fromTheme(QString::fromStdString(name), drawn(it->second));
}

QIcon applicationIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1F, 0x5F, 0x9F));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    // Text is drawn with the pen, which was off for the background square.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("ZTA"));
    return QIcon(pixmap);
}

}  // namespace qthost
