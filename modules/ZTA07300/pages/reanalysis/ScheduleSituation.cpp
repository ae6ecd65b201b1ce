// The situation of the server's re-analysis job for the branch, drawn green while the job is
// active and red in any other case.
#include "cli_ZTA07300.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

namespace {

constexpr const char* kActive = "Ativo";

}  // namespace

void TfrmParamZTA::dtsConsAgendaStateChange(vcl::Component*) {
    vcl::Font font = dbeSitAgenda->font();
    font.color = cdsConsAgenda->fieldByName("SITUACAOCONSUL").asString() == kActive ? vcl::clGreen : vcl::clRed;
    dbeSitAgenda->setFont(font);
}
