#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Plays a recorded path back on its own object: from sample to sample in straight lines, one segment per
// sample period, turning smoothly between the headings.
class TestLerp : public engine::Behaviour {
public:
    bool getRecordedData = false;
    std::vector<engine::Vector3> positions;
    std::vector<float> yRotations;
    engine::Vector3 currentStartPos{};
    engine::Vector3 currentEndPos{};
    engine::Quaternion currentStartRot{1, 0, 0, 0};
    engine::Quaternion currentEndRot{1, 0, 0, 0};
    int currentIndex = 0;
    float sampleRate = 0.25f;
    float timer = 0;
    bool isMoving = false;
    // Segments played since the start of the playback.
    int segmentsPlayed = 0;

    // Starts playing a path from elsewhere (a ghost fetched from the server); false with fewer than two
    // samples.
    bool Play(std::vector<engine::Vector3> path, std::vector<float> headings, float rate);

    void Update() override;
    void Inspect(engine::Inspector& out) const override;

private:
    void StartSegment(int index);
};
