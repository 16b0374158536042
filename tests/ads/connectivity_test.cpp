// The online check over libcurl against a server the test runs itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads/HttpServer.h"
#include "platform/backends/services/CurlConnectivity.h"

namespace {

using State = host::Connectivity::State;

// Polls as a frame loop would, until the check has its answer.
State answer(host::Connectivity& net, host::Connectivity::CheckId id) {
    // A thousand polls 5 ms apart give at least 5 s, well above the 1 s that is the longest
    // timeout used with this helper. A check that never settles comes back as Pending and fails
    // the comparison instead of hanging the test.
    for (int i = 0; i < 1000; ++i) {
        const State s = net.poll(id);
        if (s != State::Pending) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return State::Pending;
}

TEST(OnlineCheck, AnyFailureOfTheFetchIsOffline) {
    const struct {
        const char* what;
        HttpServer::Answer answer;
        State expected;
    } cases[] = {
        {"an answer", HttpServer::Answer::Ok, State::Online},
        {"an answer too long to read whole", HttpServer::Answer::BigBody, State::Online},
        {"an error status", HttpServer::Answer::ServerError, State::Offline},
        {"no answer within the timeout", HttpServer::Answer::Silent, State::Offline},
        {"a redirect off the web", HttpServer::Answer::RedirectToFile, State::Offline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpServer server(c.answer);
        backends::CurlConnectivity net;
        ASSERT_TRUE(net.ready());
        EXPECT_EQ(answer(net, net.check(server.url(), 0.5)), c.expected);
        // One connection and one request in every case: a failed fetch is not tried again.
        EXPECT_EQ(server.connections(), 1);
        EXPECT_EQ(net.requestsMade(), 1);
    }
}

TEST(OnlineCheck, NothingListeningIsOffline) {
    backends::CurlConnectivity net;
    EXPECT_EQ(answer(net, net.check("http://127.0.0.1:" + std::to_string(closedPort()) + "/", 1)), State::Offline);
}

// No address, or one that is not on the web, sends nothing at all.
TEST(OnlineCheck, WithoutAWebAddressNothingIsSent) {
    HttpServer server;
    const std::string port = std::to_string(server.port());
    // The ftp, bare and spaced addresses carry the port of the listening server, so a request that
    // slipped out would show in its connection count.
    const std::string addresses[] = {"", "file:///etc/passwd", "ftp://127.0.0.1:" + port + "/",
                                     "127.0.0.1:" + port, "http://", "http:// 127.0.0.1:" + port + "/"};
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        backends::CurlConnectivity net;
        // A single poll without the waiting helper, because a refused address has to be Offline
        // from the start.
        EXPECT_EQ(net.poll(net.check(address, 1)), State::Offline) << "at once";
        EXPECT_EQ(net.requestsMade(), 0);
    }
    // A connection begun in the background gets 50 ms to arrive before the zero is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.connections(), 0);
}

TEST(OnlineCheck, AGivenUpCheckIsForgotten) {
    HttpServer server(HttpServer::Answer::Silent);
    backends::CurlConnectivity net;
    // The 2 s timeout is far longer than the next lines take, so the Offline after cancel cannot
    // come from the timeout.
    const auto first = net.check(server.url(), 2);
    EXPECT_EQ(net.poll(first), State::Pending);
    net.cancel(first);
    EXPECT_EQ(net.poll(first), State::Offline) << "an id it no longer knows";
    HttpServer up;
    EXPECT_EQ(answer(net, net.check(up.url(), 1)), State::Online) << "the next check is not held up";
}

} // namespace
