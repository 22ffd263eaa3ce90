#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/ModuleSaveData.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class Fader;
class NavBoatControl;

// The tacking and jibing lesson. Each mode has its own short course of marks and a finish line that the
// boat can only reach by tacking (bow through the wind) or by jibing (stern through the wind). The learner
// reads the mode's instructions, sets off, and sails against the clock until the boat has crossed the
// finish line; hitting a mark sinks the boat and the mode starts over. Best times per mode, in-time flags
// and four awards are kept in the lesson's record.
class TackManager : public BaseLevelManager {
public:
    enum class TackState { Idle = 0, Tacking = 1, Jibing = 2 };

    TackState state = TackState::Idle;

    engine::Ref<NavBoatControl> playerBoat;
    engine::Ref<engine::GameObject> tackSetup;
    engine::Ref<engine::GameObject> jibeSetup;
    engine::Ref<engine::Transform> tackStartingPosition;
    engine::Ref<engine::Transform> jibeStartingPosition;
    engine::Ref<Fader> win;
    engine::Ref<Fader> lose;
    engine::Ref<engine::Camera> overhead;
    engine::Ref<engine::Camera> main;
    float startTime = 0;
    float elapsedTime = 0;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> tackingInstructionsUI;
    engine::Ref<engine::GameObject> jibingInformationUI;
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::GameObject> modeMenu;
    int tackCompletedAwardIndex = 11;
    int jibeCompletedAwardIndex = 12;
    int tackTimeAwardIndex = 13;
    int jibeTimeAwardIndex = 14;
    float tackCourseCompletionTime = 60;
    float jibeCourseCompletionTime = 75;

    TackJibeModuleSaveData* tackJibeSaveData() const { return _tackJibeSaveData.get(); }
    // True from the finish until the summary's buttons lead on.
    bool finishing() const { return _finishing; }

    // Bound to the scene's buttons.
    void SwitchToTackMode();
    void SwitchToJibeMode();
    void SwitchToModeMenu();
    void StartPlaying();
    void CameraMain();
    void CameraOverhead();
    void PressedMainMenuButton();

    // Called by the finish volume.
    void Win();
    // The end of a run that took `elapsed` seconds: flags, bests, stars and the save, then the summary.
    // Win runs it a second after the finish.
    void FinishRun(float elapsed);

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void LoadLevelSaveData() override;
    void LevelDataLoaded() override;
    void OnDestroy() override;

private:
    void ResetMode();
    void ShowSailingWidgets(bool shown);
    void PlaceBoat(engine::Transform* start);
    void HandleBoatCrash(NavBoatControl& boat);
    void HandleBoatSpawn(NavBoatControl& boat);
    engine::Coroutine FinishSequence(float elapsed);

    std::unique_ptr<TackJibeModuleSaveData> _tackJibeSaveData;
    engine::Subscription _crashSubscription;
    engine::Subscription _spawnSubscription;
    engine::CoroutineHandle _finish;
    bool _finishing = false;
};
