/*
 * Drives a timed colour blend over the graphics on the object. Starting a fade records the time
 * and applies the first colour at once; Update then works out the colour from the elapsed time
 * until the fade is complete. Both end colours are chosen from the flags on each call, so a flag
 * changed during a fade shows at the next Update.
 */
#include "game/core/behaviours/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

void Fader::Start() {
    // A scene can set the flag beforehand to have the fade begin by itself.
    if (fading) StartFade();
}

void Fader::StartFade() {
    fading = true;
    startTime = engine::Time::time();
    Apply(FromColor());
}

void Fader::StartFadeOut(float length) {
    fadeTime = length;
    oneToZeroAlpha = true;
    StartFade();
}

void Fader::StartFadeIn(float length) {
    fadeTime = length;
    oneToZeroAlpha = false;
    StartFade();
}

// With custom colours, fading out runs from customStartColor to customEndColor, and fading in runs
// the other way.
engine::Color Fader::FromColor() const {
    if (customColors) return oneToZeroAlpha ? customStartColor : customEndColor;
    const engine::Color full = isBlack ? oneBlack : oneWhite;
    const engine::Color clear = isBlack ? zeroBlack : zeroWhite;
    return oneToZeroAlpha ? full : clear;
}

engine::Color Fader::ToColor() const {
    if (customColors) return oneToZeroAlpha ? customEndColor : customStartColor;
    const engine::Color full = isBlack ? oneBlack : oneWhite;
    const engine::Color clear = isBlack ? zeroBlack : zeroWhite;
    return oneToZeroAlpha ? clear : full;
}

void Fader::Update() {
    if (!fading) return;
    // A fade of no length is over at once.
    const float t = fadeTime > 0 ? (engine::Time::time() - startTime) / fadeTime : 1.0f;
    // The clamp makes the last frame land exactly on the end colour: 1.1 s into a 1 s fade, the
    // blend uses 1.
    Apply(glm::mix(FromColor(), ToColor(), engine::Mathf::Clamp01(t)));
    if (t >= 1) fading = false;
}

void Fader::Apply(engine::Color color) {
    currColor = color;
    for (engine::Graphic* graphic : gameObject().GetComponents<engine::Graphic>()) graphic->color = color;
}

void Fader::Inspect(engine::Inspector& inspector) const {
    inspector.Field("fading", fading);
    inspector.Field("currColor", currColor);
}
