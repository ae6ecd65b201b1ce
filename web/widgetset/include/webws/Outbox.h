#pragma once
// Outbox: the changes a widget set has for the browser, gathered while one input runs and sent as
// one batch. Consecutive changes of one element merge into one message, so a key typed into a box
// costs one small message however many properties it touched.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace webws {

class Outbox {
public:
    // A new element: its id, kind, the component's name and the parent element (0: none).
    void created(int id, const std::string& kind, const std::string& name, int parent);
    // One property of an element: merged into the element's last change when nothing came between.
    void set(int id, const std::string& key, nlohmann::json value);
    // Whether the element's change at the end of the outbox, which a next set merges into, holds
    // this property already.
    bool pending(int id, const std::string& key) const;
    void removed(int id);
    // Anything else the page is to do (a message box, the busy animation, the end of the session).
    void command(nlohmann::json command);

    bool empty() const { return ops_.empty(); }
    // The gathered changes, in order; the outbox is empty afterwards.
    std::vector<nlohmann::json> take();

private:
    bool openFor(int id) const;  // the last change is the element's, and a set merges into it

    std::vector<nlohmann::json> ops_;
};

}  // namespace webws
