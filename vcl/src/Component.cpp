/*
 * Keeps the tree of owned components, their names and their listeners. An owner deletes what it
 * owns, and each component takes itself off its owner's list as it goes, so deleting one early is
 * fine. Listeners are called in the order they were added, with the property that changed.
 */
#include "vcl/Component.h"

#include <algorithm>

#include "strings/Names.h"
#include "vcl/Exceptions.h"

namespace vcl {
namespace {

bool isIdentifier(std::string_view name) {
    if (name.empty()) return true;  // unnamed components are allowed
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front())) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

}  // namespace

Component::Component(Component* owner) : owner_(owner) {
    if (owner_) owner_->owned_.push_back(this);
}

Component::~Component() {
    // Told first, while the owned components still exist; the parts of derived classes are already
    // gone by now.
    notify(Property::Destroying);
    destroyComponents();
    if (owner_) std::erase(owner_->owned_, this);
}

void Component::destroyComponents() {
    while (!owned_.empty()) delete owned_.back();  // each removes itself from owned_
}

Component* Component::findComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it =
        std::find_if(owned_.begin(), owned_.end(), [&](Component* c) { return strings::sameName(c->name_, name); });
    return it == owned_.end() ? nullptr : *it;
}

// The name is checked before it is stored, so a throw leaves the old one. Only the owner's other
// components count as duplicates, and an empty name matches none of them.
void Component::setName(std::string name) {
    if (name == name_) return;
    if (!isIdentifier(name)) throw EComponentError("\"" + name + "\" is not a valid component name");
    if (owner_) {
        Component* other = owner_->findComponent(name);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    name_ = std::move(name);
}

int Component::addListener(Listener listener) {
    listeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void Component::removeListener(int id) {
    std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void Component::notify(Property property) {
    if (listeners_.empty()) return;
    // The copy also means that a listener removed by an earlier one is still called in this round,
    // and one added waits for the next.
    const auto snapshot = listeners_;  // a listener may remove itself
    for (const auto& s : snapshot) s.listener(property);
}

}  // namespace vcl
