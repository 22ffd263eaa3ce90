#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class AudioClip;
class AudioSource;
class Graphic;
class RectTransform;
class Slider;
}  // namespace engine

// A lever on the screen (a throttle, the wheel) that clicks into set positions: released inside a snap zone
// it jumps to the zone's centre. Keys (and a controller axis) move it at a steady rate. Coupled levers move
// together: whichever the learner works, the others follow.
class SnapzoneSlider : public engine::Behaviour {
public:
    struct SnapZone {
        float center = 0;
        float range = 0;  // the zone is center ± range
    };

    engine::Ref<engine::RectTransform> visibleHandle;
    engine::Ref<engine::Graphic> idleGraphic;
    engine::Ref<engine::Graphic> activeGraphic;
    std::shared_ptr<const engine::AudioClip> snapAudioClip;
    float snapVolume = 1;
    std::vector<SnapZone> snapZones;
    std::vector<engine::KeyCode> positiveKeys;
    std::vector<engine::KeyCode> negativeKeys;
    float graivty = 1000;      // how fast the key input falls back to 0, per second
    float sensitivity = 1000;  // how fast it reaches its target, per second
    float maxInput = 1;
    float minInput = -1;
    engine::KeyCode resetKey = engine::KeyCode::None;
    // A named input axis (a controller stick) that drives the lever as the keys do, in proportion.
    std::string inputAxis;

    static inline engine::Ref<SnapzoneSlider> firstActiveSlider;

    bool sync() const { return _sync; }
    void SetSync(bool value);
    bool hasInput() const {
        return _hasPointerInput || _hasPositiveKeyboardInput || _hasNegativeKeyboardInput;
    }
    float inputValue() const { return _inputValue; }
    int currentSnapZone() const { return _currentSnapZone; }
    engine::Slider* slider() const { return _slider.get(); }

    void OnPointerDown() { _hasPointerInput = true; }
    void OnPointerUp() { _hasPointerInput = false; }
    void Reset() { _inputValue = 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void ReadKeys();
    void MoveInput(float dt);
    void MoveSlider(float dt);
    void ShowHandle(bool active);
    void ApplySnapZones(bool allowClick);
    void PlaceVisibleHandle();
    void Couple();

    bool _sync = false;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::AudioSource> _audio;
    int _currentSnapZone = -1;
    float _inputValue = 0;
    float _axisValue = 0;
    bool _hasPointerInput = false;
    bool _hasPositiveKeyboardInput = false;
    bool _hasNegativeKeyboardInput = false;
};
