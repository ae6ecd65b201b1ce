/*
 * Keeps a table of "key|text" messages and returns or shows the text of a key. The raw lines and
 * the lookup map are filled together, and keys are folded to lower case both on storing and on
 * searching, so case never separates two keys.
 */
#include "host/forms/Messages.h"

#include <algorithm>
#include <cctype>

#include "vcl/Exceptions.h"

namespace host {

namespace {

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values.
std::string foldCase(std::string_view key) {
    std::string folded(key);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// Adds one "key|text" line to the lookup, refusing malformed lines and duplicate keys.
void addEntry(std::map<std::string, std::string>& textByKey, std::string_view line) {
    // Only the first bar splits: "a|b|c" has the key "a" and the text "b|c". An empty text is
    // accepted, an empty key is not.
    const auto bar = line.find('|');
    if (bar == std::string_view::npos || bar == 0)
        throw vcl::Exception("Linha de mensagem sem chave: \"" + std::string(line) + "\"");
    auto [it, added] = textByKey.emplace(foldCase(line.substr(0, bar)), std::string(line.substr(bar + 1)));
    if (!added) throw vcl::Exception("Chave de mensagem repetida: \"" + std::string(line.substr(0, bar)) + "\"");
}

}  // namespace

TMessages::TMessages(vcl::Component* owner) : vcl::Component(owner) {}

void TMessages::setLines(const std::vector<std::string>& lines) {
    // Filled aside first, so a bad line throws before either member has changed.
    std::map<std::string, std::string> textByKey;
    for (const auto& line : lines) addEntry(textByKey, line);
    lines_ = lines;
    textByKey_ = std::move(textByKey);
}

void TMessages::addLine(std::string_view line) {
    // Must come before the line is stored: when it throws, lines_ still matches the map.
    addEntry(textByKey_, line);
    lines_.emplace_back(line);
}

bool TMessages::contains(std::string_view key) const { return textByKey_.contains(foldCase(key)); }

std::string TMessages::Msg(std::string_view key) const {
    const auto it = textByKey_.find(foldCase(key));
    if (it == textByKey_.end())
        throw vcl::Exception("Mensagem \"" + std::string(key) + "\" não encontrada em " +
                             (name().empty() ? std::string("tabela de mensagens") : name()));
    return it->second;
}

vcl::ModalResult TMessages::ShowMsg(std::string_view key, vcl::MsgDlgType type, const vcl::MsgDlgButtons& buttons,
                                    int helpContext) const {
    return vcl::messageDlg(Msg(key), type, buttons, helpContext);
}

}  // namespace host
