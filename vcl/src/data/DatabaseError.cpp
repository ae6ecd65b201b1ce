/*
 * Throws an EDatabaseError, putting the component's name and a colon before the message when the
 * component has a name.
 */
#include "vcl/data/DatabaseError.h"

#include "vcl/Component.h"

namespace vcl {

void databaseError(const std::string& message, const Component* component) {
    if (component && !component->name().empty()) throw EDatabaseError(component->name() + ": " + message);
    throw EDatabaseError(message);
}

}  // namespace vcl
