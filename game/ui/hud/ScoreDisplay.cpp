/*
 * Keeps a whole-number score and writes it in digits to a text if one is set; inspection reports
 * the number itself.
 */
#include "game/ui/hud/ScoreDisplay.h"

#include <string>

#include "engine/core/Inspector.h"
#include "engine/ui/Text.h"

void ScoreDisplay::SetScore(int score) {
    _score = score;
    if (engine::Text* text = scoreText.get()) text->text = std::to_string(score);
}

void ScoreDisplay::Inspect(engine::Inspector& out) const {
    out.Field("Score", _score);
}
