// Loading a branch through the screen (the branch check against the database, the four remote
// reads into their datasets and the toolbar rules each load runs) against its baseline in the same
// run: the same four remote reads made with a bare server connection, packets decoded and dropped.
// Both run against the real server on a loopback port over the demo database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "PKG_ZTA07300.h"
#include "app/Application.h"
#include "cli_ZTA07300.h"
#include "host/Settings.h"
#include "host/data/DataModule.h"
#include "vcl/Application.h"
#include "vcl/Panel.h"
#include "vcl/testing/ScriptedDialogs.h"

namespace {

const char* const kReads[] = {"GetControle", "getControlEstq", "getConsGeraReana", "getPermiRel"};

struct Setup {
    Setup() {
        folder = std::filesystem::temp_directory_path() / ("zta_screen_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        server::app::Config config;
        config.database = "sqlite:" + (folder / "demo.db").string();
        config.seedDemo = true;
        config.logCalls = false;
        server = std::make_unique<server::app::Application>(config);
        host::Settings& settings = host::hostSettings();
        settings.branch = "0001";
        settings.serverPort = server->port();
        settings.database = config.database;
        host::openDtmDBGeral(settings.database);
        vcl::application().setDialogs(&dialogs);
        IniProc();
    }
    ~Setup() {
        delete frmParamZTA;
        vcl::application().setDialogs(nullptr);
        host::closeDtmDBGeral();
        server->stop();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<server::app::Application> server;
    vcl::ScriptedDialogs dialogs;
};

Setup& setup() {
    static Setup s;
    return s;
}

void FourRemoteReads(benchmark::State& state) {
    host::TNetConnection net("ZTA07300.rdmParamCQ");
    net.Host = "127.0.0.1";
    net.Port = setup().server->port();
    net.Open();
    for (auto _ : state)
        for (const char* method : kReads) benchmark::DoNotOptimize(net.Call(method, {std::string("0001")}));
}
BENCHMARK(FourRemoteReads);

void BranchLoadThroughTheScreen(benchmark::State& state) {
    TfrmParamZTA& form = *(setup(), frmParamZTA);
    for (auto _ : state) {
        form.panFilial->onExit(form.panFilial);  // what leaving the branch panel runs
        setup().dialogs.clearShown();
    }
}
BENCHMARK(BranchLoadThroughTheScreen);

}  // namespace

BENCHMARK_MAIN();
