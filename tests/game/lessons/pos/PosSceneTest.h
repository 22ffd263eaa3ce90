/*
 * Loads the points-of-sail scene and plays it as a learner would, by clicking screen objects,
 * turning the boat to a zone and submitting answers. A test calls Open first, then starts a mode.
 * The answer helpers read the question open at that moment, so they need a quiz under way. Each
 * action ends by running frames, so the scene has reacted before the test looks at it.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiSystem.h"
#include "game/lessons/pos/ApparentWindAnimHandler.h"
#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/scenes/SceneList.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Timer.h"
#include "support/ShellTest.h"

namespace pos_test {

// The points-of-sail scene as the game builds it, on a fresh data folder, with its instructions closed.
class PosSceneTest : public testing_support::ShellTest {
protected:
    // Loads no scene yet, so a derived fixture can set the device and screen size in its own
    // constructor before Open builds the scene.
    PosSceneTest() {
        StartRun();
        RegisterGameScenes();
    }

    // With false the instructions stay up, for tests that click their way through them.
    void Open(bool closeInstructions = true) {
        engine::SceneManager::LoadScene("POS");
        Frames(2);
        if (closeInstructions) {
            engine::GameObject::FindAtPath("Canvas/Instructions")->SetActive(false);
            Manager().SwitchToModeMenu();
            Frame();
        }
    }
    // Looked up afresh on each call, so the reference stays right after the scene is loaded again.
    // The scene must be open.
    static POSModuleManager& Manager() { return *engine::FindObjectOfType<POSModuleManager>(); }
    static ApparentWindAnimHandler& Picker() { return *engine::FindObjectOfType<ApparentWindAnimHandler>(); }
    static Timer& QuestionTimer() { return *CommonUI::instance()->timer(); }

    // Starts a quiz and lets it open its first question.
    void StartQuiz(POSModuleManager::GameMode mode) {
        if (mode == POSModuleManager::GameMode::Advanced)
            Manager().SwitchToAdvancedMode();
        else
            Manager().SwitchToBasicMode();
        Frames(4);
    }
    // Questions carry display names while the picker takes zone names; the shared index into the
    // zone table links the two.
    static std::string ZoneOf(const std::string& displayName) {
        return std::string(kPointOfSailZones[PointOfSailDisplayIndex(displayName)].zoneName);
    }
    // Empty when no question is open.
    static std::string OpenAnswer() {
        const Term* open = Manager().openQuestion();
        return open ? POSModuleManager::TitleAsDisplayName(open->pointOfSailAnswer) : std::string();
    }
    // Turns the boat to `zone` and submits, then lets the lesson judge it and open what comes next.
    void Answer(const std::string& zone) {
        Picker().SetAnimationStateForPOS(zone);
        Manager().SubmitAnswer();
        Frames(4);
    }
    void AnswerRight() { Answer(ZoneOf(OpenAnswer())); }
    void AnswerWrong() {
        const std::string right = ZoneOf(OpenAnswer());
        // Any zone but the right one will do: Run, or Irons when Run is the answer.
        Answer(right == "Run" ? "Irons" : "Run");
    }
    void Click(const char* path) {
        engine::GameObject* object = engine::GameObject::FindAtPath(path);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(object, nullptr) << path;
        std::string problem;
        EXPECT_TRUE(engine::UiSystem::Click(*object, &problem)) << path << ": " << problem;
        Frame();
    }

    engine::ScriptedInput input;
};

}  // namespace pos_test
