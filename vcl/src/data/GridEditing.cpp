// What the open cell editor of a bound grid takes as any edit does: a double click on a word and
// the clipboard keys.
#include "strings/Utf8.h"
#include "vcl/Application.h"
#include "vcl/Clipboard.h"
#include "vcl/data/DBGrid.h"

namespace vcl {

void DBGrid::userDoubleClickEditorAt(int position) {
    runUserAction(this, [this, position] {
        if (!takeFocusForUser() || !editorMode_) return;
        editorLine_.selectWord(editText_, position);
        notify(Property::Selection);
    });
}

void DBGrid::userSelectAllInEditor() {
    runUserAction(this, [this] {
        if (!takeFocusForUser() || !editorMode_) return;
        editorLine_.selectAll(editText_);
        notify(Property::Selection);
    });
}

void DBGrid::userCopy() {
    runUserAction(this, [this] {
        if (takeFocusForUser() && editorMode_ && editorLine_.selLength() > 0)
            application().clipboard().setText(editorLine_.selectedText(editText_));
    });
}

void DBGrid::userCut() {
    runUserAction(this, [this] {
        if (!takeFocusForUser() || !editorMode_ || editorLine_.selLength() == 0) return;
        const std::string selected = editorLine_.selectedText(editText_);
        if (!beginCellEdit() || !editorMode_) return;  // going into edit may have closed the editor
        application().clipboard().setText(selected);
        if (const auto change = editorLine_.erased(editText_, false)) changeCell(*change);
    });
}

void DBGrid::userPaste() {
    for (char32_t c : strings::utf8Decode(application().clipboard().text()))
        if (c >= 32 && c != 127) userTypeChar(c);
}

}  // namespace vcl
