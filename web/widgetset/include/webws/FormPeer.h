#pragma once
// The peer of a form: a window of the page with the form's caption; it tells the page which
// element has the focus, and the page's close button asks the form to close.
#include <vcl/Form.h>

#include "webws/Peer.h"

namespace webws {

class FormPeer : public Peer {
public:
    FormPeer(WidgetSet& set, vcl::Form& form);
    void userInput(const nlohmann::json& message) override;

protected:
    void apply(vcl::Property property) override;

private:
    vcl::Form* form() const { return static_cast<vcl::Form*>(control()); }
};

}  // namespace webws
