/*
 * Gives one column of a data set typed reads and writes. No value is kept here: reads fetch it
 * from the DataSet through value(), and the typed setters end in store(), which hands the new
 * value back to it. Readers convert from the type the value actually holds, while setters convert
 * to the type the field was declared with. Text shown or entered goes through onGetText and
 * onSetText instead when those are set.
 */
#include "vcl/data/Field.h"

#include "strings/Utf8.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/FieldText.h"

namespace vcl {

using wire::FieldType;

Field::Field(DataSet& dataSet, int index, std::string fieldName, FieldType dataType, int size)
    : dataSet_(dataSet),
      index_(index),
      fieldName_(std::move(fieldName)),
      dataType_(dataType),
      size_(dataType == FieldType::String ? size : 0) {}

int Field::displayWidth() const {
    // A width set by hand wins. At 0 or less the type decides, so a String field of size 40 is 40
    // characters wide.
    if (displayWidth_ > 0) return displayWidth_;
    switch (dataType_) {
        case FieldType::String: return size_;
        case FieldType::Float: return 10;
        case FieldType::DateTime: return 18;
    }
    return 10;
}

bool Field::canModify() const { return !readOnly_ && dataSet_.active(); }

bool Field::isValidChar(char32_t key) const {
    // Only Float fields filter keys. The comma passes as well as the point because textToFloat()
    // reads either as the decimal separator.
    if (dataType_ != FieldType::Float) return true;
    return (key >= '0' && key <= '9') || key == '+' || key == '-' || key == '.' || key == ',' || key == 'E' ||
           key == 'e';
}

wire::Value Field::value() const { return dataSet_.fieldValue(*this); }

void Field::store(wire::Value value) { dataSet_.setFieldValue(*this, std::move(value)); }

void Field::clear() { store(wire::Null{}); }

std::string Field::asString() const {
    const wire::Value v = value();
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto d = std::get_if<double>(&v)) return floatToText(*d);
    if (auto t = std::get_if<wire::DateTime>(&v)) return dateTimeToText(*t);
    // Null matches none of the types above and reads as empty text.
    return {};
}

void Field::setAsString(std::string_view text) {
    switch (dataType_) {
        case FieldType::String:
            // A size of 0 means no limit, so the text is stored whole.
            return store(size_ > 0 ? strings::utf8Truncate(text, static_cast<std::size_t>(size_)) : std::string(text));
        case FieldType::Float:
            // Blank text, empty or only spaces, stores null; textToFloat() would throw on it.
            if (text.find_first_not_of(' ') == std::string_view::npos) return clear();
            return store(textToFloat(text));
        case FieldType::DateTime:
            if (text.find_first_not_of(' ') == std::string_view::npos) return clear();
            return store(textToDateTime(text));
    }
}

double Field::asFloat() const {
    const wire::Value v = value();
    if (auto d = std::get_if<double>(&v)) return *d;
    // Text that is not a number makes textToFloat() throw, whereas null falls through to 0.
    if (auto s = std::get_if<std::string>(&v)) return textToFloat(*s);
    if (auto t = std::get_if<wire::DateTime>(&v)) return t->days();
    return 0;
}

void Field::setAsFloat(double value) {
    switch (dataType_) {
        case FieldType::String: return setAsString(floatToText(value));
        case FieldType::Float: return store(value);
        case FieldType::DateTime: return store(wire::DateTime::fromDays(value));
    }
}

wire::DateTime Field::asDateTime() const {
    const wire::Value v = value();
    if (auto t = std::get_if<wire::DateTime>(&v)) return *t;
    if (auto s = std::get_if<std::string>(&v)) return textToDateTime(*s);
    if (auto d = std::get_if<double>(&v)) return wire::DateTime::fromDays(*d);
    return {};
}

void Field::setAsDateTime(wire::DateTime value) {
    switch (dataType_) {
        case FieldType::String: return setAsString(dateTimeToText(value));
        case FieldType::Float: return store(value.days());
        case FieldType::DateTime: return store(value);
    }
}

std::string Field::shownText(bool forDisplay) const {
    // A handler starts from an empty string, not from asString(), so one that writes nothing shows
    // nothing.
    if (!onGetText) return asString();
    std::string text;
    onGetText(*this, text, forDisplay);
    return text;
}

std::string Field::text() const { return shownText(false); }
std::string Field::displayText() const { return shownText(true); }

void Field::setText(std::string_view text) {
    // A handler takes over entirely: nothing is stored unless it does so itself.
    if (onSetText)
        onSetText(*this, std::string(text));
    else
        setAsString(text);
}

void Field::focusControl() { dataSet_.focusControl(*this); }

}  // namespace vcl
