#include "vcl/data/DBGrid.h"

#include <algorithm>

#include "strings/Names.h"
#include "strings/Utf8.h"
#include "vcl/Application.h"
#include "vcl/DialogService.h"
#include "vcl/EditMask.h"
#include "vcl/Form.h"
#include "vcl/Texts.h"

namespace vcl {

// The grid's view of its dataset.
class DBGrid::Link : public DataLink {
public:
    explicit Link(DBGrid& grid) : grid_(grid) {}

protected:
    void activeChanged() override {
        // Without this the editor would stay open on an empty text after the dataset closes.
        if (!active()) grid_.setEditorMode(false);
        layoutChanged();
    }
    void editingChanged() override { grid_.notify(Property::Selection); }
    void recordChanged(Field* field) override { grid_.recordChanged(field); }
    // The dataset asks for this before it posts or leaves an edited row, so pending text gets into
    // the record.
    void updateData() override { grid_.writeCell(); }
    void focusControl(Field& field) override { grid_.focusField(field); }
    void layoutChanged() override {
        grid_.defaultColumns();
        grid_.recordChanged(nullptr);
    }

private:
    DBGrid& grid_;
};

DBGrid::DBGrid(Component* owner) : WinControl(owner), link_(std::make_unique<Link>(*this)) {
    setDefaultColor(clWindow);
    setTabStop(true);
}

DBGrid::~DBGrid() = default;

DataSource* DBGrid::dataSource() const { return link_->dataSource(); }
void DBGrid::setDataSource(DataSource* source) { link_->setDataSource(source); }
DataSet* DBGrid::dataSet() const { return link_->dataSet(); }

DataSet* DBGrid::activeDataSet() const { return link_->active() ? link_->dataSet() : nullptr; }

Column& DBGrid::addColumn(std::string fieldName) {
    // The first column added by hand replaces those made from the fields, and defaultColumns()
    // leaves the list alone while the flag is off.
    if (columnsFromFields_) {
        columns_.clear();
        columnsFromFields_ = false;
    }
    columns_.push_back(std::make_unique<Column>(*this, std::move(fieldName)));
    columnsChanged();
    return *columns_.back();
}

void DBGrid::defaultColumns() {
    if (!columnsFromFields_) return;
    columns_.clear();
    if (DataSet* ds = dataSet())
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i).visible()) columns_.push_back(std::make_unique<Column>(*this, ds->field(i).fieldName()));
    // With no columns the upper bound would be -1, below the lower one, so max() holds it at 0. An
    // index of 5 becomes 2 when three columns are left.
    selectedIndex_ = std::clamp(selectedIndex_, 0, std::max(columnCount() - 1, 0));
    columnsChanged();
}

int DBGrid::columnOf(std::string_view fieldName) const {
    for (int i = 0; i < columnCount(); ++i)
        if (strings::sameName(column(i).fieldName(), fieldName)) return i;
    return -1;
}

void DBGrid::setOptions(GridOptions options) {
    if (options == options_) return;
    options_ = options;
    if (!options_.has(GridOption::Editing) && editorMode_) {
        // The typed text is not written here; cellModified_ keeps it pending.
        editorMode_ = false;
        notify(Property::Selection);
    }
    notify(Property::Appearance);
}

Field* DBGrid::selectedField() const {
    return selectedIndex_ < columnCount() ? column(selectedIndex_).field() : nullptr;
}

void DBGrid::setSelectedIndex(int index) { moveColumn(index); }

void DBGrid::setSelectedField(const Field& field) {
    const int index = columnOf(field.fieldName());
    if (index >= 0) moveColumn(index);
}

// --- the cell editor

void DBGrid::setEditorMode(bool on) {
    if (on)
        openEditor();
    else if (editorMode_) {
        editorMode_ = false;  // what was typed stays pending for the field
        notify(Property::Selection);
    }
}

void DBGrid::openEditor() {
    if (!options_.has(GridOption::Editing) || selectedIndex_ >= columnCount() || column(selectedIndex_).readOnly())
        return;
    editorMode_ = true;
    // Replaces editText_ with the field's text and clears cellModified_, which is why moveColumn()
    // writes the old cell first.
    loadEditor();
    editorLine_.selectAll(editText_);
    notify(Property::Selection);
}

void DBGrid::loadEditor() {
    Field* f = activeDataSet() ? selectedField() : nullptr;
    const std::string before = editText_;
    setEditText(f ? f->text() : std::string(), false);
    // The same text read again (the dataset going into edit) keeps the caret; another is selected.
    if (editText_ != before) editorLine_.selectAll(editText_);
}

void DBGrid::setEditText(std::string text, bool modified) {
    // Set before the comparison, since typing back the same text still counts as a change to
    // store.
    cellModified_ = modified;
    if (text == editText_) return;
    editText_ = std::move(text);
    notify(Property::Text);
}

// A true result also guarantees a selected field, which typeChar() relies on when it uses f.
bool DBGrid::cellWritable() const {
    if (!options_.has(GridOption::Editing) || !activeDataSet() || selectedIndex_ >= columnCount()) return false;
    Field* f = selectedField();
    return f && f->canModify() && !column(selectedIndex_).readOnly();
}

