#pragma once
// Fields of the datasets of the "Controle de Qualidade" page, in dataset order.
#include <array>

#include "resources/Fields.h"

namespace zta07300 {

using wire::FieldType;

// The control record of the branch; the order is that of the null-field list.
inline constexpr std::array<FieldSpec, 27> kControleFields{{
    {.name = "CDFILIAL", .size = 4, .visible = false},
    {.name = "NRDIAMINQUA", .size = 5, .visible = false},
    {.name = "IDCONTROLOCAL", .size = 1},
    {.name = "IDRATEIACUSTO", .size = 1},
    {.name = "CDLOCALESTOQ", .size = 6},
    {.name = "CDALMOXARIFE", .size = 6},
    {.name = "DSALMOXARIFE", .size = 30},
    {.name = "DSLOCALESTOQ", .size = 30},
    {.name = "IDGERAREANALISE", .size = 1},
    {.name = "NRDIASAVISO", .type = FieldType::Float},
    {.name = "DSCCEMAILAVISO", .size = 4000},
    {.name = "DSEMAILAVISO", .size = 4000},
    {.name = "IDAUDITANA", .size = 1, .visible = false},
    {.name = "IDUTSEGLIBANA", .size = 1, .visible = false},
    {.name = "IDCERPRACABDANFE", .size = 1, .visible = false},
    {.name = "CDRELMODECERPRAC", .size = 250, .visible = false},
    {.name = "IDFICHAEMERDANFE", .size = 1, .visible = false},
    {.name = "CDQUIMICO", .size = 2, .label = "Código Químico", .visible = false},
    {.name = "NMQUIMICO", .size = 30, .label = "Nome Químico", .visible = false},
    {.name = "IDENVIAEMAILNF", .size = 1, .visible = false},
    {.name = "IDUTILCONTANAUNI", .size = 1, .visible = false},
    {.name = "CDFILICONTANAUNI", .size = 4, .visible = false, .editMask = ">aaaa;0; "},
    {.name = "IDPARCMATPRIMA", .size = 1},
    {.name = "IDPARCEMBALAGEM", .size = 1},
    {.name = "IDPARCACABADO", .size = 1},
    {.name = "IDPARCPROCESSO", .size = 1},
    {.name = "IDUTILVERSANA", .size = 1},
}};

// The branch's stock flags.
inline constexpr std::array<FieldSpec, 2> kControlEstqFields{{
    {.name = "IDUTILALMOX", .size = 1},
    {.name = "IDUTILLCESTQ", .size = 1},
}};

// The warehouse search list.
inline constexpr std::array<FieldSpec, 2> kAlmoxFields{{
    {.name = "CDALMOXARIFE", .size = 7, .label = "Código"},
    {.name = "DSALMOXARIFE", .size = 50, .label = "Descrição"},
}};

// The location search list.
inline constexpr std::array<FieldSpec, 3> kLocalFields{{
    {.name = "CDALMOXARIFE", .size = 6, .visible = false},
    {.name = "CDLOCALESTOQ", .size = 6, .label = "Código"},
    {.name = "DSLOCALESTOQ", .size = 30, .label = "Descrição"},
}};

// The chemist search list.
inline constexpr std::array<FieldSpec, 3> kQuimicoFields{{
    {.name = "CDQUIMICO", .size = 2, .label = "Código Químico"},
    {.name = "NMQUIMICO", .size = 30, .label = "Nome Químico"},
    {.name = "NRREGCRQ", .size = 20, .label = "N° Registro"},
}};

}  // namespace zta07300
