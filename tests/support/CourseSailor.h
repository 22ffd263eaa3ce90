#pragma once

// A learner's hands on a course, for tests and for writing course scenarios: steers the learner's boat
// through a list of places with the rudder keys ("Horizontal") and trims the sail with the sheet keys
// ("Vertical"), beating up in tacks where a place lies upwind, as a learner at the helm would.

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "game/sailing/NavBoatControl.h"
#include "game/ui/hud/CommonUI.h"

namespace testing_support {

class CourseSailor {
public:
    struct Place {
        engine::Vector3 at;
        float radius = 6;  // reached within this distance (gates also count as reached by their own event)
    };

    float closeHauled = 52;   // degrees off the wind when beating
    float steerDeadband = 4;  // degrees of heading error left alone
    float trimDeadband = 3;   // degrees of sheet left alone
    float rudderSign = 1;     // a positive rudder turns the boat to starboard

    explicit CourseSailor(std::vector<Place> places) : _places(std::move(places)) {}

    bool done() const { return _next >= _places.size(); }
    size_t next() const { return _next; }
    void Skip() {
        if (!done()) ++_next;
    }

    // One frame's hands. Returns the two key axes it holds now.
    engine::Vector2 Frame() {
        NavBoatControl* boat = NavBoatControl::instance();
        CommonUI* hud = CommonUI::instance();
        engine::ScriptedInput input;
        if (!boat || !hud || !hud->rudderSlider() || !hud->boomSlider() || done()) return Hold(input, 0, 0);
        const engine::Vector3 p = boat->transform().position();
        const engine::Vector3 target = _places[_next].at;
        const float dx = target.x - p.x, dz = target.z - p.z;
        if (std::sqrt(dx * dx + dz * dz) < _places[_next].radius) {
            ++_next;
            return Hold(input, 0, 0);
        }
        const float bearing = engine::Mathf::Repeat(std::atan2(dx, dz) * 57.2957795f, 360);
        const float offWind = engine::Mathf::DeltaAngle(0, bearing);  // signed, + to starboard of the wind
        float desired = bearing;
        if (std::abs(offWind) < closeHauled) {
            // Upwind: hold close-hauled on this tack until the place lies beyond the other tack's course.
            if (_tack == 0) _tack = offWind >= 0 ? 1 : -1;
            if (_tack * offWind < -closeHauled * 0.2f - 4) _tack = -_tack;
            desired = engine::Mathf::Repeat(_tack * closeHauled, 360);
        } else {
            _tack = offWind >= 0 ? 1 : -1;
        }
        const float yaw = boat->transform().eulerAngles().y;
        const float error = engine::Mathf::DeltaAngle(yaw, desired);
        const float rudder = hud->rudderSlider()->value();
        // Turning already: ease the helm before the heading comes round, or the boat swings past it.
        const float rate = _lastYaw < 0 ? 0.0f : engine::Mathf::DeltaAngle(_lastYaw, yaw) * 60.0f;
        _lastYaw = yaw;
        const float limit = hud->rudderSlider()->maxValue() * 0.8f;
        const float wanted = std::clamp(rudderSign * (error * 0.8f - rate * 0.3f), -limit, limit);
        float h = 0;
        if (std::abs(rudder - wanted) > 1.5f)
            h = rudder < wanted ? 1.0f : -1.0f;  // the right key moves the rudder up
        // The sheet: about a third of the angle off the wind, two fifths on a run.
        const float off = std::abs(engine::Mathf::DeltaAngle(yaw, 0));
        const float sheet = off * (off > 150 ? 0.4f : 0.33f);
        const float boom = hud->boomSlider()->value();
        float v = 0;
        if (std::abs(boom - sheet) > trimDeadband) v = boom < sheet ? 1.0f : -1.0f;
        return Hold(input, h, v);
    }

private:
    engine::Vector2 Hold(engine::ScriptedInput& input, float h, float v) {
        input.SetAxis("Horizontal", h);
        input.SetAxis("Vertical", v);
        return {h, v};
    }

    std::vector<Place> _places;
    size_t _next = 0;
    int _tack = 0;
    float _lastYaw = -1;
};

}  // namespace testing_support
