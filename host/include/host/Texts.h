#pragma once
// The host's own texts: what the host framework reports of its packages, programs, report
// designer and server connection, in Portuguese like the library's texts (vcl/Texts.h). They all
// live in one table (Texts.cpp).
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

enum class HostText {
    // packages and programs
    ProcessNothingToStart,
    ProcessCannotStart,
    ProcessLost,
    ProcessSignal,
    PackageCannotLoad,
    PackageNoIniProc,
    PackageNoSymbol,
    // the report designer
    DesignerPathTooLong,
    DesignerFailed,
    DesignerUnclosedQuote,
    DesignerNoCommand,
    // the server connection
    NetWhere,
    NetMethod,
    NetNoAddress,
    NetTokenInClear,
    NetCannotConnect,
    NetHttpStatus,
    NetCertificateRefused,
    NetCertificateName,
    NetNoTls,
    NetNoAuthorities,
    NetUnreachable,
    NetConnectTimeout,
    NetReadFailed,
    NetWriteFailed,
    NetTransportError,
    NetUnreadable,
    NetArgumentCount,
    Count  // the number of texts, not a text
};

// The text of the table.
std::string_view hostText(HostText id);
// The text with each "%s" replaced by the next value, in order.
std::string hostText(HostText id, std::initializer_list<std::string_view> values);

}  // namespace host
