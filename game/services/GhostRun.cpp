/*
 * Runs a race against recorded boats. Update follows the player's boat, starts a run once its body
 * is free to move, and has the recorder on this object sample the way. Finish stops the recording,
 * keeps the run in Preferences if it is the learner's fastest, and queues it for the server.
 * FetchGhost asks the server for an opponent once, and the answer may come before or during a run,
 * while LoadOwnBest reads the learner's own at the start. A positive runSeconds ends the run by
 * time and leaves the own best out; otherwise Finish must be called from outside.
 */
#include "game/services/GhostRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "game/sailing/PlayerBoat.h"
#include "game/save/PrefKeys.h"
#include "game/services/GhostPathRecorder.h"
#include "game/services/OnlineServices.h"
#include "game/services/Rester.h"
#include "game/services/TestLerp.h"

namespace {

// Percent-encodes byte by byte: a space (0x20) becomes %20, and é, two bytes in UTF-8, becomes
// %C3%A9. Unencoded, an "&" in a course name would split the query.
std::string QueryPart(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, or a byte beyond ASCII could give a negative index into kHex.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[u >> 4];
            encoded += kHex[u & 15];
        }
    }
    return encoded;
}

}  // namespace

void GhostRun::Awake() {
    // The recorder looks for the scene's client when it first runs; the ghost run brings its own.
    if (!engine::FindObjectOfType<Rester>()) gameObject().AddComponent<Rester>();
    _recorder = GetComponent<GhostPathRecorder>();
    if (!_recorder) _recorder = &gameObject().AddComponent<GhostPathRecorder>();
}

void GhostRun::Start() {
    if (ghost) ghost->SetActive(false);
    if (ownGhost) ownGhost->SetActive(false);
}

void GhostRun::Update() {
    PlayerBoat* boat = PlayerBoat::instance();
    if (!boat || !_recorder) return;
    const auto* body = boat->GetComponent<engine::Rigidbody>();
    const bool sailing = !body || !body->isKinematic();
    const bool letGo = sailing && !_wasSailing;
    // Updated before the finished check below, or letting go after a finish would be missed.
    _wasSailing = sailing;
    // On a course, letting the boat go again after a finish (try again) begins the next run.
    if (_finished && runSeconds <= 0 && letGo) {
        // The reset falls through to BeginRun in the same frame. _fetched stays set, so a
        // downloaded ghost is raced again without a new request.
        _started = false;
        _finished = false;
        _uploadQueued = false;
        _sailingTime = 0;
        _recorder->recordedPositions.clear();
        _recorder->recordedYRotations.clear();
    }
    if (_finished) return;
    // The recorder samples this object, which sits where the learner's boat is.
    transform().SetPositionAndRotation(boat->transform().position(), boat->transform().rotation());
    if (!_fetched) {
        // Asked once, even while the boat is still held, so the answer can arrive before the
        // start.
        _fetched = true;
        _boat = boat->boatName().empty() ? boat->gameObject().name : boat->boatName();
        FetchGhost(_boat);
    }
    if (!_started) {
        if (!sailing) return;
        BeginRun();
    }
    // Once started, the clock runs on even if the boat is held again. It is compared once a frame,
    // so a 60-second run may end at 60.01.
    _sailingTime += engine::Time::deltaTime();
    if (runSeconds > 0 && _sailingTime >= runSeconds) Finish();
}

void GhostRun::BeginRun() {
    _started = true;
    ++_runs;
    _recorder->StartRecording();
    // Read again for each course run, so a best time just set is the next opponent.
    if (runSeconds <= 0) LoadOwnBest();
    const auto play = [](engine::GameObject* object, bool loaded) {
        auto* lerp = object ? object->GetComponent<TestLerp>() : nullptr;
        // A ghost still on its way is skipped here; FetchGhost's callback starts it when it
        // arrives.
        if (!lerp || !loaded) return;
        object->SetActive(true);
        lerp->Play(lerp->positions, lerp->yRotations, lerp->sampleRate);
    };
    play(ghost.get(), _ghostLoaded);
    play(ownGhost.get(), _ownGhostLoaded);
}

void GhostRun::Finish(float seconds) {
    // Later calls change nothing, so a run is kept and queued once at most.
    if (_finished || !_recorder) return;
    _finished = true;
    _recorder->StopRecording();
    // A negative value means the caller has no time of its own, and the run's clock is used.
    _time = seconds >= 0 ? seconds : _sailingTime;
    // Too short to replay: the run still counts as finished but is neither kept nor sent.
    if (_recorder->recordedPositions.size() < 2) return;
    nlohmann::ordered_json document = _recorder->RecordedDocument();
    document["course"] = courseName;
    document["boat"] = _boat;
    document["time"] = _time;
    if (!marks.empty()) {
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const engine::Vector3& mark : marks) points.push_back({{"x", mark.x}, {"z", mark.z}});
        document["marks"] = std::move(points);
    }
    if (runSeconds <= 0) KeepIfOwnBest(document, _time);
    // Writing and parsing again turns the ordered document into the plain json type.
    _uploadQueued = OnlineServices::Get().Queue("/data", nlohmann::json::parse(document.dump()));
    if (_uploadQueued)
        engine::Log::Info("Ghost run of " + courseName + " with " + _boat + " queued for the server");
}

