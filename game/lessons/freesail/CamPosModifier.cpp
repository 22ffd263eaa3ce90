#include "game/lessons/freesail/CamPosModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

void CamPosModifier::Start() {
    player = engine::GameObject::FindWithTag("Player");
}

void CamPosModifier::Update() {
    // The learner may swap boats: the new one is found again rather than followed to nowhere.
    if (!player) player = engine::GameObject::FindWithTag("Player");
    const engine::GameObject* target = player.get();
    if (!target) return;
    const engine::Vector3 p = target->transform().position();
    transform().SetPosition({p.x, p.y + yoffset, p.z + zoffset});
}

void CamPosModifier::Inspect(engine::Inspector& out) const {
    out.Field("yoffset", yoffset);
    out.Field("zoffset", zoffset);
    out.Field("player", player ? player->name : std::string());
}
