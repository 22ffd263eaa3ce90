// A course's ghost run without a server: each run is recorded from the moment the boat is let go, the
// learner's best per course and boat is kept on the device, and the next run races it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/sailing/PlayerBoat.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/GhostRace.h"
#include "game/services/GhostRun.h"
#include "game/services/OnlineServices.h"
#include "game/services/TestLerp.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

class CourseGhostRunTest : public testing_support::EngineTest {
protected:
    CourseGhostRunTest() {
        engine::Application::SetPersistentDataPath(data.path().string());
        OnlineServices::Get().SetServerUrl("");
        auto& boatObject = engine::GameObject::Create("DaySailor");
        body = &boatObject.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto& handle = boatObject.AddComponent<PlayerBoat>();
        handle._rigidbody = body;
        handle._boatName = "DaySailor";
        boat = &boatObject;
        run = &BuildGhostRace("Harbor Tour");
        Frame();
    }
    ~CourseGhostRunTest() override { engine.reset(); }

    // Lets the boat go, moves it along +z for `frames` frames and finishes the run with `seconds`.
    void SailARun(int frames, float seconds) {
        body->SetIsKinematic(false);
        for (int i = 0; i < frames; ++i) {
            boat->transform().SetPosition({0, 0, static_cast<float>(i)});
            Frame();
        }
        run->Finish(seconds);
        body->SetIsKinematic(true);  // the boat waits at the finish, as the course holds it
        Frame();
    }

    float KeptBestTime() const {
        const nlohmann::json kept = nlohmann::json::parse(
            engine::Preferences::GetString(std::string(PrefKeys::ghostBestPrefix) + "Harbor Tour/DaySailor"),
            nullptr, false);
        return kept.is_object() ? kept.value("time", -1.0f) : -1.0f;
    }

    testing_support::TempDir data;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* boat = nullptr;
    GhostRun* run = nullptr;
};

TEST_F(CourseGhostRunTest, EachRunIsRacedByTheBestSoFarWhichOnlyAFasterRunReplaces) {
    Frames(5);
    EXPECT_FALSE(run->recording()) << "a held boat has not started";
    EXPECT_EQ(run->runs(), 0);

    SailARun(60, 50);
    EXPECT_TRUE(run->finished());
    EXPECT_FALSE(run->ownGhostLoaded()) << "nothing to race on the first run";
    EXPECT_FLOAT_EQ(KeptBestTime(), 50);

    struct Case {
        float seconds;
        float bestAfter;
    };
    const Case runs[] = {{60, 50}, {40, 40}, {40.5f, 40}};
    for (const Case& c : runs) {
        SCOPED_TRACE(c.seconds);
        const int before = run->runs();
        body->SetIsKinematic(false);
        Frames(30);
        EXPECT_EQ(run->runs(), before + 1) << "letting the boat go again begins the next run";
        EXPECT_TRUE(run->recording());
        EXPECT_TRUE(run->ownGhostLoaded());
        const auto* own = engine::GameObject::Find("OwnGhost");
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->activeSelf());
        EXPECT_TRUE(own->GetComponent<TestLerp>()->isMoving);
        SailARun(30, c.seconds);
        EXPECT_FLOAT_EQ(KeptBestTime(), c.bestAfter);
    }
    EXPECT_FALSE(run->ghostLoaded()) << "no server, no fastest run from it";
}

}  // namespace
