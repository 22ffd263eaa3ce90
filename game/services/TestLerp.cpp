/*
 * Moves the object along sampled positions and headings, blending between two neighbouring samples
 * at a time. Play stores the path and sets up the first segment; Update then places the object
 * each frame, moves on once a sample period has passed and stops after the last segment.
 * StartSegment caches the end points that Update blends.
 */
#include "game/services/TestLerp.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/services/GhostPathRecorder.h"

namespace {
engine::Quaternion GhostHeading(float yRotation) {
    return engine::Quat::Euler(0, yRotation, 0);
}
}  // namespace

bool TestLerp::Play(std::vector<engine::Vector3> path, std::vector<float> headings, float rate) {
    // The negated test also turns away a NaN rate; Update divides by it. A refusal leaves a
    // running playback as it was.
    if (path.size() < 2 || headings.size() < 2 || !(rate > 0)) return false;
    positions = std::move(path);
    yRotations = std::move(headings);
    sampleRate = rate;
    transform().SetPositionAndRotation(positions[0], GhostHeading(yRotations[0]));
    StartSegment(0);
    timer = 0;
    segmentsPlayed = 1;
    isMoving = true;
    return true;
}

void TestLerp::StartSegment(int index) {
    currentIndex = index;
    const auto i = static_cast<std::size_t>(index);
    currentStartPos = positions[i];
    currentEndPos = positions[i + 1];
    currentStartRot = GhostHeading(yRotations[i]);
    currentEndRot = GhostHeading(yRotations[i + 1]);
}

void TestLerp::Update() {
    if (getRecordedData) {
        // Cleared before the search, so a failure is logged once and not every frame.
        getRecordedData = false;
        auto* recorder = engine::FindObjectOfType<GhostPathRecorder>();
        if (!recorder) {
            engine::Log::Error("TestLerp coulnd't find a GhostPathRecorder in he scene.");
        } else if (!Play(recorder->recordedPositions, recorder->recordedYRotations, recorder->sampleRate)) {
            engine::Log::Error(
                "The GhostPathRecorder that TestLerp found has too little sampled positions/rotations to "
                "work.");
        }
    }
    if (!isMoving) return;
    if (timer >= sampleRate) {
        // The shorter list sets the end: with 3 samples, index 0 moves on to 1 and index 1 ends
        // the playback.
        const std::size_t samples = std::min(positions.size(), yRotations.size());
        if (static_cast<std::size_t>(currentIndex) + 2 < samples) {
            StartSegment(currentIndex + 1);
            // Keeps the overshoot: 0.27 at a rate of 0.25 starts the next segment 0.02 in.
            timer = std::fmod(timer, sampleRate);
            ++segmentsPlayed;
        } else {
            isMoving = false;
        }
    }
    // Without the clamp, the frame that ends the playback would overshoot the final sample.
    const float t = std::clamp(timer / sampleRate, 0.0f, 1.0f);
    transform().SetPositionAndRotation(engine::Vec::Lerp(currentStartPos, currentEndPos, t),
                                       engine::Quat::Lerp(currentStartRot, currentEndRot, t));
    timer += engine::Time::deltaTime();
}

void TestLerp::Inspect(engine::Inspector& out) const {
    out.Field("isMoving", isMoving);
    out.Field("currentIndex", currentIndex);
    out.Field("samples", static_cast<int>(positions.size()));
    out.Field("segmentsPlayed", segmentsPlayed);
    out.Field("timer", timer);
}
