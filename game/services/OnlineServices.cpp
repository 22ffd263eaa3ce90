/*
 * Carries the game's posts to the server through a stored queue and makes direct requests beside
 * it. Analytics events gather in memory until a batch is full or old enough, then go through Queue
 * into the outbox like other uploads. Run drives this: it flushes an old batch, lets Pump send the
 * front item, and saves the outbox when it has changed. An item leaves the outbox only when the
 * server has taken or refused it. Request skips the outbox and does not retry.
 */
#include "game/services/OnlineServices.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/http/Http.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"
#include "game/services/AnalyticsHelper.h"

namespace {

constexpr std::size_t kEventsPerBatch = 25;
constexpr float kSecondsPerBatch = 10;
constexpr float kFirstRetrySeconds = 2;
constexpr float kLongestRetrySeconds = 60;
// Changes that come close together share one write of the outbox file, at most two a second from
// Run.
constexpr float kSecondsBetweenSaves = 0.5f;

nlohmann::json AnalyticsEventJson(const AnalyticsEvent& event) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [name, value] : event.parameters) {
        if (const float* number = std::get_if<float>(&value))
            parameters[name] = *number;
        else
            parameters[name] = std::get<std::string>(value);
    }
    return {{"name", event.name}, {"parameters", parameters}};
}

// The server's own reason from an error answer, or the status alone.
std::string ServerRefusalText(long status, const std::string& body) {
    // Parsing without exceptions turns a body that is not JSON into a discarded value, which fails
    // is_object. A 422 with {"error":"bad time"} gives "422 bad time"; a 502 with an HTML page
    // gives "502".
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        return std::to_string(status) + " " + parsed["error"].get<std::string>();
    return std::to_string(status);
}

// Answers that a resend may fix: the server busy, slowing us down or failing for now.
bool ServerAnswerWorthRetrying(long status) {
    return status == 408 || status == 429 || status >= 500;
}

}  // namespace

OnlineServices::OnlineServices() = default;

// The outbox is a member, so it is destroyed after this body and its destructor writes the batch
// to disk. An existing outbox also means installId() and the server address are already in memory,
// so no preference is read this late.
OnlineServices::~OnlineServices() {
    // Events gathered but not yet batched go to the outbox file, so the next run sends them.
    if (!_events.empty() && _outbox) FlushEvents();
}

OnlineServices& OnlineServices::Get() {
    return engine::Engine::Get().Module<OnlineServices>();
}

void OnlineServices::SetServerUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    _serverUrl = std::move(url);
}

const std::string& OnlineServices::serverUrl() {
    // An empty optional means not looked up yet, while an empty string means looked up and not
    // set, so the setting is read at most once and an address given earlier wins.
    if (!_serverUrl) SetServerUrl(engine::Preferences::GetString(PrefKeys::serverUrl));
    return *_serverUrl;
}

bool OnlineServices::enabled() {
    if (!serverUrl().empty()) return true;
    if (!_saidOff) {
        engine::Log::Info(
            "Online services are off: no server address is set (--server URL or the server_url setting)");
        _saidOff = true;
    }
    return false;
}

std::string OnlineServices::installId() {
    if (!_installId.empty()) return _installId;
    std::string id = engine::Preferences::GetString(PrefKeys::installId);
    // Only 16 lowercase hex digits are accepted; an empty or altered setting gets a new id.
    if (id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos) {
        _installId = id;
        return id;
    }
    std::random_device random;
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    static constexpr char kHex[] = "0123456789abcdef";
    id.assign(16, '0');
    // The lowest four bits become the first character: bits ending in 0x1f give an id that begins
    // "f1".
    for (int i = 0; i < 16; ++i) id[static_cast<std::size_t>(i)] = kHex[(bits >> (i * 4)) & 15];
    engine::Preferences::SetString(PrefKeys::installId, id);
    _installId = id;
    return id;
}

Outbox& OnlineServices::EnsureOutbox() {
    if (!_outbox)
        _outbox = std::make_unique<Outbox>(
            std::filesystem::path(engine::Application::persistentDataPath()) / "outbox.json", installId());
    return *_outbox;
}

// The callback is held in memory under the item's id, so an item sent in a later run has none to
// call. When this returns false, `accepted` is never called.
bool OnlineServices::Queue(const std::string& path, const nlohmann::json& body,
                           std::function<void(bool)> accepted) {
    if (!enabled()) return false;
    const std::optional<std::string> id = EnsureOutbox().Add(path, body.dump());
    if (!id) {
        engine::Log::Warning("Online: the outbox is full (" + std::to_string(_outbox->size()) + " items); " +
                             path + " was not queued");
        return false;
    }
    if (accepted) _waiting.emplace_back(*id, std::move(accepted));
    return true;
}

