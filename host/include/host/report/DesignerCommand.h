#pragma once
// The report designer's command line, as the host's settings give it, made into an argument list.
//
// Words are split at blanks; a word in double quotes may hold blanks. In any word "{file}",
// "{connect}" and "{datetime}" stand for the model file, the connect string and the date-time
// (YYYY-MM-DDThh:mm:ss.mmm). When no word names {file}, the file is added as the last argument.

#include <string_view>
#include <vector>

#include "host/HostDisplay.h"

namespace host {

// Throws std::invalid_argument for an empty command line or an unclosed quote.
std::vector<std::string> designerArguments(std::string_view commandLine, const ReportDesign& report);

}  // namespace host
