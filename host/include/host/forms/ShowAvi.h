#pragma once
// ShowAvi: the host's busy animation over a form (null: the main window), shown through the
// dialog service, of one of the kinds below.
//
// Nesting-safe: shows and hides over the same form are counted. Only the outermost show puts the
// animation up (its kind and caption stay while inner pairs run) and only the matching last hide
// takes it down; a hide without a show does nothing.
#include <string>

namespace vcl {
class Form;
}

namespace host::ShowAvi {

// The animation's kinds: while a screen saves to a server, and while it reads from one.
inline constexpr int kSaving = 1;
inline constexpr int kReading = 6;

void ActiveShowAvi(vcl::Form* form, int kind, const std::string& caption = {});
void DeactiveShowAvi(vcl::Form* form);
// Whether an animation is up over the form.
bool Shown(const vcl::Form* form);

// Shows the animation for the lifetime of the object, so it is hidden again whether or not the
// work under it succeeds.
class Scope {
public:
    Scope(vcl::Form* form, int kind, const std::string& caption = {});
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    vcl::Form* form_;
};

}  // namespace host::ShowAvi
