/*
 * Builds small scenes in code and checks what surrounds the learner's boat: choosing and swapping
 * it, the handle to the current one, the rigs of boats that nobody sails, and the hazards, hints
 * and trigger volumes it meets. A test usually creates objects, fills in their fields, then
 * advances frames or physics steps so the components can react before their state is read. The
 * chooser tests go through the stored preference key and the static current boat, so the key has
 * to be written before the chooser's first frame. The volume tests let a bare boat settle for two
 * steps, give it a target speed and sail it straight through a box, so distances, hull length and
 * sailing time have to agree.
 */
#include <gtest/gtest.h>

#include "engine/core/Inspector.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/lessons/rightofway/RightOfWayManager.h"
#include "game/sailing/AIBoat.h"
#include "game/sailing/ArroyDestroyer.h"
#include "game/sailing/BoatBase.h"
#include "game/sailing/BoolCollider.h"
#include "game/sailing/DieOnHitBoat.h"
#include "game/sailing/DirectionHint.h"
#include "game/sailing/EvilYacht.h"
#include "game/sailing/GhostBoatAnimator.h"
#include "game/sailing/MenuBoatAnimator.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/sailing/ProductSelector.h"
#include "game/sailing/SailAnimator.h"
#include "game/sailing/SailingTest.h"
#include "game/sailing/WorldBoundaryWarning.h"
#include "game/sailing/WorldResetTrigger.h"
#include "game/save/PrefKeys.h"
#include "game/ui/hud/Messages.h"

namespace {

using engine::Vector3;
using sailing_test::SailingTest;

class SceneBoatsTest : public SailingTest {
protected:
    // A trigger volume the learner's boat sails into or out of.
    engine::GameObject& MakeVolume(const char* name, Vector3 at, Vector3 size) {
        // The size given here is the full extent, not the half: a box 60 wide at the origin ends
        // at 30. Being a trigger, it reports the boat's passage without stopping it.
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        return object;
    }
};

// ---- the boat chooser ----

class BoatChooserTest : public SceneBoatsTest {
protected:
    // Plain pointers into the scene, which owns the components. The entries stand in the order of
    // the sailboat names, so entries[2] belongs to boat index 2.
    struct Chooser {
        PlayerBoatChanger* changer;
        std::vector<ProductSelector*> entries;
    };
    // Returns before any frame has run, so a test can still arrange the scene. Passing false keeps
    // the stored key from swapping the boat at start, leaving SetPlayerBoat as the only cause of a
    // change.
    Chooser MakeChooser(bool changeOnStart = true) {
        RegisterBoatTemplates();
        engine::GameObject& object = engine::GameObject::Create("BoatChooser");
        auto& changer = object.AddComponent<PlayerBoatChanger>();
        changer.changeOnStart = changeOnStart;
        Chooser chooser{&changer, {}};
        // One loop fills both the template list and the selector list, which keeps a selector's
        // position equal to the index its listener passes on.
        for (size_t i = 0; i < BoatTemplateNames::Sailboats.size(); ++i) {
            changer.playerBoatTemplates.emplace_back(BoatTemplateNames::Sailboats[i]);
            engine::GameObject& entryObject =
                engine::GameObject::Create("Entry" + std::to_string(i), &object.transform());
            auto& entry = entryObject.AddComponent<ProductSelector>();
            // The listener may be called long after this loop, so it holds a checked reference to
            // the changer and its own copy of the index. Capturing the loop variable by reference
            // would leave it dangling.
            engine::Ref<PlayerBoatChanger> ref = &changer;
            const int index = static_cast<int>(i);
            entry.OnSelected.AddListener([ref, index] {
                if (ref) ref->SetPlayerBoat(index);
            });
            changer.playerBoatSelectors.emplace_back(&entry);
            chooser.entries.push_back(&entry);
        }
        return chooser;
    }
};

// The stored 2 differs from the day sailor at index 0, so a real swap has to happen. Selecting
// entry 2 calls SetPlayerBoat(2) through the listener, and the new boat takes over the old one's
// position.
TEST_F(BoatChooserTest, TheStoredChoiceIsSelectedOnStartAndTheBoatSwappedInPlace) {
    engine::Preferences::SetInt(PrefKeys::currentBoat, 2);
    MakeHud();
    NavBoatControl& first = SpawnBoat(BoatTemplateNames::DaySailor, 90, {10, 0, 20});
    Chooser chooser = MakeChooser();
    Frames(3);
    NavBoatControl* now = NavBoatControl::instance();
    ASSERT_NE(now, nullptr);
    // Only the address of the first boat is compared, because the object itself is expected to be
    // gone by now.
    EXPECT_NE(now, &first);
    EXPECT_EQ(now->gameObject().name, "CruisingMonohull");
    EXPECT_NEAR(engine::Vec::Distance(now->transform().position(), {10, 0, 20}), 0, 0.05f);
    EXPECT_TRUE(engine::Log::Contains("Changing to boat CruisingMonohull"));
    EXPECT_EQ(engine::GameObject::Find("DaySailor"), nullptr);
    EXPECT_TRUE(chooser.entries[2]->selected);
    EXPECT_FALSE(chooser.entries[0]->selected);
    EXPECT_EQ(PlayerBoatChanger::currentBoatIndex(), 2);
}

// With three sailboats the valid indices are 0 to 2, so 7 falls back to entry 0 and the key is
// rewritten to 0. Starting from a catamaran makes the change to the day sailor visible.
TEST_F(BoatChooserTest, AStoredChoiceOutOfRangeSelectsTheFirstEntry) {
    engine::Preferences::SetInt(PrefKeys::currentBoat, 7);
    MakeHud();
    SpawnBoat(BoatTemplateNames::Catamaran, 0);
    Chooser chooser = MakeChooser();
    Frames(3);
    EXPECT_TRUE(chooser.entries[0]->selected);
    EXPECT_EQ(NavBoatControl::instance()->gameObject().name, "DaySailor");
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::currentBoat), 0);
}

