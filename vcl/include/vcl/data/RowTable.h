#pragma once
// RowTable: rows of values stored compactly, as a dataset keeps the rows it loaded.
//
// A value takes 8 bytes and a byte that says what they hold: a number, a date-time's
// milliseconds, a text of up to 8 bytes in place, or where a longer text lies in one buffer the
// table's texts share. A loaded row is so a little more than its bytes in the packet, where a
// wire::Row of variants takes 40 bytes a value and a heap block for each text longer than 15.
// Rows are added at the end, each starting null; values are set in the last row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wire/DataPacket.h"

namespace vcl {

class RowTable {
public:
    explicit RowTable(std::size_t width = 0) : width_(width) {}

    std::size_t width() const { return width_; }
    std::size_t size() const { return rows_; }
    void reserve(std::size_t rows);

    void addRow();
    void addRow(const wire::Row& values);
    // Sets a value of the last row.
    void setText(std::size_t column, std::string_view text);
    void setNumber(std::size_t column, double value);
    void setDateTime(std::size_t column, wire::DateTime value);
    void set(std::size_t column, const wire::Value& value);

    wire::Value value(std::size_t row, std::size_t column) const;
    wire::Row row(std::size_t row) const;
    // Whether the value there equals `value`, without making a wire::Value of it.
    bool holds(std::size_t row, std::size_t column, const wire::Value& value) const;

private:
    // What a cell holds; ShortText + n is a text of n bytes kept in the cell itself.
    enum Kind : std::uint8_t { Null, Number, DateTime, Text, LongText, ShortText };
    static constexpr std::size_t shortest = 8;       // bytes a cell holds in place
    static constexpr std::uint64_t lengthBits = 24;  // a Text cell: offset << 24 | length
    static constexpr std::uint64_t longest = (1u << lengthBits) - 1;

    std::size_t last(std::size_t column) const { return (rows_ - 1) * width_ + column; }
    std::string_view text(std::size_t cell) const;

    std::size_t width_;
    std::size_t rows_ = 0;
    std::vector<std::uint64_t> cells_;
    std::vector<std::uint8_t> kinds_;
    std::string texts_;                   // the bytes of the Text cells
    std::vector<std::string> longTexts_;  // texts of 16 MiB and more, one each
};

}  // namespace vcl
