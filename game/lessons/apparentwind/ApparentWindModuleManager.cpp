/*
 * Runs the lesson through its intro, playing and complete states and draws the wind triangle.
 * Loading fetches the save record, finds the camera marks and the two singletons, and enters
 * Intro. During play, picker taps mark zones and the wind switch changes the boat's speed, camera,
 * line widths and triangle. Each LateUpdate places the triangle's points, then redraws the lines,
 * then moves the arrows, so all three agree within the frame. Completing the lesson sets the award
 * stars and saves before the notices and summary appear.
 */
#include "game/lessons/apparentwind/ApparentWindModuleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameManager.h"
#include "game/lessons/apparentwind/ApparentWindBoatControl.h"
#include "game/lessons/apparentwind/ApparentWindModuleGuiManager.h"
#include "game/lessons/apparentwind/ConnectLineRenderer.h"
#include "game/lessons/pos/ApparentWindAnimHandler.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/menus/InstructionPage.h"

namespace {

const char* AwStateName(ApparentWindModuleManager::GameState state) {
    switch (state) {
        case ApparentWindModuleManager::GameState::Intro:
            return "Intro";
        case ApparentWindModuleManager::GameState::Playing:
            return "Playing";
        case ApparentWindModuleManager::GameState::Complete:
            return "Complete";
    }
    return "";
}

// The spherical blend of two positions: the direction turns evenly while the distance blends.
engine::Vector3 AwSlerpPosition(engine::Vector3 a, engine::Vector3 b, float t) {
    const float la = engine::Vec::Magnitude(a);
    const float lb = engine::Vec::Magnitude(b);
    // A point at the origin has no direction to turn from, so the blend becomes a straight line.
    if (la < 1e-5f || lb < 1e-5f) return a + (b - a) * t;
    const engine::Vector3 ua = a / la;
    const engine::Vector3 ub = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
    // number.
    const float cosAngle = std::clamp(engine::Vec::Dot(ua, ub), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    engine::Vector3 direction;
    // For almost equal directions the sine below nears 0, so the direction is held and only the
    // distance blends.
    if (angle < 1e-4f) {
        direction = ua;
    } else {
        // For directions 90 degrees apart at t = 0.5, both weights are sin 45 / sin 90, about
        // 0.707, which gives a unit vector halfway between them.
        direction = (ua * std::sin((1 - t) * angle) + ub * std::sin(t * angle)) / std::sin(angle);
    }
    return direction * (la + (lb - la) * t);
}

}  // namespace

const ApparentWindModuleManager::Readings* ApparentWindModuleManager::DisplayReadings(std::string_view zone,
                                                                                      bool strongWind) {
    struct Row {
        std::string_view a, b;
        Readings light, strong;
    };
    // Both tacks share a row, so "STBeamReach" in strong wind finds 18, 7.6 and 19.5. The table is
    // static, which keeps the returned pointer valid after the call. The boat's motion comes from
    // ApparentWindBoatControl::TableKnots, so editing a figure here does not change how fast it
    // sails.
    static constexpr Row kRows[] = {
        {"Irons", "Irons", {6, 0, 6}, {18, 0, 18}},
        {"PTCloseHaul", "STCloseHaul", {6, 4.5f, 9.7f}, {18, 6.5f, 23.1f}},
        {"PTCloseReach", "STCloseReach", {6, 5.1f, 9.6f}, {18, 7, 22.3f}},
        {"PTBeamReach", "STBeamReach", {6, 5.6f, 8.2f}, {18, 7.6f, 19.5f}},
        {"PTBroadReach", "STBroadReach", {6, 4, 4.2f}, {18, 7.5f, 13.8f}},
        {"Run", "Run", {6, 3.2f, 2.8f}, {18, 7.2f, 10.8f}},
    };
    for (const Row& row : kRows) {
        if (zone == row.a || zone == row.b) return strongWind ? &row.strong : &row.light;
    }
    return nullptr;
}

// ---- the record ----

void ApparentWindModuleManager::LoadLevelSaveData() {
    _appWindSaveData = FetchOrCreateRecord<ApparentWindModuleSaveData>("an apparent wind record");
    LevelDataLoaded();
}

void ApparentWindModuleManager::LevelDataLoaded() {
    // References already set are kept and only empty ones are looked up. A mark that is not found
    // stays empty, and WindSpeedToggleButton then changes the wind without moving the camera.
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!lowWindCameraPos) {
        if (engine::GameObject* found = engine::GameObject::Find("LowWindCameraPos"))
            lowWindCameraPos = &found->transform();
    }
    if (!highWindCameraPos) {
        if (engine::GameObject* found = engine::GameObject::Find("HighWindCameraPos"))
            highWindCameraPos = &found->transform();
    }
    // Both singletons register themselves in Awake, so this must run after theirs; with no
    // guiManager, ChangeState skips the panels.
    guiManager = ApparentWindModuleGuiManager::s_instance();
    apparentWindBoatControl = ApparentWindBoatControl::s_instance();
    ChangeState(GameState::Intro);
}

