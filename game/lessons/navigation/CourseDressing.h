#pragma once

// Lays a course on the water from its layout: each gate a trigger volume between two race marks with
// lanterns (lit and flashing their pattern at night), the stars hidden on the way, the boundary line round
// the sailing area, the beacon over the next gate and the start point.

#include <vector>

#include "game/lessons/navigation/CourseLayout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BoundaryDrawer;
class NextGateBeacon;
class REVUBuoy;
class WayPointGroup;

struct CourseDressing {
    engine::GameObject* root = nullptr;   // "Course"
    WayPointGroup* gates = nullptr;       // "Course/Gates", the gates its children in order
    engine::GameObject* stars = nullptr;  // "Course/Stars", the stars its children in order
    BoundaryDrawer* boundary = nullptr;   // "Course/Boundary"; none when the layout has no line
    NextGateBeacon* beacon = nullptr;     // "Course/NextGateBeacon"
    engine::Transform* start = nullptr;   // "Course/Start"
    std::vector<REVUBuoy*> lanterns;      // night courses only
};

CourseDressing BuildCourseDressing(const CourseLayout& layout);
