#pragma once

// Small behaviours that bring the harbour showcase to life: things that float ride the waves, the day
// sailor sails a loop round the bay trimming its rig to the wind, dolphins porpoise with beating tails.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace art {

// Rides the water surface under its object: height and a gentle tilt from the waves.
class FloatOnWaves : public engine::Behaviour {
public:
    float draftOffset = 0.0f;  // metres above the surface the origin sits
    float tiltScale = 0.6f;    // share of the wave slope the object follows
    float yaw = 0.0f;          // heading kept while it tilts
    // Where the camera roams (free sailing), things far off or out of its sight bob less often; a still
    // camera's scene keeps every one on the water every frame.
    bool easeOffUnseen = false;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

    // How often a floating thing at `at` is moved: every frame in plain view, less often far off or out of
    // the camera's sight; every frame without a camera.
    static int FramesPerUpdate(const engine::Camera* camera, engine::Vector3 at);

private:
    int _stagger = 0;
    engine::Vector2 _restXZ{0};
    engine::Vector2 _waterRest{0};      // where the last search for the water height here ended
    engine::Vector2 _waterRestStep{0};  // and how far that moved from the search before
};

// Sails a circle round `centre`, heading along it; the boom and jib swing to the wind's side, the sails
// fill on the leeward side (or flap head to wind), the hull heels to leeward. The wind blows from +Z.
class ShowcaseSailing : public engine::Behaviour {
public:
    engine::Vector3 centre{0};
    float radius = 30.0f;
    float speed = 3.0f;       // metres per second
    float startAngle = 0.0f;  // degrees round the circle where it begins
    bool clockwise = true;
    float maxHeel = 12.0f;

    engine::Transform* hull = nullptr;
    engine::Transform* boom = nullptr;
    engine::Transform* jib = nullptr;
    engine::MeshRenderer* mainsail = nullptr;
    engine::MeshRenderer* jibSail = nullptr;
    engine::Transform* crew = nullptr;  // sits out on the windward side
    float crewOutboard = 0.5f;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
    // Sets the pose for a moment of its loop (also used to lay out a still picture).
    void PoseAt(float seconds);

    // The rig for a heading (degrees, 0 head to wind): boom yaw, sail trim (-1..1) and heel (roll).
    struct Rig {
        float boomYaw = 0;
        float trim = 0;
        float heel = 0;
    };
    static Rig RigForHeading(float headingDegrees, float maxHeel);

    float heading() const { return _heading; }  // degrees, 0 towards +Z
    const Rig& rig() const { return _rig; }

private:
    float _heading = 0;
    Rig _rig;
};

// A dolphin swimming a loop, every few seconds arcing clear of the water and diving back in, its tail
// beating.
class ShowcaseDolphin : public engine::Behaviour {
public:
    engine::Vector3 centre{0};
    float radius = 20.0f;
    float speed = 4.0f;
    float phase = 0.0f;       // radians round the loop at the start
    float leapPhase = 0.0f;   // radians into the leap cycle at the start, so a pod does not leap in step
    float leapHeight = 0.9f;  // metres the body's middle rises above still water at the top of a leap
    engine::Transform* tail = nullptr;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

    float height() const { return _height; }  // of the body's middle over still water
    float pitch() const { return _pitch; }    // degrees, negative nose up

private:
    float _height = 0;
    float _pitch = 0;
};

}  // namespace art
