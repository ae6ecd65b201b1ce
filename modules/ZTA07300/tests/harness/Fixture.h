#pragma once
// The small data set the screen's tests start from.
//
//   branches    0001 "Matriz" (control record with certificate and sample location on, stock flags S/S,
//               its sample warehouse 000001 and location 000010,
//               schedule active, one operation type, one report permission)
//               0002 "Filial Norte" (nothing but the branch)
//               00AB "Filial Sul"
//   code tables operation types 01 (entry) and 02 (exit), operator groups 01 and 02, sectors 0001 and 0002,
//               one authorisation (01, CANA, 001, 0001), chemist 01 "Ana Química" (the one 0001 names)
#include <soci/soci.h>

namespace zta07300::testing {

void insertFixture(soci::session& session);

}  // namespace zta07300::testing
