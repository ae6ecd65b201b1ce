/*
 * Fills a dataset from packets and gives its rows back as one. A decoded packet comes in through
 * setData, and a packet still in text form through loadPacket, where PacketLoader stores the
 * values as they are read. Both ways build a separate RowTable and check it against the fields,
 * and only then does adopt change the dataset, so a refused packet leaves the old rows in place.
 */
#include "vcl/data/ClientDataSet.h"

#include "vcl/Texts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "strings/Utf8.h"
#include "wire/PacketSink.h"

namespace vcl {

namespace {

// Marks "no field" and "no row". Being the largest value, it wraps to 0 when incremented, which
// PacketLoader::row relies on.
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

bool holds(const wire::Value& value, const wire::FieldDef& field) {
    switch (field.type) {
        case wire::FieldType::String: return std::holds_alternative<std::string>(value);
        case wire::FieldType::Float: return std::holds_alternative<double>(value);
        case wire::FieldType::DateTime: return std::holds_alternative<wire::DateTime>(value);
    }
    return false;
}

// The limit counts characters, and a size of 0 or less means none. Text never has more characters
// than bytes, so the byte count settles most cases cheaply; "ção" is 5 bytes but fits a size of 3.
bool tooLong(std::string_view text, const wire::FieldDef& field) {
    const auto size = static_cast<std::size_t>(field.size);
    return field.size > 0 && text.size() > size && strings::utf8Length(text) > size;
}

bool makesFields(const DataSet& ds, bool fieldsFromPacket, const std::vector<wire::FieldDef>& packetFields) {
    // Fields come from the packet when the dataset has none, or when its present ones came from an
    // earlier packet and differ. Fields defined otherwise stay, and the packet has to supply them.
    return ds.fieldCount() == 0 || (fieldsFromPacket && ds.fieldDefs() != packetFields);
}

// The packet's column for each defined field; a message when a field is missing.
std::string matchFields(const std::vector<wire::FieldDef>& defs, const std::vector<wire::FieldDef>& packetFields,
                        std::vector<std::size_t>& columns) {
    // For the field B alone and a packet with A and B, columns becomes {1}; packet columns that no
    // field asks for are ignored.
    const wire::FieldNames names(packetFields);
    columns.clear();
    for (const auto& f : defs) {
        const int column = names.find(f.name);
        if (column < 0) return libText(LibText::PacketFieldMissing, {f.name});
        columns.push_back(static_cast<std::size_t>(column));
    }
    return {};
}

// A message when a value does not fit its field; the rows are checked in order, each in the
// order of the dataset's fields.
std::string matchRows(const std::vector<wire::FieldDef>& defs, const wire::DataPacket& packet,
                      const std::vector<std::size_t>& columns) {
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        const wire::Row& row = packet.rows[r];
        // Has to come before the values are read, since columns holds indexes into a row of full
        // length.
        if (row.size() != packet.fields.size())
            return libText(LibText::PacketRowSize,
                           {std::to_string(r + 1), std::to_string(row.size()), std::to_string(packet.fields.size())});
        for (std::size_t i = 0; i < defs.size(); ++i) {
            const wire::Value& v = row[columns[i]];
            // Null fits a field of any type, but holds would refuse it.
            if (wire::isNull(v)) continue;
            if (!holds(v, defs[i]))
                return libText(LibText::PacketValueType,
                               {std::to_string(r + 1), defs[i].name, wire::typeName(defs[i].type)});
            if (const auto* text = std::get_if<std::string>(&v); text && tooLong(*text, defs[i]))
                return libText(LibText::PacketTextTooLong,
                               {std::to_string(r + 1), defs[i].name, std::to_string(defs[i].size)});
        }
    }
    return {};
}

// Stores a packet's values as its text is read, checking them as setData checks a decoded packet.
// The refusal told is the one setData would find first: the first row with a value that does not
// fit, and in it the first of the dataset's fields, although the values come in the packet's order.
class PacketLoader : public wire::PacketSink {
public:
    PacketLoader(const DataSet& ds, bool fieldsFromPacket) : ds_(ds), fieldsFromPacket_(fieldsFromPacket) {}

    bool gotFields() const { return gotFields_; }
    bool makeFields() const { return makeFields_; }
    const std::vector<wire::FieldDef>& defs() const { return defs_; }
    // Moves the rows out, so it can be called once per packet.
    RowTable take() { return std::move(rows_); }

    std::string problem() const {
        // A missing field is told before any refused value, as in setPacket; with neither,
        // missing_ is empty and means no problem.
        if (!missing_.empty() || refusedRow_ == none) return missing_;
        const std::string row = std::to_string(refusedRow_ + 1);
        const wire::FieldDef& f = defs_[refusedField_];
        if (refusal_ == LibText::PacketValueType) return libText(refusal_, {row, f.name, wire::typeName(f.type)});
        return libText(refusal_, {row, f.name, std::to_string(f.size)});
    }

    // Has to come before the first row, since it sets up the targets and the table that the values
    // go into. With a field missing, all targets stay none and the values that follow are skipped.
    void fields(const std::vector<wire::FieldDef>& fields, std::size_t rowCount) override {
        gotFields_ = true;
        makeFields_ = makesFields(ds_, fieldsFromPacket_, fields);
        defs_ = makeFields_ ? fields : ds_.fieldDefs();
        std::vector<std::size_t> columns;
        missing_ = matchFields(defs_, fields, columns);
        // The names of a decoded packet differ, so each column fills one field at most.
        targets_.assign(fields.size(), none);
        if (missing_.empty())
            for (std::size_t i = 0; i < columns.size(); ++i) targets_[columns[i]] = i;
        refusedRow_ = none;
        row_ = none;
        rows_ = RowTable(defs_.size());
        rows_.reserve(rowCount);
    }

