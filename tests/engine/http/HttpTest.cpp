/*
 * Tests the engine's HTTP client against a real server on this machine. A request is handed to
 * Start, and its callback arrives later, while frames run. The fixture owns a LoopbackServer, and
 * Exchange hides the waiting by running frames until the response is in; tests that look at the
 * state in between call Start themselves. Further cases cover file addresses, certificates and the
 * check for addresses that need no network.
 */
#include <httplib.h>

#include <optional>
#include <thread>

#include "engine/http/Http.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempDir.h"
#include "support/ThrowawayPostgres.h"

namespace {

using testing_support::FramesUntil;

// A small real server on 127.0.0.1 with the answers the cases need, on its own thread.
class LoopbackServer {
public:
    // Takes the server as a pointer so that an SSLServer can be passed in and serve the same
    // routes. The routes are set before the thread starts, and the constructor returns only once
    // the server is running, so a request can follow at once.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {
        // One request a connection, so stopping never waits for a connection the client keeps open.
        _server->set_keep_alive_max_count(1);
        _server->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello sailor", "text/plain");
        });
        _server->Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // Joins header and body in one answer, so a single comparison shows that both arrived.
            response.set_content(request.get_header_value("X-Boat") + ":" + request.body, "text/plain");
        });
        _server->Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Must stay well above the 0.3 second timeout used below, and long enough for the
            // frame count in the slow answer test.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            response.set_content("late", "text/plain");
        });
        _server->Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'b'), "text/plain");
        });
        _server->Get("/missing",
                     [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        // Binding to any free port avoids clashes with other programs. It happens here, not on the
        // thread, so that port is set before anyone asks for a URL.
        port = _server->bind_to_any_port("127.0.0.1");
        // The thread holds this, so the object has to stay in place. It can't be copied or moved:
        // the unique_ptr member rules out the first and the declared destructor the second.
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        // Stopping makes the listening call return so that the join can finish. Destroying a
        // thread that is still joinable would end the program.
        _server->stop();
        _thread.join();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }
    int port = 0;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
};

using engine::HttpRequest;
using engine::HttpResponse;

// A request with one field changed.
template <class Change>
HttpRequest With(std::string url, Change change) {
    // The change is applied to a local copy before it is returned, so a request with an odd limit
    // can be written inside a table of cases.
    HttpRequest request = HttpRequest::Get(std::move(url));
    change(request);
    return request;
}

class HttpClient : public testing_support::EngineTest {
protected:
    // Runs one request to its end through the frame loop.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<engine::HttpResponse> response;
        engine::Http::Get().Start(std::move(request), [&](const engine::HttpResponse& r) { response = r; });
        // EXPECT and not ASSERT, as a fatal assertion needs a function that returns void. If no
        // answer comes, the line below hands back a default response and the caller's own checks
        // still run.
        EXPECT_TRUE(FramesUntil(*engine, [&] { return response.has_value(); }));
        return response.value_or(engine::HttpResponse{});
    }
    LoopbackServer server;
};

TEST_F(HttpClient, GetRunsThroughTheFrameLoopAndNeverInsideTheCall) {
    std::optional<engine::HttpResponse> response;
    engine::Http::Get().Start(HttpRequest::Get(server.Url("/hello")),
                              [&](const engine::HttpResponse& r) { response = r; });
    EXPECT_FALSE(response) << "the callback waits for a frame";
    // The request counts as pending from Start until its callback has run, as the last check of
    // this test shows.
    EXPECT_EQ(engine::Http::Get().pending(), 1u);
    ASSERT_TRUE(FramesUntil(*engine, [&] { return response.has_value(); }));
    EXPECT_TRUE(response->completed);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "hello sailor");
    EXPECT_EQ(engine::Http::Get().pending(), 0u);
}

TEST_F(HttpClient, SlowAnswerLeavesFramesRunning) {
    std::optional<engine::HttpResponse> response;
    engine::Http::Get().Start(HttpRequest::Get(server.Url("/slow")),
                              [&](const engine::HttpResponse& r) { response = r; });
    int frames = 0;
    ASSERT_TRUE(FramesUntil(*engine, [&] {
        // The condition is called again and again while frames run, so counting its calls shows
        // that the loop wasn't blocked for the 800 ms.
        ++frames;
        return response.has_value();
    }));
    EXPECT_GT(frames, 20) << "frames went on while the server took its time";
    EXPECT_EQ(response->body, "late");
}

TEST_F(HttpClient, PostCarriesBodyAndHeaders) {
    HttpRequest request = HttpRequest::Post(server.Url("/echo"), "{\"a\":1}");
    request.headers = {{"X-Boat", "Laser"}, {"Content-Type", "application/json"}};
    const HttpResponse response = Exchange(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "Laser:{\"a\":1}");
}