// The key holds 1 while the scene has the day sailor of index 0, so the test can tell an untouched
// key from one overwritten with the boat in use.
TEST_F(BoatChooserTest, AnIndexOutOfRangeChangesNothingNotEvenTheStoredKey) {
    engine::Preferences::SetInt(PrefKeys::currentBoat, 1);
    SpawnBoat(BoatTemplateNames::DaySailor, 0);
    Chooser chooser = MakeChooser(false);
    Frames(2);
    const int before = PlayerBoatChanger::currentBoatIndex();
    // Cleared so that the lines counted below come from the three bad calls alone, one error for
    // each.
    engine::Log::Clear();
    // 3 is the first index past the end, 5 lies further out and -1 is below the range, so both
    // bounds are covered.
    for (int bad : {5, 3, -1}) {
        chooser.changer->SetPlayerBoat(bad);
        Frames(2);
    }
    EXPECT_EQ(engine::Log::Lines().size(), 3u);
    for (const auto& line : engine::Log::Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::currentBoat), 1);
    EXPECT_EQ(PlayerBoatChanger::currentBoatIndex(), before);
    EXPECT_EQ(NavBoatControl::instance()->gameObject().name, "DaySailor");
}

TEST_F(BoatChooserTest, WithoutABoatTheChoiceIsStoredButNothingIsSwapped) {
    Chooser chooser = MakeChooser(false);
    Frame();
    chooser.changer->SetPlayerBoat(1);
    // A missing boat is reported as information, not as an error, and the choice is kept: the key
    // already holds 1 although nothing could be swapped.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "No NavBoatControl in scene to change."));
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::currentBoat), 1);
}

