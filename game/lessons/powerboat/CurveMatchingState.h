#pragma once

#include <memory>
#include <vector>

#include "game/lessons/powerboat/SkillTestState.h"

namespace engine {
struct Material;
}
class PowerboatPathController;

// "Match the curve": a goal track is drawn ahead of the boat as one engine alone would drive it, and the
// learner sets the throttles until the boat's own predicted track lies on it and holds it there.
class CurveMatchingState : public SkillTestState {
public:
    static constexpr int NumTestsGenerated = 100;

    float timeBetweenTests = 1;
    float testDuration = 30;
    float defaultThrottleSetting = 0;
    engine::Ref<PowerboatPathController> goalPath;
    engine::Ref<PowerboatPathController> boatPath;
    float winThreshold = 6;   // summed difference of turn (degrees) and length (metres)
    float pathMatchTime = 1;  // seconds
    std::shared_ptr<engine::Material> normalPathMaterial;
    std::shared_ptr<engine::Material> winPathMaterial;
    std::vector<float> validDifferences{0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                                        0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    std::vector<float> testDifferences;
    int testIndex = 0;

    float timeMatching() const { return _timeMatching; }
    bool matching() const { return _matching; }
    // The mismatch between the two tracks as last computed.
    float mismatch() const { return _mismatch; }
    // Which engine drives the goal track: +1 the left alone, -1 the right alone.
    int goalEngine() const { return _goalEngine; }
    float goalOutput() const { return _goalOutput; }

    void PrepareTests();
    void Enter() override;
    void Exit() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void StartTest();
    void ShowPaths(bool shown);
    void SetBoatLook(const std::shared_ptr<engine::Material>& material);
    engine::Coroutine EndOfTest() override;

    float _timeMatching = 0;
    bool _matching = false;
    float _mismatch = 0;
    int _goalEngine = 1;
    float _goalOutput = 0;
};
