#pragma once
// The peer of a data grid: its drawing (the canvas operations the grid recorded, the title cells
// and the shown cells for the grid lines) and its open cell editor, replayed on a <canvas> by the
// page. Clicks, keys and typed text go to the grid's entry points.
#include <vcl/data/DBGrid.h>

#include "webws/Peer.h"

namespace webws {

class GridPeer : public Peer {
public:
    GridPeer(WidgetSet& set, vcl::DBGrid& grid);

    void userText(std::string_view text) override;
    void userInput(const nlohmann::json& message) override;
    void settle() override;

protected:
    void apply(vcl::Property property) override;
    void controlKey(const KeyInput& key) override;

private:
    vcl::DBGrid* grid() const { return static_cast<vcl::DBGrid*>(control()); }
};

}  // namespace webws
