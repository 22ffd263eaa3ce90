#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    AnimatorCondition() = default;
    AnimatorCondition(std::string parameterName, Mode conditionMode = Mode::If, float conditionThreshold = 0)
        : parameter(std::move(parameterName)), mode(conditionMode), threshold(conditionThreshold) {}
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    AnimatorTransition() = default;
    AnimatorTransition(std::string fromState, std::string toState, std::vector<AnimatorCondition> when = {},
                       bool waitForExitTime = false, float exitAt = 1, float fadeSeconds = 0)
        : from(std::move(fromState)),
          to(std::move(toState)),
          conditions(std::move(when)),
          hasExitTime(waitForExitTime),
          exitTime(exitAt),
          duration(fadeSeconds) {}
    std::string from;  // "" leaves from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state at which it may leave
    float duration = 0;  // seconds of cross-fade
};

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string stateName, std::shared_ptr<const AnimationClip> stateClip = nullptr,
                  float stateSpeed = 1, std::string clipTimeParameter = {})
        : name(std::move(stateName)),
          clip(std::move(stateClip)),
          speed(stateSpeed),
          timeParameter(std::move(clipTimeParameter)) {}
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose it finds
    float speed = 1;
    // When set, the clip's normalised time is this float parameter instead of the clock: the sail's
    // "sailtrim" and "jibTrim" pick the sail's shape this way.
    std::string timeParameter;
};

// The states, parameters and transitions an animator runs; shared by every animator of one kind of object.
struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, AnimatorParameterType, std::less<>> parameters;

    AnimatorController& State(AnimatorState state);
    AnimatorController& Transition(AnimatorTransition transition);
    AnimatorController& Parameter(std::string name, AnimatorParameterType type);
    const AnimatorState* FindState(std::string_view name) const;
};

// Plays an animator controller on its object: parameters and triggers pick the state, the state's clip
// moves the parts. Events of a clip are raised through `onAnimationEvent` as playback passes them.
class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    EventList<const std::string&> onAnimationEvent;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Jumps to the state at once (or blends to it over `duration` seconds).
    void Play(std::string_view stateName, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float duration);

    const std::string& currentStateName() const { return _current; }
    float normalizedTime() const;
    bool IsInTransition() const { return _fadeDuration > 0; }
    // Advances by `deltaTime` seconds; Update does this with the frame's game time.
    void Advance(float deltaTime);

    void Start() override;
    void Update() override;
    void Inspect(Inspector& out) const override;

private:
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(const std::string& state, float normalizedTime, float fade);
    void CheckTransitions();
    void SampleAndApply();
    float StateTime(const AnimatorState& state, float seconds) const;
    void RaiseEvents(const AnimatorState& state, float from, float to);

    std::map<std::string, float, std::less<>> _values;
    std::string _current;
    float _time = 0;  // seconds in the current state
    std::string _previous;
    float _previousTime = 0;
    float _fadeDuration = 0;
    float _fadeElapsed = 0;
};

}  // namespace engine
