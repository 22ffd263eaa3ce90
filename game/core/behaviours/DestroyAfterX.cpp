/*
 * Start launches a coroutine that waits x seconds and then destroys the whole object, not just
 * this component.
 */
#include "game/core/behaviours/DestroyAfterX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

void DestroyAfterX::Start() {
    StartCoroutine(DestroyLater());
}

engine::Coroutine DestroyAfterX::DestroyLater() {
    co_await engine::WaitForSeconds{x};
    engine::Destroy(gameObject());
}

void DestroyAfterX::Inspect(engine::Inspector& inspector) const {
    inspector.Field("x", x);
}
