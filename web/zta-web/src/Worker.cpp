#include "Worker.h"

#include <unistd.h>

#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include <host/HostDisplay.h>
#include <host/Package.h>
#include <host/forms/GlyphNames.h>
#include <host/Settings.h>
#include <host/data/DataModule.h>
#include <vcl/Application.h>
#include <vcl/Form.h>
#include <webws/WidgetSet.h>

#include "LineChannel.h"
#include "WebDialogs.h"

namespace zweb {

namespace {

class Session {
public:
    explicit Session(int socket)
        : channel_(socket),
          dialogs_({.ask = [this](const nlohmann::json& question) { return answer(question); },
                    .show = [this](const nlohmann::json& change) { showNow(change); },
                    .elementOf = [this](const vcl::Form* form) { return widgets_.idOf(form); }}) {
        vcl::application().setDialogs(&dialogs_);
        host::setHostDisplay(&dialogs_);
        widgets_.setGlyphProvider(host::glyphNameFor);
    }
    ~Session() {
        host::setHostDisplay(nullptr);
        vcl::application().setDialogs(nullptr);
    }

    void open(host::Package& package) {
        try {
            package.IniProc();
        } catch (const std::exception& error) {
            dialogs_.showError(error.what());
        }
        flush(true);
    }

    // Runs the page's input until the page goes or the screen is closed.
    void run() {
        while (auto message = next()) {
            try {
                widgets_.input(*message);
            } catch (const webws::InputError& error) {
                widgets_.outbox().command({{"op", "fault"}, {"text", error.what()}});
                flush();
                return;
            }
            widgets_.collect();
            if (!screenOpen()) {
                widgets_.outbox().command({{"op", "ended"}});
                flush();
                return;
            }
            flush();
        }
    }

private:
    static bool screenOpen() {
        for (vcl::Component* component : vcl::application().components())
            if (dynamic_cast<vcl::Form*>(component)) return true;
        return false;
    }

    // The next input not seen yet; the page numbers its messages and sends again what it was not
    // told was applied. A page that (re)attached to the session gets the whole state, with the
    // question still open, if any.
    std::optional<nlohmann::json> next() {
        while (auto line = channel_.readLine()) {
            nlohmann::json message = nlohmann::json::parse(*line, nullptr, false);
            if (message.is_object() && message.value("t", "") == "resume" && !message.contains("s")) {
                widgets_.snapshot();
                for (const nlohmann::json& change : dialogs_.shown()) widgets_.outbox().command(change);
                if (asking_) widgets_.outbox().command(*asking_);
                flush(true);
                continue;
            }
            if (message.is_discarded() || !message.is_object() || !message.contains("s") ||
                !message["s"].is_number_integer()) {
                widgets_.outbox().command({{"op", "fault"}, {"text", "a message of the page is not valid"}});
                flush();
                return std::nullopt;
            }
            const long long seq = message["s"].get<long long>();
            if (seq <= applied_) continue;
            applied_ = seq;
            return message;
        }
        return std::nullopt;
    }

    // Sends what changed; `whole` marks a batch that holds the whole state, the page's new start.
    // An input that changed nothing still gets its batch: the page learns it was applied.
    void flush(bool whole = false) {
        widgets_.settle();
        send(whole);
    }

    // A change the page is to show while the input that made it still runs (the busy animation
    // over a call to the server): sent at once with what changed so far, without drawing the grids
    // in the middle of the model's work. Before the first whole state there is nothing to show it
    // over, and the page's first batch must be the whole state.
    void showNow(const nlohmann::json& change) {
        if (sent_ == 0) return;
        widgets_.outbox().command(change);
        send(false);
    }

    void send(bool whole) {
        auto ops = widgets_.outbox().take();
        if (ops.empty() && !whole && acknowledged_ == applied_) return;
        acknowledged_ = applied_;
        nlohmann::json batch{{"s", ++sent_}, {"ack", applied_}, {"ops", std::move(ops)}};
        if (whole) batch["whole"] = true;
        channel_.writeLine(batch.dump());
    }

    // A modal question: the page shows it and answers; other input meanwhile is dropped, as a
    // modal window takes all the input of the screen.
    nlohmann::json answer(const nlohmann::json& ask) {
        asking_ = ask;
        widgets_.outbox().command(ask);
        flush();
        while (auto message = next())
            if (message->value("t", "") == "answer") {
                asking_.reset();
                return *message;
            }
        std::exit(0);  // the page went while a question was open: the session is over
    }

    LineChannel channel_;
    webws::WidgetSet widgets_;
    WebDialogs dialogs_;
    std::optional<nlohmann::json> asking_;  // the question the page is to answer
    long long applied_ = 0;
    long long acknowledged_ = 0;  // the last input a batch told the page was applied
    long long sent_ = 0;
};

}  // namespace

int runWorker(int socket, const WorkerStart& start, host::Package& package) {
    try {
        host::hostSettings().branch = start.branch;
        host::hostSettings().accessToken = start.accessToken;
        host::openDtmDBGeral(host::hostSettings().database);
        Session session(socket);
        session.open(package);
        session.run();
    } catch (const std::exception& error) {
        std::cerr << "zta-web worker: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zweb
