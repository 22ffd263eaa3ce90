// On each screen the points-of-sail lesson meets and at each step a learner takes through it: every button
// is a fingertip high (9 mm on a phone) and none lies over another, and nothing to read or press lies under
// a phone's notch.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PosSceneTest.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/UiLook.h"

namespace {

using namespace engine;

struct Device {
    const char* name;
    int width, height;
    DeviceKind kind;
    int notch;  // the safe area's inset on the left and right, in pixels
};
void PrintTo(const Device& device, std::ostream* out) {
    *out << device.name;
}

const RectTransform& RectOf(const Component& c) {
    return static_cast<const RectTransform&>(c.transform());
}

template <class T>
std::vector<const T*> ShownWidgets() {
    std::vector<const T*> shown;
    for (const T* item : FindObjectsOfType<T>(false)) {
        if (item->gameObject().activeInHierarchy()) shown.push_back(item);
    }
    return shown;
}

bool Apart(const UiRect& a, const UiRect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

class PosLayout : public pos_test::PosSceneTest, public testing::WithParamInterface<Device> {
protected:
    PosLayout() {
        const Device& d = GetParam();
        Application::SetDeviceKind(d.kind);
        Screen::SetSize(d.width, d.height);
        UiSystem::SetScreenSize({static_cast<float>(d.width), static_cast<float>(d.height)});
        Screen::SetSafeArea({static_cast<float>(d.notch), 0, static_cast<float>(d.width - 2 * d.notch),
                             static_cast<float>(d.height)});
    }

    // Checks what the learner can see now.
    static void CheckLayout(const std::string& step) {
        SCOPED_TRACE(step);
        UiSystem::UpdateLayout();
        const std::vector<const Button*> buttons = ShownWidgets<Button>();
        ASSERT_FALSE(buttons.empty());
        for (size_t i = 0; i < buttons.size(); ++i) {
            const RectTransform& rect = RectOf(*buttons[i]);
            EXPECT_GE(rect.rect().height, UiLook::touchHeight - 0.01f) << rect.Path();
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_TRUE(Apart(rect.ScreenRect(), RectOf(*buttons[j]).ScreenRect()))
                    << rect.Path() << " overlaps " << RectOf(*buttons[j]).Path();
            }
        }
        const Device& d = GetParam();
        std::vector<const Component*> readOrPressed(buttons.begin(), buttons.end());
        for (const Text* text : ShownWidgets<Text>()) {
            if (!text->text.empty()) readOrPressed.push_back(text);
        }
        for (const Component* item : readOrPressed) {
            const UiRect onScreen = RectOf(*item).ScreenRect();
            EXPECT_GE(onScreen.x, d.notch - 0.5f) << RectOf(*item).Path();
            EXPECT_LE(onScreen.x + onScreen.width, d.width - d.notch + 0.5f) << RectOf(*item).Path();
        }
    }
};

TEST_P(PosLayout, ButtonsAreAFingertipHighApartAndClearOfTheNotch) {
    Open(false);
    Frames(30);
    CheckLayout("the first slide");
    Click("Canvas/Instructions/Deck/SkipButton");
    Frames(30);
    CheckLayout("the last slide");
    Click("Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton");
    Frames(30);
    CheckLayout("the mode menu");
    Click("Canvas/ModeMenu/Panel/LearnButton");
    Frames(30);
    CheckLayout("learn mode with its hint");
    Click("Canvas/SafeArea/Sidebar/LearnPanel/ModesButton");
    Click("Canvas/ModeMenu/Panel/BasicButton");
    Frames(30);
    CheckLayout("the quiz");
}

// Every point of sail's description in the learn sidebar, in both languages and with its "learn more" shown
// where there is one: each text fits its box, and no text or button lies over another.
TEST_P(PosLayout, EveryLearnDescriptionFitsTheSidebarWithoutOverlapping) {
    Open();
    Click("Canvas/ModeMenu/Panel/LearnButton");
    Frames(5);
    const GameObject& sidebar = *GameObject::FindAtPath("Canvas/SafeArea/Sidebar");
    for (Language language : {Language::en_us, Language::de_de}) {
        LocalizationManager::instance().SetLanguage(language);
        for (const PointOfSailZone& zone : kPointOfSailZones) {
            Picker().SetAnimationStateForPOS(std::string(zone.zoneName));
            Frames(2);
            const Button* more =
                GameObject::FindAtPath("Canvas/SafeArea/Sidebar/LearnPanel/Details/LearnMoreButton")
                    ->GetComponent<Button>();
            // The learn award's notice comes up once all ten are seen; the sidebar under it is what counts.
            if (more->interactable()) Manager().LearnMoreButtonUpdateDetails();
            Frames(2);
            UiSystem::UpdateLayout();
            const std::string step =
                std::string(zone.zoneName) + (language == Language::de_de ? " de" : " en");
            std::vector<std::pair<std::string, UiRect>> boxes;
            for (const Text* text : sidebar.GetComponentsInChildren<Text>()) {
                if (text->text.empty() || text->gameObject().GetComponentInParent<Button>()) continue;
                const UiRect box = RectOf(*text).ScreenRect();
                const float scale = box.height / RectOf(*text).rect().height;
                // A stacked text's box is its own height in canvas units; the glyphs, drawn at whole pixels,
                // may come out a pixel or two taller.
                EXPECT_LE(text->layout().height * scale, box.height + 2) << step << ": " << text->text;
                boxes.emplace_back(RectOf(*text).Path(), box);
            }
            for (const Button* button : sidebar.GetComponentsInChildren<Button>())
                boxes.emplace_back(RectOf(*button).Path(), RectOf(*button).ScreenRect());
            for (size_t i = 0; i < boxes.size(); ++i) {
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_TRUE(Apart(boxes[i].second, boxes[j].second))
                        << step << ": " << boxes[i].first << " overlaps " << boxes[j].first;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PosLayout,
                         testing::Values(Device{"Laptop", 1280, 720, DeviceKind::Desktop, 0},
                                         Device{"NotchedPhone", 2340, 1080, DeviceKind::Handheld, 132},
                                         Device{"Tablet", 2048, 1536, DeviceKind::Handheld, 0},
                                         Device{"UprightTablet", 1536, 2048, DeviceKind::Handheld, 0}),
                         [](const testing::TestParamInfo<Device>& shown) {
                             return std::string(shown.param.name);
                         });

}  // namespace
