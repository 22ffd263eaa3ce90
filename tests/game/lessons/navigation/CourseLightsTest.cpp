// The lights of a night course: a buoy's lantern pattern, the flashing beacon light, and the boundary line
// drawn along its curve.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/lessons/navigation/BoundaryDrawer.h"
#include "game/lessons/navigation/CourseLayout.h"
#include "game/lessons/navigation/NavLightBlinker.h"
#include "game/lessons/navigation/REVUBuoy.h"
#include "support/EngineTest.h"

namespace navigation_lights_test {
namespace {

using engine::GameObject;
using Lights = testing_support::EngineTest;

TEST_F(Lights, ABuoyWithHalfASecondOnAndOneAndAHalfOffRepeatsWithAOneFramePause) {
    GameObject& buoy = GameObject::Create("Buoy");
    // Held inactive until the light, the renderer and the intervals are set, so the pattern starts
    // with all of them in place.
    buoy.SetActive(false);
    GameObject& lantern = GameObject::Create("Lantern", &buoy.transform());
    lantern.AddComponent<engine::MeshFilter>();
    auto& body = lantern.AddComponent<engine::MeshRenderer>();
    auto& light = lantern.AddComponent<engine::Light>();
    auto& pattern = buoy.AddComponent<REVUBuoy>();
    pattern.lanternLight = &light;
    pattern.lanternRenderer = &body;
    // Seconds, taking turns between on and off and starting with on.
    pattern.intervals = {0.5f, 1.5f};
    buoy.SetActive(true);
    // 10 ms frames: on for 50 frames, off for 150, a frame's pause, and again.
    std::vector<bool> on;
    // A cycle is 50 + 150 + 1 = 201 frames, so 420 frames hold two full cycles and the start of a
    // third.
    for (int i = 0; i < 420; ++i) {
        Frame(0.01f);
        on.push_back(pattern.lanternOn());
    }
    // Counts the frames in from .. to - 1 that have the given value, so a full match equals to -
    // from, such as 48 - 2 = 46.
    auto count = [&](int from, int to, bool value) {
        int n = 0;
        for (int i = from; i < to; ++i) n += on[static_cast<size_t>(i)] == value ? 1 : 0;
        return n;
    };
    // The windows stop a few frames short of each change, so the exact frame of a switch is left
    // open.
    EXPECT_EQ(count(2, 48, true), 46) << "on for the first half second";
    EXPECT_EQ(count(53, 198, false), 145) << "off for a second and a half";
    EXPECT_EQ(count(205, 248, true), 43) << "on again";
    EXPECT_TRUE(light.enabled() == pattern.lanternOn());
    Frame(0.01f);
    // Checked after one more frame: the lantern's body glows with the light and has black emission
    // when it is off.
    EXPECT_EQ(body.material().emission == engine::Colors::Black, !pattern.lanternOn());
}

TEST_F(Lights, TheBeaconFlashesUpAndDownAfterASecondOfDark) {
    GameObject& object = GameObject::Create("Flash");
    auto& light = object.AddComponent<engine::Light>();
    auto& blinker = object.AddComponent<NavLightBlinker>();
    blinker.thisLight = &light;
    // At 120 frames a second the rise of 1/6 s takes 20 frames, and the allowance of 0.03 s is
    // between 3 and 4 frames.
    const float dt = 1.0f / 120.0f;
    Frame(dt);
    EXPECT_EQ(light.intensity, 0);
    // A time of -1 means not seen yet.
    float brightest = 0, firstLight = -1, peak = -1, dark = -1;
    for (int i = 1; i < 360; ++i) {
        Frame(dt);
        const float t = static_cast<float>(i) * dt;
        if (light.intensity > 0 && firstLight < 0) firstLight = t;
        // Strictly greater, so the peak is the first frame at full brightness, and a later flash
        // of the same strength doesn't move it.
        if (light.intensity > brightest) brightest = light.intensity, peak = t;
        // Waits for a peak first, or the second of dark before the flash would be taken for its
        // end.
        if (peak > 0 && dark < 0 && light.intensity <= 0) dark = t;
    }
    EXPECT_FLOAT_EQ(brightest, 8);
    EXPECT_NEAR(firstLight, 1.0f, 0.03f);
    EXPECT_NEAR(peak - firstLight, 1.0f / 6.0f, 0.03f);
    EXPECT_NEAR(dark - peak, 1.0f / 6.0f, 0.03f);
}

TEST_F(Lights, TheBoundaryIsDrawnAlongItsCurveOrNotAtAll) {
    struct Case {
        float density;
        std::vector<engine::Vector3> points;
        int expected;
    };
    // Four evenly spaced points on a line make one cubic segment 30 long, which keeps the expected
    // counts easy to work out.
    const std::vector<engine::Vector3> straight{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
    // The density acts as a spacing: 30 / 1 gives 30 points and 30 / 10 gives 3. A spacing of zero
    // or less draws nothing, and neither does a curve whose four points coincide, as it has no
    // length.
    for (const Case& c : {Case{1, straight, 30}, Case{10, straight, 3}, Case{0, straight, 0},
                          Case{-2, straight, 0}, Case{1, {{5, 0, 5}, {5, 0, 5}, {5, 0, 5}, {5, 0, 5}}, 0}}) {
        GameObject& line = GameObject::Create("Boundary");
        auto& curve = line.AddComponent<engine::BezierCurve>();
        curve.points = c.points;
        auto& drawer = line.AddComponent<BoundaryDrawer>();
        drawer._path = &curve;
        drawer._sampleDensity = c.density;
        Frame();
        EXPECT_NEAR(drawer.pointCount(), c.expected, 1)
            << "density " << c.density << " drew " << drawer.pointCount();
        // The frame after it lets the removal take effect before the next case makes another
        // object called "Boundary".
        engine::Destroy(line);
        Frame();
    }
}

// A single text holds good and bad values side by side. A bad gate or boundary is left out, a bad
// award keeps its default, and the rest of the course is still read.
TEST(CourseLayoutTest, ACourseFileIsReadAndItsFaultsNamed) {
    const CourseLayoutResult good = ParseCourseLayout(R"({
        // a comment
        "levelID": "nav009", "course": "BVI", "night": true,
        "start": {"position": [1, 2], "heading": 45},
        "gates": [{"position": [10, 20], "heading": 370, "width": 30, "intervals": [1, 2, 3]},
                  {"position": "north"}],
        "stars": [[1, 1], [2, 2, 2]],
        "boundary": [[0, 0], [1, 1], [2, 2]],
        "awards": {"star": 28, "easyTimeLimit": -5}
    })",
                                                      "test.json");
    EXPECT_FALSE(good.unusable);
    const CourseLayout& l = good.layout;
    EXPECT_EQ(l.levelID, "nav009");
    EXPECT_EQ(l.course, "BVI");
    EXPECT_TRUE(l.night);
    EXPECT_EQ(l.start, engine::Vector3(1, 0, 2));
    ASSERT_EQ(l.gates.size(), 1u) << "the gate without a position is left out";
    // Headings are brought back into one turn: 370 - 360 = 10.
    EXPECT_FLOAT_EQ(l.gates[0].heading, 10);
    EXPECT_EQ(l.gates[0].intervals, (std::vector<float>{1, 2, 3}));
    // Both forms of a position are accepted, two numbers or three.
    EXPECT_EQ(l.stars.size(), 2u);
    // A cubic segment needs four points, so a boundary of three is dropped whole instead of being
    // drawn in part.
    EXPECT_TRUE(l.boundary.empty()) << "three points are not whole segments";
    EXPECT_EQ(l.awards.star, 28);
    // The star award beside it is still taken from the file, so one bad number doesn't undo the
    // whole section.
    EXPECT_FLOAT_EQ(l.awards.easyTimeLimit, 150) << "a bad value keeps its default";
    std::string all;
    for (const auto& p : good.problems) all += p + "\n";
    EXPECT_NE(all.find("test.json: gates[1]"), std::string::npos) << all;
    EXPECT_NE(all.find("test.json: boundary"), std::string::npos) << all;
    EXPECT_NE(all.find("test.json: awards.easyTimeLimit"), std::string::npos) << all;

    // The last text is valid JSON and a proper object, yet a course without gates still has to be
    // reported.
    for (const char* bad : {"", "[1, 2]", "{\"gates\": ", "{\"gates\": []}"}) {
        const CourseLayoutResult r = ParseCourseLayout(bad, "bad.json");
        EXPECT_TRUE(r.layout.gates.empty()) << bad;
        EXPECT_FALSE(r.problems.empty()) << bad;
    }
}

}  // namespace
}  // namespace navigation_lights_test
