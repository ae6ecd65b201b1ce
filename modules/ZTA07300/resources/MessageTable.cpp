/*
 * Keeps the form's fixed texts as key and text lines, and shows one of them as an error. The lines
 * are copied into a message component while the form is built; afterwards report looks a key up in
 * that component, not in the array here. A failing check therefore needs both the key and a
 * component that has been filled.
 */
#include "resources/MessageTable.h"

#include <array>

#include "host/forms/Consiste.h"
#include "host/forms/Messages.h"

namespace zta07300 {

namespace {

// The text before the bar is the key and the rest is what the user reads: "2|Aprovado" gives
// Aprovado for key 2. Not all lines are errors; some are captions or names for codes, so changing
// a key also means changing what asks for it. A long text is split into adjacent literals that the
// language joins into one line, as for NDev_Oper_Ana. For the same reason a comma forgotten
// between two entries would compile and silently merge them. The array takes its length from the
// list, so a new line needs no count changed.
constexpr std::array kLines = std::to_array<std::string_view>({
    // Authorisation types shown by the operator-group authorisation grid.
    "CANA|Conclusão de Análise",
    "ALTC|Alteração da Análise Concluída",
    "AUPA|Auditoria no Perfil de Análise",
    "EXCA|Exclusão de Análises não concluídas geradas por NF",
    "IEIA|Inclusão/Exclusão de itens em análises não concluídas",
    // Analysis situations shown by the report-permission grid.
    "1|Quarentena",
    "2|Aprovado",
    "3|Reprovado",
    // Branch field and control branch.
    "Filial_Inf|Filial deve ser informada.",
    "Filial_Cad|Filial não cadastrada.",
    "FiliCtrl_inf|Filial de controle deve ser informada.",
    "Filial_Dif|Filial de controle deve ser diferente da filial parametrizada.",
    "Fili_Ctrl_cad|Flial parametrizada já esta relacionada como filial de controle.",
    // Sample warehouse and stock location.
    "N_almox_cad|Não existe almoxarifado cadastrado para a filial informada.",
    "Almox_inf|Almoxarifado deve ser informado.",
    "N_almox|Almoxarifado não cadastrado para a filial informada.",
    "N_local_cad|Não existe localização cadastrada para o almoxarifado informado.",
    "Local_inf|Localização deve ser informada.",
    "N_Local|Localização não cadastrada para o almoxarifado informado.",
    // Certificate model.
    "Arq_Rel_Err|O arquivo não existe.",
    "Arq_Rel_Tam|O caminho do modelo de certificado deve ter no máximo 250 caracteres.",
    // Responsible chemist.
    "Quimico_cad|Não há químico cadastrado.",
    "N_quimico_cad|Químico não cadastrado.",
    // Operation types that generate analyses.
    "Tipo_deve|Tipo de Operação deve ser informado.",
    "OPERA_CAD|Tipo de Operação não cadastrado.",
    "OPERA|Tipo de Operação",
    "Oper_ja|Tipo de Operação já cadastrado.",
    "NDev_Oper_Ana|Não deverá possuir tipo de operação para geração de análise caso utilize controle de "
    "análise unificado.",
    // Re-analysis alerts.
    "Email_inf|Email para aviso de reanálise deve ser informado.",
    "DiasEmail_inf|Qtde. de dias para aviso de vencimento da análise deve ser informado. Se o valor for "
    "informado zero o sistema avisa no dia do vencimento da análise, se for informado nulo não avisa.",
    "email|Verificando aviso de vencimento de reanálise...",
    "Email_Sucesso|A rotina de aviso de vencimento da análise foi gerada com sucesso.",
    // Operator-group authorisations.
    "GrOper_Inf|Grupo de operadores deve ser informado.",
    "GrOper_NCad|Grupo de operadores não cadastrado.",
    "Setor_deve|Setor deve ser informado.",
    "setor_nc|Setor não cadastrado.",
    "GrOper_ja_Cad|Permissão por grupo de operador já cadastrada.",
    "TpAut_Deve|Tipo de autorização deve ser informado.",
    "Grupo de Operadores|Grupo de Operadores",
    "grupo_NCad|Não há grupo de operadores cadastrado.",
    "Setor|Setor",
    "Setor_Empty|Não há setor cadastrado.",
    // Report permissions.
    "rel_deve|Código do Relatório deve ser informado.",
    "grupo_deve|Grupo de Operadores deve ser informado.",
    "desc_deve|Descrição deve ser informada.",
    "sit_deve|Situação da Análise deve ser informada.",
    "ja_cad|Relatório já cadastrado para o Grupo de Operadores neste tipo de processo.",
});

}  // namespace

// The array is static and its views point at string literals, so the span stays valid for the
// whole run and callers need not copy it to keep it.
std::span<const std::string_view> messageTableLines() { return kLines; }

// Callers rely on this not returning: Vd_Filial reads the branch name straight after its test for
// an empty result, with no else. The exit is by exception, which is also what makes a
// FocusBackOnFailure in the caller put the focus back.
void report(const host::TMessages& messages, const char* key) { host::Consiste::MensErro(messages.Msg(key), true); }

}  // namespace zta07300
