// The browser build's HTTP backend: the browser's fetch, which calls back on the main thread between frames;
// Poll hands the finished requests to their callbacks in the frame loop like the desktop's backend. The
// browser verifies certificates itself and keeps its own time limits; the size cap is checked here.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <map>

#include "engine/http/Http.h"

namespace engine {
namespace {

// Keeps each request in one map entry from Start until Poll or Cancel erases it. Done, called by
// the browser, writes the outcome into the entry and sets its done flag; the game's callback waits
// there until the next Poll.
class FetchHttpBackend final : public HttpBackend {
public:
    ~FetchHttpBackend() override {
        for (auto& [id, pending] : _pending)
            if (pending.fetch) emscripten_fetch_close(pending.fetch);
    }

    HttpRequestId Start(HttpRequest request, HttpCallback callback) override {
        const HttpRequestId id = ++_lastId;
        // A map node stays at its address while other entries come and go, which lets the fetch
        // carry a plain pointer to it as userData.
        Pending& pending = _pending[id];
        pending.request = std::move(request);
        pending.callback = std::move(callback);
        pending.owner = this;
        pending.id = id;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        // The init call zeroed attr and the copy leaves the last byte alone, so the method ends in
        // a zero even if it is cut short.
        std::strncpy(attr.requestMethod, pending.request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned>(pending.request.timeoutSeconds * 1000);
        for (const auto& [name, value] : pending.request.headers) {
            pending.headerTexts.push_back(name);
            pending.headerTexts.push_back(value);
        }
        // Pointers are taken after the last text is added, because a growing vector moves its
        // strings and short texts can live inside the string object. The array reads name, value,
        // name, value, and a null pointer ends it.
        for (const std::string& text : pending.headerTexts) pending.headerPointers.push_back(text.c_str());
        pending.headerPointers.push_back(nullptr);
        attr.requestHeaders = pending.headerPointers.data();
        if (pending.request.method == "POST") {
            attr.requestData = pending.request.body.data();
            attr.requestDataSize = pending.request.body.size();
        }
        attr.userData = &pending;
        // Emscripten reports statuses such as 404 through onerror, so both outcomes go to Done,
        // which tells them apart by the status.
        attr.onsuccess = Done;
        attr.onerror = Done;
        pending.fetch = emscripten_fetch(&attr, pending.request.url.c_str());
        return id;
    }

    void Cancel(HttpRequestId id) override {
        const auto found = _pending.find(id);
        if (found == _pending.end()) return;
        if (found->second.fetch) emscripten_fetch_close(found->second.fetch);
        _pending.erase(found);
    }

    void Poll() override {
        std::vector<std::pair<HttpCallback, HttpResponse>> finished;
        for (auto pending = _pending.begin(); pending != _pending.end();) {
            if (!pending->second.done) {
                ++pending;
                continue;
            }
            // Finished entries leave the map before a callback runs, so a callback may start or
            // cancel requests without upsetting this loop. They are collected by ascending id,
            // which is the order of starting.
            finished.emplace_back(std::move(pending->second.callback), std::move(pending->second.response));
            pending = _pending.erase(pending);
        }
        for (auto& [callback, response] : finished)
            if (callback) callback(response);
    }

    std::size_t pending() const override { return _pending.size(); }

private:
    struct Pending {
        FetchHttpBackend* owner = nullptr;
        HttpRequestId id = 0;
        HttpRequest request;
        HttpCallback callback;
        HttpResponse response;
        std::vector<std::string> headerTexts;
        std::vector<const char*> headerPointers;
        emscripten_fetch_t* fetch = nullptr;
        bool done = false;
    };

    static void Done(emscripten_fetch_t* fetch) {
        auto& pending = *static_cast<Pending*>(fetch->userData);
        HttpResponse& response = pending.response;
        if (fetch->status == 0) {
            response.error = "Can not connect: the browser could not reach " + pending.request.url;
        } else if (fetch->numBytes > pending.request.maxResponseBytes) {
            // An answer of exactly the limit passes; with the default of 8u << 20 that is 8388608
            // bytes.
            response.error =
                "The answer is larger than " + std::to_string(pending.request.maxResponseBytes) + " bytes";
        } else {
            response.completed = true;
            response.status = fetch->status;
            response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        // Closing frees the downloaded data, so the body has to be copied before this.
        emscripten_fetch_close(fetch);
        pending.fetch = nullptr;
        pending.done = true;
    }

    HttpRequestId _lastId = 0;
    std::map<HttpRequestId, Pending> _pending;
};

}  // namespace

std::unique_ptr<HttpBackend> MakePlatformHttpBackend() {
    return std::make_unique<FetchHttpBackend>();
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
