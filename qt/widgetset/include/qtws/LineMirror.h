#pragma once
// What the line edits of the edit peer and of the grid's cell editor share: showing a model's
// caret and selection, and mapping the pointer to a character position. The model counts
// characters (code points), Qt counts UTF-16 units; these convert between the two.
#include <QPoint>

class QLineEdit;

namespace vcl {
class LineEditor;
}

namespace qtws {

// Shows the caret and selection on the line edit, which already shows the model's text; a
// hidden selection shows only the caret.
void showLine(QLineEdit& line, const vcl::LineEditor& editor, bool selectionShown = true);
// The character position nearest to the point, measured with the line edit's font.
int characterAt(QLineEdit& line, QPoint point);

}  // namespace qtws
