// The chained checkpoints of a race: every boat has to pass them in order, each boat counts once per
// checkpoint, and one boat's progress never counts for another.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/lessons/navigation/Checkpoint.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/SailingTest.h"

namespace navigation_checkpoint_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Lets a test build a chain of checkpoints and log what they report. Boats come from SailingTest,
// and all recorded checkpoints write to one list, so the order between checkpoints can be checked
// too.
class CheckpointTest : public sailing_test::SailingTest {
protected:
    // A chain of checkpoints; each a trigger box across the water at `at`.
    Checkpoint& MakeCheckpoint(const std::string& name, Vector3 at, Checkpoint* previous) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        // A trigger notices a boat without stopping it, so boats can sail on to the next
        // checkpoint.
        box.SetIsTrigger(true);
        // 20 across the course and 2 along it: a boat up to 10 to either side of the centre still
        // goes through.
        box.SetSize({20, 6, 2});
        Checkpoint& checkpoint = object.AddComponent<Checkpoint>();
        // Null marks the start of the chain, a checkpoint that needs no other passed first.
        checkpoint.previousCheckpoint = previous;
        return checkpoint;
    }

    // Every boat each checkpoint reports, as "checkpoint:boat".
    void Record(Checkpoint& checkpoint) {
        // The handler keeps a reference to the checkpoint, so the checkpoint has to exist for as
        // long as it can report.
        subscriptions.push_back(
            checkpoint.OnCheckpointReached.Subscribe([this, &checkpoint](NavBoatControl& boat) {
                reports.push_back(checkpoint.gameObject().name + ":" + boat.gameObject().name);
            }));
    }

    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> reports;
};

TEST_F(CheckpointTest, BoatsCountOnlyInOrderAndOnlyOnceEach) {
    Checkpoint& first = MakeCheckpoint("First", {0, 0, 100}, nullptr);
    Checkpoint& second = MakeCheckpoint("Second", {0, 0, 200}, &first);
    Checkpoint& third = MakeCheckpoint("Third", {0, 0, 300}, &second);
    for (Checkpoint* c : {&first, &second, &third}) Record(*c);
    NavBoatControl& red = MakeBoat(0, 0, "Red");
    NavBoatControl& blue = MakeBoat(0, 0, "Blue");
    // Both boats are made at the same spot, so one is moved 30 aside to keep them from
    // overlapping.
    blue.transform().SetPosition({30, 0, 0});
    Steps(1);

    struct Pass {
        Checkpoint* checkpoint;
        NavBoatControl* boat;
        bool counts;
    };
    // Both boats take the same chain in mixed order. Blue is refused at the second although red
    // has passed the first, and counts there once it has passed the first itself.
    const std::vector<Pass> passes{
        {&second, &red, false},   // skipped the first
        {&first, &red, true},     //
        {&first, &red, false},    // twice
        {&third, &red, false},    // skipped the second
        {&second, &blue, false},  // the red boat's progress is not the blue boat's
        {&second, &red, true},    //
        {&first, &blue, true},    //
        {&third, &red, true},     //
        {&second, &blue, true},   //
        {&third, &blue, true},    //
        {&third, &blue, false},   // after the finish
    };
    std::vector<std::string> expected;
    for (const Pass& pass : passes) {
        // Called directly, without sailing, so the order of passes is exactly that of the table.
        pass.checkpoint->BoatHasReached(*pass.boat);
        if (pass.counts)
            expected.push_back(pass.checkpoint->gameObject().name + ":" + pass.boat->gameObject().name);
        // The whole list is compared after each pass, so a report too many or too few is pinned to
        // the pass that caused it.
        EXPECT_EQ(reports, expected) << "after " << pass.boat->gameObject().name << " at "
                                     << pass.checkpoint->gameObject().name;
    }
    ASSERT_EQ(third.hasReachedCheckPoint().size(), 2u);
    EXPECT_EQ(third.hasReachedCheckPoint()[0].get(), &red);  // in the order they came
    EXPECT_EQ(third.hasReachedCheckPoint()[1].get(), &blue);
}

TEST_F(CheckpointTest, AResetForgetsEveryBoatSoTheChainStartsAgain) {
    Checkpoint& first = MakeCheckpoint("First", {0, 0, 100}, nullptr);
    Checkpoint& second = MakeCheckpoint("Second", {0, 0, 200}, &first);
    Record(second);
    NavBoatControl& boat = MakeBoat(0, 0, "Red");
    first.BoatHasReached(boat);
    second.BoatHasReached(boat);
    // Both checkpoints are reset: the second must forget the boat to count it again, and the first
    // must forget it to block the second until it is passed anew.
    first.Reset();
    second.Reset();
    EXPECT_TRUE(first.hasReachedCheckPoint().empty());
    second.BoatHasReached(boat);  // the first has to be passed again
    // Still the one report from before the reset, as the second checkpoint refused the boat.
    EXPECT_EQ(reports.size(), 1u);
    first.BoatHasReached(boat);
    second.BoatHasReached(boat);
    EXPECT_EQ(reports, (std::vector<std::string>{"Second:Red", "Second:Red"}));
}

// Red starts at 0 and blue 6 behind it. Blue has 18 to go to the first mark and red 24 to the
// second, so at equal speed both pass the first before either reaches the second.
TEST_F(CheckpointTest, SailingThroughTheTriggersCountsEachBoatAtEachMark) {
    Checkpoint& first = MakeCheckpoint("First", {0, 0, 12}, nullptr);
    Checkpoint& second = MakeCheckpoint("Second", {0, 0, 24}, &first);
    Record(first);
    Record(second);
    NavBoatControl& red = MakeBoat(0, 0, "Red");
    NavBoatControl& blue = MakeBoat(0, 0, "Blue");
    blue.transform().SetPosition({5, 0, -6});
    // Something else floating through counts for nobody.
    GameObject& log = GameObject::Create("Driftwood");
    log.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    // Without gravity it stays at the height of the water, inside the first trigger, whose box
    // spans x from -10 to 10 and z from 11 to 13.
    log.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    log.transform().SetPosition({-5, 0, 12});
    Steps(2);
    red.targetSpeed = 8;
    blue.targetSpeed = 8;
    SailFor(5);
    // The second box ends at z = 25, so with the rear boat beyond 26 both have been through, and a
    // missing report can't be put down to too short a sail.
    ASSERT_GT(blue.transform().position().z, 26);
    EXPECT_EQ(reports, (std::vector<std::string>{"First:Red", "First:Blue", "Second:Red", "Second:Blue"}));
}

}  // namespace
}  // namespace navigation_checkpoint_test
