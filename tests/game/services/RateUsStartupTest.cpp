/*
 * Starts and quits the engine several times on one data folder to check what the rate-the-app
 * manager remembers between launches. Launch returns the manager's first-run flag after a single
 * frame; the tests compare it across launches and read the stored preferences.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"
#include "game/services/RateUsManager.h"
#include "support/TempDir.h"

using engine::Preferences;

namespace {

// One launch of the game on the data folder: the rate-the-app manager wakes with the game manager.
bool Launch(const testing_support::TempDir& data) {
    engine::Engine engine;
    engine::Application::SetPersistentDataPath(data.path().string());
    auto& manager = engine::GameObject::Create("GameManager").AddComponent<RateUsManager>();
    engine.Step(1.0f / 60.0f);
    bool firstRun = manager.isFirstRun;
    // The engine is local and ends with this function, so the preferences are saved here for the
    // next launch to find.
    Preferences::Save();
    return firstRun;
}

TEST(RateUsStartupTest, TheFirstLaunchIsRememberedSoLaterLaunchesAreNotFirst) {
    testing_support::TempDir data;
    EXPECT_TRUE(Launch(data));
    EXPECT_FALSE(Launch(data));
    // A further engine without a manager reads what the two launches stored and changes nothing
    // itself.
    engine::Engine engine;
    engine::Application::SetPersistentDataPath(data.path().string());
    EXPECT_EQ(Preferences::GetString(PrefKeys::isFirstRun), "false");
    EXPECT_FALSE(Preferences::GetString(PrefKeys::firstRunDate).empty());
    EXPECT_EQ(Preferences::GetString(PrefKeys::minDaysUntilCanRateApp), "3");
}

TEST(RateUsStartupTest, AStoredTrueStillCountsAsAFirstRun) {
    testing_support::TempDir data;
    {
        engine::Engine engine;
        engine::Application::SetPersistentDataPath(data.path().string());
        Preferences::SetString(PrefKeys::isFirstRun, "true");
        Preferences::Save();
    }
    EXPECT_TRUE(Launch(data));
}

}  // namespace
