#pragma once
// The peer of a data grid: its drawing (the canvas operations the grid recorded, the title cells
// and the shown cells for the grid lines), its current cell with the open cell editor and the
// cell's button, replayed on a <canvas> by the page. Clicks, keys, typed text, the clipboard, the
// pick list, the edit button and a title border's drag go to the grid's entry points.
#include <vcl/data/DBGrid.h>

#include "webws/Peer.h"

namespace webws {

class GridPeer : public Peer {
public:
    GridPeer(WidgetSet& set, vcl::DBGrid& grid);

    void userText(std::string_view text) override;
    void userClipboard(ClipboardAction action) override;
    void userInput(const nlohmann::json& message) override;
    void settle() override;

protected:
    void apply(vcl::Property property) override;
    void controlKey(const KeyInput& key) override;

private:
    vcl::DBGrid* grid() const { return static_cast<vcl::DBGrid*>(control()); }
    // Tells the page to drop down the current cell's pick list, when the cell shows its button.
    void dropDown();
    void press(int x, int y, bool twice);
    void drag(int x, int y);
    void release();

    int resizing_ = -1;  // the column whose title border is being dragged
};

}  // namespace webws
