// The one-time hint on picking a point of sail: it comes with the first mode the learner starts, hides
// none of the zones while it shows, goes away in any of the learner's ways and never comes back, not even
// after the game is started again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PosSceneTest.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/lessons/pos/PickerCameraFit.h"
#include "game/save/PrefKeys.h"

namespace {

constexpr const char* kHintPath = "Canvas/SafeArea/Hints/Hint_hint_keyboard";

class PickingHintTest : public pos_test::PosSceneTest {
protected:
    static engine::GameObject* Hint() { return engine::GameObject::FindAtPath(kHintPath); }
    static bool HintShowing() { return Hint() && Hint()->activeInHierarchy(); }
    static PickerCameraFit& Fit() { return *engine::FindObjectOfType<PickerCameraFit>(); }

    // As the learner comes to it: through the instructions to the mode menu, then into learn mode.
    void StartLearning() {
        Open(false);
        Click("Canvas/Instructions/Deck/SkipButton");
        Click("Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton");
        Click("Canvas/ModeMenu/Panel/LearnButton");
        Frames(2);
    }

    // The game closed and started again on the same data folder.
    void Restart() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(1234u);
        engine::Application::SetPersistentDataPath(data.path().string());
        RegisterGameScenes();
    }

    enum class Way { OkButton, ArrowKey, ModeMenu };
    void PutAway(Way way) {
        switch (way) {
            case Way::OkButton:
                Click((std::string(kHintPath) + "/OkButton").c_str());
                break;
            case Way::ArrowKey:
                input.SetAxis("Horizontal", 1);
                Frame();
                input.SetAxis("Horizontal", 0);
                break;
            case Way::ModeMenu:
                Click("Canvas/SafeArea/Sidebar/LearnPanel/ModesButton");
                break;
        }
    }

    // Where the main camera shows a point, in pixels from the foot of the screen.
    static float ScreenHeightOf(engine::Vector3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world).y;
    }
};

TEST_F(PickingHintTest, TheFirstModeBringsTheHintAndTheRingMakesRoomAboveIt) {
    StartLearning();
    ASSERT_TRUE(HintShowing());
    EXPECT_TRUE(engine::Preferences::HasKey(PrefKeys::OneTimePopUpKey(PrefKeys::keyboardHint)));

    const engine::UiRect card = static_cast<engine::RectTransform&>(Hint()->transform()).ScreenRect();
    const engine::Vector3 up = engine::Camera::main()->transform().rotation() * engine::Vec::up;
    const float zoneRadius = 1.95f;
    for (const PointOfSailZone& zone : kPointOfSailZones) {
        const engine::Vector3 centre =
            engine::GameObject::FindAtPath("Picker/Zones/" + std::string(zone.zoneName))
                ->transform()
                .position();
        // The lowest point of the zone's disc on the screen.
        EXPECT_GT(ScreenHeightOf(centre - up * zoneRadius), card.y + card.height) << zone.zoneName;
    }

    // A tap on a zone low on the ring reaches it.
    const engine::Vector3 run = engine::GameObject::FindAtPath("Picker/Zones/Run")->transform().position();
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(run);
    input.Pointer(engine::PointerAction::Down, at.x, at.y);
    Frame();
    input.Pointer(engine::PointerAction::Up, at.x, at.y);
    Frames(2);
    EXPECT_EQ(Manager().currAnimState, "Run");
    EXPECT_FALSE(HintShowing()) << "the learner has done what it says";
    EXPECT_FLOAT_EQ(Fit().ringLift(), 0) << "the ring takes the whole water again";
}

TEST_F(PickingHintTest, EachWayOfPuttingTheHintAwayKeepsItAwayForGood) {
    for (const Way way : {Way::OkButton, Way::ArrowKey, Way::ModeMenu}) {
        SCOPED_TRACE(static_cast<int>(way));
        engine::Preferences::DeleteKey(PrefKeys::OneTimePopUpKey(PrefKeys::keyboardHint));
        StartLearning();
        ASSERT_TRUE(HintShowing());
        PutAway(way);
        Frames(2);
        EXPECT_FALSE(HintShowing());

        // Back to the menu and into a quiz: no hint.
        Manager().SwitchToModeMenu();
        Frame();
        Click("Canvas/ModeMenu/Panel/BasicButton");
        Frames(2);
        EXPECT_FALSE(HintShowing());

        // Nor after the game is started again.
        Restart();
        StartLearning();
        EXPECT_FALSE(HintShowing());
        EXPECT_FLOAT_EQ(Fit().ringLift(), 0);
    }
}

}  // namespace
