/*
 * Checks JudgeBoatState, which compares each state a client reports with the BoatTrack kept for
 * that boat and answers with a verdict and any gate crossed. The first test gives every case a
 * fresh track, so its cases can't affect one another. The second carries one track through a whole
 * race, because gate order and the way back to the start depend on what went before. Sequence
 * numbers and time have to advance together there, as the distance allowed is worked out from
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/multiplayer/RaceReferee.h"

namespace {

RaceCourse Line() {
    RaceCourse c;
    c.gates = {{"Gate1", {10, 0}, 20, 90}, {"Gate2", {20, 0}, 20, 90}, {"Finish", {5, 0}, 20, 270}};
    c.starts = {{{0, 0}, 90}};
    return c;
}

BoatTrack AtStart() {
    BoatTrack t;
    t.hasState = true;
    t.respawn = {0, 0};
    t.hasRespawn = true;
    return t;
}

}  // namespace

TEST(Referee, WhatASailboatCannotDoIsRefusedAndNeverMovesTheBoatFurtherThanItCouldSail) {
    const RaceCourse course = Line();
    const RefereeLimits limits;  // 5 m/s with a quarter more allowed: 6.25 m/s, 1.5 m slack
    struct Case {
        const char* what;
        engine::net::BoatState state;
        Verdict::Kind kind;
        engine::Vector2 boatAfter;
    };
    // One sequence step is worth 0.05 s, so seq 1 allows 6.25 × 0.05 + 1.5 = 1.8125 m. Seq 1000
    // would be worth 50 s, but the credit stops at 0.5 s: 3.125 + 1.5 = 4.625 m. Except for a
    // jump, a refused state leaves the copy at 0.
    const Case cases[] = {
        {"a normal move", {1, 1, 0.3f, 0, 90, 5}, Verdict::Kind::Accepted, {0.3f, 0}},
        {"a jump moves the copy only as far as the boat could sail",
         {1, 1, 100, 0, 90, 5},
         Verdict::Kind::Jump,
         {0.3125f + 1.5f, 0}},
        {"a forged sequence buys no more than the time that passed",
         {1, 1000, 100, 0, 90, 5},
         Verdict::Kind::Jump,
         {6.25f * 0.5f + 1.5f, 0}},
        {"too fast for the polar", {1, 1, 0.3f, 0, 90, 7}, Verdict::Kind::TooFast, {0, 0}},
        {"a heading off the compass", {1, 1, 0.3f, 0, 360, 5}, Verdict::Kind::BadHeading, {0, 0}},
        {"outside the sailing area", {1, 1, 9000, 0, 90, 5}, Verdict::Kind::OutsideArea, {0, 0}},
        {"an old state", {1, 0, 0.3f, 0, 90, 5}, Verdict::Kind::Stale, {0, 0}},
    };
    for (const Case& c : cases) {
        BoatTrack track = AtStart();
        const Verdict v = JudgeBoatState(track, c.state, 0.0, true, course, limits);
        EXPECT_EQ(v.kind, c.kind) << c.what;
        EXPECT_NEAR(track.position.x, c.boatAfter.x, 1e-3) << c.what;
    }
}

TEST(Referee, GatesCountInOrderAndASinkingBoatMayComeBackToItsStart) {
    const RaceCourse course = Line();
    const RefereeLimits limits;
    BoatTrack track = AtStart();
    std::uint32_t seq = 0;
    double now = 0;
    // The heading is chosen from the tracked position before the judge moves it, so it points the
    // way the boat is about to go.
    auto sail = [&](float x) {
        now += 0.05;
        return JudgeBoatState(track, {1, ++seq, x, 0, x > track.position.x ? 90.0f : 270.0f, 5}, now, true,
                              course, limits);
    };
    // West over the finish line first: not a finish.
    track.position = {7, 0};
    EXPECT_EQ(sail(6.0f).kind, Verdict::Kind::Accepted);
    EXPECT_EQ(sail(4.9f).kind, Verdict::Kind::FinishOutOfOrder);
    // Sunk and back at the start.
    track.position = {40, 0};
    // This is 39.5 m in one step, far beyond the reach of sailing. It is accepted because 0.5 lies
    // close to the track's respawn point at 0.
    EXPECT_EQ(sail(0.5f).kind, Verdict::Kind::Accepted);
    EXPECT_EQ(track.position.x, 0.5f);
    std::vector<int> gates;
    // Going east passes the finish at 5 before either gate, and coming back west passes 20 and 10
    // again. Neither may add an entry, so the list stays 0, 1, 2. Steps of 0.25 m keep within the
    // distance allowed for 0.05 s.
    for (float x = 1; x <= 22; x += 0.25f) {
        if (const int g = sail(x).gateCrossed; g >= 0) gates.push_back(g);
    }
    for (float x = 21.75f; x >= 3; x -= 0.25f) {
        if (const int g = sail(x).gateCrossed; g >= 0) gates.push_back(g);
    }
    EXPECT_EQ(gates, (std::vector<int>{0, 1, 2}));
}