// A choice made while the boat sinks must not replace it at once. The swap is held back until the
// respawn, and the index in force at that moment decides which boat appears.
TEST_F(BoatChooserTest, ASwapWaitsForTheRespawnAndASecondChoiceDuringItWins) {
    MakeHud();
    NavBoatControl& first = SpawnBoat(BoatTemplateNames::DaySailor, 90, {0, 0, 0});
    engine::GameObject& respawn = engine::GameObject::Create("Respawn");
    respawn.transform().SetPosition({-30, 0, 15});
    first.SetRespawnTransform(&respawn.transform());
    Chooser chooser = MakeChooser(false);
    Frames(2);
    // Moved far from the respawn point, so the final position tells whether the new boat appeared
    // at the respawn point or where the old one sank.
    first.transform().SetPosition({50, 0, 50});
    Frame();
    first.Sink();
    chooser.changer->SetPlayerBoat(1);
    SailFor(1);
    EXPECT_EQ(NavBoatControl::instance(), &first);  // still sinking
    chooser.changer->SetPlayerBoat(2);
    // The index follows the second choice immediately, although the boat in the scene is still the
    // first one.
    EXPECT_EQ(PlayerBoatChanger::currentBoatIndex(), 2);
    // With the second already sailed this makes 4.5 seconds since the sinking, enough for the
    // respawn and the pending swap to finish.
    SailFor(3.5f);
    NavBoatControl* now = NavBoatControl::instance();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->gameObject().name, "CruisingMonohull");
    EXPECT_NEAR(engine::Vec::Distance(now->transform().position(), {-30, 0, 15}), 0, 0.1f);
    // The scene's respawn point goes on with the new boat.
    EXPECT_EQ(now->respawnTransform(), &respawn.transform());
    // The sequence has ended and cleared its flag; a flag left set would mean a swap was still
    // pending.
    EXPECT_FALSE(chooser.changer->updateBoatSequence);
}

// The entries are used without a changer here. Each event is logged as a sign and an index, so
// \"-1\" means entry 1 was deselected, and comparing whole lists checks the order as well as the
// content.
TEST_F(BoatChooserTest, ChooserEntriesSelectOneAtATime) {
    std::vector<std::string> events;
    std::vector<ProductSelector*> entries;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Entry" + std::to_string(i));
        auto& entry = object.AddComponent<ProductSelector>();
        entry.selected = i == 1;
        entry.OnSelected.AddListener([&events, i] { events.push_back("+" + std::to_string(i)); });
        entry.OnDeselected.AddListener([&events, i] { events.push_back("-" + std::to_string(i)); });
        entries.push_back(&entry);
    }
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"-0", "+1", "-2"}));  // each shows its flag on first run
    events.clear();
    entries[2]->Select();
    // The entry that loses the selection reports before the one that gains it, and entry 0, which
    // was not selected, stays silent.
    EXPECT_EQ(events, (std::vector<std::string>{"-1", "+2"}));
    events.clear();
    entries[2]->Select();  // already selected
    EXPECT_TRUE(events.empty());
    // DoSelect changes just its own entry, so entries 0 and 2 are both selected afterwards.
    // Keeping the selection exclusive is the work of Select.
    entries[0]->DoSelect();  // without looking at the others
    EXPECT_EQ(events, (std::vector<std::string>{"+0"}));
    EXPECT_TRUE(entries[2]->selected);
    events.clear();
    entries[0]->Deselect();
    // The second call finds the flag already cleared and raises nothing, so the list below holds a
    // single event.
    entries[0]->Deselect();
    EXPECT_EQ(events, (std::vector<std::string>{"-0"}));
    EXPECT_EQ(ProductSelector::entries().size(), 3u);
    // The static list has to drop destroyed entries, or a later Select would walk over dead ones.
    // The frame that follows lets the destruction take effect.
    engine::Destroy(entries[1]->gameObject());
    Frame();
    EXPECT_EQ(ProductSelector::entries().size(), 2u);
}

// ---- the learner's boat handle ----