bool DBGrid::beginCellEdit() { return cellWritable() && link_->edit(); }

void DBGrid::writeCell() {
    if (!cellModified_) return;
    Field* f = selectedField();
    if (!f) return;
    // A copy, because setText() can lead back through recordChanged() to loadEditor(), which
    // overwrites editText_.
    const std::string text = editText_;
    cellModified_ = false;  // the field's change shows the stored text in the editor
    try {
        f->setText(text);
    } catch (...) {
        // The text was refused, so it stays pending and a later write tries it again.
        cellModified_ = true;
        throw;
    }
}

// A change of the selected field, or of the whole row, shows in the editor: what was typed there
// before is dropped, so a value put in by code wins.
void DBGrid::recordChanged(Field* field) {
    if (!field || field == selectedField()) {
        if (editorMode_) {
            loadEditor();
        } else {
            cellModified_ = false;
        }
    }
    if (!field) {
        scrollToCurrent();
        scrollColumnIntoView();
    }
    notify(Property::Items);
}

void DBGrid::typeChar(char32_t key) {
    if (onKeyPress) onKeyPress(this, key);
    // A handler that sets the key to 0 swallows it.
    if (key == 0) return;
    if (key == 13) {
        // The first Enter opens the editor, the next one stores the text and closes it.
        if (!editorMode_) return openEditor();
        writeCell();
        return setEditorMode(false);
    }
    if (key == 27) return pressKey(GridKey::Escape, false, false);
    if (key != 8 && (key < 32 || key == 127)) return;
    Field* f = selectedField();
    // The order matters: cellWritable() rules out a null field, and beginCellEdit() comes last so
    // that a refused character does not put the dataset into edit.
    if (!cellWritable() || (key != 8 && !f->isValidChar(key)) || !beginCellEdit()) return;
    f = selectedField();  // the field again: going into edit may have run the dataset's events
    if (!f) return;
    if (!editorMode_) editorLine_.selectAll(editText_);  // a fresh editor: typing replaces its text
    const auto change = key == 8 ? editorLine_.erased(editText_, false)
                                 : editorLine_.typed(editText_, key, EditMask(f->editMask()), f->size());
    if (change) changeCell(*change);
}

void DBGrid::changeCell(const LineEditor::Change& change) {
    editorMode_ = true;
    editorLine_.apply(change);
    setEditText(change.text, true);
    notify(Property::Selection);
}

void DBGrid::editorKey(GridKey key, bool ctrl, bool shift) {
    if (key == GridKey::Delete) {
        if (!beginCellEdit() || !editorMode_) return;  // going into edit may have closed the editor
        if (const auto change = editorLine_.erased(editText_, true)) changeCell(*change);
        return;
    }
    const CaretMove move = key == GridKey::Left    ? (ctrl ? CaretMove::WordLeft : CaretMove::Left)
                           : key == GridKey::Right ? (ctrl ? CaretMove::WordRight : CaretMove::Right)
                           : key == GridKey::Home  ? CaretMove::Home
                                                   : CaretMove::End;
    editorLine_.move(editText_, move, shift);
    notify(Property::Selection);
}

// --- moving

void DBGrid::moveColumn(int index) {
    if (index == selectedIndex_ || index < 0 || index >= columnCount()) return;
    writeCell();
    if (onColExit) onColExit(this);
    selectedIndex_ = index;
    scrollColumnIntoView();
    if (editorMode_) {
        editorMode_ = false;
        openEditor();
    }
    notify(Property::Selection);
    if (onColEnter) onColEnter(this);
}

void DBGrid::moveRow(bool down) {
    DataSet* ds = activeDataSet();
    if (!ds) return;
    const bool untouchedNewRow = ds->state() == DataSetState::Insert && !ds->modified() && !cellModified_;
    const bool atLastRow = ds->recNo() == ds->recordCount();
    if (untouchedNewRow && down) {  // stays when last, else goes
        // After insert(), cancel() returns to the same index, now held by the row that was shown
        // below, so no move is needed.
        if (!atLastRow) ds->cancel();
        return;
    }
    // Cancelling is the whole step up. With three rows and a fourth appended from the third,
    // cancel() returns to the third; moveBy(-1) would cancel as well and then go on to the second.
    if (untouchedNewRow && atLastRow) return ds->cancel();
    ds->moveBy(down ? 1 : -1);
    // On a dataset with rows, moveBy(1) sets eof() only when it tries to pass the last row, so
    // arriving there adds nothing.
    if (down && ds->eof() && options_.has(GridOption::Editing)) ds->append();
}

void DBGrid::tab(bool backwards) {
    if (columnCount() == 0) return;
    if (!backwards && selectedIndex_ < columnCount() - 1) return moveColumn(selectedIndex_ + 1);
    if (backwards && selectedIndex_ > 0) return moveColumn(selectedIndex_ - 1);
    moveRow(!backwards);
    moveColumn(backwards ? columnCount() - 1 : 0);
}

