#pragma once
// The peers of the component library's own controls.
namespace qtws {

class WidgetSet;
void addStandardPeers(WidgetSet& set);

}  // namespace qtws
