// End to end with the real executables: zta-server on a fresh demo database and zta-host driven
// by a command script, as a user would drive it; the saved value is read back from the database.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <soci/soci.h>

#include <db/Database.h>

#include "HostProcesses.h"

namespace {

using e2e::HostRun;
using e2e::runHost;
using e2e::ServerProcess;

TEST(EndToEnd, ABoxTickedAndConfirmedInTheHostIsSavedByTheServer) {
    QTemporaryDir folder;
    const QString database = "sqlite:" + folder.filePath("demo.db");
    ServerProcess server(database);
    ASSERT_NE(server.port(), 0);

    const HostRun run = runHost(server.port(), database, QDir(folder.path()),
                                {"open", "expect edtFilial Matriz - São Paulo", "expect dbcAuditAna checked",
                                 "click dbcAuditAna", "click sbtConfirmar", "expect dbcAuditAna unchecked", "close"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    auto session = db::open(database.toStdString());
    std::string saved;
    *session << "SELECT IDAUDITANA FROM CONTROLECQ WHERE CDFILIAL = '0001'", soci::into(saved);
    EXPECT_EQ(saved, "N");
}

TEST(EndToEnd, AnAuthorisationTypedIntoTheGridIsSavedByTheServer) {
    QTemporaryDir folder;
    const QString database = "sqlite:" + folder.filePath("demo.db");
    ServerProcess server(database);
    ASSERT_NE(server.port(), 0);

    // Codes typed into the cells are checked as each cell is left; "c" is the letter of the
    // type "Conclusão de Análise".
    const HostRun run = runHost(server.port(), database, QDir(folder.path()),
                                {"open", "click tshPermissao", "click sbtIncluir", "keys 05", "key Tab", "keys 0003",
                                 "key Tab", "keys c", "click sbtConfirmar", "close"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    auto session = db::open(database.toStdString());
    int saved = 0;
    *session << "SELECT COUNT(*) FROM AUTGRUPOP WHERE CDGRUPOPER = '05' AND CDSETOR = '0003' AND IDAUTGRUPOP = 'CANA'",
        soci::into(saved);
    EXPECT_EQ(saved, 1);
}

// The session comes from the settings file (the branch from the option): a wrong expectation of
// what it shows fails the script, and so does an answer no window asked for.
TEST(EndToEnd, AScriptFailsWithItsReasonWhenTheWindowDoesNotDoWhatItSays) {
    struct Case {
        QStringList script;
        std::string reason;
    };
    const Case cases[] = {
        {{"open", "expect edtFilial Filial Recife"}, "edtFilial shows \"Matriz - São Paulo\""},
        {{"open", "expect pgcPadrao Análise"}, "pgcPadrao shows \"Controle de Qualidade\""},
        {{"open", "answer Sim", "close"}, "no window came for the answer Sim"},
    };
    QTemporaryDir folder;
    const QString database = "sqlite:" + folder.filePath("demo.db");
    ServerProcess server(database);
    ASSERT_NE(server.port(), 0);
    for (const Case& c : cases) {
        const HostRun run = runHost(server.port(), database, QDir(folder.path()), c.script);
        EXPECT_EQ(run.exitCode, 1) << c.reason;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    }
}

}  // namespace
