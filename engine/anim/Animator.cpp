/*
 * Runs a state machine over animation clips. Game code writes parameters, and each Advance then
 * checks transitions, moves the clock, raises the clip events that were passed and writes the
 * sampled pose to the object. All parameter types share one map of floats. Enter is the single
 * place where the current state changes, for both explicit calls and transitions, and it also sets
 * up the cross-fade. The controller is shared and read-only, so everything that differs between
 * animators lives in the animator itself.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The misspelt parameters already warned about in this engine run, by object and name.
struct AnimatorWarnings : EngineModule {
    // Objects with the same name share an entry, so the second one's warning is not repeated.
    std::set<std::string, std::less<>> warned;
};
}  // namespace

// The first state added becomes the default, unless a default was named beforehand.
AnimatorController& AnimatorController::State(AnimatorState state) {
    if (defaultState.empty()) defaultState = state.name;
    states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::Transition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// Declaring a name again replaces its type.
AnimatorController& AnimatorController::Parameter(std::string name, AnimatorParameterType type) {
    parameters[std::move(name)] = type;
    return *this;
}

// Returns a pointer into the state list, which adding another state can invalidate. With duplicate
// names the first one wins.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Guards every setter: a write to an undeclared name, or to one of another type, is dropped.
// Without a controller it fails silently.
bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    if (!controller) return false;
    auto it = controller->parameters.find(name);
    if (it != controller->parameters.end() && it->second == type) return true;
    // A misspelt parameter is a scene mistake worth one warning, not one a frame.
    std::string key = gameObject().name + "/" + std::string(name);
    // The insert reports true only the first time a key goes in.
    if (Engine::Get().Module<AnimatorWarnings>().warned.insert(std::move(key)).second) {
        Log::Warning("Animator on '" + gameObject().name + "' has no parameter '" + std::string(name) + "'");
    }
    return false;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (HasParameter(name, AnimatorParameterType::Float)) _values[std::string(name)] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (HasParameter(name, AnimatorParameterType::Int))
        _values[std::string(name)] = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (HasParameter(name, AnimatorParameterType::Bool)) _values[std::string(name)] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set across frames until a transition uses it or ResetTrigger clears it.
    if (HasParameter(name, AnimatorParameterType::Trigger)) _values[std::string(name)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (HasParameter(name, AnimatorParameterType::Trigger)) _values[std::string(name)] = 0.0f;
}

// Getters check no type and never warn; a parameter not yet written reads as 0, false for a bool.
float Animator::GetFloat(std::string_view name) const {
    auto it = _values.find(name);
    return it == _values.end() ? 0.0f : it->second;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest whole number instead of cutting off the fraction.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

// A fade of 0 also ends any blend in progress. The start is a fraction of the clip: 0.5 on a 4
// second clip begins at 2 seconds.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    Enter(std::string(stateName), normalizedTime, 0);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    Enter(std::string(stateName), 0, duration);
}

// Maps a running clock to a moment inside the clip. With a length of 2 and 5 seconds played, a
// looping clip gives 1 and any other stays on its last pose at 2. A time parameter replaces the
// clock: 0.25 gives 0.5 seconds. The length test keeps fmod from dividing by zero.
float Animator::StateTime(const AnimatorState& state, float seconds) const {
    if (!state.clip || state.clip->length <= 0) return 0;
    float length = state.clip->length;
    if (!state.timeParameter.empty()) return std::clamp(GetFloat(state.timeParameter), 0.0f, 1.0f) * length;
    if (state.clip->loop) return std::fmod(std::max(0.0f, seconds), length);
    return std::clamp(seconds, 0.0f, length);
}

// Not wrapped for loops: 5 seconds into a 2 second loop is 2.5. Exit times therefore count from
// entering the state, and one above 1 waits for later passes.
float Animator::normalizedTime() const {
    const AnimatorState* state = controller ? controller->FindState(_current) : nullptr;
    if (!state || !state->clip || state->clip->length <= 0) return 0;
    if (!state->timeParameter.empty()) return std::clamp(GetFloat(state->timeParameter), 0.0f, 1.0f);
    return _time / state->clip->length;
}

void Animator::Enter(const std::string& state, float normalizedTime, float fade) {
    const AnimatorState* s = controller ? controller->FindState(state) : nullptr;
    // An unknown name leaves the current state and any fade as they were.
    if (!s) {
        Log::Warning("Animator on '" + gameObject().name + "' has no state '" + state + "'");
        return;
    }
    // Only one outgoing state is remembered, so a fade begun during another takes over its slot.
    // The very first state has nothing to fade from and starts at once.
    if (fade > 0 && !_current.empty()) {
        _previous = _current;
        _previousTime = _time;
        _fadeDuration = fade;
        _fadeElapsed = 0;
    } else {
        _previous.clear();
        _fadeDuration = 0;
    }
    _current = state;
    _time = s->clip ? normalizedTime * s->clip->length : 0;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // With no conditions, only an exit time can let the transition fire; with neither, it never
    // does.
    if (t.conditions.empty()) return t.hasExitTime;
    for (const auto& c : t.conditions) {
        float v = GetFloat(c.parameter);
        using M = AnimatorCondition::Mode;
        bool holds = false;
        switch (c.mode) {
            case M::If:
                holds = v != 0;
                break;
            case M::IfNot:
                holds = v == 0;
                break;
            case M::Greater:
                holds = v > c.threshold;
                break;
            case M::Less:
                holds = v < c.threshold;
                break;
            // An exact comparison, which suits integers and bools because they are stored as whole
            // floats.
            case M::Equals:
                holds = v == c.threshold;
                break;
            case M::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// The order in the controller is the priority: the first transition that passes wins.
void Animator::CheckTransitions() {
    for (const auto& t : controller->transitions) {
        // A transition from any state is skipped when its target is already playing; otherwise it
        // would restart that state on each frame its conditions held. One that names its source
        // may lead back to itself.
        bool fromHere = t.from.empty() ? t.to != _current : t.from == _current;
        if (!fromHere) continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // A trigger is used up by the transition it fires.
        for (const auto& c : t.conditions) {
            auto type = controller->parameters.find(c.parameter);
            if (type != controller->parameters.end() && type->second == AnimatorParameterType::Trigger) {
                _values[c.parameter] = 0;
            }
        }
        Enter(t.to, 0, t.duration);
        return;  // one transition a frame
    }
}

// The interval excludes its start and includes its end, so an event on the boundary of two steps
// is raised once. States driven by a parameter, and playback that stands still or runs backwards,
// raise nothing.
void Animator::RaiseEvents(const AnimatorState& state, float from, float to) {
    if (!state.clip || state.clip->events.empty() || !state.timeParameter.empty() || to <= from) return;
    const AnimationClip& clip = *state.clip;
    if (clip.length <= 0) return;
    if (!clip.loop) {
        for (const auto& e : clip.events) {
            if (e.time > from && e.time <= to && e.time <= clip.length) onAnimationEvent.Invoke(e.name);
        }
        return;
    }
    // Looping: count every pass over an event's time between the two moments. The passes are counted by
    // number, in double: after hours of a short loop, adding its length to a float time no longer moves it.
    const double length = clip.length;
    const double last = std::floor(to / length);
    // With a length of 2 and an event at 0.5, a step from 1.8 to 4.6 visits passes 0, 1 and 2. The
    // event falls at 0.5, 2.5 and 4.5, so it is raised twice.
    for (double pass = std::floor(from / length); pass <= last; ++pass) {
        for (const auto& e : clip.events) {
            const double at = pass * length + e.time;
            if (at > from && at <= to) onAnimationEvent.Invoke(e.name);
        }
    }
}

void Animator::SampleAndApply() {
    const AnimatorState* state = controller->FindState(_current);
    if (!state || !state->clip) return;
    const AnimationClip& clip = *state->clip;
    std::vector<float> values = clip.Sample(StateTime(*state, _time));
    const AnimatorState* previous = _previous.empty() ? nullptr : controller->FindState(_previous);
    if (previous && previous->clip && _fadeDuration > 0) {
        // The weight is the new state's share: 0.1 seconds into a 0.4 second fade it is 0.25, so a
        // value going from 10 to 20 is written as 12.5.
        float w = std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
        std::vector<float> old = previous->clip->Sample(StateTime(*previous, _previousTime));
        for (size_t i = 0; i < clip.bindings.size(); ++i) {
            const auto& b = clip.bindings[i];
            for (size_t j = 0; j < previous->clip->bindings.size(); ++j) {
                const auto& p = previous->clip->bindings[j];
                // The two clips may list their bindings in different orders, so they are paired by
                // target and not by index. A binding found only in the new clip is applied at full
                // strength; one found only in the old clip is no longer written.
                if (p.path == b.path && p.property == b.property && p.shape == b.shape) {
                    values[i] = old[j] + (values[i] - old[j]) * w;
                    break;
                }
            }
        }
    }
    for (size_t i = 0; i < clip.bindings.size(); ++i) ApplyBinding(gameObject(), clip.bindings[i], values[i]);
}

void Animator::Advance(float deltaTime) {
    if (!controller) return;
    if (_current.empty()) Enter(controller->defaultState, 0, 0);
    // Still empty when the default state could not be entered, which leaves nothing to play.
    if (_current.empty()) return;
    // Checked before the clock moves, so a state entered now already advances and shows its pose
    // in this frame.
    CheckTransitions();
    const AnimatorState* state = controller->FindState(_current);
    if (!state) return;
    float step = deltaTime * speed * state->speed;
    float before = _time;
    _time += step;
    RaiseEvents(*state, before, _time);
    if (_fadeDuration > 0) {
        // The outgoing clip moves by the same step, but the fade counts plain game seconds, so the
        // speed factors do not change how long a blend lasts.
        _previousTime += step;
        _fadeElapsed += deltaTime;
        // Closing the fade before sampling makes its last frame show the new state alone.
        if (_fadeElapsed >= _fadeDuration) {
            _fadeDuration = 0;
            _previous.clear();
        }
    }
    SampleAndApply();
}

// Shows the default state's pose before any time has passed. If game code has already chosen a
// state, that one is kept.
void Animator::Start() {
    if (controller && _current.empty()) {
        Enter(controller->defaultState, 0, 0);
        SampleAndApply();
    }
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::Inspect(Inspector& out) const {
    out.Field("currentState", _current);
    out.Field("normalizedTime", normalizedTime());
    out.Field("inTransition", IsInTransition());
    // Lists only parameters that have been written; a pending trigger shows as 1.
    for (const auto& [name, value] : _values) out.Field("param." + name, value);
}

}  // namespace engine
