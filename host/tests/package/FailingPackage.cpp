// A package whose start code fails, for the loader's tests.
#include <stdexcept>

extern "C" {

void Initialize() { throw std::runtime_error("the start code failed"); }

void IniProc() {}

}  // extern "C"
