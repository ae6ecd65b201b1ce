#pragma once
// Errors of the data side: what a dataset refuses (EDatabaseError) and text a field cannot
// convert (EConvertError). Messages name the dataset ("cdsControle: ...") when it has a name.
#include <string>

#include "vcl/Exceptions.h"

namespace vcl {

class Component;

struct EDatabaseError : Exception {
    using Exception::Exception;
};

struct EConvertError : Exception {
    using Exception::Exception;
};

// Throws EDatabaseError with the message, prefixed by the component's name when it has one.
[[noreturn]] void databaseError(const std::string& message, const Component* component);

}  // namespace vcl
