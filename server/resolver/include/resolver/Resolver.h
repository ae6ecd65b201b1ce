#pragma once
// Applying a change set to its table, inside the caller's transaction, with bound parameters only.
//
// Inserted rows are inserted; deleted rows are deleted by their key; a modified row is updated only
// where its key and the original values of its changed fields still stand (null matches null,
// numbers match within a relative 1e-9). Every applied change of a stored field is written to the
// audit table. The first row that cannot be applied throws, and the caller's transaction, rolled
// back, leaves nothing of the change set.

#include <soci/soci.h>
#include <stdexcept>

#include "resolver/Mapping.h"
#include "wire/DataPacket.h"

namespace server::resolver {

// The change set does not fit the mapping: an unknown field, a value of the wrong kind or size,
// a missing key. Bad input: nothing was tried.
struct BadChangeSet : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The database refused it: another user changed or deleted the row meanwhile, or a constraint
// (duplicate, unknown code, invalid value) was violated.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks the whole change set against the mapping before anything is applied.
void check(const Mapping& mapping, const wire::Delta& delta);

// Audits each change as made at `now` by `user`.
void apply(soci::session& session, const Mapping& mapping, const wire::Delta& delta, wire::DateTime now,
           const std::string& user);

}  // namespace server::resolver
