/*
 * Runs web requests as coroutines and hands each result to a callback as an error text plus the
 * response. Get, Post and the JSON variants all end in DoRequest, which checks the network, starts
 * the HTTP client, waits for the answer and turns its status into the error text; an empty text
 * means success. The JSON variants put ParseJSON between that and the caller. lastError and the
 * counters are shared by the requests of one Rester, so with several running lastError belongs to
 * the latest to end.
 */
#include "game/services/Rester.h"

#include <memory>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

namespace {

// Letters, digits and - _ . ~ stay, a space becomes a plus and each other byte is written as % and
// two hex digits: "a b&c" gives a+b%26c.
std::string WebFormEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Without the unsigned cast a byte above 127 could be negative and index outside kHex. The
        // two UTF-8 bytes of é, C3 and A9, come out as %C3%A9.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[u >> 4];
            encoded += kHex[u & 15];
        }
    }
    return encoded;
}

const char* HttpReasonPhrase(long status) {
    switch (status) {
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "";
    }
}

// Long answers are cut in the log; the callback still gets all of them.
constexpr std::size_t kLoggedResponseBytes = 2000;

}  // namespace

std::string WebForm::data() const {
    std::string bytes;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least its equals sign, so bytes is empty only before the first pair,
        // even with an empty name.
        if (!bytes.empty()) bytes += '&';
        bytes += WebFormEncode(name) + "=" + WebFormEncode(value);
    }
    return bytes;
}

std::map<std::string, std::string> WebForm::headers() const {
    if (fields.empty()) return {};
    return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

WWWFactory WWWFactory::FromForm(std::string url, const WebForm& form) {
    WWWFactory request{std::move(url), std::nullopt, {}};
    // A form without fields leaves Data unset, and DoRequest then sends a GET; once Data is set it
    // sends a POST.
    if (form.fields.empty()) return request;
    request.Data = form.data();
    request.Headers = form.headers();
    return request;
}

std::string Rester::ErrorText(const engine::HttpResponse& response) {
    // A request that did not complete has no status to judge, so the client's own error text is
    // used.
    if (!response.completed) return response.error.empty() ? "Can not connect" : response.error;
    // Status 0: a "file://" read, which has no HTTP status.
    if (response.status == 0 || (response.status >= 200 && response.status < 300) || response.status == 304)
        return {};
    // A known code gives "404 Not Found"; one missing from the table gives the bare number, such
    // as 418.
    const std::string reason = HttpReasonPhrase(response.status);
    return std::to_string(response.status) + (reason.empty() ? "" : " " + reason);
}

void Rester::Get(const std::string& inURL, Callback inCallback) {
    Get(inURL, {}, std::move(inCallback));
}

void Rester::Get(const std::string& inURL, const std::map<std::string, std::string>& inHeaders,
                 Callback inCallback) {
    Request(WWWFactory{inURL, std::nullopt, inHeaders}, std::move(inCallback));
}

void Rester::Post(const std::string& inURL, std::string inData,
                  const std::map<std::string, std::string>& inHeaders, Callback inCallback) {
    Request(WWWFactory{inURL, std::move(inData), inHeaders}, std::move(inCallback));
}

void Rester::GetJSON(const std::string& inURL, JsonCallback inCallback) {
    Get(inURL, [this, inCallback](const std::string& error, const engine::HttpResponse& response) {
        ParseJSON(error, response, inCallback);
    });
}

void Rester::PostJSON(const std::string& inURL, const nlohmann::ordered_json& inJSON,
                      JsonCallback inCallback) {
    // dump() writes UTF-8.
    Post(inURL, inJSON.dump(), {{"Content-Type", "application/json"}},
         [this, inCallback](const std::string& error, const engine::HttpResponse& response) {
             ParseJSON(error, response, inCallback);
         });
}

void Rester::ParseJSON(const std::string& error, const engine::HttpResponse& response,
                       const JsonCallback& callback) {
    if (!callback) return;
    // With an error the body is dropped here; callers who need it use Get or Post directly.
    if (!error.empty() || response.body.empty()) {
        callback(error, std::nullopt);
        return;
    }
    engine::Log::Info("Response: " + (response.body.size() > kLoggedResponseBytes
                                          ? response.body.substr(0, kLoggedResponseBytes) + "…"
                                          : response.body));
    // The false argument makes a parse failure a discarded value instead of an exception. Arrays
    // and plain values are refused as well. The error stays empty in these cases, so a caller must
    // test the optional and not only the text.
    nlohmann::json parsed = nlohmann::json::parse(response.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        callback(error, std::nullopt);
        return;
    }
    callback(error, std::move(parsed));
}

void Rester::Request(WWWFactory request, Callback callback) {
    StartCoroutine(DoRequest(std::move(request), std::move(callback)));
}

engine::Coroutine Rester::DoRequest(WWWFactory request, Callback callback) {
    engine::HttpResponse response;
    // An unset networkReachable counts as no network, so remote requests fail until it is set. A
    // request refused here is not counted in requestsStarted.
    if (!request.IsLocal() && !engine::ReachableWithoutNetwork(request.URL) &&
        !(networkReachable && networkReachable())) {
        lastError = "No Internet Connection!";
        engine::Log::Error("Error: " + lastError);
        if (callback) callback(lastError, response);
        co_return;
    }
    engine::Log::Info("Request: " + request.URL);
    engine::HttpRequest http = request.Data ? engine::HttpRequest::Post(request.URL, *request.Data)
                                            : engine::HttpRequest::Get(request.URL);
    http.headers.assign(request.Headers.begin(), request.Headers.end());
    http.timeoutSeconds = timeoutSeconds;
    http.maxResponseBytes = maxResponseBytes;
    http.caFile = caFile;
    // The answer lands in state shared with the HTTP client, so a request outliving this object is harmless.
    auto finished = std::make_shared<std::optional<engine::HttpResponse>>();
    const engine::HttpRequestId id = engine::Http::Get().Start(
        std::move(http), [finished](const engine::HttpResponse& r) { *finished = r; });
    ++requestsStarted;
    // If the coroutine is destroyed during the wait, this cancels the request. After a normal end
    // finished still holds a value, although moved from, so nothing is cancelled. The engine test
    // avoids reaching for the HTTP client once the engine is gone.
    struct CancelWhenGone {
        engine::HttpRequestId id;
        std::shared_ptr<std::optional<engine::HttpResponse>> finished;
        ~CancelWhenGone() {
            if (!finished->has_value() && engine::Engine::Exists()) engine::Http::Get().Cancel(id);
        }
    } cancel{id, finished};
    auto done = [finished] { return finished->has_value(); };
    co_await engine::WaitUntil{done};
    response = std::move(**finished);
    ++requestsFinished;
    lastError = ErrorText(response);
    if (!lastError.empty()) engine::Log::Error("Error: " + lastError);
    if (callback) callback(lastError, response);
}

void Rester::Inspect(engine::Inspector& out) const {
    out.Field("requestsStarted", requestsStarted);
    out.Field("requestsFinished", requestsFinished);
    out.Field("lastError", lastError);
}
