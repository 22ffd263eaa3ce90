#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// Keeps a desktop window between 4:3 and 16:9: once the learner has finished dragging a window to a
// shape outside those bounds, it is narrowed (too wide) or lowered (too tall) to the nearest bound.
class ForceAspectRatio : public engine::Behaviour {
public:
    float minAspectRatio = 1.3333334f;
    float maxAspectRatio = 1.7777778f;
    int lastWidth = 0;
    int lastHeight = 0;
    bool isReseting = false;  // a correction is under way

    // The window size that brings width x height inside the bounds (the same size when it is inside).
    static void Corrected(int& width, int& height, float minAspectRatio, float maxAspectRatio);

    void Awake() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine Correction();
    bool _firstFrameDone = false;
};
