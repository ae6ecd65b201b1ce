// zta-server's application with one more module, "Bench", whose method "Nada" answers an empty text
// without touching the database: the trivial method, same transport, dispatch and session lease
// as every real call. Takes zta-server's options.
//
//   server_bench_zta [zta-server options]    prints "... listening on 127.0.0.1:PORT", serves until SIGTERM
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>

#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        auto command =
            server::app::parseCommandLine({argv + 1, argv + argc}, [](const char* name) { return std::getenv(name); });
        command.config.logCalls = !command.quiet;
        server::rpc::Module baseline{
            "Bench", {{"Nada", {}, [](server::rpc::Call&) -> wire::Argument { return std::string(); }}}};
        server::app::ServerCore app(command.config, [&](const server::app::ModuleServices& services) {
            auto modules = server::app::screenModules(services);
            modules.push_back(baseline);
            return modules;
        });
        std::cout << "zta-server with the trivial method listening on 127.0.0.1:" << app.port() << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        app.stop();
    } catch (const std::exception& e) {
        std::cerr << "server_bench_zta: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
