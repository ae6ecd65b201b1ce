// "Enviar Email" on a real server with a real relay: a relay that accepts and never answers holds
// none of the call workers, and a working one gets each warning once, sent in the background.

#include <future>
#include <gtest/gtest.h>
#include <set>

#include "SmtpSink.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using warnings::fixtures::SmtpSink;

class ExpiryWarningCalls : public testing::ServerTest {
protected:
    void configure(app::Config& config) override {
        config.smtp = warnings::SmtpRelay{relay->url(), "avisos@empresa.com.br", "", ""};
        config.smtp->connectTimeout = 3s;
        config.courier.answerWait = 500ms;
        config.http.workers = 4;
    }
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
    for (int i = 0; i < 8; ++i)
        presses.push_back(std::async(std::launch::async, [&] {
            testing::Client user(server->port());
            return press(user);
        }));
    std::this_thread::sleep_for(50ms);
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        EXPECT_EQ(call("GetControle", {"0001"}).status, 200);
        EXPECT_LT(Clock::now() - t0, 1s) << "another call waited behind the relay";
    }
    for (auto& p : presses) {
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
    EXPECT_EQ(press(*client), "") << "the warnings due went out";
    EXPECT_EQ(press(*client), "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.");
    std::set<std::string> recipients;
    for (const auto& m : relay->messages()) recipients.insert(m.recipients.at(0));
    EXPECT_EQ(relay->messages().size(), 2u);
    EXPECT_EQ(recipients.size(), 2u) << "one warning for each of the two demo branches";
    EXPECT_EQ(query("SELECT IDENVIADO, NRTENTATIVAS FROM AVISOEMAIL"),
              (std::vector<std::vector<std::string>>{{"S", "1"}, {"S", "1"}}));
}

ZTA_ON_EACH_DATABASE(SilentRelay);
ZTA_ON_EACH_DATABASE(WorkingRelay);

}  // namespace
}  // namespace server
