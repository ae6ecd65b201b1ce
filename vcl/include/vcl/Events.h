#pragma once
// Event handler types. A handler left empty is not called.
#include <functional>

namespace vcl {

class Component;

using NotifyEvent = std::function<void(Component* sender)>;
// The handler may replace the character or discard it by setting it to 0.
using KeyPressEvent = std::function<void(Component* sender, char32_t& key)>;

}  // namespace vcl
