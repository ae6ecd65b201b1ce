#pragma once
// The rows of a dataset with their change log.
//
// Each row remembers whether it was inserted or modified since it was loaded or last merged, and
// a modified row keeps the values it had then; deleted rows are kept apart with those values.
// So an insert edited before it was saved stays one inserted row, a row modified twice one
// modified row with the first original, a modified row then deleted one deleted row with the
// original, and an inserted row then deleted leaves nothing. A row written back to its original
// values is unchanged again. The change set lists the changes in the order they were first made.
//
// The rows as loaded stay in a RowTable; a row gets values of its own (a wire::Row) only when it
// is added or written, so a dataset holds a million loaded rows in little more than their bytes.
#include <cstdint>
#include <vector>

#include "vcl/data/RowTable.h"
#include "wire/DataPacket.h"

namespace vcl {

class RecordStore {
public:
    // A fresh base: the rows as given, no changes.
    void replace(RowTable rows);
    void clear() { replace(RowTable()); }
    std::size_t size() const { return records_.size(); }
    wire::Value value(std::size_t index, std::size_t column) const;
    wire::Row values(std::size_t index) const;
    bool holds(std::size_t index, std::size_t column, const wire::Value& value) const;
    bool pending(std::size_t index) const { return kind(records_[index]) == Kind::Pending; }

    // A new row being inserted: shown at the index, not part of the change log until written.
    void insertPending(std::size_t index, wire::Row values);
    void discardPending(std::size_t index);
    // Stores the posted values of a row (a pending row becomes an inserted one).
    void write(std::size_t index, wire::Row values);
    void remove(std::size_t index);

    int changeCount() const { return changeCount_; }
    wire::Delta delta(std::vector<wire::FieldDef> fields) const;
    // The current values become the new base.
    void merge();
    // Undoes every change, putting deleted rows back where they were. Returns the index of the row
    // that stood at `current`, or the nearest one when that row is gone.
    std::size_t cancelAll(std::size_t current);

private:
    enum class Kind { Unchanged, Pending, Inserted, Modified };
    // What a row has of its own once it was added or written.
    struct Own {
        wire::Row values;
        wire::Row original;  // modified rows: the values when loaded or merged
        Kind kind = Kind::Unchanged;
        std::uint64_t logged = 0;  // when the first change was made, to order the change set
    };
    static constexpr std::uint32_t noOwn = 0xFFFF'FFFF;
    // Plain numbers, so that inserting and erasing rows moves them as bytes.
    struct Record {
        std::uint32_t loaded = 0;    // its row in the table, when it has no values of its own
        std::uint32_t position = 0;  // order when loaded or merged, to restore deleted rows
        std::uint32_t own = noOwn;   // where its own values are in owns_
    };
    struct DeletedRecord {
        wire::Row original;
        std::uint32_t position;
        std::uint64_t logged;
    };
    Kind kind(const Record& r) const { return r.own == noOwn ? Kind::Unchanged : owns_[r.own].kind; }
    // The record's own values, made from its loaded row the first time.
    Own& own(Record& r);
    std::uint32_t keep(Own own);
    void release(Record& r);
    void renumber();

    RowTable loaded_;
    std::vector<Record> records_;
    std::vector<Own> owns_;
    std::vector<std::uint32_t> freeOwns_;  // places in owns_ to use again
    std::vector<DeletedRecord> deleted_;
    int changeCount_ = 0;
    std::uint64_t nextLogged_ = 1;
};

}  // namespace vcl