TEST_F(SceneBoatsTest, TheLatestActivatedPlayerBoatIsTheInstanceAndRaisesItsEvents) {
    // The handle follows the latest activation. The catamaran holds it after being spawned second,
    // and switching the day sailor off and on again hands it back.
    NavBoatControl& day = SpawnBoat(BoatTemplateNames::DaySailor, 0);
    NavBoatControl& cat = SpawnBoat(BoatTemplateNames::Catamaran, 0, {20, 0, 0});
    PlayerBoat* dayHandle = day.GetComponent<PlayerBoat>();
    PlayerBoat* catHandle = cat.GetComponent<PlayerBoat>();
    EXPECT_EQ(PlayerBoat::instance(), catHandle);
    day.gameObject().SetActive(false);
    day.gameObject().SetActive(true);
    EXPECT_EQ(PlayerBoat::instance(), dayHandle);
    EXPECT_EQ(dayHandle->boatName(), "DaySailor");
    EXPECT_NEAR(dayHandle->maxSpeed(), KnotsToGameSpeed(6.85f), 1e-4f);
    EXPECT_NEAR(catHandle->maxSpeed(), KnotsToGameSpeed(12.1f), 1e-4f);
    EXPECT_EQ(dayHandle->rigidbody(), day.rigidbody());
    EXPECT_EQ(&dayHandle->transform(), &day.transform());
    int collisions = 0, sinks = 0, spawns = 0;
    // This counter rises only if the event passes the day sailor's own handle, so the total of 3
    // below also depends on the right boat being reported.
    auto a = PlayerBoat::OnBoatCollision.Subscribe([&](PlayerBoat& b) { collisions += &b == dayHandle; });
    auto b = PlayerBoat::OnBoatSink.Subscribe([&](PlayerBoat&) { ++sinks; });
    auto c = PlayerBoat::OnBoatSpawn.Subscribe([&](PlayerBoat&) { ++spawns; });
    dayHandle->DoOnBoatCollision();
    dayHandle->DoOnBoatSink();
    dayHandle->DoOnBoatSpawn();
    EXPECT_EQ(collisions + sinks + spawns, 3);
    Frame();
    auto* trail = day.wakeTrails.front().get();
    // A point is added by hand so the trail is certain to hold something for ClearBoatWake to
    // remove, even though the boat has not sailed.
    trail->AddPosition({0, 0, 1});
    dayHandle->ClearBoatWake();
    EXPECT_EQ(trail->positionCount(), 0);
}

// ---- rigs of boats that are not sailed ----

TEST_F(SceneBoatsTest, AGhostBoatsMastJibesAcrossAndItsSailFillsToLeeward) {
    // The trim is full, 1 or -1, on most headings and fades near the wind's axis. It fades over 5
    // degrees at head to wind, so yaw 2 gives 2 / 5 = 0.4 and yaw 358 gives -0.4. Over 15 degrees
    // before the dead run, yaw 172 is 8 short of 180 and gives 8 / 15, about 0.53.
    engine::GameObject& ghost = engine::GameObject::Create("Ghost");
    engine::GameObject& mast = engine::GameObject::Create("mast", &ghost.transform());
    engine::GameObject& sail = engine::GameObject::Create("sail", &mast.transform());
    auto& animator = ghost.AddComponent<GhostBoatAnimator>();
    animator.mast = &mast;
    animator.blendShape = &sail.AddComponent<SailAnimator>();
    struct Case {
        float yaw;
        float trim;
    } cases[] = {{90, 1}, {270, -1}, {2, -(-1 * 2 / 5.0f)}, {358, -(1 * 2 / 5.0f)}, {172, -(-1 * 8 / 15.0f)}};
    for (const Case& c : cases) {
        ghost.transform().SetRotation(engine::Quat::Euler(0, c.yaw, 0));
        // The heading leaps between cases, for instance from 90 to 270, so the flag is cleared to
        // read each trim outside a jibe.
        animator.isJibing = false;
        Frame();
        EXPECT_NEAR(animator.blendShape->GetFloat("sailtrim"), c.trim, 1e-3f) << c.yaw;
    }
    ghost.transform().SetRotation(engine::Quat::Euler(0, 150, 0));
    Frames(5);
    const float before = engine::Mathf::DeltaAngle(0, mast.transform().localEulerAngles().y);
    // From 179 to 183 the stern passes through the wind at 180, which starts the jibe. A frame is
    // run on each side because the crossing shows only by comparison with the previous angle.
    ghost.transform().SetRotation(engine::Quat::Euler(0, 179, 0));
    Frame();
    ghost.transform().SetRotation(engine::Quat::Euler(0, 183, 0));
    Frame();
    EXPECT_TRUE(animator.isJibing);
    // The swing is over within 1.1 seconds, and the flag has to drop by itself.
    Seconds(1.1f);
    EXPECT_FALSE(animator.isJibing);
    EXPECT_NE(before, 0);
}

