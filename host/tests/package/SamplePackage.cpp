// A small screen package for the loader's tests. Its start and unload code count their runs, its
// IniProc creates its one form only when none exists, and the form takes the host's current branch,
// which the package reads through the host's own library.
#include <stdexcept>
#include <string>

#include "host/Orvane.h"

extern "C" {

bool boIdCriado = true;  // set by the start code
int nrStarts = 0;
int nrFormsCreated = 0;
std::string stFilialForm;
// Set by the host's test: counts the unload code's runs where it can still be read after unloading.
int* nrUnloads = nullptr;
// Set by the host's test: the unload code fails after counting its run.
bool boFalhaDescarga = false;

void Initialize() {
    ++nrStarts;
    boIdCriado = false;
}

void Finalize() {
    if (nrUnloads) ++*nrUnloads;
    if (boFalhaDescarga) throw std::runtime_error("the unload code failed");
}

void IniProc() {
    if (boIdCriado) return;
    ++nrFormsCreated;
    stFilialForm = host::Orvane::FiliProc();
    boIdCriado = true;
}

}  // extern "C"
