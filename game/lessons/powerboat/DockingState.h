#pragma once

#include "engine/core/Math.h"
#include "game/lessons/powerboat/ScoredExerciseState.h"

// "Bring her alongside": the boat must touch the docking areas (as many as `colliderCount` at once) lying
// at the dock's angle, for a moment. Contacts cost points; at 0 the attempt fails and starts again.
class DockingState : public ScoredExerciseState {
public:
    float winDelay = 1;
    float dockTime = 1;
    int colliderCount = 1;
    engine::Vector3 dockingRotation{0};  // Euler angles, degrees
    float rotationRange = 15;            // degrees
    engine::Ref<engine::GameObject> normalGuides;
    engine::Ref<engine::GameObject> highlightedGuides;
    int scoreLossPerCollision = 10;
    engine::EventList<> OnExit;

    void StartDocking() { ++_dockingColliders; }
    void StopDocking() { _dockingColliders = std::max(_dockingColliders - 1, 0); }
    void Win();
    void Fail();
    int dockingColliders() const { return _dockingColliders; }
    bool docking() const { return static_cast<bool>(_dockingTimer); }
    bool won() const { return static_cast<bool>(_win); }

    void Enter() override;
    void Exit() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void OnCollision() override;
    void CancelSequences() override;
    void RestartTest() override;

private:
    bool Aligned() const;
    void Guides(bool lit);
    engine::Coroutine DockingTimer();
    engine::Coroutine WinSequence();

    int _dockingColliders = 0;
    engine::CoroutineHandle _dockingTimer;
    engine::CoroutineHandle _win;
};
