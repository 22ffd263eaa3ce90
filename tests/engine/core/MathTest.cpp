/*
 * Checks the engine's quaternion, vector, scalar, curve, gradient, colour and random helpers
 * against values worked out by hand. The cases start no engine and share no state, so they can run
 * in any order. Most floating-point results are compared within a tolerance; exact comparison is
 * kept for results that must not drift, such as held end values, refused input and repeated random
 * sequences. Together they also fix the conventions that other code builds on: angles in degrees,
 * yaw positive towards the right, and pitch up as negative x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Uses EXPECT for each component, so one failure reports all the wrong components and the calling
// test goes on. The default tolerance leaves room for float rounding in sines and cosines. A
// failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, YawTurnsForwardClockwiseSeenFromAbove) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec::forward, Vec::right);
    ExpectNear(Quat::Euler(0, 180, 0) * Vec::forward, Vec::back);
    ExpectNear(Quat::Euler(-90, 0, 0) * Vec::forward, Vec::up);  // pitch up is negative x
    ExpectNear(Quat::Euler(0, 0, 90) * Vec::right, Vec::up);     // roll
}

TEST(QuaternionTest, EulerAnglesRoundTripAgainstKnownValues) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{0, 0, 0}},      {{10, 20, 30}},   {{0, 270, 0}},   {{45, 0, 0}},
                 {{330, 135, 15}}, {{0, 359.5f, 0}}, {{80, 200, 350}}};
    for (auto& c : cases) {
        // The expected angles lie between 0 and 360, so a pitch of -30 has to come back as 330.
        // Pitch also stays clear of 90, where yaw and roll turn about the same axis and can't be
        // told apart.
        Vector3 back = Quat::EulerAngles(Quat::Euler(c.euler));
        ExpectNear(back, c.euler, 2e-3f);
        // Compares the rotations as well as the numbers, since different Euler triples can
        // describe the same rotation.
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(c.euler)), 0.01f);
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion q = Quat::Euler(30, 60, 90);
    // The rightmost factor acts on a vector first, so this reads backwards: roll about forward,
    // then pitch about right, then yaw about up.
    Quaternion composed =
        Quat::AngleAxis(60, Vec::up) * Quat::AngleAxis(30, Vec::right) * Quat::AngleAxis(90, Vec::forward);
    EXPECT_LT(Quat::Angle(q, composed), 1e-3f);
}

TEST(QuaternionTest, LookRotationFromToSlerpAndRotateTowards) {
    ExpectNear(Quat::LookRotation(Vec::right) * Vec::forward, Vec::right);
    ExpectNear(Quat::LookRotation(Vec::right) * Vec::up, Vec::up);
    // A direction to the left reads as a yaw of 270, not -90, in line with the 0 to 360 range
    // above.
    EXPECT_NEAR(Quat::EulerAngles(Quat::LookRotation({-1, 0, 0})).y, 270.0f, 1e-3f);
    ExpectNear(Quat::FromToRotation(Vec::forward, Vec::up) * Vec::forward, Vec::up);
    // Opposite vectors have a zero cross product, which gives no axis to turn about, so this needs
    // an answer of its own. Only the end direction is checked, as more than one axis is right.
    ExpectNear(Quat::FromToRotation(Vec::forward, Vec::back) * Vec::forward, Vec::back);
    EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Slerp(Quat::identity, Quat::Euler(0, 90, 0), 0.5f)), 45.0f,
                1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::RotateTowards(Quat::identity, Quat::Euler(0, 90, 0), 30)),
                30.0f, 1e-3f);
    // The target is only 20 degrees away, so a step of 30 must stop on it and not run past.
    EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::RotateTowards(Quat::identity, Quat::Euler(0, 20, 0), 30)),
                20.0f, 1e-3f);
}

TEST(VectorTest, AnglesProjectionsAndSignedAngles) {
    EXPECT_NEAR(Vec::Angle(Vec::forward, Vec::right), 90.0f, 1e-4f);
    // The sign depends on the axis given: seen from above, clockwise about up is positive and
    // anticlockwise is negative.
    EXPECT_NEAR(Vec::SignedAngle(Vec::forward, Vec::right, Vec::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec::SignedAngle(Vec::forward, Vec::left, Vec::up), -90.0f, 1e-4f);
    // A zero vector has no direction. The angle is exactly 0, and normalizing it further down
    // gives zero back, where a plain division by its length would yield NaN.
    EXPECT_EQ(Vec::Angle(Vec::zero, Vec::right), 0.0f);
    ExpectNear(Vec::ProjectOnPlane({1, 2, 3}, Vec::up), {1, 0, 3});
    ExpectNear(Vec::Normalized(Vec::zero), Vec::zero);
    ExpectNear(Vec::MoveTowards(Vec::zero, {10, 0, 0}, 3), {3, 0, 0});
}

TEST(ScalarTest, HelpersAgainstKnownValues) {
    // Rows worth knowing: 10 to 350 is 340 raw and wraps to -20; the tie at 180 stays positive;
    // InverseLerp over an empty range gives 0 instead of dividing by zero; Lerp clamps 1.5 to the
    // end; PingPong(3, 2) climbs to 2 and comes back to 1; LerpAngle gives 350 + 10 = 360, not
    // wrapped to 0.
    struct {
        float got, want;
    } cases[] = {
        {Mathf::DeltaAngle(350, 10), 20},
        {Mathf::DeltaAngle(10, 350), -20},
        {Mathf::DeltaAngle(0, 180), 180},
        {Mathf::Repeat(-10, 360), 350},
        {Mathf::Repeat(725, 360), 5},
        {Mathf::InverseLerp(2, 4, 3), 0.5f},
        {Mathf::InverseLerp(2, 2, 3), 0},
        {Mathf::Lerp(0, 10, 1.5f), 10},
        {Mathf::MoveTowards(0, 1, 0.125f), 0.125f},
        {Mathf::MoveTowards(0.95f, 1, 0.125f), 1},
        {Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
        {Mathf::Sign(0), 1},
        {Mathf::PingPong(3, 2), 1},
        {Mathf::LerpAngle(350, 10, 0.5f), 360},
    };
    for (auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f);
    // The sum rounds to the very next float above 1, the smallest difference there can be.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(ScalarTest, WholeNumbersRoundFloorCeilAndSaturatePastTheIntRange) {
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Ties round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Casting a float beyond the
    // int range, or a NaN, is undefined in C++, so these calls have to saturate or return 0
    // themselves.
    struct {
        float value;
        int round, floor, ceil;
    } cases[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-1.25f, -1, -2, -1},
        {0, 0, 0, 0},
        {1e10f, most, most, most},
        {-1e10f, least, least, least},
        {inf, most, most, most},
        {-inf, least, least, least},
        {nan, 0, 0, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(ScalarTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float value = 0, velocity = 0;
    float highest = 0;
    // 600 steps of 1/60 are ten seconds, many times the 0.3 smoothing time. The velocity is passed
    // by reference and carries over from call to call, so each moving value needs its own.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
        // The peak is kept because an overshoot could have died away again by the last step.
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    float angle = 350, angularVelocity = 0;
    for (int i = 0; i < 600; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10, angularVelocity, 0.2f, 1.0f / 60.0f);
    EXPECT_NEAR(Mathf::Repeat(angle, 360), 10, 1e-2f);  // went the short way, through 360
}

TEST(CurveTest, LinearKeysInterpolateAndHoldOutsideTheirRange) {
    auto curve = AnimationCurve::PiecewiseLinear({{0, 0}, {90, 10}, {180, 0}});
    EXPECT_NEAR(curve.Evaluate(45), 5, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(90), 10, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(135), 5, 1e-4f);
    // Before the first key and after the last the curve holds the end value instead of extending
    // the slope, which would go negative here.
    EXPECT_EQ(curve.Evaluate(-5), 0);
    EXPECT_EQ(curve.Evaluate(500), 0);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat tangents ease in
    // A curve without keys reads 0.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(GradientTest, ColourAndAlphaKeysBlendApart) {
    // Each key is a value followed by its time, and the two lists have different times. At 0.75
    // the alpha is halfway from 1 at 0.5 to 0 at 1, so 0.5, whatever the colour keys are doing.
    Gradient g({{Colors::Red, 0}, {Colors::Blue, 1}}, {{1, 0}, {1, 0.5f}, {0, 1}});
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.a, 1.0f, 1e-4f);
    EXPECT_NEAR(g.Evaluate(0.75f).a, 0.5f, 1e-4f);
    EXPECT_NEAR(g.Evaluate(2).a, 0, 1e-4f);
}

TEST(ColorTest, HexColoursParseOrAreRefused) {
    Color c;
    ASSERT_TRUE(Colors::FromHex("#FF8000", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-4f);
    // Six digits leave alpha out, and the colour is then opaque.
    EXPECT_EQ(c.a, 1.0f);
    ASSERT_TRUE(Colors::FromHex("#00000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-4f);
    // The refused texts are empty, lack the hash, have four or seven digits, or hold letters that
    // aren't hex. On refusal the output must keep what it held, so callers can pass in a default.
    Color untouched = Colors::White;
    for (const char* bad : {"", "FF0000", "#FF00", "#GG0000", "#FF0000F"}) {
        EXPECT_FALSE(Colors::FromHex(bad, untouched)) << bad;
    }
    EXPECT_EQ(untouched, Colors::White);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        float x = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 3.0f);
        int n = a.Range(0, 10);
        // The result is dropped on purpose: b has to draw as often as a, or the next float
        // comparison would be out of step.
        b.Range(0, 10);
        EXPECT_GE(n, 0);
        // The int range leaves out its upper bound, while the float range above may reach it.
        EXPECT_LT(n, 10);
    }
    // An empty int range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    // A span wider than the largest int still lands inside it.
    for (int i = 0; i < 100; ++i) {
        // The span is 4,000,000,000, beyond the largest int, so max - min in int arithmetic would
        // overflow.
        int wide = a.Range(-2'000'000'000, 2'000'000'000);
        EXPECT_GE(wide, -2'000'000'000);
        EXPECT_LT(wide, 2'000'000'000);
    }
}

}  // namespace
