#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

class NavBoatControl;
// The sail of the learner's sailboat. Every physics step it judges how well the sheet (the boom slider)
// matches the ideal boom angle for the boat's angle to the wind, turns that into the sail's effectiveness
// and the boat's target speed, swings the boom and jib (across in a jibe), shapes the sails and heels the
// boat model.
class SailControl : public engine::Behaviour {
public:
    static constexpr float SailEffectivenessExponent = 2.4f;
    static constexpr float SailEffectivenessThreshold = 0.85f;

    // ---- settings (set by the boat's template) ----
    engine::Ref<NavBoatControl> navBoatControl;
    engine::Ref<engine::GameObject> boatModel;
    engine::Ref<engine::Transform> mastPivot;
    engine::Ref<engine::Transform> jibPivot;
    engine::Ref<engine::Animator> sailAnimator;
    engine::Ref<engine::Animator> jibAnimator;
    engine::AnimationCurve windAngleHeelCurve = engine::AnimationCurve::Constant(0, 180, 1);
    float boomAngle = 0;
    float maxBoomAngle = 80;
    float inIronsAngle = 29.5f;

    // ---- state ----
    bool isJibing = false;
    float lerpTimer = 0;
    float lerpStart = 0;
    float lerpEnd = 0;
    float previousAngleToWind = 0;
    float optimalAngle = 0;

    float heelAngle() const { return _heelAngle; }
    void SetHeelAngle(float v) { _heelAngle = v; }
    float heelSpeed() const { return _heelSpeed; }
    void SetHeelSpeed(float v) { _heelSpeed = v; }
    float trimSpeed() const { return _trimSpeed; }
    void SetTrimSpeed(float v) { _trimSpeed = v; }
    float jibDuration() const { return _jibDuration; }
    void SetJibDuration(float v) { _jibDuration = v; }
    float sailEffectiveness() const { return _sailEffectiveness; }
    float angleToWind() const { return _angleToWind; }
    float heel() const { return boatHeel; }

    // The sheet setting in use: the boom slider's value, or `boomAngle` without a slider.
    float SheetSetting() const;

    virtual void HandleBoatSpawn(NavBoatControl& boat);
    // Swings the boom across to the mirror angle over `jibDuration`, the sliders locked meanwhile.
    virtual void StartJibe(float negative);
    virtual void UpdateHeeling();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    float _heelAngle = 10;
    float _heelSpeed = 3;
    float _trimSpeed = 180;
    float _jibDuration = 0.5f;
    float _angleToWind = 0;
    float _sailEffectiveness = 0;
    float boatHeel = 0;
    float heelVelocity = 0;

    // The heel the wind gives now: 0 head to wind or while the boat is held, else to leeward.
    float TargetHeel() const;
    void DampHeel();

private:
    void MeasureAngleToWind();
    void JibeStep();
    void JudgeTrim(float off);
    void SwingBoom(float off, const engine::Slider* slider);
    void ShapeSails();
    void SetSailShape(float value);
    void SetSlidersInteractable(bool on);

    engine::Subscription _spawnSubscription;
};
