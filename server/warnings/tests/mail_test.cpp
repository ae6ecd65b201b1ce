// Address lists, the message text and its delivery to a loopback SMTP sink.

#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "Addresses.h"
#include "SmtpDelivery.h"
#include "SmtpSink.h"

using namespace server::warnings;
using fixtures::SmtpSink;

// Each refused entry breaks one rule of the address, such as an empty local part, a doubled dot or
// a label starting with a hyphen. The entry with CRLF matters because addresses end up in header
// lines, where a line break would begin a header of its own.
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
    // EXPECT lets the loop go on after a failure, so the address is printed to tell which entry
    // failed.
    for (const auto& c : cases) EXPECT_EQ(isEmailAddress(c.address), c.valid) << c.address;
    EXPECT_FALSE(isEmailAddress(std::string(65, 'a') + "@empresa.com.br")) << "local part over 64 characters";
}

TEST(Addresses, SplitsOnSemicolonsAndCommasIgnoringBlanksAndEmptyEntries) {
    // The separators cut this into seven pieces, three of them blank or empty and therefore
    // dropped. Blanks around a piece are trimmed but those inside it stay, so "nao e email" is
    // reported as one malformed entry rather than three.
    const AddressList list = splitAddresses(" a@x.com.br;b@y.com , ;; nao e email ,c@z.net;");
    EXPECT_EQ(list.addresses, (std::vector<std::string>{"a@x.com.br", "b@y.com", "c@z.net"}));
    EXPECT_EQ(list.malformed, (std::vector<std::string>{"nao e email"}));
    EXPECT_EQ(joinAddresses(list.addresses), "a@x.com.br, b@y.com, c@z.net");
    // A list of nothing but separators has neither addresses nor malformed entries, so a caller
    // has to treat it like an empty setting and not like a typing mistake.
    EXPECT_TRUE(splitAddresses(" ; , ").addresses.empty());
    EXPECT_TRUE(splitAddresses(" ; , ").malformed.empty());
}

namespace {

// Joins the texts of RFC 2047 "B" encoded words; text outside them is kept as it is.
std::string decodedHeader(const std::string& value) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        // The opening mark is 10 characters long, hence the start + 10 below. Searching on from
        // the end of the previous word skips the blank that folding puts between two encoded
        // words, so a subject split over lines joins up without gaps.
        const auto start = value.find("=?UTF-8?B?", at);
        if (start == std::string::npos) return out + value.substr(at);
        const auto end = value.find("?=", start + 10);
        out += fixtures::decodeBase64(value.substr(start + 10, end - start - 10));
        at = end + 2;
    }
}

}  // namespace

