#pragma once
// TMessages: a form's message table. Each line is a key, a vertical bar and the text; the form
// looks its messages up by key, ignoring the key's letter case ("Filial_inf" finds "Filial_Inf").
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Component.h"
#include "vcl/DialogService.h"

namespace host {

class TMessages : public vcl::Component {
public:
    explicit TMessages(vcl::Component* owner);

    // Replaces the table. A line without a bar, with an empty key or with a key already in the
    // table (letter case ignored) throws vcl::Exception and leaves the table as it was.
    void setLines(const std::vector<std::string>& lines);
    // Appends one line, checked as above.
    void addLine(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }

    bool contains(std::string_view key) const;
    // The key's text; an unknown key throws vcl::Exception naming the key and the table.
    std::string Msg(std::string_view key) const;
    // Shows the key's text as a message box of the given type and buttons; returns the pressed
    // button's result (vcl::mrYes is 6).
    vcl::ModalResult ShowMsg(std::string_view key, vcl::MsgDlgType type, const vcl::MsgDlgButtons& buttons,
                             int helpContext = 0) const;

private:
    std::vector<std::string> lines_;
    std::map<std::string, std::string> textByKey_;  // key folded to lower case
};

}  // namespace host
