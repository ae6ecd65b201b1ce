#pragma once
// Field: one column of a dataset, reading and writing the value of the dataset's active record.
//
// Types: text with a size (a longer text is cut on assignment, counting UTF-8 characters),
// floating-point number and date-time. Null is kept apart from the empty text. Writing a value
// needs the dataset in edit or insert (else NotEditing, vcl/Texts.h) and a field that is
// not read-only; every write notifies the dataset's data links.
//
// text() and displayText() go through onGetText when it is set (the handler starts from an empty
// text; its flag says whether the text is for display or for editing), else they are asString().
// setText() goes through onSetText when it is set, else setAsString().
#include <functional>
#include <string>
#include <string_view>

#include "wire/Value.h"

namespace vcl {

class DataSet;
class Field;

using FieldGetTextEvent = std::function<void(const Field& sender, std::string& text, bool displayText)>;
using FieldSetTextEvent = std::function<void(Field& sender, const std::string& text)>;

class Field {
public:
    Field(DataSet& dataSet, int index, std::string fieldName, wire::FieldType dataType, int size);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return dataSet_; }
    const std::string& fieldName() const { return fieldName_; }
    wire::FieldType dataType() const { return dataType_; }
    int size() const { return size_; }  // characters of a text field; 0 otherwise
    // Position in the dataset's fields, from 0.
    int index() const { return index_; }

    // Defaults to the field name.
    const std::string& displayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void setDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    // Characters a grid column shows by default: the size of a text field, 10 for a number,
    // 18 for a date-time, unless set.
    int displayWidth() const;
    void setDisplayWidth(int characters) { displayWidth_ = characters; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    const std::string& editMask() const { return editMask_; }
    void setEditMask(std::string mask) { editMask_ = std::move(mask); }
    const std::string& origin() const { return origin_; }
    void setOrigin(std::string origin) { origin_ = std::move(origin); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Not read-only, on an open dataset.
    bool canModify() const;
    // Whether a typed character can be part of the field's text: a number takes digits, signs,
    // a decimal point or comma and an exponent; other fields take anything.
    bool isValidChar(char32_t key) const;

    wire::Value value() const;
    bool isNull() const { return wire::isNull(value()); }
    void clear();

    std::string asString() const;
    // Text fields cut the text to their size; number and date-time fields read it (empty text is
    // null) and throw EConvertError for text they cannot read.
    void setAsString(std::string_view text);
    double asFloat() const;  // null reads as 0
    void setAsFloat(double value);
    wire::DateTime asDateTime() const;  // null reads as day zero
    void setAsDateTime(wire::DateTime value);

    std::string text() const;
    std::string displayText() const;
    void setText(std::string_view text);

    // Asks the controls showing this field to take the focus (a grid selects its column).
    void focusControl();

    FieldGetTextEvent onGetText;
    FieldSetTextEvent onSetText;

private:
    std::string shownText(bool forDisplay) const;
    void store(wire::Value value);

    DataSet& dataSet_;
    int index_;
    std::string fieldName_;
    wire::FieldType dataType_;
    int size_;
    std::string displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    std::string editMask_;
    std::string origin_;
    bool readOnly_ = false;
};

}  // namespace vcl
