// The rate-the-app prompt cycle as the lesson summaries and the congratulations panel drive it, through the
// same calls they make: finished lessons counted in cycles of ten once a significant lesson was completed,
// the dialog shown on the tenth on phones only, and navigation courses remembered by name.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/RateUsManager.h"
#include "game/ui/ServiceCalls.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::Application;
using engine::DeviceKind;
using engine::Log;
using engine::Preferences;

// Puts the rating manager and the analytics helper on one object of a pretended phone. The device
// kind is set before they wake and put back to desktop at the end, so that later tests do not
// inherit the phone.
class RateUsCycleTest : public testing_support::EngineTest {
protected:
    RateUsCycleTest() {
        Application::SetPersistentDataPath(data.path().string());
        Application::SetDeviceKind(DeviceKind::Handheld);
        auto& object = engine::GameObject::Create("GameManager");
        rating = &object.AddComponent<RateUsManager>();
        analytics = &object.AddComponent<AnalyticsHelper>();
        Frame();
    }
    ~RateUsCycleTest() override { Application::SetDeviceKind(DeviceKind::Desktop); }

    // What a lesson summary does when a lesson ends.
    static void FinishLesson() {
        // Counting comes before the check: on the tenth lesson the check then sees 10 and shows
        // the dialog. The other way round it would still see 9 and the dialog would come a lesson
        // late.
        ServiceCalls::UpdateGlobalModuleCompletionCount();
        ServiceCalls::DoRateAppCheckOnCongratsScreen();
    }
    // A missing key reads as 0 here, so a test that cares whether the key exists has to ask
    // HasKey.
    static int StoredCount() { return Preferences::GetInt(PrefKeys::courseCompletionCount, 0); }

    testing_support::TempDir data;
    RateUsManager* rating = nullptr;
    AnalyticsHelper* analytics = nullptr;
};

TEST_F(RateUsCycleTest, NothingIsCountedBeforeASignificantLesson) {
    FinishLesson();
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::courseCompletionCount));
    EXPECT_TRUE(
        Log::Contains("UpdateGlobalModuleCompletionCount: No Sailing Modules completed yet. No "
                      "increment performed; Returning."));
    EXPECT_TRUE(Log::Contains("Not showing Rate App Dialog. No Sailing modules completed yet."));
    EXPECT_FALSE(rating->isShowing());
}

TEST_F(RateUsCycleTest, TheCountRunsOneToTenAndTheTenthShowsTheDialog) {
    Preferences::SetString(PrefKeys::completedSignificantModule, "true");
    for (int lesson = 1; lesson <= 12; ++lesson) {
        SCOPED_TRACE(lesson);
        FinishLesson();
        // Maps lessons to 1 to 10 without a zero: lesson 10 gives 9 % 10 + 1 = 10, lesson 11 gives
        // 1 and lesson 12 gives 2.
        const int expected = (lesson - 1) % 10 + 1;
        EXPECT_EQ(StoredCount(), expected);
        EXPECT_EQ(rating->isShowing(), lesson >= 10) << "shown on the tenth and left up until closed";
    }
    EXPECT_TRUE(
        Log::Contains("UpdateGlobalModuleCompletionCount: No courseCompletionCount Found. Setting to 1."));
    EXPECT_TRUE(
        Log::Contains("UpdateGlobalModuleCompletionCount: courseCompletionCount exceeded max count. "
                      "Resetting to 1."));
    // Lessons 11 and 12 leave the dialog up but do not try to show it again.
    EXPECT_EQ(Log::Count("Try to show RateApp"), 1);
    ASSERT_TRUE(analytics->lastEvent());
    EXPECT_EQ(analytics->lastEvent()->name, "rate_us_screen_shown");
}

TEST_F(RateUsCycleTest, TheDialogStaysAwayOnADesktopAndAfterAReview) {
    Preferences::SetString(PrefKeys::completedSignificantModule, "true");
    // Nine stored lessons make the next one the tenth, without playing through the cycle.
    Preferences::SetInt(PrefKeys::courseCompletionCount, 9);
    Application::SetDeviceKind(DeviceKind::Desktop);
    FinishLesson();
    EXPECT_EQ(StoredCount(), 10) << "the desktop still counts";
    EXPECT_FALSE(rating->isShowing());

    Application::SetDeviceKind(DeviceKind::Handheld);
    Preferences::SetInt(PrefKeys::userHasReviewedApp, 1);
    // The desktop lesson left the count at 10, so it is put back to 9; otherwise the next lesson
    // would start a new cycle at 1 and the dialog would stay away for that reason alone.
    Preferences::SetInt(PrefKeys::courseCompletionCount, 9);
    FinishLesson();
    // The attempt is logged even though the dialog stays closed, so the stored review is what
    // stops it and not the count.
    EXPECT_TRUE(Log::Contains("Try to show RateApp"));
    EXPECT_FALSE(rating->isShowing()) << "a learner who went to the review page is never asked again";
}

// The course name itself serves as the preference key. Three cases follow: no key yet, which
// creates it; a key holding "false", which turns to "true"; and a desktop, where no key is
// written.
TEST_F(RateUsCycleTest, ANavigationCourseIsRememberedByName) {
    ServiceCalls::UpdatePersistentCourseCompleted("Harbour Tour");
    EXPECT_EQ(Preferences::GetString("Harbour Tour"), "true");
    EXPECT_TRUE(rating->GetIsPersistentCourseCompleted("Harbour Tour"));
    EXPECT_TRUE(rating->isShowing()) << "the first course before any significant lesson asks at once";
    EXPECT_TRUE(
        Log::Contains("UpdatePersistentCourseCompleted: No key currently found for: Harbour Tour. "
                      "Creating one and setting to true"));

    Preferences::SetString("Night Passage", "false");
    ServiceCalls::UpdatePersistentCourseCompleted("Night Passage");
    EXPECT_EQ(Preferences::GetString("Night Passage"), "true");
    // The message gives the value found before it was overwritten.
    EXPECT_TRUE(Log::Contains("UpdatePersistentCourseCompleted: Key found for: Night Passage. Value: false"));

    Application::SetDeviceKind(DeviceKind::Desktop);
    ServiceCalls::UpdatePersistentCourseCompleted("Open Water");
    EXPECT_FALSE(Preferences::HasKey("Open Water")) << "desktops keep no course keys";
}

}  // namespace
