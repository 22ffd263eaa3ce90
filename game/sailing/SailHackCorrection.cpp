/*
 * Copies the local rotation, so the two nodes match in the world only when their parents are
 * turned alike.
 */
#include "game/sailing/SailHackCorrection.h"

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

void SailHackCorrection::Update() {
    if (imitate) transform().SetLocalRotation(imitate->localRotation());
}

void SailHackCorrection::Inspect(engine::Inspector& inspector) const {
    inspector.Field("imitate", imitate ? imitate->Path() : std::string());
}