void DBGrid::deleteRow() {
    DataSet* ds = activeDataSet();
    if (!ds || ds->isEmpty()) return;
    if (options_.has(GridOption::ConfirmDelete) &&
        messageDlg(std::string(libText(LibText::DeleteRecordQuestion)), MsgDlgType::Confirmation,
                   {MsgDlgBtn::OK, MsgDlgBtn::Cancel}) == mrCancel)
        return;
    setEditorMode(false);
    ds->deleteRecord();
}

void DBGrid::pressKey(GridKey key, bool ctrl, bool shift) {
    DataSet* ds = activeDataSet();
    switch (key) {
        case GridKey::Up:
        case GridKey::Down: return moveRow(key == GridKey::Down);
        case GridKey::Insert:
            if (ds && options_.has(GridOption::Editing)) ds->insert();
            return;
        case GridKey::Escape:
            // Cleared here because cancel() does nothing when the dataset is not editing, and the
            // text would then stay pending.
            cellModified_ = false;
            setEditorMode(false);
            if (ds) ds->cancel();
            return;
        case GridKey::Delete:
            if (ctrl) return deleteRow();
            if (editorMode_) editorKey(key, ctrl, shift);
            return;
        case GridKey::Left:
        case GridKey::Right:
        case GridKey::Home:
        case GridKey::End:
            // The open editor's caret keys; without an editor they move between the columns.
            if (editorMode_) return editorKey(key, ctrl, shift);
            // A step past either end gives -1 or columnCount(), which moveColumn() ignores.
            if (key == GridKey::Left || key == GridKey::Right)
                return moveColumn(selectedIndex_ + (key == GridKey::Right ? 1 : -1));
            return moveColumn(key == GridKey::Home ? 0 : columnCount() - 1);
        case GridKey::Tab:
            if (options_.has(GridOption::Tabs)) return tab(shift);
            if (Form* f = form()) f->userTab(shift);
            return;
    }
}

void DBGrid::focusField(Field& field) {
    const int index = columnOf(field.fieldName());
    if (index < 0) return;
    moveColumn(index);
    if (canFocus()) setFocus();
    openEditor();
}

void DBGrid::doExit() {
    DataSet* ds = activeDataSet();
    // A new row in which nothing was typed is cancelled on leaving; otherwise the text goes into
    // the field, and the row is not posted here.
    if (ds && options_.has(GridOption::CancelOnExit) && ds->state() == DataSetState::Insert && !ds->modified() &&
        !cellModified_)
        ds->cancel();
    else
        writeCell();
    setEditorMode(false);
    WinControl::doExit();
}

void DBGrid::selectCell(int recNo, int columnIndex) {
    if (DataSet* ds = activeDataSet(); ds && recNo != ds->recNo()) {
        // With five rows, an untouched new one at 3 and a click on 5, the cancel leaves four rows
        // and the target becomes 4.
        const int from = ds->recNo();
        const int rows = ds->recordCount();
        ds->checkBrowseMode();
        // An untouched new row cancelled on the way takes its place away: the rows shown below it
        // move up by one.
        const int target = ds->recordCount() < rows && recNo > from ? recNo - 1 : recNo;
        // recNo() is read again, as checkBrowseMode() may have moved the cursor.
        ds->moveBy(target - ds->recNo());
    }
    moveColumn(columnIndex);
}

// --- user entry points

void DBGrid::userSelectCell(int recNo, int columnIndex) {
    runUserAction(this, [this, recNo, columnIndex] {
        if (takeFocusForUser()) selectCell(recNo, columnIndex);
    });
}

void DBGrid::userTypeChar(char32_t key) {
    runUserAction(this, [this, key] {
        if (takeFocusForUser()) typeChar(key);
    });
}

void DBGrid::userTypeText(std::string_view text) {
    for (char32_t key : strings::utf8Decode(text)) userTypeChar(key);
}

void DBGrid::userChoosePickItem(int index) {
    runUserAction(this, [this, index] {
        // beginCellEdit() stands last, so a wrong index or a cell without a list starts no edit.
        if (!takeFocusForUser() || cellButton() != CellButton::PickList || index < 0 ||
            index >= static_cast<int>(column(selectedIndex_).pickList().size()) || !beginCellEdit())
            return;
        const std::string& item = column(selectedIndex_).pickList()[static_cast<std::size_t>(index)];
        // Handled like typed text: the editor opens and the item waits for writeCell().
        changeCell({item, static_cast<int>(strings::utf8Length(item))});
    });
}

void DBGrid::userPressEditButton() {
    runUserAction(this, [this] {
        if (takeFocusForUser() && cellButton() == CellButton::Ellipsis && onEditButtonClick) onEditButtonClick(this);
    });
}

void DBGrid::userPressKey(GridKey key, bool ctrl, bool shift) {
    runUserAction(this, [this, key, ctrl, shift] {
        if (takeFocusForUser()) pressKey(key, ctrl, shift);
    });
}

}  // namespace vcl
