// The expiry-warning routine on a real database and a loopback SMTP sink.

#include <arpa/inet.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <functional>
#include <optional>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "Dates.h"
#include "SmtpSink.h"
#include "schema/Schema.h"
#include "support/TestDatabase.h"
#include "warnings/ExpiryWarnings.h"

using namespace server::warnings;
using fixtures::SmtpSink;

namespace {

using Text = std::optional<std::string>;

// Analysis numbers a warning lists, in order.
std::vector<int> listedAnalyses(const std::string& data) {
    std::vector<int> numbers;
    const std::string mark = "Análise ";
    for (auto at = data.find(mark); at != std::string::npos; at = data.find(mark, at + 1)) {
        // Positions and sizes are in bytes, so the two-byte "á" does no harm: "Análise 102 |" has
        // its number from byte 9 up to the blank before the bar. A mark with no " |" after it is
        // passed over.
        const auto end = data.find(" |", at);
        if (end != std::string::npos)
            numbers.push_back(std::stoi(data.substr(at + mark.size(), end - at - mark.size())));
    }
    return numbers;
}

// One queued warning as AVISOEMAIL holds it. `delivered` is "S" or "N", and `error` is empty when
// the column is NULL.
struct OutboxRow {
    std::string branch;
    std::string delivered;
    int attempts = 0;
    Text error;
};

// A port on which nothing listens.
std::string closedPortUrl() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from this initialisation, which makes bind choose a free one;
    // getsockname then reads it back. The socket is closed without ever listening, so connecting
    // to that port is refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return "smtp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// Gives each test a database with the server's schema and the warnings' tables, helpers to fill
// it, and ways to run the routine against a sink. The parameter is the kind of database, so each
// test has to hold on every kind it is instantiated for.
class ExpiryWarnings : public server::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the lines below would open a database that is not there.
        if (IsSkipped()) return;
        session_ = database().open();
        server::schema::upgrade(db(), GetParam());
        createSchema(db());
        createSchema(db());  // a second start finds the tables in place
    }

    soci::session& db() { return *session_; }

    // An empty optional becomes NULL in the column, which is a different case from an empty or
    // blank text.
    void addBranch(const std::string& code, const std::string& name, Text recipients, Text copies,
                   std::optional<double> days) {
        db() << "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES (:code, :name)", soci::use(code), soci::use(name);
        // SOCI binds by reference and needs a variable even for NULL, so these locals hold a
        // filler value while the indicators decide what is stored. They have to live until the
        // INSERT has run.
        std::string to = recipients.value_or(""), cc = copies.value_or("");
        double d = days.value_or(0);
        soci::indicator toInd = recipients ? soci::i_ok : soci::i_null, ccInd = copies ? soci::i_ok : soci::i_null,
                        dInd = days ? soci::i_ok : soci::i_null;
        db() << "INSERT INTO CONTROLECQ (CDFILIAL, DSEMAILAVISO, DSCCEMAILAVISO, NRDIASAVISO)"
                " VALUES (:code, :recipients, :copies, :days)",
            soci::use(code), soci::use(to, toInd), soci::use(cc, ccInd), soci::use(d, dInd);
    }

    void addAnalysis(const std::string& branch, int number, int expiresInDays, const std::string& situation = "2",
                     int hour = 0) {
        // The hour is added to midnight of the day: 5 days and hour 23 give 23 May 2026 at 23:00.
        // Tests use it to show that the time of day does not move an analysis into or out of the
        // window.
        const std::tm expiry = toTm(wire::DateTime{addDays(startOfDay(today), expiresInDays).ms + hour * 3'600'000LL});
        db() << "INSERT INTO ANALISE (CDFILIAL, NRANALISE, CDPRODUTO, NMPRODUTO, NRLOTE, DTVENCIMENTO, IDSITANALISE)"
                " VALUES (:branch, :number, '000145', 'Ácido cítrico anidro', 'L2405-017', :expiry, :situation)",
            soci::use(branch), soci::use(number), soci::use(expiry), soci::use(situation);
    }

    std::vector<OutboxRow> outbox() {
        std::vector<OutboxRow> rows;
        OutboxRow row;
        std::string error;
        soci::indicator errorInd{};
        // The order by NRAVISO lets tests take the rows by position, the first being the warning
        // with the lowest number.
        soci::statement query =
            (db().prepare << "SELECT CDFILIAL, IDENVIADO, NRTENTATIVAS, DSERROENVIO FROM AVISOEMAIL"
                             " ORDER BY NRAVISO",
             soci::into(row.branch), soci::into(row.delivered), soci::into(row.attempts), soci::into(error, errorInd));
        query.execute();
        // The columns are bound once and each fetch overwrites the same variables, so a copy of
        // the row is kept before the next one.
        while (query.fetch()) {
            // The indicator decides and not the string, which may still hold the text of an
            // earlier row.
            row.error = errorInd == soci::i_null ? Text{} : Text{error};
            rows.push_back(row);
        }
        return rows;
    }

    // A courier of this test's database, as the server runs one.
    std::unique_ptr<Courier> courierOf(const SmtpRelay& relay, CourierTiming timing = {std::chrono::seconds(10)}) {
        // The courier opens connections of its own instead of sharing the test's session, and
        // takes the fixed day as its clock. Both lambdas capture the fixture, so a courier must
        // not outlive the test that made it.
        return std::make_unique<Courier>(
            relay, [this] { return database().open(); }, [this] { return today; }, timing, nullptr);
    }
    // The routine run once with a courier of its own for the relay.
    std::string runWith(const SmtpRelay& relay) { return run(db(), courierOf(relay).get(), today); }
    std::string runWith(const SmtpSink& sink) { return runWith(relayTo(sink.url())); }
    static SmtpRelay relayTo(const std::string& url) { return SmtpRelay{url, "avisos@empresa.com.br", "", ""}; }

    // Half past two in the afternoon, so an analysis expiring today at midnight is already past by
    // the clock and counts as due only if days are compared.
    const wire::DateTime today = wire::DateTime::fromParts(2026, 5, 18, 14, 30);
    const std::string noneDue = "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.";

