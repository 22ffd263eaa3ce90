#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Fades the image and the text on its object in or out over `fadeTime` seconds of game time: from full
// to clear white (or black), or between two colours of the scene's choosing.
class Fader : public engine::Behaviour {
public:
    bool fading = false;
    bool oneToZeroAlpha = false;  // fading out
    bool customColors = false;
    float startTime = 0;
    float fadeTime = 1;
    bool isBlack = false;
    engine::Color zeroWhite{1, 1, 1, 0};
    engine::Color oneWhite{1, 1, 1, 1};
    engine::Color zeroBlack{0, 0, 0, 0};
    engine::Color oneBlack{0, 0, 0, 1};
    engine::Color customStartColor{1, 1, 1, 1};
    engine::Color customEndColor{1, 1, 1, 0};
    engine::Color currColor{1, 1, 1, 1};

    // Starts again from the beginning with the current settings.
    void StartFade();
    void StartFadeOut(float length);
    void StartFadeIn(float length);

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Color FromColor() const;
    engine::Color ToColor() const;
    void Apply(engine::Color color);
};
