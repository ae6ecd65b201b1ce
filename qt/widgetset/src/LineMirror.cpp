/*
 * Translates between the editor's positions, counted in characters, and those of QLineEdit,
 * counted in UTF-16 units, where a character beyond U+FFFF takes two.
 */
#include "qtws/LineMirror.h"

#include <QLineEdit>

#include <vcl/LineEditor.h>

namespace qtws {
namespace {

// UTF-16 position of the character position in the text.
int unitsOf(const QString& text, int characters) {
    int units = 0;
    // With one emoji between a and b, 2 characters give 1 + 2 = 3 units.
    for (int c = 0; c < characters && units < text.size(); ++c) units += text.at(units).isHighSurrogate() ? 2 : 1;
    return std::min(units, static_cast<int>(text.size()));
}

}  // namespace

void showLine(QLineEdit& line, const vcl::LineEditor& editor, bool selectionShown) {
    const QString text = line.text();
    const int anchor = unitsOf(text, editor.anchor());
    const int caret = unitsOf(text, editor.caret());
    if (anchor == caret || !selectionShown) {
        line.deselect();
        line.setCursorPosition(caret);
    } else {
        // A caret before the anchor gives a negative length, which selects backwards.
        line.setSelection(anchor, caret - anchor);  // the cursor ends at the caret
    }
}

int characterAt(QLineEdit& line, QPoint point) {
    const QString text = line.text();
    const int units = line.cursorPositionAt(point);
    int characters = 0;
    // A surrogate pair counts once, by its high half.
    for (int u = 0; u < units && u < text.size(); ++u)
        if (!text.at(u).isLowSurrogate()) ++characters;
    return characters;
}

}  // namespace qtws
