#pragma once
// Where a person points to put the caret of a line edit before a character.
#include <QLineEdit>

// The point of the line edit where its character position lies, as Qt lays the text out. It
// moves Qt's own cursor for a moment, which drops the widget's selection: take points first.
inline QPoint pointOf(QLineEdit* line, int position) {
    const int shown = line->cursorPosition();
    line->setCursorPosition(position);
    const QPoint point = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    line->setCursorPosition(shown);
    return point;
}
