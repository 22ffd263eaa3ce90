// The lesson summary, the award notice, the congratulations panel and a hint card on a laptop, a notched
// phone and a 4:3 tablet, in both languages: every panel on the screen, every text inside its box, no
// button over another, and every button at least 9 mm high on the handhelds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/awards/AwardPanel.h"
#include "game/ui/awards/CongratulationsLayout.h"
#include "game/ui/awards/CongratulationsPopUp.h"
#include "game/ui/popups/HintLayout.h"
#include "game/ui/popups/OneTimePopup.h"

namespace {

using engine::GameObject;
using engine::UiRect;

// One screen and language to lay the panels out on. Width and height are in pixels. `dpi` turns
// button heights into millimetres, and `handheld` sets the device kind and decides whether the 9
// mm rule applies. A `language` of "de" selects German; any other value selects English.
struct Device {
    const char* name;
    int width, height;
    float dpi;
    bool handheld;
    const char* language;
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so the hyphen of
// "en-us" is replaced, giving for example "Phone_en_us". The language has to be part of the name
// because each device is listed twice and names must be unique.
std::string PrintDevice(const testing::TestParamInfo<Device>& shown) {
    std::string name = std::string(shown.param.name) + "_" + shown.param.language;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

class PanelLayout : public ui_test::UiTest, public testing::WithParamInterface<Device> {
protected:
    // UiTest's constructor has already opened the lesson by now. The device kind, screen, dpi and
    // language are set before the GameManager call and the frame, so that frame runs with this
    // device's values.
    PanelLayout() {
        const Device& d = GetParam();
        engine::Application::SetDeviceKind(d.handheld ? engine::DeviceKind::Handheld
                                                      : engine::DeviceKind::Desktop);
        SetScreen(d.width, d.height);
        engine::Screen::SetDpi(d.dpi);
        LocalizationManager::instance().SetLanguage(std::string(d.language) == "de" ? Language::de_de
                                                                                    : Language::en_us);
        GameManager::instance();
        Frame();
    }

    // Checks everything shown under `root`.
    void CheckShown(const GameObject& root, const std::string& what) {
        // Brings the rectangles up to date here, so a caller may hide or show something and check
        // at once without running a frame.
        engine::UiSystem::UpdateLayout();
        const Device& d = GetParam();
        const UiRect screen{0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
        std::vector<UiRect> buttons;
        // Without the `true` argument the search leaves out hidden objects, so only what is on
        // show is measured.
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const UiRect box = text->rectTransform().ScreenRect();
            const engine::TextLayoutResult& laid = text->layout();
            // The text's layout is measured in the rect's own units, the box in screen pixels. The
            // ratio of the two heights converts one to the other: a rect 50 units high drawn 75
            // pixels high gives 1.5, so text 40 units tall counts as 60 pixels. The same factor
            // serves for the width, which relies on the canvas scaling both axes alike.
            const float scale = box.height / text->rectTransform().rect().height;
            EXPECT_LE(laid.height * scale, box.height + 1) << what << ": '" << text->text << "' is too tall";
            EXPECT_LE(laid.width * scale, box.width + 1) << what << ": '" << text->text << "' is too wide";
            EXPECT_TRUE(Inside(box, screen)) << what << ": '" << text->text << "' is off the screen";
        }
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            const UiRect box = button->rectTransform().ScreenRect();
            EXPECT_TRUE(Inside(box, screen)) << what << ": " << button->gameObject().name;
            // Pixels divided by dots per inch are inches, and 25.4 mm make an inch. At 403 dpi a
            // button needs at least 143 pixels, at 264 dpi at least 94.
            if (d.handheld) {
                EXPECT_GE(box.height / d.dpi * 25.4f, 9.0f) << what << ": " << button->gameObject().name;
            }
            // Each button is compared with those before it and added to the list afterwards, so
            // every pair is tested once and no button is tested against itself.
            for (const UiRect& other : buttons)
                EXPECT_FALSE(Overlap(box, other)) << what << ": " << button->gameObject().name;
            buttons.push_back(box);
        }
    }

    static bool Inside(const UiRect& a, const UiRect& b) {
        return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.xMax() <= b.xMax() + 0.5f &&
               a.yMax() <= b.yMax() + 0.5f;
    }
    // Buttons that merely touch, or share up to half a pixel, do not count as overlapping. With
    // one ending at x = 100, a neighbour starting at 99.5 passes, while one starting at 99
    // overlaps it in x.
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f &&
               b.y < a.yMax() - 0.5f;
    }
};

TEST_P(PanelLayout, TheFullSummaryFits) {
    ModuleSummary& summary = *GameManager::instance().moduleSummary;
    summary.SetMessage(LocalizationManager::GetPhrase(TextKeys::sumPosAdvanced));
    summary.SetTime(3599.9f, 0);
    summary.SetAccuracy(1.0f, 0.35f);
    // All three buttons are asked for together, so the overlap check sees them side by side.
    summary.ShowTryAgainButton({});
    summary.ShowContinueButton({});
    summary.ShowMainMenuButton();
    summary.ShowSummary();
    Frame();
    CheckShown(summary.gameObject(), "summary");
}

TEST_P(PanelLayout, EveryAwardsNoticeFits) {
    AwardNotificationScreen& screen = *AwardNotificationScreen::instance();
    screen.ShowNextNotification();  // shows the screen (and closes it again: nothing queued)
    // The call above left the screen closed, so its direct children are switched on by hand;
    // otherwise CheckShown would find nothing to measure.
    for (engine::Transform* child : screen.transform().children()) child->gameObject().SetActive(true);
    const int awards = SaveDataManager::instance().GetAwardCount();
    for (int i = 0; i < awards; ++i) {
        // The stars are saved before the index is set, because SetAwardIndex builds the star row
        // from the saved count. The frame that follows clears away the previous award's stars.
        SaveDataManager::instance().SetAwardDataStarCount(i, 3);
        screen.awardPanel->SetAwardIndex(i);
        Frame();
        CheckShown(screen.gameObject(), "award " + std::to_string(i));
    }
}

TEST_P(PanelLayout, TheCongratulationsPanelAndAHintFit) {
    GameObject& canvas = UiKit::Canvas("LessonCanvas", 0);
    UiKit::Rect(canvas).Stretch();
    CongratulationsPopUp& popUp = CongratulationsLayout::Build(canvas.transform());
    GameObject& holder = UiKit::Node("Hints", &canvas.transform());
    UiKit::Rect(holder).Stretch();
    OneTimePopup& hints = holder.AddComponent<OneTimePopup>();
    hints.showAllPopups = true;
    HintLayout::AddHint(hints, PrefKeys::cameraHint, TextKeys::hintCamera);
    Frame();
    popUp.InitializeCongratulationsPanel(LocalizationManager::GetPhrase(TextKeys::lessonManOverboard));
    // InitializeCongratulationsPanel decides about the share button itself and leaves it hidden
    // for a plain lesson on a desktop, so it is switched on afterwards to test the row with both
    // buttons.
    popUp.ShowShareButton(true);
    Frame();
    CheckShown(*popUp.congratsPanel, "congratulations");
    // Each panel is checked under its own root, so the hint's buttons are never compared with
    // those of the congratulations panel.
    popUp.congratsPanel->SetActive(false);
    CheckShown(holder, "hint");
}

// Eight devices times three tests make 24 runs, with names such as
// "Screens/PanelLayout.TheFullSummaryFits/Phone_de".
INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout,
                         testing::Values(Device{"Laptop", 1280, 720, 96, false, "en-us"},
                                         Device{"Laptop", 1280, 720, 96, false, "de"},
                                         Device{"Phone", 2340, 1080, 403, true, "en-us"},
                                         Device{"Phone", 2340, 1080, 403, true, "de"},
                                         Device{"Tablet", 2048, 1536, 264, true, "en-us"},
                                         Device{"Tablet", 2048, 1536, 264, true, "de"},
                                         Device{"UprightTablet", 1536, 2048, 264, true, "en-us"},
                                         Device{"UprightTablet", 1536, 2048, 264, true, "de"}),
                         PrintDevice);

}  // namespace
