#include "game/services/EmailSubmissionScreen.h"

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputField.h"
#include "game/save/PrefKeys.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/PushNotifications.h"

namespace {

// The letters beyond ASCII that an address may hold wherever it may hold a lower-case letter.
bool IsAddressLetterBeyondAscii(char32_t c) {
    return (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}

// The address in ASCII for the pattern: each letter beyond ASCII of the allowed ranges becomes "a" (it is
// accepted exactly where "a" is), any other becomes a control character that nothing accepts. False for
// text that is not UTF-8.
bool AddressForPattern(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        std::size_t length = (lead & 0xE0) == 0xC0   ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t c = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        out += IsAddressLetterBeyondAscii(c) ? 'a' : '\x01';
        i += length;
    }
    return true;
}

const std::regex& AddressPattern() {
    static const std::regex pattern(
        // Local part: dotted runs, or a quoted string with escaped pairs and folded white space.
        R"(^(([a-z0-9!#$%&'*+\-/=?^_`{|}~]+(\.[a-z0-9!#$%&'*+\-/=?^_`{|}~]+)*))"
        R"(|("([ \t]*([\x21\x23-\x40\x5b\x5d-\x7e]|\\[\x20-\x40\x5b-\x7e]))*[ \t]*"))@)"
        // Domain: labels with their dots, then a last label that starts and ends with a letter.
        R"((([a-z0-9]|[a-z0-9][a-z0-9\-._~]*[a-z0-9])\.)+([a-z]|[a-z][a-z0-9\-._~]*[a-z])\.?$)",
        std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

}  // namespace

bool IsValidEmail(std::string_view address) {
    // An address longer than any real one is refused before the pattern sees it.
    if (address.size() > 320) return false;
    std::string ascii;
    return AddressForPattern(address, ascii) && std::regex_match(ascii, AddressPattern());
}

void EmailSubmissionScreen::Start() {
    // The fields may outlive the form (a scene coming down ends their editing), so every listener checks
    // that the form is still there.
    engine::Ref<EmailSubmissionScreen> self = this;
    if (firstNameInput)
        firstNameInput->onEndEdit.AddListener([self](const std::string& name) {
            if (self) self->HandleFirstNameEditEnd(name);
        });
    if (lastNameInput)
        lastNameInput->onEndEdit.AddListener([self](const std::string& name) {
            if (self) self->HandleLastNameEditEnd(name);
        });
    if (emailInput) {
        emailInput->onValueChanged.AddListener([self](const std::string& email) {
            if (self) self->HandleEmailChanged(email);
        });
        emailInput->onEndEdit.AddListener([self](const std::string& email) {
            if (self) self->HandleEmailEditingEnded(email);
        });
    }
    if (firstNameInput) firstNameInput->ActivateInputField();
}

void EmailSubmissionScreen::HandleFirstNameEditEnd(const std::string&) {
    if (lastNameInput) lastNameInput->ActivateInputField();
}

void EmailSubmissionScreen::HandleLastNameEditEnd(const std::string&) {
    if (emailInput) emailInput->ActivateInputField();
}

void EmailSubmissionScreen::ShowError(bool shown) {
    if (emailError) emailError->SetActive(shown);
}

void EmailSubmissionScreen::HandleEmailChanged(const std::string& email) {
    emailIsValid = IsValidEmail(email);
    ShowError(!emailIsValid && emailEditingEndedAtLeastOnce);
}

void EmailSubmissionScreen::HandleEmailEditingEnded(const std::string& email) {
    emailEditingEndedAtLeastOnce = true;
    ShowError(!email.empty() && !IsValidEmail(email));
}

void EmailSubmissionScreen::SubmitInput() {
    if (!emailIsValid) {
        ShowError(true);
        return;
    }
    const std::string firstName = firstNameInput ? firstNameInput->text() : "";
    const std::string lastName = lastNameInput ? lastNameInput->text() : "";
    const std::string email = emailInput ? emailInput->text() : "";
    if (!firstName.empty()) PushNotifications::SendTag("first_name", firstName);
    if (!lastName.empty()) PushNotifications::SendTag("last_name", lastName);
    OnSubmission.Invoke();
    if (email.empty()) return;
    engine::Ref<EmailSubmissionScreen> self = this;
    PushNotifications::RegisterEmail(
        email,
        [self] {
            if (!self) return;
            self->OnSubmissionSuccess.Invoke();
            engine::Preferences::SetString(PrefKeys::submittedEmail, PrefKeys::trueText);
            if (AnalyticsHelper* analytics = AnalyticsHelper::instance())
                analytics->SendCustomEvent("email_submitted", {});
        },
        [self](const std::string& error) {
            engine::Log::Warning("The newsletter address was not taken: " + error);
            if (self) self->OnSubmissionFail.Invoke();
        });
}

void EmailSubmissionScreen::Inspect(engine::Inspector& out) const {
    out.Field("emailIsValid", emailIsValid);
    out.Field("emailEditingEndedAtLeastOnce", emailEditingEndedAtLeastOnce);
    out.Field("emailErrorShown", emailError && emailError->activeSelf());
}
