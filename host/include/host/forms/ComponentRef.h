#pragma once
// ComponentRef: one component's reference to another that it does not own, which becomes null when
// the other is freed, so the holder never reaches a component that has gone.
#include "vcl/Component.h"

namespace host {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ~ComponentRef() { release(); }
    ComponentRef(const ComponentRef&) = delete;
    ComponentRef& operator=(const ComponentRef&) = delete;

    T* get() const { return target_; }
    void set(T* target) {
        if (target == target_) return;
        release();
        target_ = target;
        if (target_)
            listener_ = target_->addListener([this](vcl::Property property) {
                if (property == vcl::Property::Destroying) target_ = nullptr;
            });
    }

private:
    void release() {
        if (target_) target_->removeListener(listener_);
        target_ = nullptr;
    }

    T* target_ = nullptr;
    int listener_ = 0;
};

}  // namespace host
