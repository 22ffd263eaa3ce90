#include "game/core/behaviours/DestroyAfterX.h"

#include "engine/core/GameObject.h"

void DestroyAfterX::Start() {
    StartCoroutine(DestroyLater());
}

engine::Coroutine DestroyAfterX::DestroyLater() {
    co_await engine::WaitForSeconds{x};
    engine::Destroy(gameObject());
}
