/*
 * Reopens the branch query with new parameters: it is closed first, then both values are set.
 */
#include "access/BranchLookup.h"

#include "host/data/ADOIBQuery.h"

namespace zta07300 {

void openBranches(host::TADOIBQuery& query, const std::string& code, const std::string& all) {
    query.Close();
    query.ParamByName("P_CDFILIAL").setAsString(code);
    query.ParamByName("P_TCDFILIAL").setAsString(all);
    query.Open();
}

}  // namespace zta07300
