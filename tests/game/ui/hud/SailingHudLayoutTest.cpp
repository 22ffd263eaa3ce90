// The sailing HUD on a laptop, a wide phone and a 4:3 tablet: every widget on the screen, none over
// another or over the game's menu button, and the sliders big enough for a thumb.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/hud/Messages.h"
#include "game/ui/hud/SailingHud.h"
#include "support/EngineTest.h"

namespace hud_test {
namespace {

using namespace engine;

// One screen to test: size in pixels, and dots per inch to turn millimetres into pixels. The name
// also becomes part of the test's name.
struct Device {
    const char* name;
    int width, height;
    float dpi;
};

// The bounds of a widget and everything drawn inside it, in screen pixels.
UiRect Extent(const GameObject& object) {
    // The cast is unchecked, so the object passed in must have a RectTransform. The recursion
    // keeps to this by skipping children that have none, along with whatever is below them.
    const auto& rect = static_cast<const RectTransform&>(object.transform());
    UiRect r = rect.ScreenRect();
    Vector2 lo = r.min(), hi = r.max();
    for (const Transform* child : object.transform().children()) {
        if (!dynamic_cast<const RectTransform*>(child)) continue;
        const UiRect c = Extent(child->gameObject());
        // Grows the box corner by corner: a parent spanning 0 to 100 with a child from -20 to 50
        // gives -20 to 100. A child that sticks out of its parent is therefore caught by the
        // overlap check.
        lo = glm::min(lo, c.min());
        hi = glm::max(hi, c.max());
    }
    return UiRect::MinMax(lo, hi);
}

class HudLayout : public testing_support::EngineTest, public testing::WithParamInterface<Device> {};

TEST_P(HudLayout, EveryWidgetFitsAndNoneOverlaps) {
    const Device d = GetParam();
    // Size and density are set before the HUD is built, so everything that depends on the screen
    // starts from this device's values.
    Screen::SetSize(d.width, d.height);
    Screen::SetDpi(d.dpi);
    UiSystem::SetScreenSize({static_cast<float>(d.width), static_cast<float>(d.height)});
    SailingHud hud = BuildSailingHud();
    // The warning gives the message area two lines of real text, so it is measured while in use.
    hud.messages->ShowWarning("WRONG WAY\nTURN BACK");
    Frame();
    // Brings the rectangles up to date before any are read.
    UiSystem::UpdateLayout();

    struct Widget {
        std::string name;
        UiRect rect;
    };
    std::vector<Widget> widgets;
    for (const char* path :
         {"HUD/SafeArea/WindIndicator", "HUD/SafeArea/Compass", "HUD/SafeArea/Speedometer",
          "HUD/SafeArea/PointOfSailDisplay", "HUD/SafeArea/RudderSlider", "HUD/SafeArea/BoomSlider",
          "HUD/SafeArea/Messages", "HUD/SafeArea/ScoreDisplay", "HUD/SafeArea/StopWatch",
          "HUD/SafeArea/DirectionHint/LeftHint", "HUD/SafeArea/DirectionHint/RightHint"}) {
        GameObject* object = GameObject::FindAtPath(path);
        // Stops here if a widget is renamed or moved, as the next line dereferences the pointer.
        ASSERT_NE(object, nullptr) << path;
        widgets.push_back({path, Extent(*object)});
    }
    // The game manager's menu button: 76 canvas units square, 24 in from the top-right corner.
    const float scale = hud.root->GetComponent<Canvas>()->scaleFactor();
    // The scale factor turns canvas units into pixels: at a scale of 1.5 the 100 units become 150
    // pixels.
    const float menu = (24 + 76) * scale;
    // The square reaches into the corner, so the 24-unit margin is kept free as well as the
    // button. Screen y grows upward, which is why the top edge is at d.height.
    widgets.push_back({"menu button", UiRect(d.width - menu, d.height - menu, menu, menu)});

    for (size_t i = 0; i < widgets.size(); ++i) {
        const UiRect& r = widgets[i].rect;
        EXPECT_GE(r.xMin(), 0) << widgets[i].name;
        EXPECT_GE(r.yMin(), 0) << widgets[i].name;
        // Half a pixel of slack allows for float rounding after scaling.
        EXPECT_LE(r.xMax(), d.width + 0.5f) << widgets[i].name;
        EXPECT_LE(r.yMax(), d.height + 0.5f) << widgets[i].name;
        // Starting at i + 1 compares each pair once and never a widget with itself: 12 rectangles
        // make 66 pairs.
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            EXPECT_FALSE(r.Overlaps(widgets[j].rect)) << widgets[i].name << " overlaps " << widgets[j].name;
        }
    }

    // A thumb is about 9 mm wide; the slider handles are at least that.
    const float nineMillimetres = 0.9f * d.dpi / 2.54f;
    // 0.9 cm over 2.54 cm per inch, times the density, is about 34 pixels at 96 dpi, 94 at 264 and
    // 140 at 396. The handle's own rectangle is measured, without its children.
    for (Slider* slider : {hud.rudderSlider, hud.boomSlider}) {
        const UiRect handle = slider->handleRect->ScreenRect();
        EXPECT_GE(handle.height, nineMillimetres) << slider->gameObject().name;
        EXPECT_GE(handle.width, nineMillimetres) << slider->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         testing::Values(Device{"laptop", 1280, 720, 96}, Device{"phone", 2340, 1080, 396},
                                         Device{"tablet", 2048, 1536, 264},
                                         Device{"uprightTablet", 1536, 2048, 264},
                                         Device{"small window", 1024, 600, 96}),
                         [](const testing::TestParamInfo<Device>& shown) {
                             // GoogleTest does not accept spaces in parameter names, so "small
                             // window" becomes "small_window".
                             std::string name = shown.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace hud_test
