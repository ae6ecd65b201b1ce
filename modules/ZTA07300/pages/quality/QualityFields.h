#pragma once
// Fields of the datasets of the "Controle de Qualidade" page, in dataset order.
#include <array>

#include "resources/Fields.h"

namespace zta07300 {

using wire::FieldType;

// The control record of the branch; the order is that of the null-field list. The shown fields are
// labelled by the captions of their boxes, as the record finder lists them.
inline constexpr std::array<FieldSpec, 27> kControleFields{{
    {.name = "CDFILIAL", .size = 4, .visible = false},
    {.name = "NRDIAMINQUA", .size = 5, .visible = false},
    {.name = "IDCONTROLOCAL", .size = 1, .label = "Controla localização de amostras"},
    {.name = "IDRATEIACUSTO", .size = 1, .label = "Rateia custo da Análise"},
    {.name = "CDLOCALESTOQ", .size = 6, .label = "Código da Localização"},
    {.name = "CDALMOXARIFE", .size = 6, .label = "Código do Almoxarifado"},
    {.name = "DSALMOXARIFE", .size = 30, .label = "Almoxarifado"},
    {.name = "DSLOCALESTOQ", .size = 30, .label = "Localização"},
    {.name = "IDGERAREANALISE", .size = 1, .label = "Gera Reanálise Automática"},
    {.name = "NRDIASAVISO", .type = FieldType::Float, .label = "Qtde. de dias para aviso de vencimento"},
    {.name = "DSCCEMAILAVISO", .size = 4000, .label = "Cc do aviso de reanálise"},
    {.name = "DSEMAILAVISO", .size = 4000, .label = "E-mail para aviso de reanálise"},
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
    {.name = "IDPARCMATPRIMA", .size = 1, .label = "Aprovação parcial: Matéria Prima"},
    {.name = "IDPARCEMBALAGEM", .size = 1, .label = "Aprovação parcial: Material de Embalagem"},
    {.name = "IDPARCACABADO", .size = 1, .label = "Aprovação parcial: Produto Acabado"},
    {.name = "IDPARCPROCESSO", .size = 1, .label = "Aprovação parcial: Produto em Processo"},
    {.name = "IDUTILVERSANA", .size = 1, .label = "Utiliza versionamento de análise"},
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
