#include "game/core/behaviours/Move.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Move::Update() {
    transform().Translate(moveDir * engine::Time::deltaTime(), engine::Space::Self);
}
