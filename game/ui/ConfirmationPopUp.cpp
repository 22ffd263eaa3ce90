/*
 * Puts a yes/no question on a panel and hands the answer to the callback given with it. Both
 * InitializeConfirmationPanel overloads fill the panel and store the callback in an engine module;
 * Confirm and Deny go through Answer, which takes the callback out again, hides the panel and
 * calls it. The stored callback is also the state: a question is pending exactly while it is
 * non-empty.
 */
#include "game/ui/ConfirmationPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

// The pending question's answer, kept with the running engine: it survives every panel and scene of the run
// and goes with the run, so a question left open never reaches into the next one.
struct PendingConfirmation : engine::EngineModule {
    ConfirmationFunction callback;
};

}  // namespace

// Returns the slot itself, so assigning to the result replaces or clears the pending question.
ConfirmationFunction& ConfirmationPopUp::myConfirmationDelegate() {
    return engine::Engine::Get().Module<PendingConfirmation>().callback;
}

bool ConfirmationPopUp::awaitingConfirmation() {
    // Asked first because a question can only be pending inside a running engine; without one the
    // answer is simply no.
    if (!engine::Engine::Exists()) return false;
    auto* pending = engine::Engine::Get().FindModule<PendingConfirmation>();
    return pending && pending->callback;
}

void ConfirmationPopUp::Awake() {
    // A second pop-up removes its own object and leaves the live one registered.
    if (ConfirmationPopUp* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void ConfirmationPopUp::InitializeConfirmationPanel(std::string_view descriptionOfAction,
                                                    ConfirmationFunction callBack) {
    if (confimationPanel) confimationPanel->SetActive(true);
    SetDescription(descriptionOfAction);
    myConfirmationDelegate() = std::move(callBack);
}

void ConfirmationPopUp::InitializeConfirmationPanel(std::string_view popUpTitle,
                                                    std::string_view descriptionOfAction,
                                                    ConfirmationFunction callBack) {
    if (confimationPanel) confimationPanel->SetActive(true);
    if (popUpTitleText) {
        popUpTitleText->text = std::string(popUpTitle);
    } else {
        // A missing text is only logged: the question still becomes pending and can be answered.
        engine::Log::Error(gameObject().name +
                           "'s ConfirmationPopUp component is missing a reference for PopUpTitleText.");
    }
    SetDescription(descriptionOfAction);
    myConfirmationDelegate() = std::move(callBack);
}

void ConfirmationPopUp::SetDescription(std::string_view text) {
    if (descriptionOfActionText) {
        descriptionOfActionText->text = std::string(text);
    } else {
        engine::Log::Error(
            gameObject().name +
            "'s ConfirmationPopUp component is missing a reference for DescriptionOfActionText.");
    }
}

void ConfirmationPopUp::Confirm() {
    Answer(true);
}
void ConfirmationPopUp::Deny() {
    Answer(false);
}

void ConfirmationPopUp::Answer(bool confirmed) {
    ConfirmationFunction pending = std::move(myConfirmationDelegate());
    // A moved-from std::function may still hold something, so it is cleared explicitly. A second
    // press then finds no callback and only hides the panel.
    myConfirmationDelegate() = nullptr;
    // Hidden before the callback runs; the other way round, a follow-up question's panel would be
    // hidden at once.
    if (confimationPanel) confimationPanel->SetActive(false);
    if (pending) pending(confirmed);
}

void ConfirmationPopUp::Inspect(engine::Inspector& inspector) const {
    inspector.Field("awaitingConfirmation", awaitingConfirmation());
    inspector.Field("confimationPanel", confimationPanel && confimationPanel->activeInHierarchy());
    inspector.Field("popUpTitle", popUpTitleText ? popUpTitleText->text : std::string());
    inspector.Field("descriptionOfAction",
                    descriptionOfActionText ? descriptionOfActionText->text : std::string());
}
