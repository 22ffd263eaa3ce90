/*
 * Sets the sail's trim once at start, if a child animator is found.
 */
#include "game/sailing/MenuBoatAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void MenuBoatAnimator::Start() {
    if (auto* sail = GetComponentInChildren<engine::Animator>()) sail->SetFloat("sailtrim", MenuSailTrim);
}
