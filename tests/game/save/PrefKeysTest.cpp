/*
 * Fixes the contract between the game and the preferences it stores: how keys are spelled, which
 * type each value has, and how a stored value is turned into a setting. The conversions take an
 * optional, so a missing preference is tried beside odd and out-of-range ones. These are plain
 * functions and constants, and no test here reads or writes a real preference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/save/PrefKeys.h"

namespace {

// The literals repeat the stored spelling on purpose, mixed styles included. Respelling a key
// would leave values saved under the old name unread, so a constant may be renamed but its text
// may not.
TEST(PrefKeys, EveryKeyIsSpelledAsTheGameStoresIt) {
    const std::pair<std::string_view, const char*> spelled[] = {
        {PrefKeys::tillerControls, "tillerControls"},
        {PrefKeys::musicVolume, "musicVolume"},
        {PrefKeys::sfxVolume, "sfxVolume"},
        {PrefKeys::completedSignificantModule, "completedSignificantModule"},
        {PrefKeys::language, "language"},
        {PrefKeys::isFirstRun, "isFirstRun"},
        {PrefKeys::firstRunDate, "FirstRunDate"},
        {PrefKeys::minDaysUntilCanRateApp, "MinDaysUntilCanRateApp"},
        {PrefKeys::appReviewed, "AppReviewed"},
        {PrefKeys::userHasReviewedApp, "user_has_reviewed_app"},
        {PrefKeys::courseCompletionCount, "courseCompletionCount"},
        {PrefKeys::submittedEmail, "submitted_email"},
        {PrefKeys::timeForNextPopup, "time_for_next_popup"},
        {PrefKeys::initialWindowResolutionSet, "InitialWindowResolutionSet"},
        {PrefKeys::currentBoat, "current_boat"},
        {PrefKeys::textSize, "textSize"},
        {PrefKeys::reducedMotion, "reducedMotion"},
        {PrefKeys::serverUrl, "server_url"},
        {PrefKeys::installId, "install_id"},
        {PrefKeys::pushSubscribed, "push_subscribed"},
    };
    // Compares the characters and not the pointers, because one side is a string_view.
    for (const auto& [key, text] : spelled) EXPECT_EQ(key, text);
    // A key added to the table without a row above makes the counts differ and fails here.
    EXPECT_EQ(std::size(spelled), PrefKeys::allKeys.size());
}

TEST(PrefKeys, TheTableHoldsEachKeyOnceWithItsType) {
    std::set<std::string_view> keys;
    // Insert reports false in second when the key is already in the set, which is how a duplicate
    // shows.
    for (const auto& info : PrefKeys::allKeys) EXPECT_TRUE(keys.insert(info.key).second) << info.key;
    auto typeOf = [](std::string_view key) {
        for (const auto& info : PrefKeys::allKeys) {
            if (info.key == key) return info.type;
        }
        // The lambda has to return something for an unknown key. The failure is recorded first, so
        // the Text fallback cannot let a missing key pass as a text one.
        ADD_FAILURE() << key << " is not in the table";
        return PrefKeys::ValueType::Text;
    };
    using PrefKeys::ValueType;
    for (auto key :
         {PrefKeys::tillerControls, PrefKeys::musicVolume, PrefKeys::sfxVolume, PrefKeys::userHasReviewedApp,
          PrefKeys::courseCompletionCount, PrefKeys::initialWindowResolutionSet, PrefKeys::currentBoat}) {
        EXPECT_EQ(typeOf(key), ValueType::Integer) << key;
    }
    for (auto key : {PrefKeys::completedSignificantModule, PrefKeys::language, PrefKeys::isFirstRun,
                     PrefKeys::firstRunDate, PrefKeys::minDaysUntilCanRateApp, PrefKeys::appReviewed,
                     PrefKeys::submittedEmail, PrefKeys::timeForNextPopup, PrefKeys::serverUrl,
                     PrefKeys::installId, PrefKeys::pushSubscribed}) {
        EXPECT_EQ(typeOf(key), ValueType::Text) << key;
    }
    std::set<std::string_view> byPresence;
    for (const auto& info : PrefKeys::allKeys) {
        if (info.flagByPresence) byPresence.insert(info.key);
    }
    // The whole set is compared, so a flag set on one key too many fails just as a missing one
    // does. Being a flag by presence is separate from the type: userHasReviewedApp is an integer
    // and submittedEmail a text.
    EXPECT_EQ(byPresence,
              (std::set<std::string_view>{PrefKeys::userHasReviewedApp, PrefKeys::submittedEmail,
                                          PrefKeys::initialWindowResolutionSet, PrefKeys::pushSubscribed}));
    // A course's key is its name as it stands, space included, with no prefix added.
    EXPECT_EQ(PrefKeys::CourseCompletedKey("Marina Tour"), "Marina Tour");
}

TEST(PrefKeys, BooleanTextsCompareExactly) {
    EXPECT_TRUE(PrefKeys::IsTrueText(std::string("true")));
    // Neither case nor surrounding space is forgiven, and the number form 1 does not count as
    // true.
    for (const char* text : {"false", "True", "TRUE", "1", " true", ""}) {
        EXPECT_FALSE(PrefKeys::IsTrueText(std::string(text))) << text;
    }
    // Deleted and "false" are both "not reviewed".
    EXPECT_FALSE(PrefKeys::IsTrueText(std::nullopt));
}

TEST(PrefKeys, OnlyAStoredOneMeansTillerSteering) {
    EXPECT_TRUE(PrefKeys::UsesTillerSteering(1));
    EXPECT_FALSE(PrefKeys::UsesTillerSteering(0));
    // Other nonzero numbers do not count as true, so the test must be for equality with 1 and not
    // for being nonzero.
    EXPECT_FALSE(PrefKeys::UsesTillerSteering(2));
    EXPECT_FALSE(PrefKeys::UsesTillerSteering(-1));
    EXPECT_FALSE(PrefKeys::UsesTillerSteering(std::nullopt));
}

TEST(PrefKeys, VolumesAreStoredAsWholeHundredths) {
    // Hundredths are cut off and not rounded: 0.259 becomes 25.9 and is stored as 25, and 0.999
    // gives 99. Values outside 0 to 1 are clamped first, infinity included. NaN needs care of its
    // own, since it passes through ordinary comparisons and converting it to an integer is
    // undefined; it is stored as 0.
    const std::pair<float, int> toPref[] = {{0.0f, 0},
                                            {1.0f, 100},
                                            {0.5f, 50},
                                            {0.259f, 25},
                                            {0.999f, 99},
                                            {-0.5f, 0},
                                            {1.7f, 100},
                                            {std::numeric_limits<float>::quiet_NaN(), 0},
                                            {std::numeric_limits<float>::infinity(), 100}};
    for (const auto& [volume, stored] : toPref) EXPECT_EQ(PrefKeys::VolumeToPref(volume), stored) << volume;
    // A volume that was never stored means full volume, not silence.
    EXPECT_EQ(PrefKeys::VolumeFromPref(std::nullopt), 1.0f);
    EXPECT_EQ(PrefKeys::VolumeFromPref(50), 0.5f);
    EXPECT_EQ(PrefKeys::VolumeFromPref(0), 0.0f);
    // Stored numbers are clamped on the way back too, so 250 plays at 1.0 and -3 at 0.0.
    EXPECT_EQ(PrefKeys::VolumeFromPref(250), 1.0f);
    EXPECT_EQ(PrefKeys::VolumeFromPref(-3), 0.0f);
}

TEST(PrefKeys, TextSizesRoundFrom100To150AndReducedMotionIsOnlyAStoredOne) {
    struct Case {
        std::optional<int> stored;
        // Only 125 and 150 are taken as they are; anything else gives 100. So 120 does not go to
        // the nearer 125, and a missing value counts as 100.
        int size;
    } sizes[] = {{std::nullopt, 100}, {100, 100}, {125, 125}, {150, 150}, {120, 100}, {0, 100}, {-150, 100}};
    for (const Case& c : sizes)
        EXPECT_EQ(PrefKeys::TextSizeFromPref(c.stored), c.size) << c.stored.value_or(-1);
    EXPECT_EQ(PrefKeys::NextTextSize(100), 125);
    EXPECT_EQ(PrefKeys::NextTextSize(125), 150);
    EXPECT_EQ(PrefKeys::NextTextSize(150), 100);
    // The steps go round from 150 back to 100, and a size that is not one of the steps starts
    // again at 100.
    EXPECT_EQ(PrefKeys::NextTextSize(7), 100);
    EXPECT_TRUE(PrefKeys::UsesReducedMotion(1));
    for (std::optional<int> other : {std::optional<int>(), std::optional<int>(0), std::optional<int>(2)})
        EXPECT_FALSE(PrefKeys::UsesReducedMotion(other));
}

}  // namespace
