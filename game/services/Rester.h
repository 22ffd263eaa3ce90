#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/http/Http.h"

// A web form's fields, sent as "application/x-www-form-urlencoded".
struct WebForm {
    std::vector<std::pair<std::string, std::string>> fields;
    void AddField(std::string name, std::string value) {
        fields.emplace_back(std::move(name), std::move(value));
    }
    std::string data() const;
    std::map<std::string, std::string> headers() const;
};

// One request as Rester sends it: no body means GET, a body means POST.
struct WWWFactory {
    std::string URL;
    std::optional<std::string> Data;
    std::map<std::string, std::string> Headers;

    // A "file://" address (a missing address is not local).
    bool IsLocal() const { return URL.rfind("file://", 0) == 0; }
    // The form's bytes become the body and its headers are copied; an empty form gives neither.
    static WWWFactory FromForm(std::string url, const WebForm& form);
};

// A small asynchronous JSON client on the engine's HTTP client: a reachability check before each request,
// one error text per request, and a callback with the answer, in a later frame. Requests run as sequences of
// this behaviour, so they end with its object.
class Rester : public engine::Behaviour {
public:
    using Callback = std::function<void(const std::string& error, const engine::HttpResponse& response)>;
    using JsonCallback =
        std::function<void(const std::string& error, const std::optional<nlohmann::json>& json)>;

    void Get(const std::string& inURL, Callback inCallback);
    void Get(const std::string& inURL, const std::map<std::string, std::string>& inHeaders,
             Callback inCallback);
    void Post(const std::string& inURL, std::string inData,
              const std::map<std::string, std::string>& inHeaders, Callback inCallback);
    void GetJSON(const std::string& inURL, JsonCallback inCallback);
    // Ordered, so a document goes out with its keys in the order they were written.
    void PostJSON(const std::string& inURL, const nlohmann::ordered_json& inJSON, JsonCallback inCallback);
    void Request(WWWFactory request, Callback callback);

    // Whether the device has a network; addresses on this machine are requested without one.
    std::function<bool()> networkReachable = engine::NetworkReachable;
    // Limits and trust for every request (see engine::HttpRequest).
    float timeoutSeconds = 30;
    std::size_t maxResponseBytes = 8u << 20;
    std::string caFile;

    // The error text of a finished exchange: the transport's, or the status with its reason for an answer
    // that is not a success; empty for success and for "304 Not Modified".
    static std::string ErrorText(const engine::HttpResponse& response);

    int requestsStarted = 0;
    int requestsFinished = 0;
    std::string lastError;
    void Inspect(engine::Inspector& out) const override;

private:
    engine::Coroutine DoRequest(WWWFactory request, Callback callback);
    void ParseJSON(const std::string& error, const engine::HttpResponse& response,
                   const JsonCallback& callback);
};
