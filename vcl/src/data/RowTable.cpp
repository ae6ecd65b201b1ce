/*
 * Stores rows of values compactly, as one cell and one kind per column, laid out row after row.
 * Numbers and date-times are kept in the cell as bits, short text in the cell's own bytes, longer
 * text in the shared texts_ buffer and the longest in longTexts_. addRow() begins a row and the
 * setters fill that last row; value(), row() and holds() read any row by looking at the kind
 * first.
 */
#include "vcl/data/RowTable.h"

#include <bit>

namespace vcl {

void RowTable::reserve(std::size_t rows) {
    cells_.reserve(rows * width_);
    kinds_.reserve(rows * width_);
}

void RowTable::addRow() {
    cells_.resize(cells_.size() + width_, 0);
    // A new row is all null, so columns that are never set read as null.
    kinds_.resize(kinds_.size() + width_, Null);
    ++rows_;
}

void RowTable::addRow(const wire::Row& values) {
    addRow();
    for (std::size_t column = 0; column < values.size(); ++column) set(column, values[column]);
}

void RowTable::setText(std::size_t column, std::string_view text) {
    const std::size_t cell = last(column);
    if (text.size() <= shortest) {
        cells_[cell] = 0;
        text.copy(reinterpret_cast<char*>(&cells_[cell]), text.size());
        // The kind carries the length too: 5 bytes of text give ShortText + 5, and text()
        // subtracts it again. The kind values just above ShortText must therefore stay free. Empty
        // text is ShortText itself, distinct from Null.
        kinds_[cell] = static_cast<std::uint8_t>(ShortText + text.size());
    } else if (text.size() <= longest) {
        // Packs the offset into the high bits and the length into the low ones: 20 bytes at offset
        // 100 give 100 << lengthBits | 20. text() uses longest as the mask for the length, so it
        // must cover exactly those low bits.
        cells_[cell] = static_cast<std::uint64_t>(texts_.size()) << lengthBits | text.size();
        texts_.append(text);
        kinds_[cell] = Text;
    } else {
        cells_[cell] = longTexts_.size();
        // The cell holds the index this entry is about to get, so it is taken before the text is
        // added.
        longTexts_.emplace_back(text);
        kinds_[cell] = LongText;
    }
}

void RowTable::setNumber(std::size_t column, double value) {
    cells_[last(column)] = std::bit_cast<std::uint64_t>(value);
    kinds_[last(column)] = Number;
}

void RowTable::setDateTime(std::size_t column, wire::DateTime value) {
    cells_[last(column)] = std::bit_cast<std::uint64_t>(value.ms);
    kinds_[last(column)] = DateTime;
}

void RowTable::set(std::size_t column, const wire::Value& value) {
    if (auto s = std::get_if<std::string>(&value))
        setText(column, *s);
    else if (auto d = std::get_if<double>(&value))
        setNumber(column, *d);
    else if (auto t = std::get_if<wire::DateTime>(&value))
        setDateTime(column, *t);
    else
        kinds_[last(column)] = Null;
}

// The view points into the table's own storage, so it must not be kept across a later addRow() or
// setText(). Call it only for text cells: the default branch takes any other kind for short text
// and would work out a wrong length.
std::string_view RowTable::text(std::size_t cell) const {
    switch (kinds_[cell]) {
        case Text: return std::string_view(texts_).substr(cells_[cell] >> lengthBits, cells_[cell] & longest);
        case LongText: return longTexts_[cells_[cell]];
        default:
            return {reinterpret_cast<const char*>(&cells_[cell]), static_cast<std::size_t>(kinds_[cell] - ShortText)};
    }
}

wire::Value RowTable::value(std::size_t row, std::size_t column) const {
    const std::size_t cell = row * width_ + column;
    switch (kinds_[cell]) {
        case Null: return wire::Null{};
        case Number: return std::bit_cast<double>(cells_[cell]);
        case DateTime: return wire::DateTime{std::bit_cast<std::int64_t>(cells_[cell])};
        // Copied into a string, so the value outlives later changes to the table.
        default: return std::string(text(cell));
    }
}

wire::Row RowTable::row(std::size_t row) const {
    wire::Row values;
    values.reserve(width_);
    for (std::size_t column = 0; column < width_; ++column) values.push_back(value(row, column));
    return values;
}

// Compares in place, without building a Value or copying text. The types must match too: the
// number 5 does not equal the text "5", and null equals only null.
bool RowTable::holds(std::size_t row, std::size_t column, const wire::Value& value) const {
    const std::size_t cell = row * width_ + column;
    switch (kinds_[cell]) {
        case Null: return wire::isNull(value);
        case Number:
            return std::holds_alternative<double>(value) &&
                   std::get<double>(value) == std::bit_cast<double>(cells_[cell]);
        case DateTime:
            return std::holds_alternative<wire::DateTime>(value) &&
                   std::get<wire::DateTime>(value).ms == std::bit_cast<std::int64_t>(cells_[cell]);
        default: return std::holds_alternative<std::string>(value) && std::get<std::string>(value) == text(cell);
    }
}

}  // namespace vcl
