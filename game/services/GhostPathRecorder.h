#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Rester;

// Samples where its object is and which way it heads at a fixed rate, and exchanges the recorded path as
// JSON with the ghost server: an upload when `exportJSON` is set, a download of one stored path when
// `fetch` is set.
class GhostPathRecorder : public engine::Behaviour {
public:
    float sampleRate = 0.25f;
    bool isRecording = false;
    bool exportJSON = false;
    bool fetch = false;
    std::vector<engine::Vector3> recordedPositions;
    std::vector<float> recordedYRotations;
    float timer = 0;

    // The ghost server: its base address (empty: the game's server setting), its upload path and the id of
    // the stored path that `fetch` asks for.
    std::string serverUrl;
    std::string dataPath = "data";
    std::string recordId = "1";

    void StartRecording();
    void StopRecording();
    void ExportRecordedDataToJSON();
    // The upload document: {"frames": [{"posV": {"x", "y", "z"}, "yRot"}, ...]}.
    nlohmann::ordered_json RecordedDocument() const;
    // The base address the tools use, without a trailing "/".
    std::string BaseUrl() const;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& out) const override;

private:
    void Sample();
    engine::Ref<Rester> _Rester;
};

// Reads the frames of a ghost path document; false (with `error` saying why) for anything else.
bool ReadGhostFrames(const nlohmann::json& document, std::vector<engine::Vector3>& positions,
                     std::vector<float>& yRotations, std::string& error);
