#pragma once
// What a component tells its listeners changed. A widget set mirrors the model by re-reading
// the named property when told; it never decides anything itself.

namespace vcl {

enum class Property {
    Text,     // text or caption
    Enabled,  // own enabled flag (a container's change also changes what its children allow)
    Visible,  // own visible flag
    Bounds,   // left, top, width, height
    Font,
    Color,
    Hint,  // hint text or show-hint flag
    TabOrder,
    TabStop,
    Align,      // client/top/... alignment inside the parent
    Alignment,  // text alignment
    Parent,
    ReadOnly,
    MaxLength,
    EditMask,
    Selection,  // whole text selected or not
    Checked,    // check box state
    ActivePage,
    Focus,       // on a form: the active control; on a control: it gained or lost the focus
    Items,       // menu items or pages added or removed
    Appearance,  // bevels, border, flat look, tab rows, glyphs, form style: re-read them all
    WindowState,
    Cursor,
    Scroll,      // a scroll bar shown or hidden, its range or its position
    Destroying,  // the component is being destroyed; only the Component API is usable
};

}  // namespace vcl
