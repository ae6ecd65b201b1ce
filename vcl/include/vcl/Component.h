#pragma once
// Component: ownership (the owner frees what it owns, newest first), a name unique among the
// owner's components, a free-use tag, and listeners told of every property change.
// Components given an owner must be allocated with new: the owner deletes them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/Property.h"

namespace vcl {

class Component {
public:
    using Listener = std::function<void(Property)>;

    explicit Component(Component* owner = nullptr);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component* owner() const { return owner_; }
    // Owned components in creation order.
    const std::vector<Component*>& components() const { return owned_; }
    // An owned component by name, ignoring letter case; null when there is none.
    Component* findComponent(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(findComponent(name));
    }

    const std::string& name() const { return name_; }
    // Throws EComponentError for a name that is not an identifier or is taken in the owner.
    void setName(std::string name);
    std::intptr_t tag() const { return tag_; }
    void setTag(std::intptr_t tag) { tag_ = tag; }

    // Listeners are called after each change of a property; the id removes the listener.
    int addListener(Listener listener);
    void removeListener(int id);
    // Tells the listeners that a property changed.
    void notify(Property property);

protected:
    // Stores a property's new value and tells the listeners; false when it held it already.
    template <class T, class U>
    bool setProperty(T& slot, U&& value, Property property) {
        if (slot == value) return false;
        slot = std::forward<U>(value);
        notify(property);
        return true;
    }
    // Frees every owned component now, newest first; derived classes whose components need
    // the derived part alive call it from their destructor.
    void destroyComponents();

private:
    struct Subscription {
        int id;
        Listener listener;
    };
    Component* owner_;
    std::vector<Component*> owned_;
    std::string name_;
    std::intptr_t tag_ = 0;
    std::vector<Subscription> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace vcl
