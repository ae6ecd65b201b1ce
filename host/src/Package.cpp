#include "host/Package.h"

#include <dlfcn.h>

#include <iostream>

#include "host/Texts.h"

namespace host {

namespace {

using Procedure = void (*)();

std::string lastError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

Package::Package(const std::filesystem::path& file) : file_(std::filesystem::weakly_canonical(file)) {
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw PackageError(hostText(HostText::PackageCannotLoad, {file.string(), lastError()}));
    // The destructor does not run for a package that fails here, so the library is unloaded here.
    try {
        iniProc_ = reinterpret_cast<Procedure>(findSymbol("IniProc"));
        if (!iniProc_) throw PackageError(hostText(HostText::PackageNoIniProc, {file.string()}));
        if (auto start = reinterpret_cast<Procedure>(findSymbol("Initialize"))) start();
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

Package::~Package() {
    // The package is unloaded whatever its unload code does: the host is ending, and its error
    // output is the one place left to tell of a failure.
    if (auto unload = reinterpret_cast<Procedure>(findSymbol("Finalize"))) {
        try {
            unload();
        } catch (const std::exception& e) {
            std::cerr << "the unload code of the package " << file_.string() << " failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "the unload code of the package " << file_.string() << " failed\n";
        }
    }
    dlclose(handle_);
}

void* Package::findSymbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

void* Package::symbol(const std::string& name) const {
    void* found = findSymbol(name);
    if (!found) throw PackageError(hostText(HostText::PackageNoSymbol, {file_.string(), name}));
    return found;
}

PackageLoader::~PackageLoader() {
    while (!packages_.empty()) packages_.pop_back();
}

Package& PackageLoader::load(const std::filesystem::path& file) {
    const auto canonical = std::filesystem::weakly_canonical(file);
    for (const auto& package : packages_)
        if (package->file() == canonical) return *package;
    return *packages_.emplace_back(std::make_unique<Package>(canonical));
}

}  // namespace host
