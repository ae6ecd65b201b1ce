#pragma once
// Fields of the datasets of the two permission pages, in dataset order.
#include <array>

#include "resources/Fields.h"

namespace zta07300 {

// Operator-group authorisations, one list for the installation.
inline constexpr std::array<FieldSpec, 6> kPermissoesFields{{
    {.name = "CDGRUPOPER", .size = 2, .label = "Grupo de Operadores", .visible = false, .displayWidth = 4},
    {.name = "DSGRUPOPER", .size = 30, .label = "Grupo de Operadores"},
    {.name = "CDSETOR", .size = 4, .label = "Setor", .visible = false, .editMask = "9999;0; "},
    {.name = "NMSETOR", .size = 30, .label = "Setor"},
    {.name = "IDAUTGRUPOP", .size = 35, .label = "Tipo de Autorização", .displayWidth = 35},
    {.name = "NRAUTGRUPOP", .size = 3, .label = "Número", .visible = false, .editMask = "999;0; "},
}};

// The server's answers to the group check, the duplicate test and the numbering.
inline constexpr std::array<FieldSpec, 2> kVdGrupoOperFields{{
    {.name = "CDGRUPOPER", .size = 2, .origin = "VADIRIRA.GRUPOPER.CDGRUPOPER"},
    {.name = "DSGRUPOPER", .size = 30, .origin = "VADIRIRA.GRUPOPER.DSGRUPOPER"},
}};
inline constexpr std::array<FieldSpec, 1> kValidaGrupoFields{{
    {.name = "CDGRUPOPER", .size = 2, .origin = "VADIRIRA.AUTGRUPOP.CDGRUPOPER"},
}};
inline constexpr std::array<FieldSpec, 1> kMaximoFields{{
    {.name = "NRAUTGRUPOP", .type = wire::FieldType::Float},
}};

// Report permissions of the branch by analysis situation.
inline constexpr std::array<FieldSpec, 6> kPermiRelFields{{
    {.name = "CDRELATORIO", .size = 8, .label = "Relatório"},
    {.name = "CDGRUPOOPER", .size = 2, .label = "Grupo de Operadores", .visible = false},
    {.name = "IDSITANALISE", .size = 1, .label = "Situação da Análise", .visible = false},
    {.name = "DSINFOREL", .size = 50, .label = "Descrição "},
    {.name = "DSGRUPOPER", .size = 30, .label = "Grupo de Opedarores"},
    {.name = "CDFILIAL", .size = 4, .visible = false},
}};

// The server's answer to the duplicate test of a report permission.
inline constexpr std::array<FieldSpec, 1> kVdPermiRelFields{{
    {.name = "CDRELATORIO", .size = 8},
}};

}  // namespace zta07300
