#pragma once
// What kind of failure a database error is, whichever database reported it.

#include <soci/soci.h>

namespace server::sql {

enum class Failure { Duplicate, MissingReference, InvalidValue, Busy, Other };

Failure classify(const soci::soci_error& error);

}  // namespace server::sql
