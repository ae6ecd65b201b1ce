#pragma once
// The peers of the library's own control kinds.
namespace webws {

class WidgetSet;

// The height of a group box's caption line in the page's font, and the width of its frame, in
// pixels: children aligned in the group stand below and inside them.
inline constexpr int groupCaptionHeight = 13;
inline constexpr int groupFrame = 2;

void addStandardPeers(WidgetSet& set);

}  // namespace webws
