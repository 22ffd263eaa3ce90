#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A whole-number score on the HUD.
class ScoreDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> scoreText;

    int Score() const { return _score; }
    // Stores the score and shows it as a plain whole number.
    void SetScore(int score);

    void Inspect(engine::Inspector& inspector) const override;

private:
    int _score = 0;
};
