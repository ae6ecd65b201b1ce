#pragma once
// Opening the branch lookup qryFilial on one branch or on all of them.
#include <string>

namespace host {
class TADOIBQuery;
}

namespace zta07300 {

// Opens the lookup on the branch of the code or, with all "T", on every branch.
void openBranches(host::TADOIBQuery& query, const std::string& code, const std::string& all);

}  // namespace zta07300