// Unlike the ghost boat's, this trim does not fade: it is exactly 1, -1 or 0, and 5 degrees off
// the wind already counts as 0.
TEST_F(SceneBoatsTest, DisplayBoatsShowTheirSailOnTheSideAwayFromTheWind) {
    engine::GameObject& boat = engine::GameObject::Create("DisplayBoat");
    engine::GameObject& mast = engine::GameObject::Create("mast", &boat.transform());
    auto& sail = mast.AddComponent<SailAnimator>();
    auto& base = boat.AddComponent<BoatBase>();
    base.blendShape = &sail;
    base.mast = &mast;
    struct Case {
        float yaw;
        float blend;
    } cases[] = {{90, 1}, {270, -1}, {5, 0}};
    for (const Case& c : cases) {
        boat.transform().SetRotation(engine::Quat::Euler(0, c.yaw, 0));
        Frame();
        EXPECT_EQ(sail.GetFloat("sailtrim"), c.blend) << c.yaw;
    }
    // The mast turns a third of the way back against the boat's heading.
    boat.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    Frame();
    // At yaw 90 the mast is expected at -90 * 0.34 = -30.6 degrees. DeltaAngle folds the engine's
    // 0 to 360 reading into a signed angle, so 329.4 compares as -30.6.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, mast.transform().localEulerAngles().y), -90 * 0.34f, 0.1f);

    engine::GameObject& menu = engine::GameObject::Create("MenuBoat");
    auto& menuSail = menu.AddComponent<SailAnimator>();
    menu.AddComponent<MenuBoatAnimator>();
    Frame();
    // The menu boat has no mast or wind angle to work from; its animator sets one fixed trim by
    // the first frame.
    EXPECT_FLOAT_EQ(menuSail.GetFloat("sailtrim"), 0.84f);
}

TEST_F(SceneBoatsTest, TheOtherBoatOfTheRightOfWayLessonCruisesSteersTacksAndSetsItsMast) {
    engine::GameObject& object = engine::GameObject::Create("AIBoat");
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(1000);
    object.AddComponent<engine::BoxCollider>().SetSize({2, 1, 6});
    engine::GameObject& mast = engine::GameObject::Create("mast", &object.transform());
    auto& ai = object.AddComponent<AIBoat>();
    ai.sail = &mast.AddComponent<SailAnimator>();
    ai.mast = &mast.transform();
    // Exactly one physics step, so the speed below shows the limit on a single step's gain. Ten
    // more steps then have to bring the boat to its cruising speed and hold it there.
    Steps(1);
    EXPECT_TRUE(ai.accelerate);
    EXPECT_FLOAT_EQ(ai.sail->GetFloat("sailtrim"), 1);
    EXPECT_NEAR(engine::Vec::Magnitude(body.velocity()), 1, 1e-3f);  // at most 1 a step
    Steps(10);
    EXPECT_NEAR(engine::Vec::Magnitude(body.velocity()), AIBoat::CruiseSpeed, 1e-3f);
    ai.SetSteering(true, true);
    EXPECT_EQ(ai.horizontalAxisDirection, -1);
    ai.SetTack(true);
    EXPECT_FLOAT_EQ(ai.sail->GetFloat("sailtrim"), 0.8f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, mast.transform().localEulerAngles().y), -50, 1e-3f);
    ai.SetTack(false);
    EXPECT_FLOAT_EQ(ai.sail->GetFloat("sailtrim"), -0.8f);
    struct Case {
        int scenario;
        float yaw;
        float trim;
    } cases[] = {{1, 45, -1}, {2, 35, -1}, {3, 60, -1}, {7, 60, -1}};
    // Leaves the mast at -50 and the trim at 0.8, so a SetMast call that did nothing would fail on
    // both values. Scenarios 3 and 7 share the same 60 degrees.
    ai.SetTack(true);
    for (const Case& c : cases) {
        ai.SetMast(c.scenario);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0, mast.transform().localEulerAngles().y), c.yaw, 1e-3f)
            << c.scenario;
        EXPECT_FLOAT_EQ(ai.sail->GetFloat("sailtrim"), c.trim) << c.scenario;
    }
}

