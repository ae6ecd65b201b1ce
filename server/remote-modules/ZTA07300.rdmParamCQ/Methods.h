#pragma once
// The remote module "ZTA07300.rdmParamCQ": the quality-control parameters of a branch.
// One function per remote method, each in the file of its name.

#include "rpc/Module.h"

namespace server::modules::paramcq {

rpc::Module module();

// Reads.
rpc::Method GetControle();
rpc::Method getControlEstq();
rpc::Method getConsGeraReana();
rpc::Method getPermiRel();
rpc::Method GetTipoOperAna();
rpc::Method GetPermissoes();
rpc::Method GetVd_AnaUnif();
rpc::Method GetSeqtpopana();
rpc::Method getAlmoxarifado();
rpc::Method getLocalEstoq();
rpc::Method getQuimico();
rpc::Method GetVdGrupoOper();
rpc::Method GetValidaGrupo();
rpc::Method GetMaximo();
rpc::Method GetVd_PermiRel();

// Saves of change sets.
rpc::Method SetControle();
rpc::Method SetTipoOperAna();
rpc::Method SetPermissoes();
rpc::Method SetPermiRel();

}  // namespace server::modules::paramcq