TEST(SmtpDelivery, TheSinkReceivesEnvelopeHeadersAndBodyIntact) {
    SmtpSink sink;
    std::vector<std::string> to;
    // These addresses are 40 or 41 characters long, 1,630 together, so a To header on a single
    // line would break the limit of 998 checked at the end.
    for (int i = 0; i < 40; ++i) to.push_back("destinatario" + std::to_string(i) + "@laboratorio-central.com.br");
    const std::string subject = "Aviso de vencimento de análises - Filial 0001 - Indústria São João da Boa Vista Ltda";
    // A line holding a lone dot ends the message in SMTP, and a leading dot is doubled on the wire
    // and undone by the receiver. The second and third lines of this body would be altered, or
    // would cut the message short, if either side left that out.
    const MailMessage message{"avisos@empresa.com.br",
                              to,
                              {"auditoria@grupo.com.br"},
                              subject,
                              "Linha com acentuação: ação, análise\n.linha que começa com ponto\n.\nfim\n",
                              "aviso-7.20260518083000"};

    // The sink is read below without waiting, so the message has to be recorded by the time this
    // returns.
    deliver(SmtpRelay{sink.url(), "avisos@empresa.com.br", "", ""}, message);

    // ASSERT and not EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(sink.messages().size(), 1u);
    const SmtpSink::Message received = sink.messages().front();
    EXPECT_EQ(received.from, "avisos@empresa.com.br");
    // The envelope names the copies after the main recipients, in the order given.
    auto recipients = to;
    recipients.emplace_back("auditoria@grupo.com.br");
    EXPECT_EQ(received.recipients, recipients);
    const std::string& data = received.data;
    EXPECT_EQ(decodedHeader(received.header("Subject")), subject);
    EXPECT_EQ(received.header("Cc"), "auditoria@grupo.com.br");
    // The last of the 40 addresses is looked for, which shows that folding lost nothing at the end
    // of the list.
    EXPECT_NE(received.header("To").find("destinatario39@laboratorio-central.com.br"), std::string::npos);
    EXPECT_EQ(received.header("Message-ID"), "<aviso-7.20260518083000@empresa.com.br>");
    EXPECT_EQ(received.header("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(received.body(), "Linha com acentuação: ação, análise\r\n.linha que começa com ponto\r\n.\r\nfim\r\n");
    // Lengths are taken without the CRLF, as RFC 5322 counts its limit of 998; the step of 2 moves
    // past that CRLF to the next line.
    for (std::size_t at = 0, end; (end = data.find("\r\n", at)) != std::string::npos; at = end + 2)
        EXPECT_LE(end - at, 998u) << "line too long at " << at;
}

TEST(SmtpDelivery, ARelayThatAcceptsAndNeverAnswersIsGivenUpAtTheConnectTimeoutOrWhenCancelled) {
    using namespace std::chrono_literals;
    SmtpSink silent(SmtpSink::Behaviour::neverAnswering());
    const MailMessage message{
        "avisos@empresa.com.br", {"qualidade@empresa.com.br"}, {}, "Assunto", "Texto\n", "aviso-1"};
    SmtpRelay relay{silent.url(), "avisos@empresa.com.br", "", ""};
    // The sink accepts the TCP connection, so this limit must also cover the wait for its
    // greeting. Ending within 5 s while the message limit stands at 60 s shows that the shorter
    // one was applied.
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

    // With both limits at 60 s, the cancel flag set after 200 ms is what can end the delivery
    // within the 5 s allowed.
    relay.connectTimeout = 60s;
    std::atomic<bool> cancel = false;
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    started = std::chrono::steady_clock::now();
    EXPECT_THROW(deliver(relay, message, &cancel), DeliveryError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // The thread writes to the local flag and has to be joined before both are destroyed;
    // destroying a joinable std::thread ends the process.
    stopper.join();
    EXPECT_TRUE(silent.messages().empty());
}

// Whatever the data holds (a text longer than its column, legacy Latin-1 bytes, blanks at a line's
// end, "="), the message is 7-bit, every line within 76 bytes, and the body reads back as the text
// with each byte that is no UTF-8 replaced by U+FFFD.
TEST(MailText, IsSevenBitWithShortLinesAndBadBytesReplaced) {
    const std::string longLine = "Análise 101 | " + std::string(1'777, 'x') + " | fim";
    // One U+FFFD stands for each bad byte, not for each bad character. In "a\xc3\n" the byte C3
    // opens a two-byte character that the line feed cuts, giving one; ED A0 80 would be a
    // surrogate, which UTF-8 forbids, giving three.
    const struct {
        const char* what;
        std::string body;
        std::string readBack;
    } cases[] = {
        {"a line of 1,777 bytes", longLine + "\n", longLine + "\r\n"},
        {"Latin-1 bytes", "S\xe3o Jo\xe3o \xff\xfe\n", "S\uFFFDo Jo\uFFFDo \uFFFD\uFFFD\r\n"},
        {"a cut character and a surrogate", "a\xc3\n\xed\xa0\x80z\n", "a\uFFFD\r\n\uFFFD\uFFFD\uFFFDz\r\n"},
        {"blanks before line ends, = and tabs", "a = b \n\tc\t\nfim", "a = b \r\n\tc\t\r\nfim\r\n"},
        {"CR, LF and CRLF line ends", "um\rdois\r\ntrês\n", "um\r\ndois\r\ntrês\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = mimeText(
            MailMessage{"avisos@empresa.com.br", {"q@empresa.com.br"}, {}, "Filial S\xe3o Jo\xe3o", c.body, "aviso-1"},
            0);
        // The byte is read as unsigned because a signed char of 0x80 or more would be negative and
        // pass the comparison.
        for (const unsigned char byte : text) ASSERT_LT(byte, 0x80) << text;
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            EXPECT_LE(end - at, 76u) << text.substr(at, end - at);
        // The text is wrapped in a Message with an empty envelope to use its header and body
        // decoding without any connection.
        const SmtpSink::Message parsed{"", {}, text};
        EXPECT_EQ(parsed.header("Content-Transfer-Encoding"), "quoted-printable");
        EXPECT_EQ(decodedHeader(parsed.header("Subject")), "Filial S\uFFFDo Jo\uFFFDo");
        EXPECT_EQ(parsed.body(), c.readBack);
    }
}

// A login is never sent in clear unless the relay's settings say so, in so many words.
TEST(SmtpDelivery, ALoginIsSentOnlyOverTlsUnlessAllowedWithout) {
    SmtpSink sink(SmtpSink::Behaviour::requiringLogin("avisos", "segredo"));
    const MailMessage message{"avisos@empresa.com.br", {"q@empresa.com.br"}, {}, "Assunto", "Texto\n", "aviso-1"};
    SmtpRelay relay{sink.url(), "avisos@empresa.com.br", "avisos", "segredo"};
    try {
        deliver(relay, message);
        ADD_FAILURE() << "logged in without TLS";
    } catch (const DeliveryError& e) {
        EXPECT_TRUE(e.relayUnusable);
        // The reason has to name what the relay lacks, so that it can be told apart from a refused
        // password.
        EXPECT_NE(e.reason.find("STARTTLS"), std::string::npos) << e.reason;
    }
    EXPECT_TRUE(sink.logins().empty()) << "the password never left";
    EXPECT_TRUE(sink.messages().empty());

    // The same sink and login now go through, so the refusal above came from this setting and not
    // from the credentials.
    relay.loginWithoutTls = true;
    deliver(relay, message);
    EXPECT_EQ(sink.logins(), std::vector<std::string>{"avisos:segredo"});
    EXPECT_EQ(sink.messages().size(), 1u);
}

// A relay speaking TLS is trusted through the CA file given for it; a certificate that is not
// trusted makes the relay unusable, as an unreachable one, and the reason is told in Portuguese.
TEST(SmtpDelivery, TheRelaysCertificateIsCheckedAgainstItsCaFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zta-smtp-tls-" + std::to_string(getpid()));
    ASSERT_EQ(std::system((std::string(ZTA_TEST_CERTIFICATES) + " " + folder.string() + " >/dev/null").c_str()), 0);
    SmtpSink sink(SmtpSink::Behaviour::speakingTls(folder.string()));
    // Without this check, a sink that fell back to plain SMTP would make the refusals below
    // meaningless.
    ASSERT_TRUE(sink.url().starts_with("smtps://")) << sink.url();
    const MailMessage message{"avisos@empresa.com.br", {"q@empresa.com.br"}, {}, "Assunto", "Texto\n", "aviso-1"};
    SmtpRelay relay{sink.url(), "avisos@empresa.com.br", "", ""};
    // An empty path leaves the system's authorities in charge, and other-ca.pem is an authority
    // that did not sign the sink's certificate. Both have to end in the same refusal.
    for (const std::string& caFile : {std::string(), (folder / "other-ca.pem").string()}) {
        SCOPED_TRACE(caFile.empty() ? "the system's authorities" : caFile);
        relay.caFile = caFile;
        try {
            deliver(relay, message);
            ADD_FAILURE() << "delivered to a relay whose certificate is not trusted";
        } catch (const DeliveryError& e) {
            EXPECT_TRUE(e.relayUnusable) << e.what();
            EXPECT_EQ(e.reason, "o certificado do servidor SMTP não é confiável") << e.what();
        }
    }
    EXPECT_TRUE(sink.messages().empty());
    // The relay differs from the refused ones in its CA file alone, which ties the two refusals to
    // trust and not to a sink that fails anyway.
    relay.caFile = (folder / "ca.pem").string();
    deliver(relay, message);
    EXPECT_EQ(sink.messages().size(), 1u);
    std::filesystem::remove_all(folder);
}
