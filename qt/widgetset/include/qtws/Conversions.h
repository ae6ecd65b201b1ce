#pragma once
// Value conversions between the component library and Qt: colours (system colours resolved
// from a fixed desktop palette), fonts, rectangles, text and the keys a form looks at.
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QKeyEvent>
#include <QFont>
#include <QRect>
#include <QString>

#include <vcl/Graphics.h>
#include <vcl/Keys.h>

namespace qtws {

QColor toQColor(vcl::Color color);
// The family names of the form fonts are mapped to installed families with the same metrics.
QFont toQFont(const vcl::Font& font);
QRect toQRect(const vcl::Bounds& bounds);
vcl::Bounds toBounds(const QRect& rect);
Qt::Alignment toQAlignment(vcl::Alignment alignment);
// The form's key of a key press (Backtab is Tab with Shift), or nothing for other keys.
std::optional<vcl::Key> toKey(const QKeyEvent& event);
vcl::ShiftState toShiftState(const QKeyEvent& event);

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string toStdString(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace qtws