private:
    std::unique_ptr<soci::session> session_;
};

TEST_P(ExpiryWarnings, WarnsEachAnalysisDueWithinTheDaysOfNoticeOnce) {
    addBranch("0001", "Matriz", "qualidade@matriz.com.br; gerente@matriz.com.br", "auditoria@grupo.com.br", 5);
    addAnalysis("0001", 101, -1);
    addAnalysis("0001", 102, 0);  // expires this morning: still due today
    // The last moment of the window: five days of notice from 18 May reach 23 May, and hour 23 of
    // that day still belongs to it. Analysis 104, a day later, does not.
    addAnalysis("0001", 103, 5, "2", 23);
    addAnalysis("0001", 104, 6);
    addAnalysis("0001", 105, 2, "3");                                               // rejected
    addAnalysis("0001", 106, 1, "1");                                               // in quarantine
    addBranch("0002", "Filial Sul", "qualidade@sul.com.br", Text{}, std::nullopt);  // no days: no warning
    addAnalysis("0002", 201, 1);

    SmtpSink sink;
    EXPECT_EQ(runWith(sink), "");
    ASSERT_EQ(sink.messages().size(), 1u);
    const auto message = sink.messages().front();
    EXPECT_EQ(message.from, "avisos@empresa.com.br");
    EXPECT_EQ(message.recipients,
              (std::vector<std::string>{"qualidade@matriz.com.br", "gerente@matriz.com.br", "auditoria@grupo.com.br"}));
    // The order is by expiry, with 0, 1 and 5 days left, and not by number. Quarantined 106 is
    // warned like an approved one would be, while rejected 105 is left out.
    EXPECT_EQ(listedAnalyses(message.body()), (std::vector<int>{102, 106, 103}));
    EXPECT_NE(message.body().find("Vencimento 18/05/2026 (hoje)"), std::string::npos);
    EXPECT_NE(message.body().find("Vencimento 23/05/2026 (em 5 dias)"), std::string::npos);

    EXPECT_EQ(runWith(sink), noneDue) << "the answer tells a run that sent nothing from one that sent";
    EXPECT_EQ(sink.messages().size(), 1u) << "an analysis is warned once for its expiry date";

    // A re-analysis moves 104's expiry into the window, and 102's to a new date inside it.
    const std::tm moved = toTm(addDays(startOfDay(today), 3));
    // Both analyses now expire on 21 May. 102 was warned for 18 May, so its new date makes it due
    // again, while 103 and 106 keep their dates and must not be repeated.
    db() << "UPDATE ANALISE SET DTVENCIMENTO = :expiry WHERE NRANALISE IN (102, 104)", soci::use(moved);
    EXPECT_EQ(runWith(sink), "");
    ASSERT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(listedAnalyses(sink.messages().back().body()), (std::vector<int>{102, 104}));
}

