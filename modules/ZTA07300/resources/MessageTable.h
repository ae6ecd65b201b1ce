#pragma once
// The lines of the form's message table msgPadrao: each is a key, a vertical bar and the text.

#include <span>
#include <string_view>

namespace zta07300 {

std::span<const std::string_view> messageTableLines();

}  // namespace zta07300
