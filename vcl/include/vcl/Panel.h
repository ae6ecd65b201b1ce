#pragma once
// Panel: a container with an outer and an inner bevel and a border between them. Its client
// area (where children are aligned) lies inside the border and the bevels.
#include "vcl/WinControl.h"

namespace vcl {

enum class BevelCut { None, Lowered, Raised };

class Panel : public WinControl {
public:
    explicit Panel(Component* owner);

    BevelCut bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(BevelCut bevel);
    BevelCut bevelInner() const { return bevelInner_; }
    void setBevelInner(BevelCut bevel);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

    Bounds clientRect() const override;

private:
    template <class T>
    void setLook(T& slot, T value) {
        if (setProperty(slot, value, Property::Appearance)) realign();
    }

    BevelCut bevelOuter_ = BevelCut::Raised;
    BevelCut bevelInner_ = BevelCut::None;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

}  // namespace vcl