TEST_P(ExpiryWarnings, DaysOfNoticeZeroWarnsOnTheExpiryDayOnly) {
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 0);
    // Seen from 14:30, 102 expires in nine and a half hours and 103 expired fifteen and a half
    // hours ago. Neither is listed, so zero days means the calendar day and not a span of 24
    // hours.
    addAnalysis("0001", 101, 0, "2", 23);
    addAnalysis("0001", 102, 1);
    addAnalysis("0001", 103, -1, "2", 23);
    SmtpSink sink;
    EXPECT_EQ(runWith(sink), "");
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(listedAnalyses(sink.messages().front().body()), (std::vector<int>{101}));
    EXPECT_NE(sink.messages().front().body().find("vencem hoje"), std::string::npos);
}

TEST_P(ExpiryWarnings, SettingsProblemsAreLinesOfTheAnswerAndTheOtherBranchesGoOn) {
    // One bad address stops the whole branch, even beside a good one as in 0005, and separators
    // alone count as no address as in 0004. The line break inside the address of 0006 is shown as
    // a blank, which keeps each problem on one line of the answer.
    const struct {
        const char* branch;
        Text recipients;
        Text copies;
        double days;
        const char* line;
    } problems[] = {
        {"0003", Text{}, Text{}, 3,
         "Filial 0003 - Filial 0003: nenhum e-mail para aviso de reanálise informado; o aviso não foi gerado."},
        {"0004", " ; , ", "auditoria@grupo.com.br", 3,
         "Filial 0004 - Filial 0004: nenhum e-mail para aviso de reanálise informado; o aviso não foi gerado."},
        {"0005", "qualidade@; gerente@filial.com.br", Text{}, 3,
         "Filial 0005 - Filial 0005: e-mail inválido \"qualidade@\" no e-mail para aviso; o aviso não foi gerado."},
        {"0006", "qualidade@filial.com.br", "copia\nsem arroba", 3,
         "Filial 0006 - Filial 0006: e-mail inválido \"copia sem arroba\" no Cc; o aviso não foi gerado."},
        {"0007", "qualidade@filial.com.br", Text{}, -2,
         "Filial 0007 - Filial 0007: quantidade de dias para aviso inválida (-2); o aviso não foi gerado."},
    };
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addAnalysis("0001", 101, 1);
    std::string expected;
    for (const auto& p : problems) {
        addBranch(p.branch, std::string("Filial ") + p.branch, p.recipients, p.copies, p.days);
        addAnalysis(p.branch, 900, 1);
        // The lines are joined without a trailing line break and in the order of the branch codes,
        // since the whole answer is compared.
        expected += (expected.empty() ? "" : "\n") + std::string(p.line);
    }

    SmtpSink sink;
    EXPECT_EQ(runWith(sink), expected);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages().front().recipients, std::vector<std::string>{"qualidade@matriz.com.br"});
    ASSERT_EQ(outbox().size(), 1u) << "nothing is queued for a branch with a problem";
    EXPECT_EQ(outbox().front().branch, "0001");
}

