/*
 * Blinks a lantern from a coroutine that OnEnable starts. Each step goes through SetLantern, which
 * keeps the light, the material and _lanternOn in agreement.
 */
#include "game/lessons/navigation/REVUBuoy.h"

#include "engine/core/Inspector.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

void REVUBuoy::OnEnable() {
    if (!lanternLight) return;
    // Two patterns at once would switch the same lantern against each other.
    if (_pattern.running()) StopCoroutine(_pattern);
    _pattern = StartCoroutine(LightPattern());
}

void REVUBuoy::OnDisable() {
    _pattern.reset();
}

engine::Coroutine REVUBuoy::LightPattern() {
    if (startDelay > 0) co_await engine::WaitForSeconds{startDelay};
    while (true) {
        for (size_t i = 0; i < intervals.size(); ++i) {
            // Even places are lit. With intervals 1, 2, 1 the last lit second runs into the first
            // of the next round.
            SetLantern(i % 2 == 0);
            co_await engine::WaitForSeconds{intervals[i]};
        }
        // Gives control back even when intervals is empty; without it that loop would spin
        // forever.
        co_await engine::NextFrame{};
    }
}

void REVUBuoy::SetLantern(bool on) {
    _lanternOn = on;
    if (engine::Light* light = lanternLight.get()) {
        light->SetEnabled(on);
        if (on) light->color = lanternColorON;
    }
    if (engine::MeshRenderer* body = lanternRenderer.get()) {
        engine::Material& look = body->material();
        look.emission = on ? emissionColor : engine::Colors::Black;
        look.color = on ? lanternColorON : lanternColorOFF;
    }
}

void REVUBuoy::Inspect(engine::Inspector& inspector) const {
    inspector.Field("lanternOn", _lanternOn);
    inspector.Field("startDelay", startDelay);
    inspector.Field("intervals", intervals);
}
