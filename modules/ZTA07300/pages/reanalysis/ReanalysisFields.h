#pragma once
// Fields of the re-analysis schedule shown on the "Reanálise" page.
#include <array>

#include "resources/Fields.h"

namespace zta07300 {

inline constexpr std::array<FieldSpec, 3> kConsAgendaFields{{
    {.name = "DTHRULTIMACONSULTA", .type = wire::FieldType::DateTime},
    {.name = "DTHRPROXIMACONSULTA", .type = wire::FieldType::DateTime},
    {.name = "SITUACAOCONSUL", .size = 20},
}};

}  // namespace zta07300
