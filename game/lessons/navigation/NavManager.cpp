/*
 * Runs one timed sailing course from the start button to the stored result. StartGame prepares the
 * boat and the HUD, ReleaseBoat starts the clock, WinGame fixes the time and schedules the finish,
 * and EnterWin updates the records, grants awards and shows the results. _gameState decides
 * whether the clock runs and whether a finish counts, while _pendingWin marks the gap between the
 * last gate and the win, when a sinking can still cancel it. _navSaveData is the working record,
 * and a deep clone of it goes to levelSaveData before each save.
 */
#include "game/lessons/navigation/NavManager.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/lessons/navigation/CollectableStar.h"
#include "game/lessons/navigation/WayPointGroup.h"
#include "game/lessons/navigation/YourTimeWasPanel.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/PhraseFormat.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/ServiceCalls.h"
#include "game/ui/certificate/CertificateScreen.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Countdown.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

namespace navigation_manager {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the whole object that owns the component. A GameObject pointer takes the plain overload
// above, because a non-template wins an equal match. Both accept null, so callers can pass get()
// unchecked.
template <class C>
void SetShown(C* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// The order of the keys must follow the index from PlayerBoatChanger. An index outside 0 to 2
// gives an empty key, and EnterWin falls back on modeName when the phrase comes back empty.
std::string_view BoatNameKey(int boatIndex) {
    static constexpr std::array<std::string_view, 3> keys{TextKeys::boatDaySailor, TextKeys::boatCatamaran,
                                                          TextKeys::boatCruisingMonohull};
    return boatIndex >= 0 && boatIndex < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(boatIndex)]
                                                                       : std::string_view{};
}

}  // namespace
}  // namespace navigation_manager

using navigation_manager::SetShown;

void NavManager::Awake() {
    BaseLevelManager::Awake();
    // Rebuilt in child order, and children without the component take no place. A star's place in
    // this list is matched to the same place in the saved flags, so reordering the children would
    // tie old flags to other stars.
    collectableStars.clear();
    if (engine::GameObject* parent = collectableStarsParent.get()) {
        for (int i = 0; i < parent->transform().childCount(); ++i) {
            if (auto* star = parent->transform().GetChild(i)->gameObject().GetComponent<CollectableStar>()) {
                collectableStars.emplace_back(star);
            }
        }
    }
    _sinkSubscription = PlayerBoat::OnBoatSink.Subscribe([this](PlayerBoat&) { CancelPendingWin("sank"); });
    // The sailboat goes down through its own crash; the course hears it there as well.
    _crashSubscription = NavBoatControl::OnBoatCrash.Subscribe([this](NavBoatControl& boat) {
        if (&boat != NavBoatControl::instance()) return;
        _tacksAtStart = 0;  // sinking starts the boat's tack count again
        CancelPendingWin("sank");
    });
}

void NavManager::LoadLevelSaveData() {
    // The count comes from the list that Awake fills, so Awake has to run first.
    const int stars = static_cast<int>(collectableStars.size());
    _navSaveData = FetchOrCreateRecord<NavModuleSaveData>("a navigation course record", stars);
    LevelDataLoaded();
}

void NavManager::LevelDataLoaded() {
    if (!_navSaveData) return;
    const auto& flags = _navSaveData->inGameStars;
    if (flags.size() != collectableStars.size()) {
        engine::Log::Error(
            "The amount of stars in save data does not match the amount of stars in the scene.");
    }
    // Only places that both lists have are visited, so the mismatch logged above cannot lead past
    // the end of either: 5 flags and 4 stars restore stars 0 to 3.
    const size_t both = std::min(flags.size(), collectableStars.size());
    for (size_t i = 0; i < both; ++i) {
        const bool found = flags[i];
        engine::Log::Info(std::string("Checking collectable stars ") + (found ? "True" : "False"));
        if (CollectableStar* star = collectableStars[i].get()) star->gameObject().SetActive(!found);
    }
}

void NavManager::ShowPlayUI(bool shown) {
    // The course's own widgets are switched before the HUD is looked up, so they follow even when
    // there is no CommonUI.
    SetShown(gameplayUI.get(), shown);
    SetShown(timerTextParent.get(), shown);
    CommonUI* hud = CommonUI::instance();
    if (!hud) return;
    hud->ShowSailingControls(shown);
    SetShown(hud->directionHint(), shown);
}

