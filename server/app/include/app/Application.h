#pragma once
// zta-server: the server's core with the screen's three remote modules.

#include <vector>

#include "app/ServerCore.h"

namespace server::app {

// The screen's modules, built from the server's settings.
std::vector<rpc::Module> screenModules(const ModuleServices& services);

class Application : public ServerCore {
public:
    explicit Application(Config config) : ServerCore(std::move(config), screenModules) {}
};

}  // namespace server::app
