#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/ModuleSaveData.h"
#include "game/ui/awards/CertificateCourse.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class CollectableStar;
class Countdown;
class WayPointGroup;

// A navigation course: the learner starts (after an optional countdown), sails through the gates against
// the clock, may pick up the stars hidden on the way, and finishes a moment after the last gate. The course
// keeps the fastest time for each boat, the fewest tacks ever needed and the stars found; it grants the time
// awards (with the first boat only), the tack awards and a star of the star award for each star found.
class NavManager : public BaseLevelManager, public CertificateCourse {
public:
    enum class GameState { Instructions = 0, Gameplay = 1, Win = 2 };
    enum class NavCourse { Marina = 0, Figure8 = 1, BVI = 2, TackingMaster = 3 };

    NavCourse currentCourse = NavCourse::Marina;
    float startTime = 0;
    float elapsedTime = 0;
    engine::Ref<WayPointGroup> wayPoints;
    engine::Ref<engine::GameObject> collectableStarsParent;
    std::vector<engine::Ref<CollectableStar>> collectableStars;
    int starAwardIndex = -1;
    int easyTimeAwardIndex = -1;
    float easyAwardTime = 150;
    int hardTimeAwardIndex = -1;
    float hardAwardTime = 120;
    int easyTackAwardIndex = -1;
    int easyTackAwardLimit = 0;  // 0: no award
    int hardTackAwardIndex = -1;
    int hardTackAwardLimit = 0;
    engine::Ref<Countdown> countdown;
    float countdonwTime = 3;  // spelled so in the course scenes
    float winDelay = 1;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerTextParent;
    engine::Ref<engine::GameObject> gameplayUI;
    // Where a new run starts: the boat is brought back here when the learner tries again after a finish.
    engine::Ref<engine::Transform> startPoint;
    bool completedCourse = false;

    // Raised once a finished run is stored, with its time (the certificate is made here).
    engine::EventList<NavManager&> OnCourseCompleted;

    GameState gameState() const { return _gameState; }
    bool winPending() const { return _pendingWin.running(); }
    const NavModuleSaveData* navSaveData() const { return _navSaveData.get(); }
    // Tacks made since this run started.
    int runTacks() const;

    // Bound to the start button and to the summary's try-again button.
    void StartGame();
    // Wired to the gate group's completion: the win follows after `winDelay`, unless the boat sinks first.
    void WinGame();
    // Called by the star at that place among the stars' parent's children.
    void CollectedStar(int starIndex);
    void ChangeState(GameState newState);

    // The course's name as its certificate shows it, in the learner's language.
    std::string CertificateCourseName() const override;
    // The phrase key of the course's name; empty for a marina level other than the day and night tours.
    std::string_view CourseNameKey() const;
    bool IsNightCourse() const { return currentCourse == NavCourse::Marina && levelID == "nav002"; }

    void Inspect(engine::Inspector& inspector) const override;

protected:
    void Awake() override;
    void Update() override;
    void LoadLevelSaveData() override;
    void LevelDataLoaded() override;
    void OnDestroy() override;

private:
    engine::Coroutine WinAfterDelay();
    void CancelPendingWin(const char* why);
    void ReleaseBoat();
    void ShowPlayUI(bool shown);
    void EnterWin();
    void AwardStarsAndSave();

    GameState _gameState = GameState::Instructions;
    std::unique_ptr<NavModuleSaveData> _navSaveData;
    engine::CoroutineHandle _pendingWin;
    engine::Subscription _sinkSubscription;
    engine::Subscription _crashSubscription;
    int _tacksAtStart = 0;
    bool _newFastestTime = false;
};