TEST_P(ExpiryWarnings, WithoutARelayWarningsWaitInTheOutboxUntilOneIsGiven) {
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addAnalysis("0001", 101, 1);
    const std::string waiting = "Nenhum servidor SMTP configurado: 1 aviso de vencimento aguardando envio.";
    // A null courier stands for a server without a relay. The run still queues what is due, which
    // is why the row is there for the sink further down.
    EXPECT_EQ(run(db(), nullptr, today), waiting);
    EXPECT_EQ(run(db(), nullptr, today), waiting) << "queued once, still waiting";
    ASSERT_EQ(outbox().size(), 1u);
    EXPECT_EQ(outbox().front().delivered, "N");

    SmtpSink sink;
    EXPECT_EQ(runWith(sink), "");
    EXPECT_EQ(sink.messages().size(), 1u);
    // The row queued by the earlier runs is the one delivered; no second row is made for the same
    // analysis and date.
    EXPECT_EQ(outbox().front().delivered, "S");
    EXPECT_EQ(runWith(sink), noneDue);
    EXPECT_EQ(sink.messages().size(), 1u);
}

TEST_P(ExpiryWarnings, AFailedDeliveryKeepsItsErrorAndIsRetriedOnTheNextRun) {
    const std::string password = "S3nh@-secreta";
    SmtpSink refusing(SmtpSink::Behaviour::refusing({"qualidade@matriz.com.br"}));
    SmtpSink guarded(SmtpSink::Behaviour::requiringLogin("avisos", "outra"));
    SmtpSink silent(SmtpSink::Behaviour::neverAnswering());
    // The sink offers no TLS: these logins are allowed without it.
    const auto withLogin = [](SmtpRelay relay) {
        relay.loginWithoutTls = true;
        return relay;
    };
    const struct {
        const char* what;
        SmtpRelay relay;
        const char* inError;  // the library's text, in the outbox
        const char* reason;   // the user's
    } failures[] = {
        {"recipient refused", relayTo(refusing.url()), "550", "o servidor SMTP não aceitou a mensagem (resposta 550)"},
        {"nothing listening", relayTo(closedPortUrl()), "onnect",
         "não foi possível conectar ao servidor SMTP, que está fora do ar ou inacessível"},
        {"login refused", withLogin(SmtpRelay{guarded.url(), "avisos@empresa.com.br", "avisos", password}), "535",
         "o servidor SMTP recusou o usuário ou a senha (resposta 535)"},
        {"password in the url",
         withLogin(
             SmtpRelay{"smtp://avisos:S3nh%40-secreta@" + guarded.url().substr(7), "avisos@empresa.com.br", "", ""}),
         "535", "o servidor SMTP recusou o usuário ou a senha (resposta 535)"},
    };
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addAnalysis("0001", 101, 1);
    int attempts = 0;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // Each round has a new courier, which has to try at once although the answer before it
        // announced 60 s; that wait belongs to the courier that failed.
        const std::string answer = runWith(f.relay);
        ++attempts;
        EXPECT_EQ(answer, std::string("Filial 0001 - Matriz: o aviso nº 1 não foi enviado: ") + f.reason +
                              "; nova tentativa em 60 s.");
        ASSERT_EQ(outbox().size(), 1u);
        const OutboxRow row = outbox().front();
        EXPECT_EQ(row.delivered, "N");
        // The four failures pile up on one row, so its count goes from 1 to 4 rather than starting
        // again with each relay.
        EXPECT_EQ(row.attempts, attempts);
        ASSERT_TRUE(row.error);
        EXPECT_NE(row.error->find(f.inError), std::string::npos) << *row.error;
        // "S3nh" is common to the plain password and to its %40 form, so either one leaking into
        // the stored text is caught.
        EXPECT_EQ(row.error->find("S3nh"), std::string::npos) << *row.error;
    }
    // Only two of the four relays point at this sink. The second entry shows that the password
    // from the URL was decoded before it was sent.
    EXPECT_EQ(guarded.logins(), (std::vector<std::string>{"avisos:" + password, "avisos:S3nh@-secreta"}))
        << "the relay's credentials reach the relay";
    EXPECT_EQ(failedDeliveries(db()), attempts);

    SmtpSink accepting(SmtpSink::Behaviour::requiringLogin("avisos", password));
    EXPECT_EQ(runWith(withLogin(SmtpRelay{accepting.url(), "avisos@empresa.com.br", "avisos", password})), "");
    EXPECT_EQ(accepting.messages().size(), 1u);
    const OutboxRow row = outbox().front();
    EXPECT_EQ(row.delivered, "S");
    EXPECT_FALSE(row.error);
    EXPECT_TRUE(refusing.messages().empty() && guarded.messages().empty() && silent.messages().empty());
    EXPECT_EQ(failedDeliveries(db()), attempts) << "the failures stay counted once delivered";
}

