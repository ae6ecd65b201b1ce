#pragma once
// Screen packages: shared libraries the host loads by path, opens with their exported IniProc and
// unloads at exit.
//
// A package exports, with C linkage, the procedure IniProc and its module-level state, and may
// export Initialize and Finalize: its start and unload code, run once right after loading and
// once right before unloading.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

struct PackageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Package {
public:
    // Loads the library and runs its start code; throws PackageError when it cannot be loaded or
    // exports no IniProc, and passes on what a failing start code throws, unloading it in both cases.
    explicit Package(const std::filesystem::path& file);
    // Runs the unload code and unloads the library; a failing unload code is reported on the
    // error output and the library is unloaded all the same.
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::filesystem::path& file() const { return file_; }
    void IniProc() const { iniProc_(); }

    // The exported object of that name; throws PackageError when there is none.
    template <class T>
    T& state(const std::string& name) const {
        return *static_cast<T*>(symbol(name));
    }

private:
    void* symbol(const std::string& name) const;
    void* findSymbol(const std::string& name) const;

    std::filesystem::path file_;
    void* handle_;
    void (*iniProc_)();
};

// The host's packages: each loaded once, all unloaded when the loader goes, newest first.
class PackageLoader {
public:
    PackageLoader() = default;
    ~PackageLoader();
    PackageLoader(const PackageLoader&) = delete;
    PackageLoader& operator=(const PackageLoader&) = delete;

    // The package at that path, loaded on its first request.
    Package& load(const std::filesystem::path& file);

private:
    std::vector<std::unique_ptr<Package>> packages_;
};

}  // namespace host
