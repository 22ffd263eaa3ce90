#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

class SwipeNavigationButtons;
class UISpeedometer;
class UIWindIndicator;
class UICompass;
class MasteryMeter;
class Timer;
class ScoreDisplay;
class StopWatch;
class Messages;

// The registry of the lesson's heads-up widgets: lesson managers, boat controllers and the sail reach the
// speedometer, sliders, read-outs and panels through it. The scene wires each widget in; the HUD created
// last is the instance (a newer scene's HUD simply takes over, without a check).
class CommonUI : public engine::Behaviour {
public:
    // The HUD created last, or none once it is gone.
    static CommonUI* instance() { return _instance.get(); }

    SwipeNavigationButtons* swipeNavigationButtons() const { return _swipeNavigationButtons.get(); }
    UISpeedometer* speedometer() const { return _speedometer.get(); }
    UIWindIndicator* windIndicator() const { return _windIndicator.get(); }
    UICompass* compass() const { return _compass.get(); }
    engine::GameObject* pointOfSailDisplay() const { return _pointOfSailDisplay.get(); }
    engine::Text* pointOfSailText() const { return _pointOfSailText.get(); }
    MasteryMeter* masteryMeter() const { return _masteryMeter.get(); }
    Timer* timer() const { return _timer.get(); }
    engine::Slider* boomSlider() const { return _boomSlider.get(); }
    engine::Slider* rudderSlider() const { return _rudderSlider.get(); }
    engine::GameObject* directionHint() const { return _direcionHint.get(); }
    ScoreDisplay* scoreDisplay() const { return _scoreDisplay.get(); }
    StopWatch* stopWatch() const { return _stopWatch.get(); }
    Messages* messages() const { return _messages.get(); }

    // Shows or hides what every sailing lesson's helm needs: the sheet and rudder sliders, the speed, the
    // wind and the point of sail; each only where the scene has it.
    void ShowSailingControls(bool shown);

    // ---- scene wiring ----
    void SetSwipeNavigationButtons(engine::Ref<SwipeNavigationButtons> v) {
        _swipeNavigationButtons = std::move(v);
    }
    void SetSpeedometer(engine::Ref<UISpeedometer> v) { _speedometer = std::move(v); }
    void SetWindIndicator(engine::Ref<UIWindIndicator> v) { _windIndicator = std::move(v); }
    void SetCompass(engine::Ref<UICompass> v) { _compass = std::move(v); }
    void SetPointOfSailDisplay(engine::Ref<engine::GameObject> v) { _pointOfSailDisplay = std::move(v); }
    void SetPointOfSailText(engine::Ref<engine::Text> v) { _pointOfSailText = std::move(v); }
    void SetMasteryMeter(engine::Ref<MasteryMeter> v) { _masteryMeter = std::move(v); }
    void SetTimer(engine::Ref<Timer> v) { _timer = std::move(v); }
    void SetBoomSlider(engine::Ref<engine::Slider> v) { _boomSlider = std::move(v); }
    void SetRudderSlider(engine::Ref<engine::Slider> v) { _rudderSlider = std::move(v); }
    void SetDirectionHint(engine::Ref<engine::GameObject> v) { _direcionHint = std::move(v); }
    void SetScoreDisplay(engine::Ref<ScoreDisplay> v) { _scoreDisplay = std::move(v); }
    void SetStopWatch(engine::Ref<StopWatch> v) { _stopWatch = std::move(v); }
    void SetMessages(engine::Ref<Messages> v) { _messages = std::move(v); }

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Ref<SwipeNavigationButtons> _swipeNavigationButtons;
    engine::Ref<UISpeedometer> _speedometer;
    engine::Ref<UIWindIndicator> _windIndicator;
    engine::Ref<UICompass> _compass;
    engine::Ref<engine::GameObject> _pointOfSailDisplay;
    engine::Ref<engine::Text> _pointOfSailText;
    engine::Ref<MasteryMeter> _masteryMeter;
    engine::Ref<Timer> _timer;
    engine::Ref<engine::Slider> _boomSlider;
    engine::Ref<engine::Slider> _rudderSlider;
    engine::Ref<engine::GameObject> _direcionHint;  // spelled so; read through directionHint()
    engine::Ref<ScoreDisplay> _scoreDisplay;
    engine::Ref<StopWatch> _stopWatch;
    engine::Ref<Messages> _messages;

    static inline engine::Ref<CommonUI> _instance;
};
