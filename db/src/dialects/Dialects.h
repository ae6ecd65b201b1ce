#pragma once
// The dialect of each engine, one file each.

#include "db/Dialect.h"

namespace db::dialects {

const Dialect& sqlite();
const Dialect& postgresql();
const Dialect& firebird();
const Dialect& oracle();
const Dialect& mssql();

}  // namespace db::dialects
