/*
 * Builds a group of two one-time hints and checks which hint is on screen, which keys end up in
 * Preferences and how often the group reports that it is done. The fixture's Build makes the
 * group, a frame lets it choose a hint, and OnScreen turns the visible popups into a short string
 * to compare. Preferences outlive Restart while the group does not, so a restart followed by a new
 * Build stands for a later run of the game. The last test needs no scene and checks the hint keys
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/popups/HintLayout.h"
#include "game/ui/popups/OneTimePopup.h"

namespace {

using engine::GameObject;

// A scene's hint group as the standard cards build it: the slider hint, then the camera hint.
class Hints : public ui_test::UiTest {
protected:
    OneTimePopup& Build(bool showAll = false) {
        engine::BuildScope scope;
        GameObject& canvas = UiKit::Canvas("Canvas", 0);
        UiKit::Rect(canvas).Stretch();
        GameObject& holder = UiKit::Node("Hints", &canvas.transform());
        UiKit::Rect(holder).Stretch();
        OneTimePopup& group = holder.AddComponent<OneTimePopup>();
        group.showAllPopups = showAll;
        // The counter belongs to the fixture, not the group, so it keeps counting when a test
        // restarts and builds a second group.
        group.onComplete.AddListener([this] { ++completed; });
        HintLayout::AddHint(group, PrefKeys::slidersHint, TextKeys::hintSliders);
        HintLayout::AddHint(group, PrefKeys::cameraHint, TextKeys::hintCamera);
        return group;
    }
    // Which hints are on screen: "S" sliders, "C" camera.
    static std::string OnScreen(const OneTimePopup& group) {
        std::string shown;
        // Letters follow the order of the AddHint calls in Build. A hint added there needs its
        // letter here, since the loop uses one index for both.
        const char names[] = {'S', 'C'};
        for (size_t i = 0; i < group.popups.size(); ++i) {
            if (group.popups[i].popup->activeSelf()) shown += names[i];
        }
        return shown;
    }
    int completed = 0;
};

TEST_F(Hints, AHintShowsOnceAcrossRestarts) {
    // A pointer, because each Restart below is followed by a new Build and the variable has to
    // move on to the new group.
    OneTimePopup* group = &Build();
    Frame();
    EXPECT_EQ(OnScreen(*group), "S");
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::slidersHint), 1);
    // A hint is marked when it appears, not when the group is built, so the waiting camera hint
    // has no key yet.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::cameraHint));

    Restart();  // the learner closes the game on the first hint and starts it again
    group = &Build();
    Frame();
    EXPECT_EQ(OnScreen(*group), "C");
    // The last hint is still on screen, and the group completes only when that one is gone.
    EXPECT_EQ(completed, 0);

    Restart();
    group = &Build();
    Frame();
    EXPECT_EQ(OnScreen(*group), "");
    EXPECT_EQ(completed, 1) << "every hint was seen: the group is done at once";
    EXPECT_EQ(group->currentIndex(), -1);
}

TEST_F(Hints, DismissingAHintShowsTheNextAndTheLastOneCompletesTheGroup) {
    OneTimePopup& group = Build();
    Frame();
    std::string problem;
    // The first hint goes by a real click on its button and the second by DismissCurrent, so both
    // ways of closing are covered.
    GameObject& ok = group.popups[0].popup->transform().Find("OkButton")->gameObject();
    ASSERT_TRUE(engine::UiSystem::Click(ok, &problem)) << problem;
    EXPECT_EQ(OnScreen(group), "C");
    group.DismissCurrent();
    EXPECT_EQ(OnScreen(group), "");
    EXPECT_EQ(completed, 1);
}

TEST_F(Hints, AHintForAnotherDeviceOrPlatformIsPassedOverAndNotMarkedSeen) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    OneTimePopup& group = Build();
    // The filters are set after Build but before the first frame, which is when the group picks a
    // hint. Desktop fails the first filter and LinuxPlayer the second, so nothing shows, yet the
    // group still completes.
    group.popups[0].deviceTypes = {engine::DeviceKind::Handheld};
    group.popups[1].runtimePlatforms = {engine::RuntimePlatform::Android,
                                        engine::RuntimePlatform::IPhonePlayer};
    Frame();
    EXPECT_EQ(OnScreen(group), "");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::slidersHint));
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::cameraHint));
}

TEST_F(Hints, TheDesktopBuildForLinuxIsAmongTheDefaultPlatforms) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // No filter is set here, so the slider hint can appear only if the group's default platforms
    // include LinuxPlayer.
    OneTimePopup& group = Build();
    Frame();
    EXPECT_EQ(OnScreen(group), "S");
}

TEST_F(Hints, AGroupSetToShowAllForgetsWhatWasSeen) {
    engine::Preferences::SetInt(PrefKeys::slidersHint, 1);
    engine::Preferences::SetInt(PrefKeys::cameraHint, 1);
    OneTimePopup& group = Build(/*showAll=*/true);
    Frame();
    EXPECT_EQ(OnScreen(group), "S");
    // The camera hint has not been shown in this run, so its missing key means that the stored
    // mark was erased. The slider key is not checked, as showing that hint writes it again.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::cameraHint));
    EXPECT_EQ(completed, 0);
}

TEST(HintKeys, EachHintHasItsOwnKeyApartFromTheFixedOnes) {
    for (std::string_view hint : PrefKeys::oneTimePopUpKeys) {
        EXPECT_EQ(PrefKeys::OneTimePopUpKey(hint), hint);
        for (const auto& fixed : PrefKeys::allKeys) EXPECT_NE(fixed.key, hint);
        int same = 0;
        // The inner loop also meets the hint itself, so a count of 1 means no duplicates.
        for (std::string_view other : PrefKeys::oneTimePopUpKeys) same += other == hint;
        EXPECT_EQ(same, 1) << hint;
    }
}

}  // namespace