void NavManager::StartGame() {
    // A finish still waiting out winDelay would otherwise put the new run straight into the win
    // state.
    CancelPendingWin("a new run started");
    if (WayPointGroup* gates = wayPoints.get()) gates->Reset();
    if (YourTimeWasPanel* result = YourTimeWasPanel::instance()) result->Hide();
    NavBoatControl* sailboat = NavBoatControl::instance();
    // A run after a finish starts from the start line again, not from wherever the boat crossed the last
    // gate.
    if (_gameState == GameState::Win && startPoint && sailboat) {
        // _gameState still holds the last run's value at this point; both branches at the end of
        // this method overwrite it, so this check has to come before them.
        sailboat->transform().SetPositionAndRotation(startPoint->position(), startPoint->rotation());
        if (engine::Rigidbody* body = sailboat->rigidbody()) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
    }
    if (PlayerBoat* boat = PlayerBoat::instance()) {
        boat->ClearBoatWake();
        // Kept for the whole run: the analytics event sends it, and the summary uses it when the
        // boat has no phrase.
        modeName = boat->boatName();
    }
    ShowPlayUI(true);
    elapsedTime = 0;
    // With a clock and a positive count the body is held kinematic until ReleaseBoat frees it.
    // Without either, the run starts at once.
    if (Countdown* clock = countdown.get(); clock && countdonwTime > 0) {
        if (sailboat && sailboat->rigidbody()) sailboat->rigidbody()->SetIsKinematic(true);
        _gameState = GameState::Instructions;
        // The callback runs later, so it holds a Ref and tests it instead of relying on this.
        engine::Ref<NavManager> self(this);
        clock->gameObject().SetActive(true);
        clock->StartCountdown(countdonwTime, [self] {
            if (self) self->ReleaseBoat();
        });
    } else {
        ReleaseBoat();
    }
    engine::Log::Info("NavManager: start " + levelName + " with the " + modeName);
}

// Last step of a start, reached directly or from the countdown. The tack baseline and the start
// time are taken here and not in StartGame, so nothing that happens during the countdown counts
// toward the run. Without a boat the clock still starts, after a warning.
void NavManager::ReleaseBoat() {
    if (NavBoatControl* boat = NavBoatControl::instance()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetIsKinematic(false);
        _tacksAtStart = boat->tackCount();
    } else {
        engine::Log::Warning("NavManager: no boat to release");
    }
    startTime = engine::Time::time();
    elapsedTime = 0;
    _gameState = GameState::Gameplay;
}

int NavManager::runTacks() const {
    const NavBoatControl* boat = NavBoatControl::instance();
    // The boat's own count is not zeroed at a start, so the run's tacks are the difference from
    // the baseline: 12 now and 9 at release give 3. The clamp keeps the result from going negative
    // if the boat's count has restarted below the baseline.
    return boat ? std::max(0, boat->tackCount() - _tacksAtStart) : 0;
}

void NavManager::Update() {
    // The clock stops when the boat crosses the last gate, not when the win delay is over.
    if (_gameState == GameState::Gameplay && !_pendingWin.running())
        elapsedTime = engine::Time::time() - startTime;
    // While a win is pending and after it, this goes on showing the time WinGame fixed. During the
    // countdown the text is left alone.
    if (_gameState == GameState::Gameplay || _gameState == GameState::Win) {
        if (engine::Text* clock = timerText.get())
            clock->text = ModuleSummary::SecondsToTimeText(elapsedTime);
    }
}

void NavManager::WinGame() {
    // Only a run in progress can be won, and only once: the last gate twice in the delay is one finish.
    if (_pendingWin.running() || _gameState != GameState::Gameplay) return;
    // Taken at the crossing, so the delay adds nothing: with startTime 40 and the last gate at
    // 172.5 the run is 132.5 s, whatever winDelay is.
    elapsedTime = engine::Time::time() - startTime;
    _pendingWin = StartCoroutine(WinAfterDelay());
}

engine::Coroutine NavManager::WinAfterDelay() {
    if (winDelay > 0) co_await engine::WaitForSeconds{winDelay};
    // Cleared before the state changes, so winPending() is already false for whatever EnterWin
    // calls.
    _pendingWin.reset();
    ChangeState(GameState::Win);
}

// Does nothing when no finish is waiting, so callers need not check. The state stays Gameplay
// after a cancel, so Update counts from the same startTime again: a finish at 132.5 s cancelled
// half a second later carries on from 133 s, and the last gate can still win the run later.
void NavManager::CancelPendingWin(const char* why) {
    if (!_pendingWin.running()) return;
    StopCoroutine(_pendingWin);
    _pendingWin.reset();
    engine::Log::Info(std::string("NavManager: the finish was cancelled: the boat ") + why);
}

// EnterWin runs before the new state is stored, so code it calls still reads the previous state
// from gameState(). A state set from inside EnterWin would be overwritten by the last line here.
void NavManager::ChangeState(GameState newState) {
    if (newState == GameState::Win) {
        EnterWin();
    } else if (newState == GameState::Gameplay) {
        ShowPlayUI(true);
    }
    _gameState = newState;
}

