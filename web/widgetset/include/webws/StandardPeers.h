#pragma once
// The peers of the library's own control kinds.
namespace webws {

class WidgetSet;

void addStandardPeers(WidgetSet& set);

}  // namespace webws
