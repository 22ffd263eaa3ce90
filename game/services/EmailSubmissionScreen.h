#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

// Whether `address` is one the newsletter takes: lower-case dotted runs or a quoted string, an "@", and a
// dotted domain whose last label starts and ends with a letter (an optional trailing dot allowed). Letters
// beyond ASCII in the usual ranges count as letters; capital ASCII letters are refused.
bool IsValidEmail(std::string_view address);

// The newsletter form: validates the address while it is typed, moves the focus from field to field and
// hands the name and address to the push service.
class EmailSubmissionScreen : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> firstNameInput;
    engine::Ref<engine::InputField> lastNameInput;
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::GameObject> emailError;
    engine::EventList<> OnSubmission;
    engine::EventList<> OnSubmissionSuccess;
    engine::EventList<> OnSubmissionFail;
    bool emailIsValid = false;
    bool emailEditingEndedAtLeastOnce = false;

    void SubmitInput();
    void HandleFirstNameEditEnd(const std::string& firstName);
    void HandleLastNameEditEnd(const std::string& lastName);
    void HandleEmailChanged(const std::string& email);
    void HandleEmailEditingEnded(const std::string& email);

    void Start() override;
    void Inspect(engine::Inspector& out) const override;

private:
    void ShowError(bool shown);
};
