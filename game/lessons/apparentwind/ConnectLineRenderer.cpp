/*
 * Sends arrows along a line on a timer and redraws the line when asked. Start finds the renderer
 * and checks the template, Update counts towards the next arrow, and ApparentWindModuleManager
 * calls UpdatePosition once the end points are placed. Each arrow then moves itself on the
 * manager's event.
 */
#include "game/lessons/apparentwind/ConnectLineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/lessons/apparentwind/ApparentWindLineArrow.h"

void ConnectLineRenderer::Start() {
    _line = GetComponent<engine::LineRenderer>();
    // A full timer makes the first Update send an arrow without waiting.
    spawnTimer = spawnFrequency;
    if (arrowTemplate.empty() || !engine::Templates::Exists(arrowTemplate)) {
        engine::Log::Error(gameObject().name + " has no arrow template" +
                           (arrowTemplate.empty() ? std::string() : " \"" + arrowTemplate + "\"") +
                           ": its line sends no arrows");
        // Remembered so that the error is logged once here and not at each spawn.
        _missingTemplate = true;
    }
}

void ConnectLineRenderer::Update() {
    if (spawnTimer >= spawnFrequency) {
        spawnTimer = 0;
        SpawnArrow();
    }
    spawnTimer += engine::Time::deltaTime();
}

void ConnectLineRenderer::UpdatePosition() {
    // Before Start has run there is no renderer, so an early call does nothing.
    if (!_line || !startPos || !endPos) return;
    _line->SetPositionCount(2);
    _line->SetPosition(0, startPos->position());
    _line->SetPosition(1, endPos->position());
}

void ConnectLineRenderer::SpawnArrow() {
    if (_missingTemplate) return;
    engine::GameObject* arrow =
        engine::Templates::Instantiate(arrowTemplate, transform().position(), engine::Quaternion{1, 0, 0, 0});
    if (!arrow) return;
    if (auto* travel = arrow->GetComponent<ApparentWindLineArrow>()) {
        travel->Initialize(startPos.get(), endPos.get(), arrowSpeed, arrowColor);
    }
    // Counts each arrow created, even one without the travelling component.
    ++_spawned;
}

void ConnectLineRenderer::Inspect(engine::Inspector& out) const {
    out.Field("spawnTimer", spawnTimer);
    out.Field("arrowsSpawned", _spawned);
    if (_line && _line->positionCount() == 2) {
        out.Field("from", _line->GetPosition(0));
        out.Field("to", _line->GetPosition(1));
    }
}