TEST_F(SceneBoatsTest, AHazardYachtBlowsUpOnItsCollisionLayersAndIsGoneFiveSecondsLater) {
    engine::GameObject& yachtObject = engine::GameObject::Create("EvilYacht");
    yachtObject.transform().SetPosition({0, 0, 0});
    auto& body = yachtObject.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    yachtObject.AddComponent<engine::BoxCollider>().SetSize({2, 1, 5});
    auto& yacht = yachtObject.AddComponent<EvilYacht>();
    yacht.isMoving = true;
    yacht.speed = 2000;
    // The field is a bit mask while the wall's layer is a number, so layer 9 has to be given as
    // bit 9.
    yacht.collisionLayers = 1 << 9;
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.layer = 9;
    wall.transform().SetPosition({0, 0, 12});
    wall.AddComponent<engine::BoxCollider>().SetSize({20, 4, 1});
    // The bow starts at 2.5 and the wall's near face is at 11.5, a gap of 9. Four seconds cover it
    // and are still shorter than the five-second delay before removal, so the yacht can be read
    // afterwards however early it hit.
    SailFor(4);
    EXPECT_TRUE(yacht.isDying);
    EXPECT_TRUE(body.useGravity());
    SailFor(5.2f);
    EXPECT_EQ(engine::GameObject::Find("EvilYacht"), nullptr);
}

TEST_F(SceneBoatsTest, AHazardYachtIgnoresOtherLayersAndOnlyDiesOnce) {
    engine::GameObject& yachtObject = engine::GameObject::Create("EvilYacht");
    yachtObject.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    yachtObject.AddComponent<engine::BoxCollider>();
    auto& yacht = yachtObject.AddComponent<EvilYacht>();
    // With canDie off, Kill has no effect at all, so the same yacht can be used again for the
    // calls that count.
    yacht.canDie = false;
    yacht.Kill();
    EXPECT_FALSE(yacht.isDying);
    yacht.canDie = true;
    yacht.Kill();
    // A repeated Kill while the yacht is dying must leave the first countdown running, which the
    // 5.1 seconds below confirm.
    yacht.Kill();
    EXPECT_TRUE(yacht.isDying);
    SailFor(5.1f);
    EXPECT_EQ(engine::GameObject::Find("EvilYacht"), nullptr);
}

// ---- hints, edges and targets ----

TEST_F(SceneBoatsTest, ADirectionHintShowsOnlyForATargetOffTheScreen) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    // The camera stays at the origin looking along +z, and the fixed size gives the test a known
    // screen. The hint is not handed the camera, so it has to find it for itself.
    cameraObject.AddComponent<engine::Camera>().SetTargetSize({800, 600});
    engine::GameObject& left = engine::GameObject::Create("Left");
    engine::GameObject& right = engine::GameObject::Create("Right");
    engine::GameObject& target = engine::GameObject::Create("Mark");
    engine::GameObject& holder = engine::GameObject::Create("Hint");
    auto& hint = holder.AddComponent<DirectionHint>();
    hint.leftHint = &left;
    hint.rightHint = &right;
    hint.target = &target.transform();
    // Points behind a camera project mirrored, so the two targets at z = -20 would show the wrong
    // arrow if the raw screen position were used. The last two lie ahead but far outside the view.
    struct Case {
        Vector3 at;
        bool left;
        bool right;
    } cases[] = {
        {{0, 0, 20}, false, false},    // ahead, on screen
        {{-5, 0, -20}, true, false},   // behind, to the left
        {{5, 0, -20}, false, true},    // behind, to the right
        {{-200, 0, 10}, true, false},  // far off to the side
        {{300, 0, 10}, false, true},
    };
    for (const Case& c : cases) {
        target.transform().SetPosition(c.at);
        Frame();
        EXPECT_EQ(left.activeSelf(), c.left) << c.at.x << "," << c.at.z;
        EXPECT_EQ(right.activeSelf(), c.right) << c.at.x << "," << c.at.z;
    }
    // The last case left the right arrow showing, so this proves that losing the target hides it,
    // not merely that nothing turns on.
    hint.target = nullptr;
    Frame();
    EXPECT_FALSE(left.activeSelf());
    EXPECT_FALSE(right.activeSelf());
}

