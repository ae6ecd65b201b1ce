#pragma once
// Fields of the datasets of the "Análise" page, in dataset order.
#include <array>

#include "resources/Fields.h"

namespace zta07300 {

// The operation types whose stock entries generate an analysis, for the branch.
inline constexpr std::array<FieldSpec, 5> kTipoOperAnaFields{{
    {.name = "CDFILIAL", .size = 4, .visible = false},
    {.name = "CDTIPOOPER", .size = 2, .label = "Tp. Operação"},
    {.name = "NMTIPOOPER", .size = 30, .label = "Nome"},
    {.name = "NRSEQTPOPANA", .type = wire::FieldType::Float, .visible = false},
    {.name = "IDENTRSAIDOP", .size = 1, .label = "E/S", .visible = false},
}};

// The server's answer to the duplicate test of an operation type.
inline constexpr std::array<FieldSpec, 3> kVDOperAnaFields{{
    {.name = "CDFILIAL", .size = 4, .visible = false},
    {.name = "CDTIPOOPER", .size = 2, .label = "Tp. Operação"},
    {.name = "NMTIPOOPER", .size = 30, .label = "Nome"},
}};

// The server's answer to the test of the control branch.
inline constexpr std::array<FieldSpec, 1> kVdAnaUnifFields{{
    {.name = "CDFILIAL", .size = 4},
}};

}  // namespace zta07300
