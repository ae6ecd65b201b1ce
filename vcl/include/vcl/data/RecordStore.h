#pragma once
// The rows of a dataset with their change log.
//
// Each row remembers whether it was inserted or modified since it was loaded or last merged, and
// a modified row keeps the values it had then; deleted rows are kept apart with those values.
// So an insert edited before it was saved stays one inserted row, a row modified twice one
// modified row with the first original, a modified row then deleted one deleted row with the
// original, and an inserted row then deleted leaves nothing. A row written back to its original
// values is unchanged again. The change set lists the changes in the order they were first made.
#include <cstdint>
#include <memory>
#include <vector>

#include "wire/DataPacket.h"

namespace vcl {

class RecordStore {
public:
    // A fresh base: the rows as given, no changes.
    void replace(std::vector<wire::Row> rows);
    void clear() { replace({}); }
    std::size_t size() const { return records_.size(); }
    const wire::Row& values(std::size_t index) const { return records_[index]->values; }
    bool pending(std::size_t index) const { return records_[index]->kind == Kind::Pending; }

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
    struct Record {
        wire::Row values;
        wire::Row original;  // modified rows: the values when loaded or merged
        Kind kind = Kind::Unchanged;
        std::uint64_t position = 0;  // order when loaded or merged, to restore deleted rows
        std::uint64_t logged = 0;    // when the first change was made, to order the change set
    };
    struct DeletedRecord {
        wire::Row original;
        std::uint64_t position;
        std::uint64_t logged;
    };
    void renumber();

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<DeletedRecord> deleted_;
    int changeCount_ = 0;
    std::uint64_t nextLogged_ = 1;
};

}  // namespace vcl
