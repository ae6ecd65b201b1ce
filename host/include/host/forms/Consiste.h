#pragma once
// Consiste: the host's checking helpers shared by every screen.
#include <string>
#include <string_view>

#include "host/forms/ServerResult.h"
#include "wire/Call.h"

namespace vcl {
class WinControl;
class DBGrid;
}  // namespace vcl

namespace host::Consiste {

// True for the empty text and for a text of blanks only.
bool EmptyString(std::string_view text);

// A code brought to the suite's width: blanks around it are dropped and it is zero-padded on the
// left ("1" with width 4 is "0001"). A code already at or over the width stays as it is; an empty
// or blank code gives the empty text. The width counts characters, not bytes.
std::string Ajusta(std::string_view code, int width);

// Shows the text as an error message. With stop on (how the screens always call it) it then
// raises the silent abort, so nothing after the call runs and nothing more is shown.
void MensErro(const std::string& text, bool stop);

// Checks a reply of the application server. A good reply gives its result. A failure reply is
// shown once as an error message (with the help context) and raised as EServerFailure, a silent
// abort, so the running operation ends without the host's error display showing it again. With
// showMessage off the failure is not shown here but raised as vcl::Exception, for the host's error
// display to show.
ServerResult CheckResultServ(wire::CallReply reply, bool showMessage = true, int helpContext = 0);

// Enables or disables every control inside the container (nested ones too), not the container
// itself. Controls that were already disabled when the container's controls were disabled stay
// disabled whenever they are enabled again, so display-only boxes keep their state.
void SetChildEnabled(vcl::WinControl& container, bool enabled);

// Index of the grid column showing the field (letter case ignored); throws vcl::Exception naming
// the field when no column shows it.
int IndiceCol(const vcl::DBGrid& grid, std::string_view fieldName);

}  // namespace host::Consiste
