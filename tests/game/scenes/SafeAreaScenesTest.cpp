// Every scene a learner meets on a notched phone lying on its side: nothing that can be pressed or dragged
// lies under the notch or the rounded corners, on either side.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneList.h"
#include "support/ClickThrough.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// With these numbers the safe area runs from x = 132 to x = 2340 - 132 = 2208, which is 2076
// pixels wide.
constexpr int kWidth = 2340, kHeight = 1080, kInset = 132;

struct SceneCase {
    const char* scene;
    std::vector<const char*> clicks;  // what the learner presses first, to reach the screen worth checking
};

// Sets up the phone before any scene is loaded, so that scenes are built with the device kind,
// size and safe area already in place.
class SafeAreaScenes : public testing_support::EngineTest, public testing::WithParamInterface<SceneCase> {
protected:
    SafeAreaScenes() {
        Application::SetPersistentDataPath(data.path().string());
        Application::SetDeviceKind(DeviceKind::Handheld);
        Screen::SetSize(kWidth, kHeight);
        UiSystem::SetScreenSize({kWidth, kHeight});
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        // The inset comes off both sides, although a notch sits on one, because the rounded
        // corners on the other side must stay clear too.
        Screen::SetSafeArea({kInset, 0, kWidth - 2 * kInset, kHeight});
    }
    testing_support::TempDir data;
};

TEST_P(SafeAreaScenes, NothingToPressLiesUnderTheNotch) {
    RegisterGameScenes();
    SceneManager::LoadScene(GetParam().scene);
    Frames(3);
    // A fatal failure inside ClickThrough only leaves that function; the macro ends the test as
    // well, so a missed click is not followed by checks on the wrong screen.
    ASSERT_NO_FATAL_FAILURE(testing_support::ClickThrough(GetParam().clicks, [this] { Frames(30); }));
    UiSystem::UpdateLayout();
    int checked = 0;
    for (Selectable* control : FindObjectsOfType<Selectable>(false)) {
        auto* rect = dynamic_cast<RectTransform*>(&control->transform());
        if (!rect) continue;
        const UiRect onScreen = rect->ScreenRect();
        // A control as wide as the screen has to reach under the notch, so it is not measured. The
        // one pixel of slack absorbs rounding.
        const bool coversTheScreen = onScreen.width >= kWidth - 1;
        // Only left and right matter here: a control wholly beyond either edge, such as a slide
        // waiting its turn, cannot be pressed.
        const bool offScreen = onScreen.x >= kWidth || onScreen.x + onScreen.width <= 0;
        if (coversTheScreen || offScreen) continue;
        ++checked;
        // Half a pixel is allowed for rounding, so a left edge passes from 131.5 and a right edge
        // up to 2208.5.
        EXPECT_GE(onScreen.x, kInset - 0.5f) << control->transform().Path();
        EXPECT_LE(onScreen.x + onScreen.width, kWidth - kInset + 0.5f) << control->transform().Path();
    }
    // Without this the test would pass when the loop skipped every control.
    EXPECT_GT(checked, 0) << "the screen offers nothing to press";
}

// The scene name becomes the test name, and gtest needs those to be unique, so a second case for
// the same scene would need another naming rule.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SafeAreaScenes,
    testing::Values(SceneCase{SceneNames::MainMenu, {"Canvas/StartPanel"}},
                    SceneCase{SceneNames::FreeSail, {"HUD/Instructions/Panel/StartButton"}},
                    SceneCase{SceneNames::PointsOfSail,
                              {"Canvas/Instructions/Deck/SkipButton",
                               "Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton",
                               "Canvas/ModeMenu/Panel/BasicButton"}}),
    [](const testing::TestParamInfo<SceneCase>& shown) { return std::string(shown.param.scene); });

}  // namespace
