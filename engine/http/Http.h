#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// One HTTP exchange as the game asks for it. A request never waits on the main thread: it is started, the
// frame loop drives it, and its callback runs in a later frame.
struct HttpRequest {
    std::string url;
    std::string method = "GET";  // GET or POST
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with POST
    // Neither the protocol nor the servers the game talks to set limits, so the client does: a whole exchange
    // may take this long, a connection this long to open, and an answer may be this large.
    float timeoutSeconds = 30;
    float connectTimeoutSeconds = 10;
    std::size_t maxResponseBytes = 8u << 20;
    // A certificate authority file to trust besides the system's (a school's own server with its own
    // certificate). Certificates are always verified.
    std::string caFile;

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    static HttpRequest Post(std::string url, std::string body) {
        HttpRequest request = Get(std::move(url));
        request.method = "POST";
        request.body = std::move(body);
        return request;
    }
};

struct HttpResponse {
    // The exchange completed: a status arrived (any status, 404 included). False with `error` set when the
    // request failed on the way (no connection, timeout, bad certificate, answer too large).
    bool completed = false;
    long status = 0;
    std::string body;
    std::string error;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

// What carries requests on a platform: libcurl's multi interface on the desktop; the browser's fetch in the
// web build. Poll() never blocks; it runs the callbacks of the requests that ended since the last call.
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual HttpRequestId Start(HttpRequest request, HttpCallback callback) = 0;
    // Drops a request; its callback never runs.
    virtual void Cancel(HttpRequestId id) = 0;
    virtual void Poll() = 0;
    virtual std::size_t pending() const = 0;
};

// The backend of the platform the game was built for.
std::unique_ptr<HttpBackend> MakePlatformHttpBackend();

// The engine's HTTP client: the platform's backend, polled once a frame after the behaviours' Update, so a
// callback's effects are there for the sequences of the same frame.
class Http : public EngineModule {
public:
    Http();
    ~Http() override;
    FramePhase phase() const override { return FramePhase::Update; }
    void Run(float deltaTime) override;

    // The running engine's client.
    static Http& Get() { return Engine::Get().Module<Http>(); }

    HttpRequestId Start(HttpRequest request, HttpCallback callback);
    void Cancel(HttpRequestId id);
    std::size_t pending() const;

private:
    std::unique_ptr<HttpBackend> _backend;
};

// Whether the device has a network to reach others on: an interface that is up and is not the loopback.
bool NetworkReachable();
// Whether an address can be reached without a network: a "file://" address or one on this machine
// (localhost, 127.x.x.x, [::1]).
bool ReachableWithoutNetwork(std::string_view url);

}  // namespace engine
