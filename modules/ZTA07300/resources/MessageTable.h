#pragma once
// The lines of the form's message table msgPadrao: each is a key, a vertical bar and the text.

#include <span>
#include <string_view>

namespace host {
class TMessages;
}

namespace zta07300 {

std::span<const std::string_view> messageTableLines();

// Shows the text of the key as an error (Consiste.MensErro with its stop flag) and abandons the
// running operation.
void report(const host::TMessages& messages, const char* key);

}  // namespace zta07300
