/*
 * Plays script commands into the engine as input. ApplyDue runs once a frame, before the engine's
 * step: it releases the last call's presses, then passes the commands now due to Apply, which can
 * also be called directly for commands from elsewhere. Dumps and screenshots are only queued and a
 * quit only sets a flag, because the runner acts on them after the step.
 */
#include "app/FrameInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace bowline {

ScriptPlayer::ScriptPlayer(Script script) : _script(std::move(script)) {}

bool ScriptPlayer::ApplyDue(float now, int screenHeight, std::string& error) {
    engine::ScriptedInput input;
    // Releases go out before new commands run, so a press queued below is held for one whole step
    // before the next call lets it go.
    while (!_pendingReleases.empty()) {
        auto r = _pendingReleases.front();
        _pendingReleases.pop_front();
        input.Pointer(engine::PointerAction::Up, r.x, r.y);
    }
    // The small margin absorbs rounding in the summed frame times: a command at 0.5 runs when now
    // is 0.49995. The loop stops at the first command not yet due, so commands run in list order
    // and one with an earlier time further down waits its turn.
    while (_next < _script.commands.size() && _script.commands[_next].time <= now + 1e-4f) {
        const ScriptCommand& command = _script.commands[_next++];
        if (!Apply(command, screenHeight, error)) {
            error = "script line " + std::to_string(command.line) + ": " + error;
            return false;
        }
    }
    return true;
}

namespace {
engine::PointerAction ToAction(ScriptCommand::Phase phase) {
    switch (phase) {
        case ScriptCommand::Phase::Down:
            return engine::PointerAction::Down;
        case ScriptCommand::Phase::Move:
            return engine::PointerAction::Move;
        case ScriptCommand::Phase::Up:
            return engine::PointerAction::Up;
    }
    return engine::PointerAction::Move;
}
}  // namespace

bool ScriptPlayer::Apply(const ScriptCommand& c, int screenHeight, std::string& error) {
    using K = ScriptCommand::Kind;
    engine::ScriptedInput input;
    // Scripts count y down from the top and the engine's input counts it up from the bottom: at
    // height 720, y 100 becomes 620.
    const float flippedY = static_cast<float>(screenHeight) - c.y;
    switch (c.kind) {
        case K::Axis:
            // The comma expression sets error and then returns false.
            if (!input.SetAxis(c.name, c.value)) return error = "unknown axis '" + c.name + "'", false;
            return true;
        case K::Key:
            if (!input.Key(c.name, c.down)) return error = "unknown key '" + c.name + "'", false;
            return true;
        case K::Pointer:
            input.Pointer(ToAction(c.phase), c.x, flippedY);
            return true;
        case K::Touch:
            input.Touch(c.id, ToAction(c.phase), c.x, flippedY);
            return true;
        case K::Dump:
            dumps.push_back(c.name);
            return true;
        case K::Screenshot:
            screenshots.push_back(c.name);
            return true;
        case K::Quit:
            _quit = true;
            return true;
        case K::Click: {
            engine::GameObject* target = engine::GameObject::FindAtPath(c.name);
            if (!target) return error = "no object at '" + c.name + "'", false;
            if (!target->activeInHierarchy()) return error = "'" + c.name + "' is not active", false;
            // An interface object is clicked through UiSystem at once, with no pointer press and
            // nothing to release later.
            if (dynamic_cast<engine::RectTransform*>(&target->transform())) {
                std::string problem;
                if (!engine::UiSystem::Click(*target, &problem))
                    return error = "cannot click '" + c.name + "': " + problem, false;
                return true;
            }
            // A scene object: tap where the main camera shows it.
            engine::Camera* camera = engine::Camera::main();
            if (!camera) return error = "no camera shows '" + c.name + "'", false;
            // The camera's point is passed on unflipped, unlike the script's own positions.
            engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
            if (screen.z <= 0) return error = "'" + c.name + "' is behind the camera", false;
            input.Pointer(engine::PointerAction::Down, screen.x, screen.y);
            // Until this is released, finished() stays false even after the last command.
            _pendingReleases.push_back({screen.x, screen.y});
            return true;
        }
    }
    return true;
}

}  // namespace bowline
