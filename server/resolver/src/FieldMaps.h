#pragma once
// The mapping field of each field of a change set, in the change set's order; throws BadChangeSet
// for a field the mapping does not know or declares otherwise, and when a key field is missing.

#include <vector>

#include "resolver/Resolver.h"

namespace server::resolver {

std::vector<const FieldMap*> fieldMaps(const Mapping& mapping, const wire::Delta& delta);

}  // namespace server::resolver
