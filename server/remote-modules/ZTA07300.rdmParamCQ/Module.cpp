/*
 * Builds the module from its name and the results of the method factories; a method declared in
 * Methods.h belongs to the module only if listed here.
 */
#include "Methods.h"

namespace server::modules::paramcq {

rpc::Module module() {
    return {"ZTA07300.rdmParamCQ",
            {GetControle(), getControlEstq(), getConsGeraReana(), getPermiRel(), GetTipoOperAna(), GetPermissoes(),
             GetVd_AnaUnif(), GetSeqtpopana(), getAlmoxarifado(), getLocalEstoq(), getQuimico(), GetVdGrupoOper(),
             GetValidaGrupo(), GetMaximo(), GetVd_PermiRel(), SetControle(), SetTipoOperAna(), SetPermissoes(),
             SetPermiRel()}};
}

}  // namespace server::modules::paramcq
