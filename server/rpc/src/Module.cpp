/*
 * Looks up a method description by name and checks a call's arguments against its declared
 * parameters. `find` yields the description that `argumentMismatch` takes; the latter answers
 * nothing for a fitting call, otherwise a message about the first mismatch.
 */
#include "rpc/Module.h"

#include "strings/Names.h"

namespace server::rpc {

// The first match wins. The pointer refers into `methods`, so it holds only while that container
// stays unchanged.
const Method* Module::find(std::string_view method) const {
    for (const auto& m : methods)
        if (strings::sameName(m.name, method)) return &m;
    return nullptr;
}

namespace {

const char* kindName(ParamKind kind) { return kind == ParamKind::Text ? "a text" : "a change set"; }

bool fits(const wire::Argument& a, ParamKind kind) {
    return kind == ParamKind::Text ? std::holds_alternative<std::string>(a) : std::holds_alternative<wire::Delta>(a);
}

std::string signature(const Method& m) {
    std::string s = m.name + "(";
    for (std::size_t i = 0; i < m.params.size(); ++i) s += (i ? ", " : "") + m.params[i].name;
    return s + ")";
}

}  // namespace

std::optional<std::string> argumentMismatch(const Method& method, const std::vector<wire::Argument>& args) {
    // Compared before the loop, which uses one index for both lists and would otherwise run past
    // the shorter one.
    if (args.size() != method.params.size())
        return signature(method) + " takes " + std::to_string(method.params.size()) + " argument" +
               (method.params.size() == 1 ? "" : "s") + ", the call gave " + std::to_string(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!fits(args[i], method.params[i].kind))
            return signature(method) + ": argument " + std::to_string(i + 1) + " (" + method.params[i].name +
                   ") must be " + kindName(method.params[i].kind);
    return std::nullopt;
}

}  // namespace server::rpc
