/*
 * Gives typed access to a server reply's result and returned arguments. A request for something
 * the reply does not hold throws, so a mismatch with the server surfaces where the value is read.
 */
#include "host/forms/ServerResult.h"

#include "vcl/Exceptions.h"

namespace host {

const wire::DataPacket& ServerResult::packet() const {
    if (const auto* packet = std::get_if<wire::DataPacket>(&result_)) return *packet;
    throw vcl::Exception("A resposta do servidor não traz um pacote de dados.");
}

std::string ServerResult::text() const {
    if (std::holds_alternative<wire::DataPacket>(result_) || std::holds_alternative<wire::Delta>(result_))
        throw vcl::Exception("A resposta do servidor não traz um texto.");
    return wire::argumentText(result_);
}

const wire::Argument& ServerResult::var(std::size_t index) const {
    // The index counts from 0 but the message from 1: index 2 of two arguments is reported as
    // argument 3.
    if (index >= vars_.size())
        throw vcl::Exception("A resposta do servidor não traz o argumento " + std::to_string(index + 1) + ".");
    return vars_[index];
}

}  // namespace host
