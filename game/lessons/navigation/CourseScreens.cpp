/*
 * Puts a course's screens together on an existing sailing HUD. It builds the free-sail screens and
 * swaps their title and task phrases, borrows the HUD's stopwatch panel as the run clock, and adds
 * a start countdown and a finish panel. The labels for numbers start empty, and the returned
 * struct holds the pointers through which the caller reaches these screens later.
 */
#include "game/lessons/navigation/CourseScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/FastestTimesDisplay.h"
#include "game/lessons/navigation/YourTimeWasPanel.h"
#include "game/localization/LocalizableText.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/hud/Countdown.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/StopWatch.h"

namespace course_screens {
namespace {

// The key is set before UpdateText so that the refresh works from the new phrase. An object that
// is null or has no LocalizableText is passed over.
void Rekey(engine::GameObject* object, std::string_view key) {
    if (!object) return;
    if (auto* text = object->GetComponent<LocalizableText>()) {
        text->localizationKey = std::string(key);
        text->UpdateText();
    }
}

}  // namespace
}  // namespace course_screens

CourseScreens BuildCourseScreens(SailingHud& hud, const std::vector<BoatChoice>& boats,
                                 std::string_view levelID, std::string_view titleKey,
                                 std::string_view taskKey) {
    namespace Palette = UiKit::Palette;
    CourseScreens screens;
    screens.instructions = BuildFreeSailScreens(hud, boats);
    if (engine::Transform* panel = screens.instructions.instructions->transform().Find("Panel")) {
        // Find may give null, and gameObject() must not be called through it, hence the test
        // before the address is taken.
        course_screens::Rekey(panel->Find("Title") ? &panel->Find("Title")->gameObject() : nullptr, titleKey);
        course_screens::Rekey(panel->Find("Text") ? &panel->Find("Text")->gameObject() : nullptr, taskKey);
    }
    engine::Transform& area = hud.safeArea ? *hud.safeArea : hud.root->transform();

    // The run clock is the HUD's stopwatch panel; the course writes its label.
    if (hud.stopWatch) {
        // A HUD without a stopwatch leaves clock and clockText null.
        screens.clock = &hud.stopWatch->gameObject();
        screens.clockText = hud.stopWatch->timeLabel.get();
        hud.stopWatch->running = false;
    }

    engine::GameObject& countdownObject = UiKit::Node("Countdown", &area);
    PlaceAt(countdownObject, {0.5f, 0.5f}, {300, 200}, {0, 60});
    engine::Text& big = UiKit::Label("Number", countdownObject.transform(), {300, 200}, {0, 0}, "", 150);
    big.fontStyle = engine::FontStyle::Bold;
    big.color = Palette::accent;
    screens.countdown = &countdownObject.AddComponent<Countdown>();
    screens.countdown->countdownText = &big;

    // Under the point of sail, clear of the summary in the middle of the screen.
    engine::GameObject& result = UiKit::Node("YourTime", &area);
    PlaceAt(result, {0.5f, 1}, {520, 150}, {0, -118});
    engine::GameObject& back = UiKit::Panel("Panel", result.transform(), {520, 150});
    UiKit::Phrase("Label", back.transform(), {480, 36}, {0, 44}, TextKeys::navYourTime, 24,
                  engine::TextAnchor::MiddleCenter, Palette::mutedText);
    engine::Text& time = UiKit::Label("Time", back.transform(), {480, 56}, {0, 4}, "", 44);
    time.fontStyle = engine::FontStyle::Bold;
    engine::Text& best =
        UiKit::Phrase("NewFastestTime", back.transform(), {480, 36}, {0, -46}, TextKeys::navNewFastestTime,
                      24, engine::TextAnchor::MiddleCenter, Palette::accent);
    // This row and NewFastestTime share the same place, 46 below the middle, so they are readable
    // only one at a time; YourTimeWasPanel is given both.
    engine::GameObject& fastestRow = UiKit::Node("FastestTime", &back.transform());
    PlaceAt(fastestRow, {0.5f, 0.5f}, {480, 36}, {0, -46});
    UiKit::Phrase("Label", fastestRow.transform(), {300, 36}, {-80, 0}, TextKeys::mmFastestTime, 22,
                  engine::TextAnchor::MiddleRight, Palette::mutedText);
    // Measured from their centres, the label covers -230 to 70 and the time 80 to 230, which
    // leaves a gap of 10 between them inside the 480 wide row.
    engine::Text& fastestTime = UiKit::Label("Time", fastestRow.transform(), {150, 36}, {155, 0}, "", 24,
                                             engine::TextAnchor::MiddleLeft);
    FastestTimesDisplay& fastest = fastestRow.AddComponent<FastestTimesDisplay>();
    fastest.levelID = std::string(levelID);
    fastest.noEntryText = "--'--\"";
    fastest.timeText = &fastestTime;
    YourTimeWasPanel& panel = result.AddComponent<YourTimeWasPanel>();
    panel.timeText = &time;
    panel.newFastestTimeMsessage = &best.gameObject();
    panel.fastestTimeDisplay = &fastestRow;
    screens.result = &panel;
    screens.resultFastest = &fastest;
    // Only the inner panel is hidden. YourTimeWasPanel sits on the outer object, which is left
    // active, so the component is not switched off along with what it shows.
    back.SetActive(false);
    return screens;
}
