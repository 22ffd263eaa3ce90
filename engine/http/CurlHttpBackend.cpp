// The desktop's HTTP backend: libcurl's multi interface, advanced a step at a time from the frame loop.
// Name resolution runs in curl's own resolver thread, so no call here waits on the network. The browser build
// carries requests with the browser's fetch instead (FetchHttpBackend.cpp).
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <map>
#include <mutex>

#include "engine/http/Http.h"

namespace engine {
namespace {

// Everything one request needs until it ends. curl holds raw pointers to this struct, its error
// buffer and its request body, so it must keep its address while the transfer runs; that is why
// the table stores it by unique_ptr.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpCallback callback;
    HttpResponse response;
    // Tells a stop made by CollectBody apart from other write errors, so Finish can give the real
    // reason.
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// curl calls this for each piece of the body. The limit itself is allowed: with a limit of 100,
// pieces of 60 and 40 pass, while 60 and then 50 stop the transfer.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > transfer.request.maxResponseBytes) {
        transfer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

class CurlHttpBackend final : public HttpBackend {
public:
    CurlHttpBackend() {
        static std::once_flag once;
        // curl's global setup belongs to the process and not to a backend, so further backends
        // skip it.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _multi = curl_multi_init();
    }

    ~CurlHttpBackend() override {
        // The easy handles have to leave the multi handle before it is cleaned up. Requests still
        // running are dropped without their callbacks being called.
        for (auto& [id, transfer] : _transfers) Release(*transfer);
        curl_multi_cleanup(_multi);
    }

    HttpRequestId Start(HttpRequest request, HttpCallback callback) override {
        auto transfer = std::make_unique<Transfer>();
        // Counting up before use makes the first id 1, which keeps it distinct from the 0 of an
        // unset Transfer.
        transfer->id = ++_lastId;
        transfer->request = std::move(request);
        transfer->callback = std::move(callback);
        Transfer& t = *transfer;
        t.easy = curl_easy_init();
        // Refers to the stored request and not the moved-from parameter, because curl does not
        // copy the POST body and reads it later from this memory.
        const HttpRequest& r = t.request;
        curl_easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, CollectBody);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        // curl takes whole milliseconds, so 30 seconds becomes 30000. This limit covers the whole
        // transfer; the next one covers only connecting.
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
        curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(r.connectTimeoutSeconds * 1000));
        curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!r.caFile.empty()) curl_easy_setopt(t.easy, CURLOPT_CAINFO, r.caFile.c_str());
        // Lets curl refuse early when the server announces a size over the limit. CollectBody
        // enforces the same limit on answers whose size isn't known in advance.
        curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
        curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "Bowline");
        if (r.method == "POST") {
            curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        for (const auto& [name, value] : r.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        // curl would otherwise ask a server for permission before a large POST and wait a second for it.
        t.headers = curl_slist_append(t.headers, "Expect:");
        // curl keeps the pointer and does not copy the list, so the list is freed only in Release.
        curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
        curl_multi_add_handle(_multi, t.easy);
        const HttpRequestId id = t.id;
        _transfers.emplace(id, std::move(transfer));
        return id;
    }

    // Ends the request without calling its callback; an unknown id is ignored. A request that has
    // finished in the current Poll has already left the table, so cancelling it from another
    // callback has no effect.
    void Cancel(HttpRequestId id) override {
        const auto found = _transfers.find(id);
        if (found == _transfers.end()) return;
        Release(*found->second);
        _transfers.erase(found);
    }

    void Poll() override {
        if (_transfers.empty()) return;
        int running = 0;
        // Does whatever work is possible now and returns without waiting, so requests move forward
        // only as often as Poll is called.
        curl_multi_perform(_multi, &running);
        // Callbacks may start or cancel requests, so the finished ones leave the table first.
        std::vector<std::unique_ptr<Transfer>> finished;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The outcome is read while the easy handle is still alive; Release destroys it, and
            // the message may not be used after that.
            Finish(*transfer, message->data.result);
            const auto found = _transfers.find(transfer->id);
            // Ownership moves to the local list before the entry is erased, which keeps the
            // transfer alive for its callback.
            finished.push_back(std::move(found->second));
            _transfers.erase(found);
        }
        for (auto& transfer : finished) {
            // curl's resources are given back first, so the callback runs with only the response
            // left to deal with.
            Release(*transfer);
            if (transfer->callback) transfer->callback(transfer->response);
        }
    }

    std::size_t pending() const override { return _transfers.size(); }

private:
    static void Finish(Transfer& t, CURLcode result) {
        if (result == CURLE_OK) {
            // Completed means that an answer arrived, not that the server agreed: a 404 also ends
            // here, with status 404 and its body. A file address has no response code and leaves
            // the status at 0.
            t.response.completed = true;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
            return;
        }
        // A failed transfer may have received part of its body; dropping it keeps callers from
        // reading half an answer.
        t.response.body.clear();
        // Checked before the switch, because a stop by CollectBody arrives as a plain write error
        // and would get only a general message.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            t.response.error =
                "The answer is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
            return;
        }
        // curl fills the buffer only when it has something specific to say; otherwise the standard
        // text for the code is used.
        const std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
        switch (result) {
            case CURLE_OPERATION_TIMEDOUT:
                t.response.error = "Timed out: " + detail;
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_CONNECT:
                t.response.error = "Can not connect: " + detail;
                break;
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
            case CURLE_SSL_CONNECT_ERROR:
                t.response.error = "Secure connection failed: " + detail;
                break;
            case CURLE_UNSUPPORTED_PROTOCOL:
            case CURLE_URL_MALFORMAT:
                t.response.error = "Not an address the game can use: " + detail;
                break;
            default:
                t.response.error = detail;
        }
    }

    void Release(Transfer& t) {
        // A second call does nothing, since the handle is cleared below. The order matters: out of
        // the multi handle, then clean up, and only then free the headers the handle pointed to.
        if (!t.easy) return;
        curl_multi_remove_handle(_multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    CURLM* _multi = nullptr;
    HttpRequestId _lastId = 0;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
};

}  // namespace

std::unique_ptr<HttpBackend> MakePlatformHttpBackend() {
    return std::make_unique<CurlHttpBackend>();
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
