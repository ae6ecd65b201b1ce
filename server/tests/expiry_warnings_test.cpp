// "Enviar Email" on a real server with a real relay: a relay that accepts and never answers holds
// none of the call workers, and a working one gets each warning once, sent in the background.

#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

#include "SmtpSink.h"
#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using warnings::fixtures::SmtpSink;

// Shared set-up for the relay tests. A derived fixture has to create the relay before it calls
// this class's SetUp, because configure reads the relay's URL.
class ExpiryWarningCalls : public testing::ServerTest {
protected:
    void configure(app::Config& config) override {
        config.smtp = warnings::SmtpRelay{relay->url(), "avisos@empresa.com.br", "", ""};
        // Longer than the 2.5 seconds the silent relay test allows for all its presses, so a press
        // that waited for this timeout would fail that test.
        config.smtp->connectTimeout = 3s;
        config.courier.answerWait = 500ms;
        // Fewer workers than the eight users who press at once: if each press held its worker
        // until the relay timed out, none would be left for another call.
        config.http.workers = 4;
    }
    // Presses the button as the given user and returns the text shown to them. The status is
    // checked with EXPECT because GoogleTest's ASSERT macros work only in functions that return
    // void.
    std::string press(testing::Client& user) {
        const auto a = user.call(testing::avisoAnaVenc, "EnviaEmailAnaVenc", {});
        EXPECT_EQ(a.status, 200) << a.reply.error;
        return wire::argumentText(a.reply.result);
    }

    std::unique_ptr<SmtpSink> relay;
};

class SilentRelay : public ExpiryWarningCalls {
protected:
    void SetUp() override {
        relay = std::make_unique<SmtpSink>(SmtpSink::Behaviour::neverAnswering());
        ExpiryWarningCalls::SetUp();
    }
};

TEST_P(SilentRelay, EightUsersPressingEnviarEmailHoldNoWorkerFromTheOtherCalls) {
    const auto started = Clock::now();
    std::vector<std::future<std::string>> presses;
    // The async policy gives each user a thread at once; a deferred task would not start before
    // get(), and the calls timed below would meet an idle server.
    for (int i = 0; i < 8; ++i)
        presses.push_back(std::async(std::launch::async, [&] {
            testing::Client user(server->port());
            return press(user);
        }));
    // Gives the presses time to reach the server before the other calls are timed.
    std::this_thread::sleep_for(50ms);
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        EXPECT_EQ(call("GetControle", {"0001"}).status, 200);
        EXPECT_LT(Clock::now() - t0, 1s) << "another call waited behind the relay";
    }
    for (auto& p : presses) {
        // Which user starts the sending and which finds it already running depends on the order of
        // arrival, so either answer is right for any of them.
        const std::string answer = p.get();
        EXPECT_TRUE(answer.starts_with("Envio em andamento pelo servidor: ") ||
                    answer.starts_with("A rotina de aviso de vencimento já está em execução"))
            << answer;
    }
    EXPECT_LT(Clock::now() - started, 2500ms) << "every user was answered before the relay's timeout";
}

class WorkingRelay : public ExpiryWarningCalls {
protected:
    void SetUp() override {
        relay = std::make_unique<SmtpSink>();
        ExpiryWarningCalls::SetUp();
    }
};

TEST_P(WorkingRelay, TheDemoWarningsAreSentOnceHoweverOftenTheButtonIsPressed) {
    // An empty answer means all that was due went out while the user waited; the second press then
    // finds nothing left to send.
    EXPECT_EQ(press(*client), "") << "the warnings due went out";
    EXPECT_EQ(press(*client), "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.");
    std::set<std::string> recipients;
    // The set merges equal addresses, so two messages and two recipients together prove one
    // message for each.
    for (const auto& m : relay->messages()) recipients.insert(m.recipients.at(0));
    EXPECT_EQ(relay->messages().size(), 2u);
    EXPECT_EQ(recipients.size(), 2u) << "one warning for each of the two demo branches";
    EXPECT_EQ(query("SELECT IDENVIADO, NRTENTATIVAS FROM AVISOEMAIL"),
              (std::vector<std::vector<std::string>>{{"S", "1"}, {"S", "1"}}));
}

// A relay that is down: the user is told in Portuguese what happened and when the server tries
// again, the transfer library's own text goes to the log, and the warnings arrive once it is up.
class DownRelay : public ExpiryWarningCalls {
protected:
    void SetUp() override {
        relay = std::make_unique<SmtpSink>();
        // A relay is started just to obtain a port, read from the digits after the last colon of
        // its URL, and is closed again so that connections to that port fail.
        port = static_cast<unsigned short>(std::stoi(relay->url().substr(relay->url().rfind(':') + 1)));
        // Kept apart because the relay is already gone when configure needs its URL.
        url = relay->url();
        relay.reset();  // nothing listens on the port until the relay comes back
        ExpiryWarningCalls::SetUp();
    }
    // Replaces the base version without calling it: that one would dereference the relay, which is
    // null at this point.
    void configure(app::Config& config) override {
        config.smtp = warnings::SmtpRelay{url, "avisos@empresa.com.br", "", ""};
        config.courier.answerWait = 2s;
        // The same 2 seconds the first answer is expected to announce for the next try.
        config.courier.firstRetry = 2s;
        config.log = [this](const app::LogRecord& record) {
            const std::lock_guard lock(logMutex);
            log += app::logText(record) + "\n";
        };
    }
    unsigned short port = 0;
    std::string url;
    std::mutex logMutex;
    std::string log;
};

