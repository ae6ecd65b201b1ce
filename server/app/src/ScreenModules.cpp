#include <filesystem>

#include "app/Application.h"
#include "KHV20000.rdmDocFiscSaida/Module.h"
#include "ZTA07300.rdmParamCQ/Methods.h"
#include "ZTA07500.rdmAvisoAnaVenc/Module.h"
#include "db/Database.h"

namespace server::app {

namespace {

// The connection text for the report designer, which runs elsewhere: a SQLite file by its full path.
std::string reportConnect(const std::string& connection) {
    constexpr std::string_view scheme = "sqlite:";
    if (connection.rfind(scheme, 0) != 0 || connection == "sqlite::memory:") return connection;
    return "sqlite:" + std::filesystem::absolute(connection.substr(scheme.size())).lexically_normal().string();
}

}  // namespace

std::vector<rpc::Module> screenModules(const ModuleServices& services) {
    return {modules::paramcq::module(),
            modules::docfiscsaida::module(db::describe(reportConnect(services.config.database))),
            modules::avisoanavenc::module(services.courier)};
}

}  // namespace server::app
