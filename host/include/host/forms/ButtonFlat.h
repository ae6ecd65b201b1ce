#pragma once
// TButtonFlat: the host's plain flat tool button. Like every speed button it never takes the
// focus, so pressing it leaves the focused control (and its exit checks) where they are.
#include "vcl/SpeedButton.h"

namespace host {

class TButtonFlat : public vcl::SpeedButton {
public:
    explicit TButtonFlat(vcl::Component* owner) : vcl::SpeedButton(owner) { setFlat(true); }
};

}  // namespace host
