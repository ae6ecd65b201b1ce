#pragma once
// The peer of a one-line text box: the model's text, caret and selection, shown in an <input>
// whose own editing the page suppresses; keys, committed text and clicks go to the edit's entry
// points. Positions are counted in characters (code points) both ways. A change of the text goes
// as the smallest replacement of what the page was last sent, so a key costs the same in a long
// box as in a short one.
#include <vcl/Edit.h>

#include "webws/Peer.h"

namespace webws {

class EditPeer : public Peer {
public:
    EditPeer(WidgetSet& set, vcl::Edit& edit);

    void userText(std::string_view text) override;
    void userClipboard(ClipboardAction action) override;
    void userInput(const nlohmann::json& message) override;

protected:
    void apply(vcl::Property property) override;
    void pageForgotten() override { pageText_.clear(); }
    void controlKey(const KeyInput& key) override;

private:
    vcl::Edit* edit() const { return static_cast<vcl::Edit*>(control()); }
    void sendText();
    void sendSelection();

    std::string pageText_;  // the text the page has once it applied what was sent
};

}  // namespace webws
