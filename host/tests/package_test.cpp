/*
 * Loads real shared libraries through host::PackageLoader and follows them from their start code
 * to their unloading. The tests read and set the variables a package exports with state(), named
 * by type and text. The count of unloads lives in the test, because the package's own variables
 * are gone by then. Inner scopes end a loader early where the test must look at what its
 * destructor did.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/Package.h"
#include "host/Settings.h"

namespace {

TEST(PackageLoader, LoadsOnceRunsIniProcAndUnloadsAtTheEnd) {
    host::hostSettings().branch = "0007";
    int unloads = 0;
    {
        host::PackageLoader loader;
        host::Package& package = loader.load(HOST_SAMPLE_PACKAGE);
        EXPECT_EQ(package.state<int>("nrStarts"), 1);
        EXPECT_FALSE(package.state<bool>("boIdCriado"));
        package.state<int*>("nrUnloads") = &unloads;

        package.IniProc();
        package.IniProc();
        EXPECT_TRUE(package.state<bool>("boIdCriado"));
        EXPECT_EQ(package.state<int>("nrFormsCreated"), 1);
        EXPECT_EQ(package.state<std::string>("stFilialForm"), "0007");  // the host's own settings

        // Loading the same file again gives the same Package object and does not run the start
        // code a second time.
        EXPECT_EQ(&loader.load(HOST_SAMPLE_PACKAGE), &package);
        EXPECT_EQ(package.state<int>("nrStarts"), 1);
        EXPECT_EQ(unloads, 0);
    }
    EXPECT_EQ(unloads, 1);
    host::hostSettings() = {};
}

TEST(PackageLoader, RefusesWhatIsNoPackage) {
    host::PackageLoader loader;
    EXPECT_THROW(loader.load("/nonexistent/libPKG_NONE.so"), host::PackageError);
    try {
        // This library exists and can be loaded but exports no IniProc, unlike the path above,
        // where there is no file.
        loader.load(HOST_LIBRARY);
        ADD_FAILURE();
    } catch (const host::PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("não exporta IniProc"), std::string::npos) << e.what();
    }
    auto& package = loader.load(HOST_SAMPLE_PACKAGE);
    EXPECT_THROW(package.state<int>("frmNone"), host::PackageError);
}

// RTLD_NOLOAD yields a handle only if the library is already in the process, and loads nothing.
// That handle is one more reference, so it must be closed again, or the check itself would keep
// the library loaded.
bool resident(const char* file) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(PackageLoader, StartCodeThatFailsIsReportedAndThePackageUnloaded) {
    host::PackageLoader loader;
    for (int attempt = 0; attempt < 2; ++attempt) {  // a second try loads it afresh and fails the same
        try {
            loader.load(HOST_FAILING_PACKAGE);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "the start code failed");
        }
        EXPECT_FALSE(resident(HOST_FAILING_PACKAGE));
    }
}

TEST(PackageLoader, UnloadCodeThatFailsStillUnloadsThePackage) {
    int unloads = 0;
    {
        host::PackageLoader loader;
        host::Package& package = loader.load(HOST_SAMPLE_PACKAGE);
        package.state<int*>("nrUnloads") = &unloads;
        package.state<bool>("boFalhaDescarga") = true;
    }  // the host goes on ending instead of stopping in the loader's destructor
    // The unload code counts its run before it throws, so 1 shows that it was called once and not
    // retried.
    EXPECT_EQ(unloads, 1);
    host::PackageLoader loader;
    // A library still in memory would have kept the flag at true; false shows that its variables
    // were initialised again.
    EXPECT_FALSE(loader.load(HOST_SAMPLE_PACKAGE).state<bool>("boFalhaDescarga"));  // loaded afresh
}

}  // namespace