    void row() override {
        // The first row turns none into 0.
        ++row_;
        column_ = 0;
        rows_.addRow();
    }

    // Only steps over the column and leaves the cell as addRow made it.
    void null() override { ++column_; }

    void text(std::string_view text) override {
        if (const std::size_t field = next(wire::FieldType::String); field != none) {
            if (tooLong(text, defs_[field]))
                refuse(field, LibText::PacketTextTooLong);
            else
                rows_.setText(field, text);
        }
    }

    void number(double value) override {
        if (const std::size_t field = next(wire::FieldType::Float); field != none) rows_.setNumber(field, value);
    }

    void dateTime(wire::DateTime value) override {
        if (const std::size_t field = next(wire::FieldType::DateTime); field != none) rows_.setDateTime(field, value);
    }

private:
    // The field the next value fills when it has that type; none when it fills none or is refused.
    std::size_t next(wire::FieldType type) {
        // The column advances whatever becomes of the value, so that the next one meets its own
        // target.
        const std::size_t field = targets_[column_++];
        if (field == none || defs_[field].type == type) return field;
        refuse(field, LibText::PacketValueType);
        return none;
    }

    void refuse(std::size_t field, LibText why) {
        // Rows come in ascending order, so a refusal in an earlier row stands; within a row the
        // lower field wins. If the packet sends B before A and the dataset has A before B, a
        // refusal of A replaces that of B.
        if (refusedRow_ != none && (refusedRow_ < row_ || refusedField_ < field)) return;
        refusedRow_ = row_;
        refusedField_ = field;
        refusal_ = why;
    }

    const DataSet& ds_;
    bool fieldsFromPacket_;
    bool gotFields_ = false;  // whether a packet's fields have come
    bool makeFields_ = false;
    std::vector<wire::FieldDef> defs_;
    std::vector<std::size_t> targets_;  // the defined field each packet column fills, or none
    std::string missing_;               // the message for a defined field the packet lacks
    std::size_t refusedRow_ = none, refusedField_ = 0;
    LibText refusal_ = LibText::PacketValueType;
    std::size_t row_ = none, column_ = 0;
    RowTable rows_;
};

}  // namespace

void ClientDataSet::setData(const wire::DataPacket& packet) { setPacket(packet, nullptr); }

// Passes the packet a second time as spent, which lets setPacket free its rows as it goes.
void ClientDataSet::setData(wire::DataPacket&& packet) { setPacket(packet, &packet); }

void ClientDataSet::setPacket(const wire::DataPacket& packet, wire::DataPacket* spent) {
    const bool makeFields = makesFields(*this, fieldsFromPacket_, packet.fields);
    const std::vector<wire::FieldDef> defs = makeFields ? packet.fields : fieldDefs();
    std::vector<std::size_t> columns;
    if (std::string problem = matchFields(defs, packet.fields, columns); !problem.empty()) fail(problem);
    if (std::string problem = matchRows(defs, packet, columns); !problem.empty()) fail(problem);
    // When the packet defines the fields, each should find its own column. Two columns with the
    // same name both find the same one, so for one of them columns[i] differs from i.
    if (makeFields)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] != i) fail(libText(LibText::PacketDuplicateField, {defs[i].name}));

    RowTable rows(defs.size());
    rows.reserve(packet.rows.size());
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        rows.addRow();
        for (std::size_t i = 0; i < columns.size(); ++i) rows.set(i, packet.rows[r][columns[i]]);
        // Swapping with an empty row releases the memory, which clear would keep, so the packet
        // and the table aren't both held in full.
        if (spent) wire::Row().swap(spent->rows[r]);
    }
    adopt(makeFields, defs, std::move(rows));
}

void ClientDataSet::loadPacket(std::string_view text) {
    loadFrom([text](wire::PacketSink& sink) { wire::readPacket(text, sink); });
}

// The read function passes one packet to the sink. Refused values are only noted meanwhile, and
// the error is raised after reading ends.
void ClientDataSet::loadFrom(const std::function<void(wire::PacketSink& sink)>& read) {
    PacketLoader loader(*this, fieldsFromPacket_);
    read(loader);
    if (!loader.gotFields()) throw std::logic_error("ClientDataSet::loadFrom: no packet was read");
    if (std::string problem = loader.problem(); !problem.empty()) fail(problem);
    adopt(loader.makeFields(), loader.defs(), loader.take());
}

void ClientDataSet::adopt(bool makeFields, const std::vector<wire::FieldDef>& defs, RowTable rows) {
    if (makeFields) {
        close();
        redefineFields(defs);
        // Lets a later packet with other fields replace these.
        fieldsFromPacket_ = true;
    }
    load(std::move(rows));
}

wire::DataPacket ClientDataSet::data() const {
    wire::DataPacket packet;
    packet.fields = fieldDefs();
    packet.rows.reserve(store().size());
    for (std::size_t i = 0; i < store().size(); ++i)
        if (!store().pending(i)) packet.rows.push_back(store().values(i));
    return packet;
}

void ClientDataSet::cancelUpdates() {
    cancel();
    // recNo counts from 1 and the store from 0; the max keeps a recNo of 0 from turning into a
    // huge index.
    resync(store().cancelAll(static_cast<std::size_t>(std::max(recNo() - 1, 0))));
}

}  // namespace vcl