TEST_P(ExpiryWarnings, TwoUsersRunningTogetherSendEachWarningOnce) {
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    // The remainder spreads the analyses over 0 to 3 days, for example 103 over 3 and 104 over 0,
    // so all 20 fall inside the three days of notice.
    for (int number = 101; number <= 120; ++number) addAnalysis("0001", number, number % 4);
    SmtpSink sink;
    // The courier is shared by the four threads as in a server, while each of them runs on a
    // database session of its own.
    const auto courier = courierOf(relayTo(sink.url()));
    std::vector<std::string> answers(4);
    std::vector<std::thread> users;
    // The sessions are opened in the capture, so by this thread and one after another, before each
    // user starts. Every thread writes its own element of a vector that no longer grows, which is
    // why the answers need no lock.
    for (auto& answer : answers)
        users.emplace_back([&, session = database().open()] {
            // An exception leaving a thread's function would end the process; kept as the answer,
            // it fails the check below with its text.
            try {
                answer = run(*session, courier.get(), today);
            } catch (const std::exception& e) {
                answer = e.what();
            }
        });
    for (auto& user : users) user.join();
    // Whoever came while another run was queueing or delivering was told so at once, and whoever came
    // after it was told that nothing was due any more.
    for (const auto& answer : answers)
        EXPECT_TRUE(answer.empty() || answer.starts_with("A rotina de aviso de vencimento já está em execução") ||
                    answer.starts_with("Envio em andamento pelo servidor: ") ||
                    answer == "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.")
            << answer;
    // One message holding all 20 analyses rules out both a second send and a warning split between
    // two runs.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(listedAnalyses(sink.messages().front().body()).size(), 20u);
}

// A relay that cannot be reached, or whose certificate is not trusted, is tried once per round:
// the other warnings wait for the next round, and the user is told why and when, in Portuguese.
TEST_P(ExpiryWarnings, AnUnusableRelayIsTriedOncePerRun) {
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addBranch("0002", "Filial Sul", "qualidade@sul.com.br", Text{}, 3);
    addBranch("0003", "Filial Norte", "qualidade@norte.com.br", Text{}, 3);
    // The same number in three branches makes three separate warnings, so a number identifies an
    // analysis only within its branch.
    for (const char* branch : {"0001", "0002", "0003"}) addAnalysis(branch, 101, 1);
    const std::string certificates = database().folder() / "certificates";
    ASSERT_EQ(std::system((std::string(ZTA_TEST_CERTIFICATES) + " " + certificates + " >/dev/null").c_str()), 0);
    SmtpSink untrusted(SmtpSink::Behaviour::speakingTls(certificates));
    const struct {
        const char* what;
        std::string url;
        const char* reason;
    } cases[] = {
        {"nothing listening", closedPortUrl(),
         "não foi possível conectar ao servidor SMTP, que está fora do ar ou inacessível"},
        {"a certificate of an unknown authority", untrusted.url(), "o certificado do servidor SMTP não é confiável"},
    };
    int attempts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first warning is tried and reported as failed. The other two are summed up in a
        // single line, since the relay and not the message is at fault.
        EXPECT_EQ(runWith(relayTo(c.url)), std::string("Filial 0001 - Matriz: o aviso nº 1 não foi enviado: ") +
                                               c.reason +
                                               "; nova tentativa em 60 s.\nServidor SMTP indisponível: 2 avisos de "
                                               "vencimento aguardando envio.");
        const auto rows = outbox();
        ASSERT_EQ(rows.size(), 3u);
        // Both relays are tried with the same first warning, which goes from 1 to 2 attempts,
        // while the two behind it stay at 0 because waiting is not counted as a try.
        EXPECT_EQ(rows[0].attempts, ++attempts);
        EXPECT_EQ(rows[1].attempts, 0);
        EXPECT_EQ(rows[2].attempts, 0);
    }
    // Three warnings were waiting, yet the sink saw one connection: the failed TLS handshake ended
    // the round.
    EXPECT_EQ(untrusted.connections(), 1u);
}

