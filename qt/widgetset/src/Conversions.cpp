/*
 * Translates the component library's colours, fonts, rectangles, alignments and keys into Qt's
 * types, and Qt's rectangles and key events back into the library's. The functions are independent
 * of each other, and the one thing kept between calls is the substitute font family, looked up on
 * first use.
 */
#include "qtws/Conversions.h"

#include <QFontDatabase>

#include <vcl/data/Canvas.h>

namespace qtws {
namespace {

// The classic desktop palette the screen was drawn for.
QColor systemColor(vcl::Color color) {
    // A system colour without a case of its own gets the same grey as clBtnFace.
    switch (color) {
        case vcl::clWindow: return QColor(0xFF, 0xFF, 0xFF);
        case vcl::clWindowText: return QColor(0x00, 0x00, 0x00);
        case vcl::clBtnFace: return QColor(0xF0, 0xF0, 0xF0);
        case vcl::clInfoBk: return QColor(0xFF, 0xFF, 0xE1);
        case vcl::clHighlight: return QColor(0x00, 0x78, 0xD7);
        case vcl::clHighlightText: return QColor(0xFF, 0xFF, 0xFF);
        case vcl::clScrollBar: return QColor(0xC8, 0xC8, 0xC8);
        default: return QColor(0xF0, 0xF0, 0xF0);
    }
}

QString installedFamily(const std::string& name) {
    // The bitmap form fonts are not installed here: a sans-serif face of the same width stands in.
    static const QString substitute = [] {
        // The first family in the list that is installed wins; when none is, the empty name leaves
        // the choice to Qt.
        for (const char* family : {"Liberation Sans", "Arial", "DejaVu Sans"})
            if (QFontDatabase::hasFamily(family)) return QString(family);
        return QString();
    }();
    if (name == "MS Sans Serif" || name == "Tahoma" || name == "Arial" || name.empty()) return substitute;
    return toQString(name);
}

}  // namespace

QColor toQColor(vcl::Color color) {
    if (vcl::isSystemColor(color)) return systemColor(color);
    // Red sits in the lowest byte, then green, then blue: 0x123456 gives red 0x56, green 0x34 and
    // blue 0x12.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont toQFont(const vcl::Font& font) {
    QFont result(installedFamily(font.name));
    // Qt refuses a pixel size of zero or less, so such a font is shown at 11 pixels.
    result.setPixelSize(font.sizePx > 0 ? font.sizePx : 11);
    result.setBold(font.bold);
    return result;
}

QRect toQRect(const vcl::Bounds& b) { return QRect(b.left, b.top, b.width, b.height); }

vcl::Bounds toBounds(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

Qt::Alignment toQAlignment(vcl::Alignment alignment) {
    switch (alignment) {
        case vcl::Alignment::RightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case vcl::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case vcl::Alignment::LeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

std::optional<vcl::Key> toKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt reports Shift+Tab as Key_Backtab; both become Tab here, and toShiftState puts the Shift
    // back.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return vcl::Key::Tab;
    if (key == Qt::Key_PageUp) return vcl::Key::PageUp;
    if (key == Qt::Key_PageDown) return vcl::Key::PageDown;
    // Counts on both enumerations listing F1 to F12 without gaps: F5 is F1 plus 4 in each.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<vcl::Key>(static_cast<int>(vcl::Key::F1) + key - Qt::Key_F1);
    return std::nullopt;
}

vcl::ShiftState toShiftState(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return {event.key() == Qt::Key_Backtab || (m & Qt::ShiftModifier), (m & Qt::ControlModifier) != 0,
            (m & Qt::AltModifier) != 0};
}

}  // namespace qtws