TEST_P(DownRelay, TheUserIsToldInPortugueseAndTheWarningsArriveOnceTheRelayIsUp) {
    const std::string down = "não foi possível conectar ao servidor SMTP, que está fora do ar ou inacessível";
    const std::string first = press(*client);
    // Two warnings are due. The first press tries number 1, reports its failure and counts the
    // other as waiting; the second press comes before the retry time and counts both.
    EXPECT_TRUE(first.starts_with("Filial 0001 - ")) << first;
    EXPECT_NE(first.find(": o aviso nº 1 não foi enviado: " + down + "; nova tentativa em 2 s.\n"), std::string::npos)
        << first;
    EXPECT_TRUE(first.ends_with("\nServidor SMTP indisponível: 1 aviso de vencimento aguardando envio.")) << first;
    const std::string again = press(*client);
    // The seconds left depend on how long the test took to get here, so the number itself is not
    // compared.
    EXPECT_TRUE(again.starts_with("Servidor SMTP indisponível (" + down + "), nova tentativa em ")) << again;
    EXPECT_TRUE(again.ends_with(" s: 2 avisos de vencimento aguardando envio.")) << again;
    // Without its first letter the word is found in both "connect" and "Connect".
    for (const auto& answer : {first, again})
        EXPECT_EQ(answer.find("onnect"), std::string::npos) << "the library's text: " << answer;
    {
        // The block releases the lock before the wait below. Held longer, it would block the log
        // callback, and with it the server thread that is writing a record.
        const std::lock_guard lock(logMutex);
        EXPECT_NE(log.find("expiry warnings: warning 1 was not sent: Failed to connect"), std::string::npos) << log;
    }

    // Has to listen on the old port, since the running server keeps the URL it was started with.
    relay = std::make_unique<SmtpSink>(SmtpSink::Behaviour{}, port);
    const std::vector<std::vector<std::string>> delivered = {{"S"}, {"S"}};
    // Waits about 10 seconds at most, well beyond the 2 seconds to the first retry, and goes on as
    // soon as both warnings are marked sent.
    for (int i = 0; i < 100 && query("SELECT IDENVIADO FROM AVISOEMAIL") != delivered; ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(query("SELECT IDENVIADO FROM AVISOEMAIL"), delivered) << "the courier tried again by itself";
    // The failed tries must not have left a second copy of either warning.
    EXPECT_EQ(relay->messages().size(), 2u);
}

// A server killed while its courier sends a warning. What is promised is at least once: a warning
// the relay did not take is sent by the next server, once; one the relay took before the server
// could record it is sent again, and the copy carries the same Message-ID.
class KilledCourier : public testing::DatabaseTest {};

TEST_P(KilledCourier, AWarningBeingSentWhenTheServerDiesIsSentAgainWithTheSameMessageId) {
    using Stall = SmtpSink::Behaviour::Stall;
    const struct {
        const char* what;
        Stall stall;
        std::vector<std::string> sentIds;  // Message-IDs the relay received, in order
    } cases[] = {
        {"killed before the relay had the message", Stall::AtData, {"aviso-1", "aviso-2"}},
        {"killed after the message, before the relay's answer", Stall::AfterMessage, {"aviso-1", "aviso-1", "aviso-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A database for each case, so that the warnings one case has sent are due again in the
        // next.
        testing::TestDatabase database(GetParam());
        SmtpSink::Behaviour stalling;
        stalling.stall = c.stall;
        SmtpSink relay(stalling);
        // Both servers get the same options, and so the same database and relay. With an answer
        // wait of 0 the press returns although the relay is stalling.
        const std::vector<std::string> options = {
            "--database",  database.connection(),   "--seed-demo",        "--smtp-url", relay.url(),
            "--smtp-from", "avisos@empresa.com.br", "--smtp-answer-wait", "0"};
        {
            testing::ServerProcess first(options, database.folder() / "first.log");
            const auto pressed = testing::Client(first.port()).call(testing::avisoAnaVenc, "EnviaEmailAnaVenc", {});
            EXPECT_EQ(pressed.status, 200) << pressed.reply.error;
            // The kill must not come before the relay has reached the chosen point, or the case
            // would test some other moment.
            ASSERT_TRUE(relay.waitForStall(10)) << first.log();
            // SIGKILL cannot be caught, so the server gets no chance to record or finish anything
            // on its way out.
            first.signal(SIGKILL);
            EXPECT_EQ(first.stop(), -1);
        }
        // The same relay now answers normally. It still holds what the first server delivered, so
        // the list checked below covers both servers.
        relay.behave({});
        testing::ServerProcess second(options, database.folder() / "second.log");  // delivers what waits
        const auto session = database.open();
        // Starts at 1 so that the loop runs at least once; it then polls for about 10 seconds at
        // most.
        long long waiting = 1;
        for (int i = 0; i < 100 && waiting > 0; ++i) {
            std::this_thread::sleep_for(100ms);
            *session << "SELECT COUNT(*) FROM AVISOEMAIL WHERE IDENVIADO = 'N'", soci::into(waiting);
        }
        EXPECT_EQ(waiting, 0) << second.log();
        std::vector<std::string> ids;
        for (const auto& m : relay.messages()) {
            const std::string id = m.header("Message-ID");
            EXPECT_TRUE(id.ends_with("@empresa.com.br>")) << id;
            // Takes what stands between the opening bracket and the first dot: in "<aviso-1." the
            // dot is at index 8, so 7 characters from index 1 give "aviso-1".
            ids.push_back(id.substr(1, id.find('.') - 1));
        }
        EXPECT_EQ(ids, c.sentIds);
        EXPECT_EQ(second.stop(), 0);
    }
}

ZTA_ON_EACH_DATABASE(KilledCourier);
ZTA_ON_EACH_DATABASE(SilentRelay);
ZTA_ON_EACH_DATABASE(DownRelay);
ZTA_ON_EACH_DATABASE(WorkingRelay);

}  // namespace
}  // namespace server