TEST_P(ExpiryWarnings, AnInvalidSenderSendsNothingAndSaysSo) {
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addAnalysis("0001", 101, 1);
    SmtpSink sink;
    // An empty sender is found before anything is tried, so the warning is queued but its attempts
    // stay at 0.
    EXPECT_EQ(runWith(SmtpRelay{sink.url(), "", "", ""}),
              "Remetente \"\" do servidor SMTP inválido: 1 aviso de vencimento aguardando envio.");
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(outbox().front().attempts, 0);
}

// Polls `done` for up to ten seconds.
bool eventually(const std::function<bool()>& done) {
    // 200 polls 50 ms apart make the ten seconds, plus the time `done` itself takes. The call
    // after the loop covers a change during the last pause.
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

TEST_P(ExpiryWarnings, ASilentRelayHoldsNoCallerPastTheAnswerWaitAndTheNextIsAnsweredAtOnce) {
    using namespace std::chrono_literals;
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addAnalysis("0001", 101, 1);
    SmtpSink silent(SmtpSink::Behaviour::neverAnswering());
    SmtpRelay relay = relayTo(silent.url());
    // The attempt lasts about 2 s and the answer wait is 500 ms, so the caller is answered while
    // the courier is still trying. The limit of 1500 ms lies between the two, and a caller that
    // waited for the attempt would exceed it.
    relay.connectTimeout = 2s;
    const auto courier = courierOf(relay, {500ms, 60s, 1h});
    const auto timedRun = [&](std::string& answer) {
        const auto started = std::chrono::steady_clock::now();
        answer = run(db(), courier.get(), today);
        return std::chrono::steady_clock::now() - started;
    };
    const std::string sending = "Envio em andamento pelo servidor: 1 aviso de vencimento aguardando envio.";
    std::string answer;
    EXPECT_LT(timedRun(answer), 1500ms) << "the first caller waits the answer wait only";
    EXPECT_EQ(answer, sending);
    // 300 ms is less than the answer wait, so a caller who finds a delivery under way must not
    // wait it out again.
    EXPECT_LT(timedRun(answer), 300ms) << "the next caller is answered at once";
    EXPECT_EQ(answer, sending);

    // Each poll is itself a run, and its answer stays the same until the courier gives up on the
    // relay.
    ASSERT_TRUE(eventually([&] {
        timedRun(answer);
        return answer != sending;
    }));
    EXPECT_TRUE(answer.starts_with("Servidor SMTP indisponível (")) << answer;
    EXPECT_NE(answer.find("), nova tentativa em "), std::string::npos) << answer;
    EXPECT_TRUE(answer.ends_with(" s: 1 aviso de vencimento aguardando envio.")) << answer;
    const OutboxRow row = outbox().at(0);
    EXPECT_EQ(row.delivered, "N");
    // Still one attempt after all those runs: while the 60 s before the next try last, a caller is
    // told of them and does not set off another try.
    EXPECT_EQ(row.attempts, 1);
    EXPECT_TRUE(row.error);
}

TEST_P(ExpiryWarnings, TheCourierRetriesInTheBackgroundWithBackOffAndSendsEachWarningOnce) {
    using namespace std::chrono_literals;
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 3);
    addAnalysis("0001", 101, 1);
    SmtpSink sink(SmtpSink::Behaviour::refusing({"qualidade@matriz.com.br"}));
    // The long answer wait lets the first refusal come back in the answer, and the 200 ms make the
    // retry come soon after it.
    const auto courier = courierOf(relayTo(sink.url()), {10s, 200ms, 1h});
    const std::string answer = run(db(), courier.get(), today);
    EXPECT_TRUE(answer.starts_with("Filial 0001 - Matriz: o aviso nº 1 não foi enviado: ")) << answer;

    // This affects connections made from here on, so it has to come before the first retry;
    // another refusal would raise the count of 2 attempts expected at the end.
    sink.behave({});  // the relay takes the recipient from now on
    EXPECT_TRUE(eventually([&] { return !sink.messages().empty(); })) << "retried without anyone calling";
    // A courier that failed to mark the row as delivered would send it again within this second.
    std::this_thread::sleep_for(1s);  // several back-off periods
    EXPECT_EQ(sink.messages().size(), 1u);
    const OutboxRow row = outbox().at(0);
    EXPECT_EQ(row.delivered, "S");
    EXPECT_EQ(row.attempts, 2);
}

