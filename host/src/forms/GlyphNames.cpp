/*
 * Picks the icon name for a control: search buttons by their class, toolbar buttons by their
 * component name. A control that matches neither gets an empty string.
 */
#include "host/forms/GlyphNames.h"

#include <map>

#include "host/forms/BtnPesquisa.h"

namespace host {

std::string glyphNameFor(const vcl::Control& control) {
    // The class is tested first, so a TBtnPesquisa never reaches the table, whatever its name;
    // only btnEnviaEmail differs from the search icon.
    if (dynamic_cast<const TBtnPesquisa*>(&control))
        return control.name() == "btnEnviaEmail" ? "mail-send" : "edit-find";
    static const std::map<std::string, std::string> toolbar = {
        {"sbtConfirmar", "dialog-ok-apply"}, {"sbtCancelar", "dialog-cancel"},  {"sbtIncluir", "document-new"},
        {"sbtAlterar", "document-edit"},     {"sbtExcluir", "edit-delete"},     {"sbtProcurar", "edit-find"},
        {"sbtVerificar", "view-refresh"},    {"sbtImprimir", "document-print"}, {"sbtAjuda", "help-contents"},
        {"sbtFechar", "application-exit"},   {"sbtModelo", "office-report"},
    };
    const auto it = toolbar.find(control.name());
    return it == toolbar.end() ? std::string() : it->second;
}

}  // namespace host
