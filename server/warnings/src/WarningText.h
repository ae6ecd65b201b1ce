#pragma once
// Subject and body of one branch's expiry warning.

#include <string>
#include <vector>

#include "wire/Value.h"

namespace server::warnings {

struct Branch {
    std::string code;
    std::string name;  // empty when the branch is not registered
};

// "0001 - Matriz", or the code alone for a branch without a name.
std::string branchLabel(const Branch& branch);

struct DueAnalysis {
    int number = 0;
    std::string productCode;
    std::string productName;
    std::string lot;
    wire::DateTime expiry;
    std::string situation;  // "1" quarantine, "2" approved
};

std::string warningSubject(const Branch& branch);
std::string warningBody(const Branch& branch, int daysOfNotice, const std::vector<DueAnalysis>& analyses,
                        wire::DateTime today);

}  // namespace server::warnings