void NavManager::EnterWin() {
    engine::Log::Info("win state");
    // AwardStarsAndSave returns early unless this is set.
    completedCourse = true;
    if (CommonUI* hud = CommonUI::instance(); hud && hud->boomSlider()) {
        hud->boomSlider()->SetValue(hud->boomSlider()->maxValue());
    }
    ShowPlayUI(false);
    if (NavBoatControl* boat = NavBoatControl::instance(); boat && boat->rigidbody()) {
        boat->rigidbody()->SetIsKinematic(true);  // the boat waits at the finish while the results show
    }

    const int boatIndex = PlayerBoatChanger::currentBoatIndex();
    const bool knownBoat = boatIndex >= 0 && boatIndex < NavModuleSaveData::boatCount;
    // Read before the record is updated below, so the summary can show the earlier best beside
    // this run. A value of 0 stands for no stored time.
    const float fastest =
        _navSaveData && knownBoat ? _navSaveData->fastestTimes[static_cast<size_t>(boatIndex)] : 0.0f;

    ModuleSummary* summary = ModuleSummary::instance();
    if (summary) {
        const std::string boatName =
            LocalizationManager::GetPhrase(navigation_manager::BoatNameKey(boatIndex), this);
        summary->SetMessage(FillPhrase(LocalizationManager::GetPhrase(TextKeys::sumNavCourse, this),
                                       {CertificateCourseName(), boatName.empty() ? modeName : boatName}));
        summary->SetTime(elapsedTime, fastest);
        engine::Ref<NavManager> self(this);
        summary->ShowTryAgainButton([self] {
            if (self) self->StartGame();
        });
        summary->ShowMainMenuButton();
    }

    // With no stored time any run is the fastest. Otherwise it has to be strictly quicker: 132.5
    // beats a stored 140, but a second 132.5 is not a new record.
    _newFastestTime = fastest <= 0 || fastest > elapsedTime;
    if (_navSaveData && knownBoat && _newFastestTime) {
        _navSaveData->fastestTimes[static_cast<size_t>(boatIndex)] = elapsedTime;
    }
    const int tacks = runTacks();
    // The boat check matters because runTacks gives 0 when there is no boat, and that 0 would be
    // kept as the fewest tacks ever.
    if (_navSaveData && NavBoatControl::instance() && tacks < _navSaveData->fewestTacks) {
        _navSaveData->fewestTacks = tacks;
    }
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendModeCompleteEvent(levelName, modeName, elapsedTime, {});
    }
    // Has to follow the updates above: the tack awards read fewestTacks from the record, and the
    // clone saved there must contain the new time.
    AwardStarsAndSave();
    if (GameManager* manager = GameManager::existingInstance()) manager->SetCompletedSignificantModule();
    // The run counts towards the rate-the-app cycle when its summary shows, as every lesson's does.
    ServiceCalls::UpdatePersistentCourseCompleted(CertificateCourseName());

    if (YourTimeWasPanel* result = YourTimeWasPanel::instance()) {
        result->SetTime(ModuleSummary::SecondsToTimeText(elapsedTime));
        result->SetNewFastestTime(_newFastestTime);
        result->Show();
    }
    OnCourseCompleted.Invoke(*this);

    // The award notices first, then the summary.
    if (AwardNotificationScreen* notices = AwardNotificationScreen::instance()) {
        // The listener is added before the first notice is requested, so a completion raised
        // during that very call would still bring up the summary.
        engine::Ref<ModuleSummary> show(summary);
        notices->onComplete.AddListener([show] {
            if (show) show->ShowSummary();
        });
        notices->ShowNextNotification();
    } else if (summary) {
        summary->ShowSummary();
    }
}

// The time awards judge this run, while the tack awards judge the course's record, which an
// earlier run or another boat may have set. A time or limit of 0 turns its award off.
void NavManager::AwardStarsAndSave() {
    if (!completedCourse || !_navSaveData) return;
    SaveDataManager& saves = SaveDataManager::instance();
    if (PlayerBoatChanger::currentBoatIndex() == 0) {
        // The comparisons are strict. With the default times, a run of 132.5 s earns the easy
        // award (under 150) but not the hard one (under 120).
        if (easyAwardTime > 0 && elapsedTime < easyAwardTime)
            saves.SetAwardDataStarCount(easyTimeAwardIndex, 1);
        if (hardAwardTime > 0 && elapsedTime < hardAwardTime)
            saves.SetAwardDataStarCount(hardTimeAwardIndex, 1);
    }
    // A limit of 6 is met by a record of 5 tacks or fewer.
    if (easyTackAwardLimit > 0 && _navSaveData->fewestTacks < easyTackAwardLimit) {
        saves.SetAwardDataStarCount(easyTackAwardIndex, 1);
    }
    if (hardTackAwardLimit > 0 && _navSaveData->fewestTacks < hardTackAwardLimit) {
        saves.SetAwardDataStarCount(hardTackAwardIndex, 1);
    }
    // The base class gets its own copy, so _navSaveData stays owned here and can go on changing in
    // later runs.
    levelSaveData = _navSaveData->DeepClone();
    SaveLevelSaveData();
}

