#pragma once
// The Orvane helpers: what a package asks of the host about the user's session.

#include <string>
#include <vector>

namespace host::Orvane {

// The user's current branch code.
std::string FiliProc();
// The application server's host and port.
std::string WebURL();
int WebPort();
// The report directory, ending with "/" unless empty.
std::string ReportDir();

// Refreshes the host's local copy of the named tables from the database (see LocalCache).
void AtualizaLocalCache(const std::vector<std::string>& tables);

}  // namespace host::Orvane