void ApparentWindModuleManager::OnEnable() {
    // The state check keeps unpausing from bringing the gameplay panel up over the intro or the
    // summary. The handler holds a bare this, so the subscription has to end in OnDisable.
    _pause = GameManager::TogglePause.Subscribe([this](bool paused) {
        if (guiManager && guiManager->gameplayUI && gameState == GameState::Playing)
            guiManager->gameplayUI->SetActive(!paused);
    });
}

void ApparentWindModuleManager::OnDisable() {
    _pause.Unsubscribe();
}

// ---- states ----

void ApparentWindModuleManager::ChangeState(GameState newState) {
    ApparentWindModuleGuiManager* gui = guiManager.get();
    switch (newState) {
        case GameState::Intro:
            if (gui && gui->gameplayUI) gui->gameplayUI->SetActive(false);
            if (animHandler) animHandler->SetAllowInput(false);
            break;
        case GameState::Playing:
            // Restarted on every entry, including a try again, so the time sent on completion
            // covers the latest attempt alone.
            startTime = engine::Time::time();
            if (gui && gui->instructionsUI) gui->instructionsUI->SetActive(false);
            if (gui && gui->gameplayUI) gui->gameplayUI->SetActive(true);
            if (animHandler) animHandler->SetAllowInput(true);
            break;
        case GameState::Complete: {
            if (animHandler) animHandler->SetAllowInput(false);
            if (gui && gui->gameplayUI) gui->gameplayUI->SetActive(false);
            ModuleSummary* summary = ModuleSummary::instance();
            // The button callback can run long after this call, so it holds a reference and checks
            // it before use.
            engine::Ref<ApparentWindModuleManager> self(this);
            if (summary) {
                summary->SetMessage(LocalizationManager::GetPhrase(TextKeys::sumApparentWind, this));
                summary->ShowTryAgainButton([self] {
                    if (self) self->ChangeState(GameState::Playing);
                });
                summary->ShowMainMenuButton();
            }
            if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
                analytics->SendModeCompleteEvent(levelName, "", engine::Time::time() - startTime, {});
            }
            AwardStarsAndSave();
            // The listener is added before the first notice is requested, so a completion raised
            // at once is not missed. With no notice screen the summary opens straight away.
            if (AwardNotificationScreen* notices = AwardNotificationScreen::instance()) {
                engine::Ref<ModuleSummary> show(summary);
                notices->onComplete.AddListener([show] {
                    if (show) show->ShowSummary();
                });
                notices->ShowNextNotification();
            } else if (summary) {
                summary->ShowSummary();
            }
            break;
        }
    }
    // Set last, so gameState still holds the state being left while the steps above run.
    gameState = newState;
}

void ApparentWindModuleManager::PressedMainMenuButton() {
    GameManager::instance().LoadMainMenu();
}

void ApparentWindModuleManager::SelectedPoS(int index) {
    // Valid indices are 0 to 9; others are dropped before they can reach the array.
    if (index < 0 || index >= static_cast<int>(pointsOfSailClicked.size())) return;
    pointsOfSailClicked[static_cast<size_t>(index)] = true;
    for (bool clicked : pointsOfSailClicked) {
        if (!clicked) return;
    }
    // Without a record the tap is still marked, but there is nowhere to keep the award flag.
    if (!_appWindSaveData) return;
    if (isWindSpeedSetToHigh)
        _appWindSaveData->clickedAllPointsOfSailHeavyWind = true;
    else
        _appWindSaveData->clickedAllPointsOfSailLightWind = true;
}

void ApparentWindModuleManager::AwardStarsAndSave() {
    ApparentWindModuleSaveData* record = _appWindSaveData.get();
    if (!record) return;
    // Once set, this flag is not worked out again, so unread pages on a later visit cannot take it
    // back.
    if (!record->readAllInstructions) {
        bool all = true;
        // A missing page counts as unread, while an empty list leaves the result true.
        for (const auto& page : learnPages) all = all && page && page->pageHasBeenRead();
        record->readAllInstructions = all;
    }
    SaveDataManager& saves = SaveDataManager::instance();
    if (record->readAllInstructions) saves.SetAwardDataStarCount(instructionsAwardIndex, 1);
    if (record->clickedAllPointsOfSailLightWind) saves.SetAwardDataStarCount(lightAwardIndex, 1);
    if (record->clickedAllPointsOfSailHeavyWind) saves.SetAwardDataStarCount(heavyAwardIndex, 1);
    // The base class gets a deep copy, so this object keeps its own record and can go on changing
    // it after the save.
    levelSaveData = record->DeepClone();
    SaveLevelSaveData();
}

// ---- the wind strength ----