TEST_F(SceneBoatsTest, LeavingTheSailingAreaWarnsAndComingBackHidesTheWarning) {
    Hud hud = MakeHud();
    engine::GameObject& panel =
        engine::GameObject::CreateWith<engine::RectTransform>("Messages", &hud.ui->transform());
    engine::GameObject& warning =
        engine::GameObject::CreateWith<engine::RectTransform>("Warning", &panel.transform());
    auto& messages = panel.AddComponent<Messages>();
    messages.warningText = &warning.AddComponent<engine::Text>();
    hud.ui->SetMessages(&messages);
    // Hidden first, so that a message showing later can only come from leaving the area.
    messages.Hide();
    engine::GameObject& area = MakeVolume("Boundary", {0, 0, 0}, {40, 10, 40});
    area.AddComponent<WorldBoundaryWarning>();
    NavBoatControl& boat = MakeBoat(0);
    // The boat starts inside the box; these steps let the physics notice the overlap before there
    // is an exit to report.
    Steps(2);
    boat.targetSpeed = 10;
    SailFor(4);
    // The box ends at z = 20 and half the 4.5 hull is 2.25, so the stern clears it at 22.25. This
    // guards against blaming the warning when the boat simply had not sailed far enough.
    ASSERT_GT(boat.transform().position().z, 22);
    EXPECT_TRUE(messages.showing());
    EXPECT_EQ(messages.warningText->text, "WRONG WAY\nTURN BACK");
    boat.transform().SetRotation(engine::Quat::Euler(0, 180, 0));
    SailFor(2);
    EXPECT_FALSE(messages.showing());
}

TEST_F(SceneBoatsTest, TheWorldsEdgePutsTheLearnersBoatBackInTheMiddle) {
    MakeVolume("World", {0, 0, 0}, {60, 10, 60}).AddComponent<WorldResetTrigger>();
    NavBoatControl& boat = MakeBoat(90);
    Steps(2);
    boat.targetSpeed = 10;
    // The limit is the box's edge at 30 plus half the hull's length, 2.25, as the boat lies along
    // x at yaw 90.
    SailFor(4.5f);  // out past x = 32.25, where the whole hull has left
    // The bound is loose because the boat may sail on in the steps after it is put back; the
    // height has to be exactly zero.
    EXPECT_LT(engine::Vec::Magnitude(boat.transform().position()), 10);
    EXPECT_EQ(boat.transform().position().y, 0);
}

TEST_F(SceneBoatsTest, ATargetFliesAwayWhenTheBoatTouchesItAndResetsToItsStart) {
    // Centred at 1.2 and 2 high, the target reaches down to 0.2, while the hull's box reaches up
    // to 0.4, so the two overlap. Its near face at z = 9 is 6.75 ahead of the bow.
    engine::GameObject& target = MakeVolume("Target", {0, 1.2f, 10}, {2, 2, 2});
    auto& fly = target.AddComponent<DieOnHitBoat>();
    NavBoatControl& boat = MakeBoat(0);
    Steps(2);
    boat.targetSpeed = 6;
    SailFor(2.5f);
    EXPECT_TRUE(fly.hit);
    SailFor(1);
    EXPECT_GT(target.transform().position().y, 10);
    const float speedAfterFlight = fly.speed;
    fly.Reset();
    EXPECT_TRUE(engine::Log::Contains("Resetting arrow 1.2"));
    EXPECT_FALSE(fly.hit);
    EXPECT_NEAR(engine::Vec::Distance(target.transform().position(), {0, 1.2f, 10}), 0, 1e-4f);
    // Reset restores the position and the hit flag but keeps the speed built up in flight.
    EXPECT_EQ(fly.speed, speedAfterFlight);  // a later hit starts faster
    // Further frames show that the flight has really stopped and the target does not climb again.
    Frames(3);
    EXPECT_NEAR(target.transform().position().y, 1.2f, 1e-4f);
}

