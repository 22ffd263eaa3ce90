#include "game/sailing/SailHackCorrection.h"

#include "engine/core/Transform.h"

void SailHackCorrection::Update() {
    if (imitate) transform().SetLocalRotation(imitate->localRotation());
}
