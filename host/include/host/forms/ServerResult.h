#pragma once
// ServerResult: what a good reply of the application server carries, as Consiste::CheckResultServ
// hands it over: the result (a data packet for a dataset, or a text) and the call's arguments as
// the server left them (var arguments come back changed).
#include <string>
#include <vector>

#include "wire/Call.h"

namespace host {

class ServerResult {
public:
    ServerResult(wire::Argument result, std::vector<wire::Argument> vars)
        : result_(std::move(result)), vars_(std::move(vars)) {}

    const wire::Argument& value() const { return result_; }
    // The result as a data packet; another kind of result throws vcl::Exception.
    const wire::DataPacket& packet() const;
    // The result as a text (null reads as empty, a number as its digits); a packet or change set
    // throws vcl::Exception.
    std::string text() const;
    // The argument at that position as the server left it; a position out of range throws
    // vcl::Exception.
    const wire::Argument& var(std::size_t index) const;
    const std::vector<wire::Argument>& vars() const { return vars_; }

private:
    wire::Argument result_;
    std::vector<wire::Argument> vars_;
};

}  // namespace host