TEST_P(ExpiryWarnings, TwoCouriersOverOneDatabaseSendEachWarningOnce) {
    if (GetParam() != ::db::Kind::PostgreSQL) GTEST_SKIP() << "one server per SQLite file";
    for (int b = 1; b <= 12; ++b) {
        // The codes are padded to four digits, 7 giving "0007" and 12 giving "0012", like the
        // other branch codes.
        const std::string code = (b < 10 ? "000" : "00") + std::to_string(b);
        addBranch(code, "Filial " + code, "qualidade" + code + "@grupo.com.br", Text{}, 3);
        addAnalysis(code, 100 + b, 1);
    }
    // Everything is queued without a courier first, so both couriers start on the same full outbox
    // and compete for its rows.
    EXPECT_EQ(run(db(), nullptr, today), "Nenhum servidor SMTP configurado: 12 avisos de vencimento aguardando envio.");
    SmtpSink sink;
    const auto first = courierOf(relayTo(sink.url()));
    const auto second = courierOf(relayTo(sink.url()));
    first->deliverSoon();
    second->deliverSoon();
    // Only the two ends of the outbox are polled; the pause that follows leaves time for the rows
    // between them and for any duplicate to reach the sink.
    ASSERT_TRUE(eventually([&] { return outbox().back().delivered == "S" && outbox().front().delivered == "S"; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Twelve messages to twelve different addresses mean that none was sent twice and none was
    // lost; the count alone would not show one duplicate making up for one missing.
    std::set<std::string> recipients;
    for (const auto& m : sink.messages()) recipients.insert(m.recipients.at(0));
    EXPECT_EQ(sink.messages().size(), 12u);
    EXPECT_EQ(recipients.size(), 12u);
    // A courier that finds a warning taken by the other must not count a try of its own on it.
    for (const auto& row : outbox()) EXPECT_EQ(row.attempts, 1);
}

TEST_P(ExpiryWarnings, TheDemoAnalysesMakeBelievableWarnings) {
    seedDemo(db(), today);
    seedDemo(db(), today);  // loading the demo again adds nothing
    int analyses = 0;
    db() << "SELECT COUNT(*) FROM ANALISE", soci::into(analyses);
    EXPECT_EQ(analyses, 9);
    // Seven days of notice for 0001 and none for 0002, so the second branch would get a message
    // only for an analysis expiring on 18 May itself.
    addBranch("0001", "Matriz", "qualidade@matriz.com.br", Text{}, 7);
    addBranch("0002", "Filial Sul", "qualidade@sul.com.br", Text{}, 0);
    SmtpSink sink;
    EXPECT_EQ(runWith(sink), "");
    ASSERT_EQ(sink.messages().size(), 1u) << "0002 has nothing expiring today";
    EXPECT_EQ(listedAnalyses(sink.messages().front().body()), (std::vector<int>{1201, 1202, 1203}));
}

// The tests above are parameterised and run for no database until they are instantiated here; the
// kind then reaches them through GetParam().
ZTA_ON_EACH_DATABASE(ExpiryWarnings);

}  // namespace