void OnlineServices::QueueEvent(const AnalyticsEvent& event) {
    if (!enabled()) return;
    // The age of a batch counts from its first event, so a steady trickle of events cannot keep
    // postponing the flush.
    if (_events.empty()) _firstEventAt = engine::Time::realtimeSinceStartup();
    _events.push_back(AnalyticsEventJson(event));
    if (_events.size() >= kEventsPerBatch) FlushEvents();
}

void OnlineServices::FlushEvents() {
    if (_events.empty()) return;
    nlohmann::json batch = {{"installId", installId()}, {"events", _events}};
    _events.clear();
    Queue("/analytics/events", batch);
}

// A body makes this a POST, none a GET. With services off, `answer` runs before this returns; a
// status of 0 means no HTTP answer came.
void OnlineServices::Request(const std::string& path, std::optional<nlohmann::json> body, Answer answer) {
    if (!enabled()) {
        if (answer) answer("No server address is set", 0, nullptr);
        return;
    }
    engine::HttpRequest request = body ? engine::HttpRequest::Post(serverUrl() + path, body->dump())
                                       : engine::HttpRequest::Get(serverUrl() + path);
    request.headers = {{"Content-Type", "application/json"}};
    request.caFile = caFile;
    engine::Http::Get().Start(std::move(request), [answer](const engine::HttpResponse& response) {
        if (!answer) return;
        if (!response.completed) {
            answer(response.error, 0, nullptr);
            return;
        }
        nlohmann::json parsed = nlohmann::json::parse(response.body, nullptr, false);
        // Callers get null for a body that is not JSON, never a discarded value.
        if (parsed.is_discarded()) parsed = nullptr;
        const std::string error = response.status >= 200 && response.status < 300
                                      ? ""
                                      : ServerRefusalText(response.status, response.body);
        answer(error, response.status, parsed);
    });
}

void OnlineServices::Run(float) {
    const float now = engine::Time::realtimeSinceStartup();
    // Flushing before Pump lets a fresh batch go out in the same call when nothing else is ahead
    // of it.
    if (!_events.empty() && now - _firstEventAt >= kSecondsPerBatch) FlushEvents();
    Pump();
    if (_outbox && _outbox->dirty() && now - _savedAt >= kSecondsBetweenSaves) {
        _outbox->Flush();
        _savedAt = now;
    }
}

// Sends the oldest item, one at a time, and waits longer after each failure (2 s doubling to a minute).
void OnlineServices::Pump() {
    if (_sending || serverUrl().empty()) return;
    // What an earlier run left in the outbox goes out as soon as a server is there.
    if (!EnsureOutbox().Front()) return;
    if (engine::Time::realtimeSinceStartup() < _retryAt) return;
    // Copied because the answer comes later, when the outbox may have changed.
    const OutboxItem item = *_outbox->Front();
    engine::HttpRequest request = engine::HttpRequest::Post(serverUrl() + item.path, item.body);
    // The id is stored with the item, so each resend, even after a restart, carries the same key
    // and the server can recognise a repeat.
    request.headers = {{"Content-Type", "application/json"}, {"Idempotency-Key", item.id}};
    request.caFile = caFile;
    _sending = true;
    engine::Http::Get().Start(std::move(request), [this, item](const engine::HttpResponse& response) {
        _sending = false;
        const bool stored = response.completed && response.status >= 200 && response.status < 300;
        const bool refused = response.completed && !stored && !ServerAnswerWorthRetrying(response.status);
        if (!stored && !refused) {
            // From 0 the doubled delay is raised to 2, then goes 4, 8, 16, 32, and 64 is cut to
            // 60.
            _retryDelay = std::clamp(_retryDelay * 2, kFirstRetrySeconds, kLongestRetrySeconds);
            _retryAt = engine::Time::realtimeSinceStartup() + _retryDelay;
            engine::Log::Info(
                "Online: " + item.path + " waits for the server (" +
                (response.completed ? ServerRefusalText(response.status, response.body) : response.error) +
                ")");
            return;
        }
        _retryDelay = 0;
        // A refusal is for good: the item would be refused again, and must not hold up the rest.
        if (refused)
            engine::Log::Warning("Online: the server refused " + item.path + ": " +
                                 ServerRefusalText(response.status, response.body));
        _outbox->Remove(item.id);
        for (auto waiting = _waiting.begin(); waiting != _waiting.end(); ++waiting) {
            if (waiting->first != item.id) continue;
            // The callback is moved out and its entry erased before the call, because it may call
            // Queue, which can grow _waiting and invalidate the iterator.
            auto accepted = std::move(waiting->second);
            _waiting.erase(waiting);
            accepted(stored);
            break;
        }
    });
}
