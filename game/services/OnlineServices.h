#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/Outbox.h"

struct AnalyticsEvent;

// The game's side of the school's bowline-server: where it is, this installation's id, and the outbox that
// carries the push, analytics and ghost uploads there. With no address set every service is off, which the
// log says once; the game then works fully offline.
class OnlineServices : public engine::EngineModule {
public:
    OnlineServices();
    ~OnlineServices() override;
    engine::FramePhase phase() const override { return engine::FramePhase::Update; }
    void Run(float deltaTime) override;

    // The running engine's services, made on first use.
    static OnlineServices& Get();

    // The address for this run: the command line's --server, else the "server_url" setting. A trailing "/"
    // is dropped.
    void SetServerUrl(std::string url);
    const std::string& serverUrl();
    // A certificate authority file to trust for the server besides the system's (a school's own certificate).
    std::string caFile;
    // Whether a server is set; the first "no" of a run is logged.
    bool enabled();
    // This installation's id, made and stored on first use.
    std::string installId();

    // Queues a POST that must reach the server once. `accepted` (when given) runs in this run when the
    // server took it (true) or refused it for good (false). False when it could not be queued: services
    // off, or the outbox full (logged).
    bool Queue(const std::string& path, const nlohmann::json& body, std::function<void(bool)> accepted = {});
    // A finished analytics event: gathered and posted in batches.
    void QueueEvent(const AnalyticsEvent& event);
    // Posts the events gathered so far as one batch.
    void FlushEvents();

    // A request that needs its answer now and is not kept for later (the newsletter form, fetching a ghost).
    // `answer` receives the error text (empty when none), the status and the body parsed as JSON (null when
    // there is none).
    using Answer = std::function<void(const std::string& error, long status, const nlohmann::json& body)>;
    void Request(const std::string& path, std::optional<nlohmann::json> body, Answer answer);

    Outbox* outbox() { return _outbox.get(); }

private:
    void Pump();
    Outbox& EnsureOutbox();

    std::optional<std::string> _serverUrl;
    bool _saidOff = false;
    // Read once: the last batch is written while the engine shuts down, when the preferences are gone.
    std::string _installId;
    std::unique_ptr<Outbox> _outbox;
    bool _sending = false;
    float _retryAt = 0;
    float _retryDelay = 0;
    std::vector<nlohmann::json> _events;
    float _firstEventAt = 0;
    float _savedAt = -1;
    std::vector<std::pair<std::string, std::function<void(bool)>>> _waiting;
};
