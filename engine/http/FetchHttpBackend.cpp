// The browser's HTTP backend: the page's fetch through emscripten's fetch API, asynchronous by nature. The
// browser calls back between frames; the callbacks are held until Poll(), so they run in the frame loop
// like the desktop's. Requests to another origin need that server's CORS headers.
#if defined(__EMSCRIPTEN__)
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/http/Http.h"

namespace engine {
namespace {

struct FetchTransfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback callback;
    HttpResponse response;
    std::vector<std::string> headerStrings;
    std::vector<const char*> headerPointers;
    emscripten_fetch_t* fetch = nullptr;
    bool done = false;
    bool cancelled = false;
};

class FetchHttpBackend final : public HttpBackend {
public:
    ~FetchHttpBackend() override {
        for (auto& [id, transfer] : _transfers) {
            if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
        }
    }

    HttpRequestId Start(HttpRequest request, HttpCallback callback) override {
        auto transfer = std::make_unique<FetchTransfer>();
        transfer->id = ++_lastId;
        transfer->request = std::move(request);
        transfer->callback = std::move(callback);
        FetchTransfer& t = *transfer;
        for (const auto& [name, value] : t.request.headers) {
            t.headerStrings.push_back(name);
            t.headerStrings.push_back(value);
        }
        for (const std::string& s : t.headerStrings) t.headerPointers.push_back(s.c_str());
        t.headerPointers.push_back(nullptr);

        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, t.request.method.c_str(), sizeof attributes.requestMethod - 1);
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(t.request.timeoutSeconds * 1000);
        attributes.requestHeaders = t.headerPointers.data();
        if (t.request.method == "POST") {
            attributes.requestData = t.request.body.data();
            attributes.requestDataSize = t.request.body.size();
        }
        attributes.userData = &t;
        attributes.onsuccess = Finished;
        attributes.onerror = Finished;
        _transfers.emplace(t.id, std::move(transfer));
        t.fetch = emscripten_fetch(&attributes, t.request.url.c_str());
        return t.id;
    }

    void Cancel(HttpRequestId id) override {
        auto found = _transfers.find(id);
        if (found == _transfers.end()) return;
        // Closing a fetch in flight aborts it; its callbacks no longer come.
        if (found->second->fetch) emscripten_fetch_close(found->second->fetch);
        _transfers.erase(found);
    }

    void Poll() override {
        std::vector<std::unique_ptr<FetchTransfer>> ended;
        for (auto it = _transfers.begin(); it != _transfers.end();) {
            if (it->second->done) {
                ended.push_back(std::move(it->second));
                it = _transfers.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& transfer : ended) transfer->callback(transfer->response);
    }

    std::size_t pending() const override { return _transfers.size(); }

private:
    static void Finished(emscripten_fetch_t* fetch) {
        auto& t = *static_cast<FetchTransfer*>(fetch->userData);
        // A status of 0 is no answer at all: no connection, a timeout or a refused cross-origin request.
        if (fetch->status == 0) {
            t.response.completed = false;
            t.response.error = "no answer from " + t.request.url;
        } else if (static_cast<std::size_t>(fetch->numBytes) > t.request.maxResponseBytes) {
            t.response.completed = false;
            t.response.error =
                "the answer is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
        } else {
            t.response.completed = true;
            t.response.status = fetch->status;
            t.response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        emscripten_fetch_close(fetch);
        t.fetch = nullptr;
        t.done = true;
    }

    std::map<HttpRequestId, std::unique_ptr<FetchTransfer>> _transfers;
    HttpRequestId _lastId = 0;
};

}  // namespace

std::unique_ptr<HttpBackend> MakePlatformHttpBackend() {
    return std::make_unique<FetchHttpBackend>();
}

}  // namespace engine
#endif
