#include "vcl/data/ClientDataSet.h"

#include "vcl/Texts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "wire/PacketSink.h"

namespace vcl {

namespace {

// Marks "no field" and "no row". Being the largest value, it wraps to 0 when incremented, which
// PacketLoader::row relies on.
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

bool makesFields(const DataSet& ds, bool fieldsFromPacket, const std::vector<wire::FieldDef>& packetFields) {
    // Fields come from the packet when the dataset has none, or when its present ones came from an
    // earlier packet and differ. Fields defined otherwise stay, and the packet has to supply them.
    return ds.fieldCount() == 0 || (fieldsFromPacket && ds.fieldDefs() != packetFields);
}

// Stores a packet's values as they are told, checking each against the dataset's field it fills.
// The refusal told is the first the packet holds: a defined field it lacks; else the first row
// with a value that does not fit or another number of values than the fields, and in that row the
// first of the dataset's fields, although the values come in the packet's order; else a field
// made twice from the packet.
}  // namespace

class ClientDataSet::PacketLoader final : public wire::PacketSink {
public:
    PacketLoader(const DataSet& ds, bool fieldsFromPacket) : ds_(ds), fieldsFromPacket_(fieldsFromPacket) {}

    bool gotFields() const { return gotFields_; }
    bool makeFields() const { return makeFields_; }
    const std::vector<wire::FieldDef>& defs() const { return defs_; }
    // Moves the rows out, so it can be called once per packet.
    RowTable take() { return std::move(rows_); }

    // The message refusing what was told; empty when it is loaded.
    std::string problem() {
        endRow();
        if (!missing_.empty()) return missing_;
        if (refusedRow_ == none) return duplicate_;
        const std::string row = std::to_string(refusedRow_ + 1);
        if (refusal_ == LibText::PacketRowSize)
            return libText(refusal_, {row, std::to_string(refusedCount_), std::to_string(targets_.size())});
        const wire::FieldDef& f = defs_[refusedRank_ - 1];
        if (refusal_ == LibText::PacketValueType) return libText(refusal_, {row, f.name, wire::typeName(f.type)});
        return libText(refusal_, {row, f.name, std::to_string(f.size)});
    }

    void fields(const std::vector<wire::FieldDef>& fields, std::size_t rowCount) override {
        gotFields_ = true;
        makeFields_ = makesFields(ds_, fieldsFromPacket_, fields);
        defs_ = makeFields_ ? fields : ds_.fieldDefs();
        matchFields(fields);
        refusedRow_ = none;
        row_ = none;
        rows_ = RowTable(defs_.size());
        rows_.reserve(rowCount);
    }

    void row() override {
        endRow();
        ++row_;
        column_ = 0;
        rows_.addRow();
    }

    // Only steps over the column and leaves the cell as addRow made it.
    void null() override { ++column_; }

    void text(std::string_view text) override {
        if (const std::size_t field = next(text); field != none) {
            if (!wire::textFits(text, defs_[field]))
                refuse(field + 1, LibText::PacketTextTooLong);
            else
                rows_.setText(field, text);
        }
    }

    void number(double value) override {
        if (const std::size_t field = next(value); field != none) rows_.setNumber(field, value);
    }

    void dateTime(wire::DateTime value) override {
        if (const std::size_t field = next(value); field != none) rows_.setDateTime(field, value);
    }

private:
    // The packet's column for each defined field, or the message for the first it lacks; the
    // message for a field named twice when the fields are made from the packet.
    void matchFields(const std::vector<wire::FieldDef>& packetFields) {
        const wire::FieldNames names(packetFields);
        missing_.clear();
        duplicate_.clear();
        targets_.assign(packetFields.size(), none);
        for (std::size_t i = 0; i < defs_.size() && missing_.empty(); ++i) {
            const int column = names.find(defs_[i].name);
            if (column < 0)
                missing_ = libText(LibText::PacketFieldMissing, {defs_[i].name});
            else if (targets_[static_cast<std::size_t>(column)] == none)
                targets_[static_cast<std::size_t>(column)] = i;
            else if (makeFields_ && duplicate_.empty())
                duplicate_ = libText(LibText::PacketDuplicateField, {defs_[i].name});
        }
    }

    // The field the next value fills when it holds the value; none when it fills none or is refused.
    template <typename Value>
    std::size_t next(const Value& value) {
        const std::size_t column = column_++;
        const std::size_t field = column < targets_.size() ? targets_[column] : none;
        if (field == none || wire::holds(defs_[field].type, value)) return field;
        refuse(field + 1, LibText::PacketValueType);
        return none;
    }

    // The row just told must have a value for each of the packet's fields.
    void endRow() {
        if (row_ == none || column_ == targets_.size()) return;
        refusedCount_ = column_;
        refuse(0, LibText::PacketRowSize);
        column_ = targets_.size();
    }

    // Keeps the first refusal in row order, and in a row the one of lowest rank: the row's size
    // (0), then each defined field (its position + 1).
    void refuse(std::size_t rank, LibText why) {
        if (refusedRow_ != none && (refusedRow_ < row_ || refusedRank_ < rank)) return;
        refusedRow_ = row_;
        refusedRank_ = rank;
        refusal_ = why;
    }

    const DataSet& ds_;
    bool fieldsFromPacket_;
    bool gotFields_ = false;  // whether a packet's fields have come
    bool makeFields_ = false;
    std::vector<wire::FieldDef> defs_;
    std::vector<std::size_t> targets_;  // the defined field each packet column fills, or none
    std::string missing_;               // the message for a defined field the packet lacks
    std::string duplicate_;             // the message for a field made twice
    std::size_t refusedRow_ = none, refusedRank_ = 0, refusedCount_ = 0;
    LibText refusal_ = LibText::PacketValueType;
    std::size_t row_ = none, column_ = 0;
    RowTable rows_;
};

void ClientDataSet::setData(const wire::DataPacket& packet) { setPacket(packet, nullptr); }

// Passes the packet a second time as spent, which lets setPacket free its rows as it goes.
void ClientDataSet::setData(wire::DataPacket&& packet) { setPacket(packet, &packet); }

void ClientDataSet::setPacket(const wire::DataPacket& packet, wire::DataPacket* spent) {
    PacketLoader loader(*this, fieldsFromPacket_);
    loader.fields(packet.fields, packet.rows.size());
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        loader.row();
        for (const wire::Value& value : packet.rows[r]) wire::tell(value, loader);
        if (spent) wire::Row().swap(spent->rows[r]);
    }
    takeLoaded(loader);
}

void ClientDataSet::loadPacket(std::string_view text) {
    loadFrom([text](wire::PacketSink& sink) { wire::readPacket(text, sink); });
}

void ClientDataSet::loadFrom(const std::function<void(wire::PacketSink& sink)>& read) {
    PacketLoader loader(*this, fieldsFromPacket_);
    read(loader);
    if (!loader.gotFields()) throw std::logic_error("ClientDataSet::loadFrom: no packet was read");
    takeLoaded(loader);
}

void ClientDataSet::takeLoaded(PacketLoader& loader) {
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