TEST_F(HttpClient, EachFailureHasItsOwnText) {
    testing_support::TempDir folder;
    // The error field is only a part of the expected text, looked up with find, so the wording
    // around it may change.
    struct Case {
        const char* what;
        engine::HttpRequest request;
        const char* error;
    };
    // The limits are chosen to be broken for certain: 0.3 seconds against an answer after 0.8, and
    // 1000 bytes against a body of 5000. Each case fails for a different reason and must say so.
    const std::vector<Case> cases = {
        {"nothing listening",
         HttpRequest::Get("http://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()) + "/"),
         "Can not connect"},
        {"too slow", With(server.Url("/slow"), [](HttpRequest& r) { r.timeoutSeconds = 0.3f; }), "Timed out"},
        {"too large", With(server.Url("/big"), [](HttpRequest& r) { r.maxResponseBytes = 1000; }),
         "larger than 1000 bytes"},
        {"not a protocol the game speaks", HttpRequest::Get("gopher://127.0.0.1/"),
         "Not an address the game can use"},
        {"no file there", HttpRequest::Get("file://" + (folder / "none.json").string()),
         "Couldn't open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse response = Exchange(c.request);
        EXPECT_FALSE(response.completed);
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
        // Holds for the oversized answer too: what had arrived by then is not passed on.
        EXPECT_TRUE(response.body.empty());
    }
    const HttpResponse missing = Exchange(HttpRequest::Get(server.Url("/missing")));
    EXPECT_TRUE(missing.completed) << "a 404 is an answer, not a failed transfer";
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClient, FileAddressesAreRead) {
    testing_support::TempDir folder;
    folder.Write("path.json", "{\"frames\":[]}");
    // A file has no HTTP status, so only completed and the body are checked.
    const HttpResponse response = Exchange(HttpRequest::Get("file://" + (folder / "path.json").string()));
    EXPECT_TRUE(response.completed);
    EXPECT_EQ(response.body, "{\"frames\":[]}");
}

TEST_F(HttpClient, CancelledRequestNeverCallsBack) {
    bool called = false;
    const auto id = engine::Http::Get().Start(HttpRequest::Get(server.Url("/slow")),
                                              [&](const HttpResponse&) { called = true; });
    Frame();
    engine::Http::Get().Cancel(id);
    // Cancelling takes the request off the count at once, with no frame needed.
    EXPECT_EQ(engine::Http::Get().pending(), 0u);
    Frames(10);
    EXPECT_FALSE(called);
}

TEST_F(HttpClient, HttpsVerifiesTheCertificateUnlessTold) {
    // Declared first so that it is destroyed last: the certificate's path is still read by the
    // final request.
    testing_support::TempDir folder;
    const testing_support::SelfSignedCertificate certificate(folder.path());
    // Making the certificate depends on a tool outside the test, so its absence skips the case
    // instead of failing it.
    if (certificate.empty()) GTEST_SKIP() << "openssl could not make a test certificate";
    LoopbackServer secure(
        std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str()));

    // No authority vouches for a self-signed certificate, so the connection must fail before any
    // content is exchanged.
    const HttpResponse unknown = Exchange(HttpRequest::Get(secure.Url("/hello", "https")));
    EXPECT_FALSE(unknown.completed);
    EXPECT_NE(unknown.error.find("Secure connection failed"), std::string::npos) << unknown.error;

    // Same server and same address; only the certificate, now named as its own authority, makes
    // the difference.
    const HttpResponse trusted = Exchange(
        With(secure.Url("/hello", "https"), [&](HttpRequest& r) { r.caFile = certificate.certificate; }));
    EXPECT_TRUE(trusted.completed) << trusted.error;
    EXPECT_EQ(trusted.body, "hello sailor");
}

TEST(HttpReachability, AddressesOnThisMachineNeedNoNetwork) {
    // The scheme is matched whatever its case, and a user name or port around the host is ignored.
    // The host 127.example.org only begins like a loopback address and is an ordinary name, so
    // matching on a prefix would be wrong. Text without a scheme is not local, even when it reads
    // localhost.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"file:///tmp/path.json", true},
        {"FILE:///tmp/path.json", true},
        {"http://localhost:8080/data", true},
        {"https://127.0.0.1/", true},
        {"http://[::1]:80/", true},
        {"http://user@127.0.0.1/", true},
        {"https://ghosts.example.org/", false},
        {"http://127.example.org/", false},
        {"", false},
        {"localhost", false},
    };
    for (const auto& [url, local] : cases) EXPECT_EQ(engine::ReachableWithoutNetwork(url), local) << url;
}

}  // namespace
