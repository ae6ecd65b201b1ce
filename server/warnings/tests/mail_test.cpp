// Address lists, the message text and its delivery to a loopback SMTP sink.

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

#include "Addresses.h"
#include "SmtpDelivery.h"
#include "SmtpSink.h"

using namespace server::warnings;
using fixtures::SmtpSink;

TEST(Addresses, AcceptsPlainAddressesOnly) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"qualidade@empresa.com.br", true},
        {"joao.silva+avisos@lab-central.ind.br", true},
        {"O'Brien@mail.co", true},
        {"qualidade@", false},
        {"@empresa.com.br", false},
        {"qualidade@localhost", false},
        {"qualidade empresa.com.br", false},
        {"dois@@empresa.com.br", false},
        {"a@b@empresa.com.br", false},
        {".qualidade@empresa.com.br", false},
        {"quali..dade@empresa.com.br", false},
        {"qualidade@empresa..com.br", false},
        {"qualidade@-empresa.com.br", false},
        {"qualidade@empresa.com.br.", false},
        {"qual idade@empresa.com.br", false},
        {"\"qualidade\"@empresa.com.br", false},
        {"qualidade@empresa.com.br\r\nBcc: x@y.com", false},
        {"Qualidade <qualidade@empresa.com.br>", false},
    };
    // Streaming the address names the case that failed, as the loop goes on after a failure.
    for (const auto& c : cases) EXPECT_EQ(isEmailAddress(c.address), c.valid) << c.address;
    EXPECT_FALSE(isEmailAddress(std::string(65, 'a') + "@empresa.com.br")) << "local part over 64 characters";
}

TEST(Addresses, SplitsOnSemicolonsAndCommasIgnoringBlanksAndEmptyEntries) {
    // Blanks are dropped around an entry but kept inside it, so "nao e email" comes back whole as
    // malformed. The empty entries around ";;" and after the last semicolon land in neither list.
    const AddressList list = splitAddresses(" a@x.com.br;b@y.com , ;; nao e email ,c@z.net;");
    EXPECT_EQ(list.addresses, (std::vector<std::string>{"a@x.com.br", "b@y.com", "c@z.net"}));
    EXPECT_EQ(list.malformed, (std::vector<std::string>{"nao e email"}));
    EXPECT_EQ(joinAddresses(list.addresses), "a@x.com.br, b@y.com, c@z.net");
    // Separators and blanks alone leave both lists empty, which tells a blank setting from a
    // mistyped one.
    EXPECT_TRUE(splitAddresses(" ; , ").addresses.empty());
    EXPECT_TRUE(splitAddresses(" ; , ").malformed.empty());
}

namespace {

// Finds the header by the CRLF before its name, so "To" does not match inside a longer name such
// as "Reply-To". A missing header gives an empty string.
std::string headerValue(const std::string& data, const std::string& name) {
    const auto start = data.find("\r\n" + name + ": ");
    if (start == std::string::npos) return {};
    std::string value;
    // The 4 covers the CRLF before the name and the colon and space after it.
    std::size_t at = start + name.size() + 4;
    while (true) {  // unfold continuation lines
        const auto end = data.find("\r\n", at);
        value += data.substr(at, end - at);
        // A line that starts with a space continues the header. The CRLF and that one space are
        // left out, so encoded words split over several lines end up side by side for
        // decodedHeader.
        if (data.compare(end + 2, 1, " ") != 0) return value;
        at = end + 3;
    }
}

// Joins the texts of RFC 2047 "B" encoded words; text outside them is kept as it is.
std::string decodedHeader(const std::string& value) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const auto start = value.find("=?UTF-8?B?", at);
        if (start == std::string::npos) return out + value.substr(at);
        // The mark "=?UTF-8?B?" is 10 characters long. Base64 has no question mark, so the first
        // "?=" after it ends the word.
        const auto end = value.find("?=", start + 10);
        out += fixtures::decodeBase64(value.substr(start + 10, end - start - 10));
        at = end + 2;
    }
}

}  // namespace

