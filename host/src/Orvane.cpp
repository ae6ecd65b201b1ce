/*
 * Free functions that read the branch, server address and report directory from the shared host
 * settings, and refresh the local cache through the open data module.
 */
#include "host/Orvane.h"

#include "host/Settings.h"
#include "host/data/DataModule.h"

namespace host::Orvane {

std::string FiliProc() { return hostSettings().branch; }
std::string WebURL() { return hostSettings().serverHost; }
int WebPort() { return hostSettings().serverPort; }
std::string ReportDir() { return hostSettings().reportDir; }

void AtualizaLocalCache(const std::vector<std::string>& tables) {
    TdtmDBGeral& database = dtmDBGeral();
    database.localCache().refresh(database, tables);
}

}  // namespace host::Orvane