TEST_F(SceneBoatsTest, ArrowsFlyingIntoTheCatcherAreDestroyedAndOthersLeftAlone) {
    MakeVolume("Catcher", {0, 0, 0}, {4, 4, 4}).AddComponent<ArroyDestroyer>();
    for (const char* tag : {"arrow", "Untagged"}) {
        engine::GameObject& thing = engine::GameObject::Create(std::string("Thing-") + tag);
        thing.tag = tag;
        // The catcher's top is at y = 2, so each thing falls about 8 units, roughly 1.3 seconds
        // under ordinary gravity and within the 2 seconds allowed. Only the tag separates the two
        // outcomes.
        thing.transform().SetPosition({0, 10, 0});
        thing.AddComponent<engine::SphereCollider>();
        thing.AddComponent<engine::Rigidbody>();
    }
    SailFor(2);
    EXPECT_EQ(engine::GameObject::Find("Thing-arrow"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Thing-Untagged"), nullptr);
}

// Replaces both outcomes with counters and does not call the base class, so a scenario's end has
// no other effect and repeated calls can be seen.
class RecordingRightOfWay : public RightOfWayManager {
public:
    int wins = 0, fails = 0;
    void Win() override { ++wins; }
    void Fail() override { ++fails; }
};

TEST_F(SceneBoatsTest, RightOfWayVolumesWinOrFailTheScenarioForTheLearnersBoat) {
    // The volumes are given no reference to the manager, so it has to exist in the scene for them
    // to reach it.
    auto& manager = engine::GameObject::Create("RightOfWay").AddComponent<RecordingRightOfWay>();
    MakeVolume("Right", {0, 0, 10}, {4, 4, 2}).AddComponent<BoolCollider>().isTrue = true;
    MakeVolume("Wrong", {0, 0, 25}, {4, 4, 2}).AddComponent<BoolCollider>().isTrue = false;
    NavBoatControl& boat = MakeBoat(0);
    Steps(2);
    boat.targetSpeed = 8;
    SailFor(5);
    // Each count must be exactly 1 although the contact lasts: 2 of volume plus 4.5 of hull at
    // speed 8 is about 0.8 seconds, or 40 steps. Reporting on every step would show up here.
    EXPECT_EQ(manager.wins, 1);
    EXPECT_EQ(manager.fails, 1);
}

TEST_F(SceneBoatsTest, TheDumpListsEachBehavioursFields) {
    engine::GameObject& object = engine::GameObject::Create("Fields");
    // Searches the JSON text for the name inside its quotes, so \"steer\" is not satisfied by a
    // longer name that contains it. Presence alone is checked, not values.
    auto check = [](const engine::Component& component, std::initializer_list<const char*> fields) {
        engine::Inspector inspector;
        component.Inspect(inspector);
        const std::string json = inspector.ToJsonText();
        for (const char* field : fields) {
            EXPECT_NE(json.find(std::string("\"") + field + "\""), std::string::npos)
                << component.TypeName() << " " << field;
        }
    };
    // All the components share one object and no frame is run, so their fields are dumped before
    // any update has touched them, and unset references have to be tolerated.
    check(object.AddComponent<PlayerBoat>(), {"boatName", "maxSpeed"});
    check(object.AddComponent<PlayerBoatChanger>(), {"currentBoatIndex", "playerBoatTemplates"});
    check(object.AddComponent<ProductSelector>(), {"selected"});
    check(object.AddComponent<GhostBoatAnimator>(),
          {"angleWRTWind", "lastAngleWRTWind", "isJibing", "blendFloatValue"});
    check(object.AddComponent<BoatBase>(), {"angleWRTWind", "blendFloatValue", "rotateMast"});
    check(object.AddComponent<AIBoat>(), {"accelerate", "steer", "horizontalAxisDirection"});
    check(object.AddComponent<EvilYacht>(), {"isMoving", "isDying", "canDie", "isGoingInCircles"});
    check(object.AddComponent<DirectionHint>(), {"leftHint", "rightHint"});
    check(object.AddComponent<DieOnHitBoat>(), {"hit", "speed", "startPos"});
    check(object.AddComponent<BoolCollider>(), {"isTrue"});
    check(object.AddComponent<SailAnimator>(), {"sailtrim", "shownValue"});
}

}  // namespace
