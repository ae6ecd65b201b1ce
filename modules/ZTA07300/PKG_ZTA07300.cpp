/*
 * Keeps the screen to one form: the entry point creates it only while boIdCriado is false and
 * otherwise shows the existing one again.
 */
#include "PKG_ZTA07300.h"

#include "cli_ZTA07300.h"
#include "vcl/Application.h"

extern "C" {

TfrmParamZTA* frmParamZTA = nullptr;
bool boIdCriado = false;
std::string prx;
std::string stControle_CamposNull;

void IniProc() { CriafrmParamZTA(); }

void Initialize() { boIdCriado = false; }

void Finalize() {
    // Swapping with a temporary releases the string's memory, which clear() need not do.
    std::string().swap(stControle_CamposNull);
    std::string().swap(prx);
}

}  // extern "C"

void CriafrmParamZTA() {
    // Restores the cursor on every way out, including an exception from creating the form.
    struct CursorBack {
        ~CursorBack() { vcl::screen().setCursor(vcl::Cursor::Default); }
    } cursorBack;
    vcl::screen().setCursor(vcl::Cursor::HourGlass);
    if (!boIdCriado) {
        frmParamZTA = vcl::application().createForm<TfrmParamZTA>();
        boIdCriado = true;
    }
    frmParamZTA->show();
    frmParamZTA->setWindowState(vcl::WindowState::Normal);
}
