#pragma once
// The package PKG_ZTA07300: its entry point IniProc and its module-level state, exported with C
// linkage so that the host's package loader finds them by name.
#include <string>

class TfrmParamZTA;

extern "C" {

// The one form of the screen, while it exists.
extern TfrmParamZTA* frmParamZTA;
// Whether the form exists: decides whether IniProc must create it.
extern bool boIdCriado;
// The last sequence number text the server gave for a new operation type.
extern std::string prx;
// The control record's null or empty fields, each followed by "|"; sent with every save of it.
extern std::string stControle_CamposNull;

// The host's way into the screen: creates the form when there is none and shows it.
void IniProc();

// Module start (after the first load) and unload (before the last unload).
void Initialize();
void Finalize();

}  // extern "C"

// Creates the form if needed, shows it and restores its window state to normal.
void CriafrmParamZTA();
