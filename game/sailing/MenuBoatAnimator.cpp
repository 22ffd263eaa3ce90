#include "game/sailing/MenuBoatAnimator.h"

#include "engine/core/GameObject.h"
#include "game/sailing/SailAnimator.h"

void MenuBoatAnimator::Start() {
    if (auto* sail = GetComponentInChildren<SailAnimator>()) sail->SetFloat("sailtrim", MenuSailTrim);
}