void ApparentWindModuleManager::WindSpeedToggleButton() {
    // Presses during a camera move are ignored, which stops two MoveCamera coroutines from pulling
    // the camera in different directions.
    if (cameraIsLerping) return;
    cameraIsLerping = true;
    const bool toHigh = !isWindSpeedSetToHigh;
    engine::Transform* from = toHigh ? lowWindCameraPos.get() : highWindCameraPos.get();
    engine::Transform* to = toHigh ? highWindCameraPos.get() : lowWindCameraPos.get();
    if (mainCamera && from && to) {
        StartCoroutine(MoveCamera(from->localPosition(), to->localPosition()));
    } else {
        // No coroutine starts here to clear the flag, and left set it would block every later
        // press.
        cameraIsLerping = false;
    }
    if (apparentWindBoatControl) apparentWindBoatControl->SetHighSpeed(toHigh);
    if (ApparentWindModuleGuiManager* gui = guiManager.get()) {
        if (gui->lowWindButton) gui->lowWindButton->SetActive(!toHigh);
        if (gui->highWindButton) gui->highWindButton->SetActive(toHigh);
    }
    if (circle1) circle1->SetLocalScale(engine::Vector3(toHigh ? 0.3f : 0.2f));
    // This reaches every line renderer the search finds, not just those in lines, so a line added
    // for another purpose takes these widths too.
    for (engine::LineRenderer* line : engine::FindObjectsOfType<engine::LineRenderer>()) {
        line->SetWidth(toHigh ? 0.225f : 0.15f);
    }
    isWindSpeedSetToHigh = toHigh;
}

engine::Coroutine ApparentWindModuleManager::MoveCamera(engine::Vector3 from, engine::Vector3 to) {
    float elapsed = 0;
    while (elapsed < cameraMoveSeconds) {
        elapsed += engine::Time::deltaTime();
        if (!mainCamera) break;
        engine::Transform& camera = mainCamera->transform();
        // Snaps to the exact target from 99% of the time on, about 0.347 s. At a steady 60 frames
        // a second step 20 is at 95% and step 21 snaps.
        if (elapsed / cameraMoveSeconds >= 0.99f) {
            camera.SetLocalPosition(to);
            break;
        }
        camera.SetLocalPosition(AwSlerpPosition(from, to, elapsed / cameraMoveSeconds));
        co_await engine::NextFrame{};
    }
    // Puts the camera on target however the loop ended, and the flag is cleared even if the camera
    // has gone, so the switch works again.
    if (mainCamera) mainCamera->transform().SetLocalPosition(to);
    cameraIsLerping = false;
}

// ---- the wind triangle ----

void ApparentWindModuleManager::LateUpdate() {
    if (mastRendererPosition && boatVelocityRendererOrigin && windLineRendererOrigin) {
        const engine::Vector3 boatVelocity =
            apparentWindBoatControl ? apparentWindBoatControl->velocity() : engine::Vector3(0);
        // The boat's corner lies along its velocity from the mast: 5.6 knots is 2.88 m/s, times
        // 1.1 gives about 3.17 units.
        const engine::Vector3 velocityPoint =
            mastRendererPosition->position() + boatVelocity * boatVelocityRendererOffsetScalar;
        boatVelocityRendererOrigin->SetPosition(velocityPoint);
        const float windLength =
            isWindSpeedSetToHigh ? highWindSpeedRendererOffset : lowWindSpeedRendererOffset;
        // The wind's corner lies 8 or 14 units further along +Z, slightly raised. With the boat's
        // corner 3.17 units off along X in light wind, the side back to the mast is about 8.6
        // long.
        windLineRendererOrigin->SetPosition(velocityPoint + engine::Vector3(0, 0, 1) * windLength +
                                            engine::Vector3(0, 1, 0) * 0.05f);
    }
    // The lines read their end points here, so they must follow the placement above or they would
    // trail a frame behind.
    for (const auto& line : lines) {
        if (line) line->UpdatePosition();
    }
    UpdateWindLineArrows.Invoke();
}

void ApparentWindModuleManager::Inspect(engine::Inspector& out) const {
    BaseLevelManager::Inspect(out);
    out.Field("gameState", AwStateName(gameState));
    out.Field("isWindSpeedSetToHigh", isWindSpeedSetToHigh);
    out.Field("cameraIsLerping", cameraIsLerping);
    // Written as 0 or 1 in ring order, so index 3 touched alone shows a single 1 in fourth place.
    std::vector<int> clicked;
    for (bool c : pointsOfSailClicked) clicked.push_back(c ? 1 : 0);
    out.Field("pointsOfSailClicked", clicked);
    if (const ApparentWindModuleSaveData* r = _appWindSaveData.get()) {
        out.Field("readAllInstructions", r->readAllInstructions);
        out.Field("clickedAllPointsOfSailLightWind", r->clickedAllPointsOfSailLightWind);
        out.Field("clickedAllPointsOfSailHeavyWind", r->clickedAllPointsOfSailHeavyWind);
    }
}
