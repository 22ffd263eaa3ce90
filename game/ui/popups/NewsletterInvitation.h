#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

class EmailSubmissionScreen;
class NewsletterSignup;

// The newsletter invitation's own pop-up around the form: while the address travels to the school's
// server the sign-up button rests, a refusal says so and leaves the form to try again, and an accepted
// address leaves only the thanks and a way out.
class NewsletterInvitation : public engine::Behaviour {
public:
    enum class Stage { Form, Sending, Failed, Thanks };

    engine::Ref<EmailSubmissionScreen> form;
    engine::Ref<engine::GameObject> formParts;  // the fields, the address's error and the two buttons
    engine::Ref<engine::GameObject> invitationText;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::GameObject> failedMessage;
    engine::Ref<engine::GameObject> thanks;
    engine::Ref<engine::GameObject> closeButton;

    Stage stage() const { return _stage; }
    void ShowSending();
    void ShowFailed();
    void ShowThanks();
    // Back to the form after a refusal, as soon as the learner changes the address.
    void ClearFailure();
    // Takes the pop-up away ("Not now", or "Close" after the thanks).
    void Close();

    void Inspect(engine::Inspector& out) const override;

private:
    void SetStage(Stage stage);
    Stage _stage = Stage::Form;
};

// The invitation over the main menu, under `canvas`: the schedule's object "Newsletter" (NewsletterSignup)
// with the pop-up "Newsletter/Invitation" (a dimmed cover whose panel holds the form). Paths below the
// panel "Newsletter/Invitation/SafeArea/Panel": Title, Text, Form/{FirstNameField, LastNameField,
// EmailField, EmailError, NotNowButton, SubmitButton}, FailedMessage, Thanks, CloseButton.
NewsletterSignup& BuildNewsletterInvitation(engine::Transform& canvas);
