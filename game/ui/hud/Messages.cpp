/*
 * Switches a panel between a warning, a congratulation and nothing by activating the game objects
 * that hold the texts. Each show call turns the other text off first, so these calls leave at most
 * one of them on, and a text that is not set is skipped.
 */
#include "game/ui/hud/Messages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::Text>& text, bool show) {
    if (engine::Text* t = text.get()) t->gameObject().SetActive(show);
}

}  // namespace

void Messages::ShowWarning(std::string_view msg) {
    Show(congratulationText, false);
    Show(warningText, true);
    gameObject().SetActive(true);
    if (engine::Text* t = warningText.get()) t->text = std::string(msg);
}

void Messages::ShowCongratulations(std::string_view msg) {
    Show(warningText, false);
    Show(congratulationText, true);
    gameObject().SetActive(true);
    if (engine::Text* t = congratulationText.get()) t->text = std::string(msg);
}

void Messages::Hide() {
    Show(warningText, false);
    Show(congratulationText, false);
    gameObject().SetActive(false);
}

// Asks about the whole hierarchy, so this is false while a parent of the panel is inactive, even
// after a show call.
bool Messages::showing() const {
    return gameObject().activeInHierarchy();
}

void Messages::Inspect(engine::Inspector& out) const {
    out.Field("showing", showing());
    const engine::Text* warning = warningText.get();
    const engine::Text* congratulation = congratulationText.get();
    // A hidden text is reported as empty although its last words are still stored in it.
    out.Field("warningText", warning && warning->gameObject().activeSelf() ? warning->text : std::string());
    out.Field("congratulationText", congratulation && congratulation->gameObject().activeSelf()
                                        ? congratulation->text
                                        : std::string());
}
