#include "SmtpDelivery.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <regex>

namespace server::warnings {

namespace {

// The message text and how much of it libcurl has already taken.
struct Upload {
    std::string text;
    std::size_t sent = 0;
};

// Copies at most what the buffer holds and moves on. Once everything is sent, copy returns 0,
// which libcurl takes as the end of the message.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* userdata) {
    auto* upload = static_cast<Upload*>(userdata);
    const std::size_t n = upload->text.copy(buffer, size * count, upload->sent);
    upload->sent += n;
    return n;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Removes the relay's password, given apart or inside the URL, from a text about the relay.
std::string withoutPassword(std::string text, const SmtpRelay& relay) {
    static const std::regex uriPassword(R"((://[^:/@]*):[^@/]*@)");
    text = std::regex_replace(text, uriPassword, "$1:***@");
    // An empty search text matches everywhere, so the loop below would never finish.
    if (relay.password.empty()) return text;
    for (std::size_t at = text.find(relay.password); at != std::string::npos; at = text.find(relay.password, at))
        text.replace(at, relay.password.size(), "***");
    return text;
}

// What went wrong, for the user, and whether the next message would fail the same way.
struct Failure {
    const char* reason;
    bool relayUnusable;
};

Failure failureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return {"o nome do servidor SMTP não foi encontrado", true};
        case CURLE_COULDNT_CONNECT:
            return {"não foi possível conectar ao servidor SMTP, que está fora do ar ou inacessível", true};
        case CURLE_OPERATION_TIMEDOUT: return {"o servidor SMTP não respondeu a tempo", true};
        case CURLE_ABORTED_BY_CALLBACK: return {"o envio foi interrompido pela parada do servidor", true};
        case CURLE_LOGIN_DENIED: return {"o servidor SMTP recusou o usuário ou a senha", true};
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return {"o endereço configurado do servidor SMTP é inválido", true};
        case CURLE_USE_SSL_FAILED:
            return {"o servidor SMTP não oferece conexão segura (STARTTLS) e a senha não é enviada sem ela", true};
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: return {"o certificado do servidor SMTP não é confiável", true};
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_INITFAILED:
            return {"não foi possível abrir uma conexão segura com o servidor SMTP", true};
        default: return {"o servidor SMTP não aceitou a mensagem", false};
    }
}

// A login given apart or inside the URL ("smtp://user:password@host").
bool sendsLogin(const SmtpRelay& relay) {
    const std::string_view url = relay.url;
    const auto host = url.find("://");
    const std::string_view authority = url.substr(host == std::string_view::npos ? 0 : host + 3);
    return !relay.user.empty() || authority.substr(0, authority.find('/')).find('@') != std::string_view::npos;
}

// Called by libcurl at least once a second, also while it waits for the relay.
int cancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(flag);
    // A non-zero result makes libcurl abort with CURLE_ABORTED_BY_CALLBACK; without a flag the
    // transfer runs on.
    return cancel && cancel->load() ? 1 : 0;
}

CURL* newHandle() {
    // Global initialisation must be finished before any handle is created; call_once makes threads
    // that arrive together wait for it.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_easy_init();
}

}  // namespace

void deliver(const SmtpRelay& relay, const MailMessage& message, const std::atomic<bool>* cancel) {
    std::unique_ptr<CURL, CurlDeleter> curl(newHandle());
    if (!curl) throw DeliveryError("curl_easy_init failed", "não foi possível iniciar o envio de e-mail", true);
    std::unique_ptr<curl_slist, CurlDeleter> recipients;
    for (const auto* list : {&message.to, &message.cc})
        for (const auto& address : *list)
            recipients.reset(curl_slist_append(recipients.release(), ("<" + address + ">").c_str()));
    const std::string from = "<" + message.from + ">";
    Upload upload{mimeText(message, std::time(nullptr))};
    char error[CURL_ERROR_SIZE] = "";

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, relay.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    const bool tlsRequired = sendsLogin(relay) && !relay.loginWithoutTls;
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!relay.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, relay.caFile.c_str());
    if (!relay.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, relay.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, relay.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(relay.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(relay.messageTimeout.count()));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, cancelled);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        long response = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
        std::string text = *error ? error : curl_easy_strerror(code);
        const Failure failure = failureOf(code);
        std::string reason = failure.reason;
        if (response >= 400) {
            text += " (SMTP " + std::to_string(response) + ")";
            reason += " (resposta " + std::to_string(response) + ")";
        }
        throw DeliveryError(withoutPassword(text, relay), reason, failure.relayUnusable);
    }
}

}  // namespace server::warnings