// The record is saved at the moment a star is found and not at the finish, so a star picked up in
// a run that is given up stays found.
void NavManager::CollectedStar(int starIndex) {
    if (!_navSaveData) return;
    // The saved flags can be fewer than the stars in the scene, the mismatch LevelDataLoaded logs,
    // so the index is checked before it is used.
    if (starIndex < 0 || starIndex >= static_cast<int>(_navSaveData->inGameStars.size())) {
        engine::Log::Error("NavManager: star " + std::to_string(starIndex) +
                           " has no place in the course's record");
        return;
    }
    SaveDataManager& saves = SaveDataManager::instance();
    // A star found again (its flag lost with an old record) must not count twice toward the award.
    const bool alreadyFound = _navSaveData->inGameStars[static_cast<size_t>(starIndex)];
    // Set only after alreadyFound has been read; the other way round every star would look found
    // before and the award would not grow.
    _navSaveData->inGameStars[static_cast<size_t>(starIndex)] = true;
    saves.SetLevelSaveData(*_navSaveData);
    // Each new star adds one to the award's stored count, so a find after two others turns 2 into
    // 3. An index of -1, the default, means the course feeds no star award.
    if (!alreadyFound && starAwardIndex >= 0) {
        if (std::optional<AwardData> award = saves.GetAwardData(starAwardIndex)) {
            saves.SetAwardDataStarCount(starAwardIndex, award->currentStars + 1);
        }
    }
    levelSaveData = _navSaveData->DeepClone();
    SaveLevelSaveData();
    engine::Log::Info("NavManager: star " + std::to_string(starIndex) + " collected");
}

// Only the marina value looks at levelID, because two courses share it; the other values each name
// a single course.
std::string_view NavManager::CourseNameKey() const {
    switch (currentCourse) {
        case NavCourse::Marina:
            if (levelID == "nav001") return LKeys::HarborTour;
            if (levelID == "nav002") return LKeys::NightCourse;
            return {};
        case NavCourse::Figure8:
            return LKeys::IslandTour;
        case NavCourse::BVI:
            return LKeys::BVITour;
        case NavCourse::TackingMaster:
            return LKeys::TackingMasterCourse;
    }
    return {};
}

std::string NavManager::CertificateCourseName() const {
    const std::string_view key = CourseNameKey();
    // An empty key gives an empty name without a phrase lookup. EnterWin passes the result to the
    // summary message and to ServiceCalls, so both can receive an empty string.
    return key.empty() ? std::string() : LocalizationManager::GetPhrase(key, this);
}

void NavManager::OnDestroy() {
    // The handlers hold a plain this and the boat events are static, so they can outlive the
    // manager; the subscriptions have to end with it.
    _sinkSubscription.Unsubscribe();
    _crashSubscription.Unsubscribe();
    BaseLevelManager::OnDestroy();
    CertificateScreen::Hide();
}

void NavManager::Inspect(engine::Inspector& inspector) const {
    BaseLevelManager::Inspect(inspector);
    inspector.Field("gameState", _gameState);
    inspector.Field("currentCourse", currentCourse);
    inspector.Field("elapsedTime", elapsedTime);
    inspector.Field("completedCourse", completedCourse);
    inspector.Field("winPending", winPending());
    inspector.Field("runTacks", runTacks());
    inspector.Field("newFastestTime", _newFastestTime);
    inspector.Field("collectableStars", static_cast<int>(collectableStars.size()));
    if (_navSaveData) {
        std::vector<int> stars;
        // The flags go out as numbers: with the first and third of three stars found, the list
        // reads 1, 0, 1.
        for (bool found : _navSaveData->inGameStars) stars.push_back(found ? 1 : 0);
        inspector.Field("inGameStars", stars);
        inspector.Field("fastestTimes", std::vector<float>(_navSaveData->fastestTimes.begin(),
                                                           _navSaveData->fastestTimes.end()));
        inspector.Field("fewestTacks", static_cast<long long>(_navSaveData->fewestTacks));
    }
}