TEST(SmtpDelivery, TheSinkReceivesEnvelopeHeadersAndBodyIntact) {
    SmtpSink sink;
    std::vector<std::string> to;
    // Forty addresses of about 41 characters make some 1,600 characters, more than one line may
    // hold, so the To header has to be folded.
    for (int i = 0; i < 40; ++i) to.push_back("destinatario" + std::to_string(i) + "@laboratorio-central.com.br");
    const std::string subject = "Aviso de vencimento de análises - Filial 0001 - Indústria São João da Boa Vista Ltda";
    const MailMessage message{"avisos@empresa.com.br",
                              to,
                              {"auditoria@grupo.com.br"},
                              subject,
                              "Linha com acentuação: ação, análise\n.linha que começa com ponto\n.\nfim\n"};

    deliver(SmtpRelay{sink.url(), "avisos@empresa.com.br", "", ""}, message);

    ASSERT_EQ(sink.messages().size(), 1u);
    const SmtpSink::Message received = sink.messages().front();
    EXPECT_EQ(received.from, "avisos@empresa.com.br");
    // The envelope lists the Cc address after the To addresses, since the relay delivers to
    // envelope recipients and not to headers.
    auto recipients = to;
    recipients.emplace_back("auditoria@grupo.com.br");
    EXPECT_EQ(received.recipients, recipients);
    const std::string& data = received.data;
    EXPECT_EQ(decodedHeader(headerValue(data, "Subject")), subject);
    EXPECT_EQ(headerValue(data, "Cc"), "auditoria@grupo.com.br");
    EXPECT_NE(headerValue(data, "To").find("destinatario39@laboratorio-central.com.br"), std::string::npos);
    EXPECT_NE(data.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    // The leading blank line ties the match to the start of the body. Each "\n" of the text has
    // become CRLF, and the lone dot, which would end the mail in SMTP if sent bare, arrives as
    // text with the lines after it.
    EXPECT_NE(data.find("\r\n\r\nLinha com acentuação: ação, análise\r\n.linha que começa com ponto\r\n.\r\nfim\r\n"),
              std::string::npos);
    // Mail lines may have 998 characters without their CRLF, and end - at leaves the CRLF out.
    for (std::size_t at = 0, end; (end = data.find("\r\n", at)) != std::string::npos; at = end + 2)
        EXPECT_LE(end - at, 998u) << "line too long at " << at;
}

// Runs the same delivery twice, each time with one way out only: first a short connect timeout,
// then the cancel flag. The 5 second bounds lie far below the 60 second limits, so a return within
// them shows which one ended the wait.
TEST(SmtpDelivery, ARelayThatAcceptsAndNeverAnswersIsGivenUpAtTheConnectTimeoutOrWhenCancelled) {
    using namespace std::chrono_literals;
    SmtpSink silent(SmtpSink::Behaviour::neverAnswering());
    const MailMessage message{"avisos@empresa.com.br", {"qualidade@empresa.com.br"}, {}, "Assunto", "Texto\n"};
    SmtpRelay relay{silent.url(), "avisos@empresa.com.br", "", ""};
    // The sink does accept the connection, so this limit has to cover the wait for the server's
    // greeting as well; the message timeout of 60 seconds would be far too late.
    relay.connectTimeout = 300ms;
    relay.messageTimeout = 60s;
    auto started = std::chrono::steady_clock::now();
    try {
        deliver(relay, message);
        ADD_FAILURE() << "delivered to a relay that never answered";
    } catch (const DeliveryError& e) {
        EXPECT_TRUE(e.relayUnusable) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

    // With both timeouts at a minute, only the flag set after 200 ms can end the second delivery
    // in time.
    relay.connectTimeout = 60s;
    std::atomic<bool> cancel = false;
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    started = std::chrono::steady_clock::now();
    EXPECT_THROW(deliver(relay, message, &cancel), DeliveryError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    stopper.join();
    EXPECT_TRUE(silent.messages().empty());
}
