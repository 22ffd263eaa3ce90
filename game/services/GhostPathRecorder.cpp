/*
 * Collects a path as two parallel lists, positions and headings, and turns it into JSON and back.
 * Update answers the one-shot fetch and export flags, then samples on a timer while recording.
 * Uploads and downloads go through the Rester found in Start, whereas RecordedDocument and
 * ReadGhostFrames need no server, and GhostRun uses them to keep and replay runs. Sample adds to
 * both lists together, so one index means the same moment in each.
 */
#include "game/services/GhostPathRecorder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/services/OnlineServices.h"
#include "game/services/Rester.h"

void GhostPathRecorder::Start() {
    _Rester = engine::FindObjectOfType<Rester>();
    if (!_Rester) engine::Log::Error("No rester.");
}

std::string GhostPathRecorder::BaseUrl() const {
    std::string base = serverUrl.empty() ? OnlineServices::Get().serverUrl() : serverUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

void GhostPathRecorder::StartRecording() {
    isRecording = true;
    // The first sample is taken at once, so the path begins at the starting point. Earlier samples
    // stay in the lists; a caller wanting a fresh path empties them first.
    Sample();
}

void GhostPathRecorder::StopRecording() {
    isRecording = false;
}

void GhostPathRecorder::Sample() {
    recordedPositions.push_back(transform().position());
    recordedYRotations.push_back(transform().eulerAngles().y);
}

void GhostPathRecorder::Update() {
    if (fetch) {
        // Cleared before the request, so setting the flag once asks once.
        fetch = false;
        if (_Rester) _Rester->GetJSON(BaseUrl() + "/" + dataPath + "/" + recordId, {});
    }
    if (exportJSON) {
        exportJSON = false;
        if (recordedPositions.size() < 2 || recordedYRotations.size() < 2)
            engine::Log::Error(
                "GhostPathRecorder hasn't recorded anything yet so there is nothing to export.");
        else
            ExportRecordedDataToJSON();
    }
    if (isRecording) {
        if (timer >= sampleRate) {
            Sample();
            // Keeps the overshoot so the rate does not drift: with 0.25, a timer of 0.3 samples
            // and goes on from 0.05. A long frame still gives one sample, and sampleRate must be
            // above 0, since fmod by 0 is NaN.
            timer = std::fmod(timer, sampleRate);
        }
        timer += engine::Time::deltaTime();
    }
}

nlohmann::ordered_json GhostPathRecorder::RecordedDocument() const {
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    // The lists are public and may differ in length; unpaired entries are left out.
    const std::size_t count = std::min(recordedPositions.size(), recordedYRotations.size());
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vector3 p = recordedPositions[i];
        nlohmann::ordered_json frame;
        frame["posV"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
        frame["yRot"] = recordedYRotations[i];
        frames.push_back(std::move(frame));
    }
    nlohmann::ordered_json document;
    document["frames"] = std::move(frames);
    return document;
}

void GhostPathRecorder::ExportRecordedDataToJSON() {
    if (!_Rester) {
        engine::Log::Error("No rester.");
        return;
    }
    _Rester->PostJSON(
        BaseUrl() + "/" + dataPath, RecordedDocument(),
        [](const std::string& error, const std::optional<nlohmann::json>&) { engine::Log::Info(error); });
    engine::Log::Warning("Exporting complete.");
}

void GhostPathRecorder::Inspect(engine::Inspector& out) const {
    out.Field("sampleRate", sampleRate);
    out.Field("isRecording", isRecording);
    out.Field("exportJSON", exportJSON);
    out.Field("fetch", fetch);
    out.Field("samples", static_cast<int>(recordedPositions.size()));
    out.Field("timer", timer);
}

bool ReadGhostFrames(const nlohmann::json& document, std::vector<engine::Vector3>& positions,
                     std::vector<float>& yRotations, std::string& error) {
    positions.clear();
    yRotations.clear();
    if (!document.is_object() || !document.contains("frames") || !document["frames"].is_array()) {
        error = "a ghost path needs \"frames\"";
        return false;
    }
    for (const auto& frame : document["frames"]) {
        // The order matters: operator[] on a const document requires the key to exist, so each
        // contains comes before the read.
        const bool ok = frame.is_object() && frame.contains("posV") && frame["posV"].is_object() &&
                        frame.contains("yRot") && frame["yRot"].is_number() && frame["posV"].contains("x") &&
                        frame["posV"].contains("y") && frame["posV"].contains("z") &&
                        frame["posV"]["x"].is_number() && frame["posV"]["y"].is_number() &&
                        frame["posV"]["z"].is_number();
        if (!ok) {
            // positions.size() is still the zero-based index of the bad frame here, so the message
            // must be built before the lists are cleared.
            error = "frame " + std::to_string(positions.size()) + " lacks a position or heading";
            positions.clear();
            yRotations.clear();
            return false;
        }
        positions.push_back({frame["posV"]["x"].get<float>(), frame["posV"]["y"].get<float>(),
                             frame["posV"]["z"].get<float>()});
        yRotations.push_back(frame["yRot"].get<float>());
    }
    // An empty "frames" array also succeeds, so callers that need a path check the size.
    return true;
}
