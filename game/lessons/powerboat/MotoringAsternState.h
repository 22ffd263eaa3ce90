#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/lessons/powerboat/SkillTestState.h"

class DirectionHint;
class PlayerBoat;

// "Reverse onto the buoy": a buoy appears off the boat's quarter and the learner backs the boat onto it and
// holds it there a moment. The buoy's side is balanced so that the same side rarely comes up three times.
// Sinking counts as a failed test; after the respawn a new test starts.
class MotoringAsternState : public SkillTestState {
public:
    float timeBetweenTests = 1;
    float testDuration = 30;  // 0 or less: no clock, no time-out
    engine::Ref<DirectionHint> directionHint;
    engine::Ref<engine::GameObject> targetBuoy;
    float minGoalDistance = 10;
    float maxGoalDistance = 15;
    float minGoalAngle = 60;
    float maxGoalAngle = 135;
    float matchTime = 1;

    // The scene's target area calls these as the boat enters and leaves it.
    void StartWinning() { _winning = true; }
    void StopWinning() { _winning = false; }
    bool winning() const { return _winning; }
    float timeMatching() const { return _timeMatching; }
    float directionChangeChance() const { return _directionChangeChance; }
    // Where the last buoy went: +1 toward port (rotation +g), -1 toward starboard.
    int lastSide() const { return _lastSide; }

    void Enter() override;
    void Exit() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

    // Exposed for the tests of the buoy's balance.
    void PlaceBuoy();

private:
    void StartTest();
    void OnBoatSink(PlayerBoat& boat);
    void OnBoatSpawn(PlayerBoat& boat);
    engine::Coroutine EndOfTest() override;

    float _timeMatching = 0;
    float _directionChangeChance = 0.5f;
    bool _winning = false;
    int _lastSide = 0;
    engine::Subscription _sinkSubscription;
    engine::Subscription _spawnSubscription;
};
