#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The apparent-wind lesson's read-outs: the true wind, the boat's speed and the apparent wind, each as a
// speed and (for the winds) the angle off the bow, written late in every frame.
class ApparentWindModuleGuiManager : public engine::Behaviour {
public:
    static ApparentWindModuleGuiManager* s_instance() { return _s_instance.get(); }

    engine::Ref<engine::Transform> boatGeo;
    engine::Ref<engine::Transform> WindLinePosition;
    engine::Ref<engine::Transform> MastLinePosition;
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::GameObject> instructionsUI;
    engine::Ref<engine::Text> trueWindText;
    engine::Ref<engine::Text> boatSpeedText;
    engine::Ref<engine::Text> apparentWindText;
    engine::Ref<engine::GameObject> highWindButton;
    engine::Ref<engine::GameObject> lowWindButton;
    float currentWindSpeed = 6;
    float currentBoatSpeed = 0;
    float currentApparentWindSpeed = 6;
    std::string degreeSymbol = "\u00B0";

    void UpdateApparentWindSpeed(float newSpeed) { currentApparentWindSpeed = newSpeed; }
    void UpdateBoatSpeed(float newSpeed) { currentBoatSpeed = newSpeed; }
    void UpdateTrueWindSpeed(float newSpeed) { currentWindSpeed = newSpeed; }

    // The true wind's angle off the bow for a boat heading (degrees 0..360): 200 reads 160, a hair past 180
    // reads 180.
    static int TrueWindAngle(float heading);
    // Rounded to the nearest whole degree, halves to the even neighbour.
    static int RoundDegrees(float degrees);
    // "{speed} {unit} @ {angle}°" with the speed to one decimal.
    std::string WindLine(float knots, int angle) const;
    int ApparentWindAngle() const;

    void Awake() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static inline engine::Ref<ApparentWindModuleGuiManager> _s_instance;
};
