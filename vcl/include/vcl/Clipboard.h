#pragma once
// Clipboard: the text that cut and copy leave and paste takes. The application keeps one in
// memory; a widget set puts the system's clipboard in its place (Application::setClipboard).
#include <string>

namespace vcl {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const { return text_; }
    virtual void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace vcl
