#pragma once
// The real processes of the end-to-end tests: zta-server on a fresh demo database, and zta-host
// driven by a command script with its session in a settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace e2e {

// zta-server started on a free port; stopped when this goes.
class ServerProcess {
public:
    explicit ServerProcess(const QString& database) {
        process_.start(ZTA_SERVER_EXE, {"--port", "0", "--database", database, "--seed-demo", "--quiet"});
        const QRegularExpression listening("listening on [^ ]*:(\\d+)");
        QByteArray said;
        while (process_.waitForReadyRead(10'000)) {
            said += process_.readAllStandardOutput();
            if (const auto match = listening.match(QString::fromUtf8(said)); match.hasMatch()) {
                port_ = match.captured(1).toInt();
                return;
            }
        }
        ADD_FAILURE() << "zta-server did not start: " << said.toStdString()
                      << process_.readAllStandardError().toStdString();
    }
    ~ServerProcess() {
        process_.terminate();
        if (!process_.waitForFinished(10'000)) process_.kill();
    }
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

struct HostRun {
    int exitCode = -1;
    std::string errors;
};

inline void writeLines(const QString& name, const QStringList& lines) {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(lines.join('\n').toUtf8());
}

// zta-host with its session in a settings file, as a user keeps it; the branch comes as an option.
inline HostRun runHost(int port, const QString& database, const QDir& folder, const QStringList& script) {
    const QString settings = folder.filePath("zta-host.conf");
    const QString scriptFile = folder.filePath("script.txt");
    writeLines(settings, {"# the session of the end-to-end test", "server_host = 127.0.0.1",
                          "server_port = " + QString::number(port), "database = " + database, "branch = 0004"});
    writeLines(scriptFile, script);
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.start(ZTA_HOST_EXE, {"--settings=" + settings, "--branch=0001", "--script=" + scriptFile});
    HostRun run;
    if (!host.waitForFinished(60'000)) {
        host.kill();
        host.waitForFinished();
        run.errors = "zta-host did not finish";
        return run;
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.errors = host.readAllStandardError().toStdString();
    return run;
}

}  // namespace e2e
