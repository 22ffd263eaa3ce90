#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class Fader;

// Man overboard: two set-ups sailed one after the other. In each the learner sails back to a person in the
// water and stops the boat beside them; the pick-up (started by the person's PickUpZone) wins three seconds
// later, running the person down fails and restarts the set-up. Winning the second set-up opens the
// congratulations panel. Briefings, results and resets are seen from the overhead camera. The lesson keeps
// no record of its own.
class MOBManager : public engine::Behaviour {
public:
    enum class MOBState {
        briefing = 0,
        setup1Instructions = 1,
        setup2Instructions = 2,
        gameplay = 3,
        reset = 4,
        win = 5,
    };
    struct Pose {
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };

    static constexpr float landSeconds = 3;
    static constexpr float resultSeconds = 3;
    static constexpr float cleanUpSeconds = 1;
    static constexpr const char* moduleName = "Man Overboard";

    MOBState curState = MOBState::briefing;
    engine::Ref<engine::GameObject> playerBoat;
    engine::Ref<engine::GameObject> setup1;
    engine::Ref<engine::GameObject> setup2;
    bool switchToGamePlay = false;
    bool switchToReset = false;
    engine::Ref<Fader> win;
    engine::Ref<Fader> lose;
    engine::Ref<engine::Camera> overhead;
    engine::Ref<engine::Camera> main;
    Pose setup1transform;
    Pose setup2transform;
    bool isFailing = false;
    engine::Ref<engine::GameObject> briefingUI;
    engine::Ref<engine::GameObject> setup1InstructionsUI;
    engine::Ref<engine::GameObject> setup2InstructionsUI;
    engine::Ref<engine::GameObject> gameplayUI;

    static MOBManager* s_instance() { return _s_instance.get(); }

    void ClosedInstructionsPanel();
    void StartGame();
    // Started when the boat has come to the person; wins after three seconds.
    void Land();
    void WinScenario();
    void Fail();
    void CameraMain();
    void CameraOverhead();

    // Whether the second set-up is the one being sailed.
    bool secondSetup() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void FreezeBoat(bool frozen);
    void PlaceBoat(const Pose& pose);
    void ShowGameplayUI(bool value);
    void CancelSequences();
    engine::Coroutine LandSequence();
    engine::Coroutine WinSequence();
    engine::Coroutine FailSequence();
    engine::Coroutine CleanUp();

    engine::CoroutineHandle _land;
    engine::CoroutineHandle _outcome;
    engine::CoroutineHandle _cleanUp;
    float _landStartedAt = 0;
    bool _isLive = false;

    static inline engine::Ref<MOBManager> _s_instance;
};