std::string GhostRun::OwnBestKey() const {
    // Each boat has its own best per course: "Harbor" sailed in "Dinghy" ends in Harbor/Dinghy.
    return std::string(PrefKeys::ghostBestPrefix) + courseName + "/" + _boat;
}

void GhostRun::KeepIfOwnBest(const nlohmann::ordered_json& document, float seconds) {
    const nlohmann::json stored =
        nlohmann::json::parse(engine::Preferences::GetString(OwnBestKey()), nullptr, false);
    // With exceptions off, empty or broken text parses to something that is not an object, so a
    // first run counts as better. An equal time does not replace the kept run.
    const bool better = !stored.is_object() || !stored.contains("time") || !stored["time"].is_number() ||
                        seconds < stored["time"].get<float>();
    if (!better) return;
    engine::Preferences::SetString(OwnBestKey(), document.dump());
    if (!engine::Preferences::Save())
        engine::Log::Warning("The learner's best run of " + courseName + " could not be saved");
}

void GhostRun::LoadOwnBest() {
    // Reset first, so that each early return below leaves this run without an own ghost.
    _ownGhostLoaded = false;
    auto* lerp = ownGhost ? ownGhost->GetComponent<TestLerp>() : nullptr;
    const std::string text = engine::Preferences::GetString(OwnBestKey());
    if (!lerp || text.empty()) return;
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    std::vector<engine::Vector3> positions;
    std::vector<float> headings;
    std::string problem;
    if (!ReadGhostFrames(stored, positions, headings, problem) || positions.size() < 2) {
        engine::Log::Warning("The kept best run of " + courseName +
                             " cannot be sailed: " + (problem.empty() ? "too short" : problem));
        return;
    }
    lerp->positions = std::move(positions);
    lerp->yRotations = std::move(headings);
    // The document carries no sample rate, so the path is taken to have the recorder's present
    // one; changing that rate affects runs already kept.
    lerp->sampleRate = _recorder ? _recorder->sampleRate : 0.25f;
    _ownGhostLoaded = true;
}

void GhostRun::FetchGhost(const std::string& boat) {
    if (!ghost || !OnlineServices::Get().enabled()) return;
    // The answer may come after this object is gone; the Ref lets the callback notice.
    engine::Ref<GhostRun> self = this;
    OnlineServices::Get().Request(
        "/ghosts/fastest?course=" + QueryPart(courseName) + "&boat=" + QueryPart(boat), std::nullopt,
        [self](const std::string& error, long status, const nlohmann::json& answer) {
            if (!self || !self->ghost) return;
            // Tested before the error, as a course without a ghost is an ordinary case and needs
            // no warning.
            if (status == 404) {
                engine::Log::Info("No ghost yet for " + self->courseName);
                return;
            }
            if (!error.empty() || !answer.is_object() || !answer.contains("path")) {
                engine::Log::Warning("The ghost could not be fetched: " +
                                     (error.empty() ? "no path" : error));
                return;
            }
            std::vector<engine::Vector3> positions;
            std::vector<float> headings;
            std::string problem;
            auto* lerp = self->ghost->GetComponent<TestLerp>();
            if (!lerp || !ReadGhostFrames(answer["path"], positions, headings, problem) ||
                positions.size() < 2) {
                engine::Log::Warning("The fetched ghost cannot be sailed: " +
                                     (problem.empty() ? "too short" : problem));
                return;
            }
            lerp->positions = std::move(positions);
            lerp->yRotations = std::move(headings);
            lerp->sampleRate = self->_recorder ? self->_recorder->sampleRate : 0.25f;
            // From now on BeginRun plays this ghost at each start.
            self->_ghostLoaded = true;
            engine::Log::Info("Ghost loaded: the fastest " + self->courseName + " run, " +
                              std::to_string(lerp->positions.size()) + " samples");
            // Already under way: the ghost starts now, with the learner's clock.
            if (self->recording()) {
                self->ghost->SetActive(true);
                lerp->Play(lerp->positions, lerp->yRotations, lerp->sampleRate);
            }
        });
}

void GhostRun::Inspect(engine::Inspector& out) const {
    out.Field("courseName", courseName);
    out.Field("recording", recording());
    out.Field("finished", _finished);
    out.Field("uploadQueued", _uploadQueued);
    out.Field("ghostLoaded", _ghostLoaded);
    out.Field("ownGhostLoaded", _ownGhostLoaded);
    out.Field("runs", _runs);
    out.Field("time", _time);
    out.Field("marks", static_cast<int>(marks.size()));
    out.Field("sailingTime", _sailingTime);
    out.Field("samples", _recorder ? static_cast<int>(_recorder->recordedPositions.size()) : 0);
}
