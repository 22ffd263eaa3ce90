#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The answer to a yes/no question: true for yes.
using ConfirmationFunction = std::function<void(bool confirmed)>;

// The yes/no pop-up through which the game asks before restarting a lesson, leaving it or quitting. The
// question's callback is kept for the whole run, so it outlives the panel's object; the panel's yes and no
// buttons answer it, and the game manager answers it on the "Submit" and "Cancel" inputs.
class ConfirmationPopUp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> confimationPanel;  // spelled so in the templates
    engine::Ref<engine::Text> descriptionOfActionText;
    engine::Ref<engine::Text> popUpTitleText;

    // The live pop-up, or none.
    static ConfirmationPopUp* instance() { return _instance.get(); }
    // True while a question waits for its answer.
    static bool awaitingConfirmation();

    // Shows the panel with the question and makes `callBack` the pending answer; a question still waiting
    // is replaced without being answered.
    void InitializeConfirmationPanel(std::string_view descriptionOfAction, ConfirmationFunction callBack);
    void InitializeConfirmationPanel(std::string_view popUpTitle, std::string_view descriptionOfAction,
                                     ConfirmationFunction callBack);
    // Answers yes / no: the pending callback is cleared and the panel hidden, then the callback runs (so a
    // callback may ask the next question).
    void Confirm();
    void Deny();

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Answer(bool confirmed);
    void SetDescription(std::string_view text);

    // The pending answer lives as long as the run, not the panel (see ConfirmationPopUp.cpp).
    static ConfirmationFunction& myConfirmationDelegate();

    static inline engine::Ref<ConfirmationPopUp> _instance;
};
