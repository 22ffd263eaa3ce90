// The course curve: points along its segments, its measured length, and the samples course pieces take.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace bezier_test {
namespace {

using namespace engine;

class Bezier : public testing_support::EngineTest {
protected:
    // A straight curve along +Z of the given length, with its handles on the line.
    BezierCurve& Straight(float length, int segments = 1) {
        BezierCurve& curve = GameObject::Create("Curve").AddComponent<BezierCurve>();
        int count = segments * 3 + 1;
        for (int i = 0; i < count; ++i)
            curve.points.push_back(
                Vector3(0, 0, length * static_cast<float>(i) / static_cast<float>(count - 1)));
        return curve;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CubicBezierPoint, StartsAndEndsOnItsAnchorsAndBendsTowardItsHandles) {
    Vector3 a(0, 0, 0), b(0, 0, 1), c(1, 0, 2), d(2, 0, 2);
    ExpectNear(CubicBezierPoint(a, b, c, d, 0), a);
    ExpectNear(CubicBezierPoint(a, b, c, d, 1), d);
    // At the middle the weights are 1/8, 3/8, 3/8, 1/8.
    ExpectNear(CubicBezierPoint(a, b, c, d, 0.5f), (a + 3.0f * b + 3.0f * c + d) / 8.0f);
    // Parameters past the ends stay on the ends.
    ExpectNear(CubicBezierPoint(a, b, c, d, -1), a);
    ExpectNear(CubicBezierPoint(a, b, c, d, 2), d);
}

TEST_F(Bezier, SegmentsShareTheParameterAndTheObjectCarriesTheCurveIntoTheWorld) {
    BezierCurve& curve = Straight(30, 3);
    EXPECT_EQ(curve.segmentCount(), 3);
    ExpectNear(curve.GetPointAt(1.0f / 3.0f), Vector3(0, 0, 10));
    ExpectNear(curve.GetPointAt(1), Vector3(0, 0, 30));
    curve.transform().SetPosition(Vector3(5, 0, 0));
    curve.transform().SetEulerAngles(Vector3(0, 90, 0));  // +Z turns to +X
    ExpectNear(curve.GetPointAt(1), Vector3(35, 0, 0));
    EXPECT_NEAR(curve.length(), 30.0f, 1e-3f);
}

TEST_F(Bezier, TooFewPointsMakeNoSegmentAndNoLength) {
    BezierCurve& curve = GameObject::Create("Curve").AddComponent<BezierCurve>();
    EXPECT_EQ(curve.segmentCount(), 0);
    EXPECT_EQ(curve.length(), 0.0f);
    ExpectNear(curve.GetPointAt(0.5f), Vector3(0));
    curve.points = {Vector3(1, 2, 3), Vector3(4, 5, 6)};
    EXPECT_EQ(curve.segmentCount(), 0);
    ExpectNear(curve.GetPointAt(0.7f), Vector3(1, 2, 3));
    // Spare points past the last whole segment are not part of the curve.
    curve.points = {Vector3(0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(0, 0, 3), Vector3(9, 9, 9)};
    EXPECT_EQ(curve.segmentCount(), 1);
    ExpectNear(curve.GetPointAt(1), Vector3(0, 0, 3));
}

TEST_F(Bezier, ABentCurveMeasuresLongerThanItsChord) {
    BezierCurve& curve = GameObject::Create("Curve").AddComponent<BezierCurve>();
    // A quarter circle of radius 10 (handles at the usual 0.5523 of the radius).
    float h = 10.0f * 0.5523f;
    curve.points = {Vector3(0, 0, 0), Vector3(0, 0, h), Vector3(10 - h, 0, 10), Vector3(10, 0, 10)};
    EXPECT_NEAR(curve.length(), 10.0f * Mathf::PI / 2.0f, 0.05f);
}

TEST_F(Bezier, SamplingTakesEvenParameterStepsAndTheEndOnlyWhenAStepLandsOnIt) {
    struct Case {
        float length;
        float density;
        std::size_t expected;
        float lastZ;
    };
    const Case cases[] = {
        {10, 1, 11, 10},    // the tenth step lands on the end
        {10, 3, 4, 9},      // steps of 0.3: 0, 3, 6, 9; the end is between steps
        {10, 20, 2, 10},    // a density past the length clamps the step to the whole curve
        {10, 0, 0, 0},      // no density, no points
        {10, -1, 0, 0},     //
        {10, 2.5f, 5, 10},  // 0, 2.5, 5, 7.5, 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " density " << c.density);
        BezierCurve& curve = Straight(c.length);
        std::vector<Vector3> samples = SampleCurve(curve, c.density);
        ASSERT_EQ(samples.size(), c.expected);
        if (!samples.empty()) {
            ExpectNear(samples.front(), Vector3(0), 1e-3f);
            EXPECT_NEAR(samples.back().z, c.lastZ, 1e-2f);
        }
    }
}

TEST_F(Bezier, ACurveWithoutLengthGivesItsStartAndEnd) {
    BezierCurve& curve = GameObject::Create("Curve").AddComponent<BezierCurve>();
    curve.points = {Vector3(2, 0, 2), Vector3(2, 0, 2), Vector3(2, 0, 2), Vector3(2, 0, 2)};
    std::vector<Vector3> samples = SampleCurve(curve, 1);
    ASSERT_EQ(samples.size(), 2u);
    ExpectNear(samples[1], Vector3(2, 0, 2));
}

}  // namespace
}  // namespace bezier_test
