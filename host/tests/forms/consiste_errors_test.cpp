/*
 * Tests how errors reach the user: messages from MensErro, failure replies checked by
 * CheckResultServ, and a connection that cannot be made. Most cases run inside runUserAction,
 * which ends the action on an exception and displays it unless it was already shown. The recurring
 * checks are that an error appears once, that code after it does not run, and that the busy
 * animation is gone afterwards.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogsFixture.h"
#include "host/forms/Consiste.h"
#include "host/forms/ServerFailure.h"
#include "host/forms/ShowAvi.h"
#include "host/net/NetConnection.h"
#include "vcl/Exceptions.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

using namespace host;
using Kind = vcl::ShownDialog::Kind;

class ConsisteErrors : public host::testing::WithScriptedDialogs {};

// A loopback port that nothing listens on: bound once to get a free number, then released.
int closedPort() {
    // sin_port stays zero, which asks the system for any free port; getsockname then tells which
    // one was given.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    // Tested after the close, so the descriptor is released on the failing path too.
    if (!bound) throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

// One string column and one row, built the same way on each call, so a test can compare a result
// with a second copy.
wire::DataPacket branchPacket() {
    return {{{"CDFILIAL", wire::FieldType::String, 4}}, {{wire::Value(std::string("0001"))}}};
}

TEST_F(ConsisteErrors, MensErroWithStopShowsTheErrorOnceAndEndsTheActionSilently) {
    // Stays false only if the exception leaves the action at the call above the assignment.
    bool ranAfter = false;
    vcl::runUserAction(nullptr, [&] {
        Consiste::MensErro("Filial deve ser informada.", true);
        ranAfter = true;
    });
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Filial deve ser informada."});
    EXPECT_EQ(dialogs.shown().front().type, vcl::MsgDlgType::Error);
}

TEST_F(ConsisteErrors, MensErroWithoutStopReturns) {
    EXPECT_NO_THROW(Consiste::MensErro("Aviso", false));
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Aviso"});
}

// A result is read by its kind: text() on a packet throws, and so does packet() on a text. With
// two vars the valid indexes are 0 and 1, so var(2) throws.
TEST_F(ConsisteErrors, GoodReplyGivesItsResultAndVarsWithoutShowingAnything) {
    wire::CallReply reply;
    reply.result = branchPacket();
    reply.vars = {std::string("0001"), std::string("CDQUIMICO|")};
    const ServerResult result = Consiste::CheckResultServ(reply, true, 0);
    EXPECT_EQ(result.packet(), branchPacket());
    EXPECT_EQ(wire::argumentText(result.var(1)), "CDQUIMICO|");
    EXPECT_THROW(result.text(), vcl::Exception);
    EXPECT_THROW(result.var(2), vcl::Exception);

    reply.result = std::string("00012");
    EXPECT_EQ(Consiste::CheckResultServ(reply).text(), "00012");
    EXPECT_THROW(Consiste::CheckResultServ(reply).packet(), vcl::Exception);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The single Message shows that CheckResultServ displayed the failure itself and that
// runUserAction did not add an Error dialog.
TEST_F(ConsisteErrors, FailureReplyIsShownOnceAndEndsTheRunningAction) {
    bool ranAfter = false;
    vcl::runUserAction(nullptr, [&] {
        Consiste::CheckResultServ(wire::decodeReply(R"({"error": "Filial não cadastrada."})"), true, 0);
        ranAfter = true;
    });
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Filial não cadastrada."});
    EXPECT_EQ(kindsShown(), std::vector<Kind>{Kind::Message});
}

TEST_F(ConsisteErrors, FailureKeepsTheServersMessageForHandlersThatCatchIt) {
    try {
        Consiste::CheckResultServ(wire::CallReply::failure("Registro alterado por outro usuário."));
        // Reached only if nothing was thrown; FAIL() returns from the test, it does not throw.
        FAIL() << "a failure reply did not raise";
    } catch (const EServerFailure& e) {
        EXPECT_STREQ(e.what(), "Registro alterado por outro usuário.");
    }
}

// With false as the second argument the failure is not shown on the spot, so runUserAction
// displays it, as kind Error instead of Message.
TEST_F(ConsisteErrors, FailureNotShownHereReachesTheErrorDisplayOnce) {
    vcl::runUserAction(nullptr, [] { Consiste::CheckResultServ(wire::CallReply::failure("Falhou."), false, 0); });
    EXPECT_EQ(kindsShown(), std::vector<Kind>{Kind::Error});
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Falhou."});
}

TEST_F(ConsisteErrors, BusyAnimationIsHiddenAfterAFailingCall) {
    vcl::runUserAction(nullptr, [] {
        // Created inside the action, so the exception's unwinding runs its destructor and hides
        // the animation.
        ShowAvi::Scope busy(nullptr, 6);
        Consiste::CheckResultServ(wire::CallReply::failure("Servidor indisponível."), true, 0);
    });
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_FALSE(ShowAvi::Shown(nullptr));
    // The message comes before BusyHide because CheckResultServ shows it first and then throws.
    EXPECT_EQ(kindsShown(), (std::vector<Kind>{Kind::BusyShow, Kind::Message, Kind::BusyHide}));
}

TEST_F(ConsisteErrors, BrokenConnectionIsShownOnceByTheErrorDisplayWithTheAnimationHidden) {
    TNetConnection net("ZTA07300.rdmParamCQ");
    net.Host = "127.0.0.1";
    net.Port = closedPort();
    // Affects Open only; Call below throws on a failed connection all the same.
    net.ThrowException = false;
    bool ranAfter = false;
    vcl::runUserAction(nullptr, [&] {
        ShowAvi::Scope busy(nullptr, 6);
        // Call throws while the argument is being evaluated, so CheckResultServ is not entered and
        // shows nothing.
        Consiste::CheckResultServ(net.Call("GetControle", {std::string("0001")}), true, 0);
        ranAfter = true;
    });
    EXPECT_FALSE(ranAfter);
    EXPECT_FALSE(dialogs.busyShowing());
    // Here the hiding comes before the error: unwinding destroys the Scope first, and
    // runUserAction displays the exception afterwards.
    ASSERT_EQ(kindsShown(), (std::vector<Kind>{Kind::BusyShow, Kind::BusyHide, Kind::Error}));
    // The text names the server because call puts where() in front of the reason.
    EXPECT_NE(dialogs.shown()[2].text.find("ZTA07300.rdmParamCQ"), std::string::npos);
}

}  // namespace
