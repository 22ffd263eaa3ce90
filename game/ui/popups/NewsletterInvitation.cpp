/*
 * Builds the newsletter pop-up in code and switches its parts as a sign-up proceeds.
 * BuildNewsletterInvitation creates the widgets, hands the inputs to EmailSubmissionScreen and the
 * visible parts to NewsletterInvitation, then joins the two through events. A click on the submit
 * button or Return in the address field calls SubmitInput; the form's submission events come back
 * as ShowSending, ShowThanks or ShowFailed. These all go through SetStage, which derives what is
 * visible from the stage alone. The pop-up is built hidden, and the returned NewsletterSignup
 * holds it.
 */
#include "game/ui/popups/NewsletterInvitation.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/localization/TextKeys.h"
#include "game/services/EmailSubmissionScreen.h"
#include "game/services/NewsletterSignup.h"
#include "game/ui/RefSetters.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"

namespace {

using engine::Vector2;
namespace Palette = UiKit::Palette;

// The panel from the top down: title, invitation, the two names side by side, the address, the line for
// its error, and the buttons; it fits the 650 units of height a wide phone on its side gives.
constexpr Vector2 kPanelSize{780, 520};
constexpr float kContentWidth = 700;
// Heights are measured from the panel's centre, so with a panel 520 high they must stay between
// -260 and 260, with room for half of each element's own height.
constexpr float kTitleY = 206, kTextY = 138, kNamesY = 48, kEmailY = -52, kMessageY = -118, kButtonsY = -190;
// The 12 is the gap between two elements side by side: (700 - 12) / 2 gives each a width of 344.
constexpr float kHalfWidth = (kContentWidth - 12) * 0.5f;
// Light enough to read on the panel at 4.5:1, and plainly a warning.
constexpr engine::Color kErrorText{1.0f, 0.66f, 0.58f, 1};

const char* NewsletterStageName(NewsletterInvitation::Stage stage) {
    switch (stage) {
        case NewsletterInvitation::Stage::Form:
            return "Form";
        case NewsletterInvitation::Stage::Sending:
            return "Sending";
        case NewsletterInvitation::Stage::Failed:
            return "Failed";
        case NewsletterInvitation::Stage::Thanks:
            return "Thanks";
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // warn when a new stage is not handled above.
    return "Form";
}

// A text box in the panels' look whose hint (the placeholder) names what goes in it.
engine::InputField& NewsletterField(const char* name, engine::Transform& parent, Vector2 size,
                                    Vector2 position, std::string_view hintKey, int limit) {
    engine::GameObject& box = UiKit::Panel(name, parent, size, position, Palette::panelInset, 14);
    auto& field = box.AddComponent<engine::InputField>();
    field.characterLimit = limit;
    field.caretColor = Palette::text;
    field.caretWidth = 2;
    // Leaves a margin of 14 units at each side and 8 above and below, so a field 344 wide has 316
    // for its text. The typed text and the hint share this rectangle and alignment, so they line
    // up.
    const Vector2 inner{size.x - 28, size.y - 16};
    engine::Text& text =
        UiKit::Label("Text", box.transform(), inner, {0, 0}, "", 26, engine::TextAnchor::MiddleLeft);
    engine::Text& hint = UiKit::Phrase("Placeholder", box.transform(), inner, {0, 0}, hintKey, 24,
                                       engine::TextAnchor::MiddleLeft, Palette::mutedText);
    UiLook::FitText(hint, 16, 24);
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

}  // namespace

// The one place where _stage changes. Each part is set on every call, whatever the stage before,
// so no transition depends on what an earlier one left visible.
void NewsletterInvitation::SetStage(Stage stage) {
    _stage = stage;
    UiKit::SetShown(formParts, stage != Stage::Thanks);
    UiKit::SetShown(invitationText, stage != Stage::Thanks);
    UiKit::SetShown(failedMessage, stage == Stage::Failed);
    UiKit::SetShown(thanks, stage == Stage::Thanks);
    UiKit::SetShown(closeButton, stage == Stage::Thanks);
    // Only Sending disables the button. Failed enables it again, which is what lets a refused
    // address be sent once more.
    if (engine::Button* submit = submitButton.get()) submit->SetInteractable(stage != Stage::Sending);
}

void NewsletterInvitation::ShowSending() {
    SetStage(Stage::Sending);
}

void NewsletterInvitation::ShowFailed() {
    SetStage(Stage::Failed);
}

void NewsletterInvitation::ShowThanks() {
    SetStage(Stage::Thanks);
}

// The address field calls this on each change, so the test matters: without it, an edit during
// Sending would return to Form and enable the submit button while the request is still under way.
void NewsletterInvitation::ClearFailure() {
    if (_stage == Stage::Failed) SetStage(Stage::Form);
}

// This component sits on the cover, so deactivating its object takes the dimming and the whole
// panel away together. The stage is left as it was.
void NewsletterInvitation::Close() {
    gameObject().SetActive(false);
}

void NewsletterInvitation::Inspect(engine::Inspector& out) const {
    out.Field("stage", std::string(NewsletterStageName(_stage)));
}

// Widgets come first, then the references to them, then the listeners, and the hiding last. The
// two components must exist before the listeners can capture references to them.
NewsletterSignup& BuildNewsletterInvitation(engine::Transform& canvas) {
    engine::GameObject& holder = UiKit::Node("Newsletter", &canvas);
    UiKit::Rect(holder).Stretch();
    NewsletterSignup& signup = holder.AddComponent<NewsletterSignup>();

    engine::GameObject& cover = UiKit::Cover("Invitation", holder.transform(), Palette::dim);
    engine::Transform& safe = UiKit::SafeArea(cover);
    engine::GameObject& panel = UiKit::Panel("Panel", safe, kPanelSize);
    engine::Transform& p = panel.transform();

    engine::Text& title = UiKit::Phrase("Title", p, {kContentWidth, 56}, {0, kTitleY}, TextKeys::nlTitle, 40);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    UiLook::FitText(title, 24, 40);
    engine::Text& text = UiKit::Phrase("Text", p, {kContentWidth, 64}, {0, kTextY}, TextKeys::nlText, 22);
    UiLook::FitText(text, 16, 22);

    // An empty node stretched over the panel, so its children use the same centre-based positions
    // as those placed directly on the panel, and SetStage can hide them all with one call.
    engine::GameObject& parts = UiKit::Node("Form", &p);
    UiKit::Rect(parts).Stretch();
    engine::Transform& f = parts.transform();
    const Vector2 half{kHalfWidth, UiLook::touchHeight};
    // Distance from the centre to the middle of each half: (700 - 344) / 2 = 178. The left element
    // then spans -350 to -6 and the right one 6 to 350, which keeps the gap of 12.
    const float halfX = (kContentWidth - kHalfWidth) * 0.5f;
    engine::InputField& firstName =
        NewsletterField("FirstNameField", f, half, {-halfX, kNamesY}, TextKeys::nlFirstName, 64);
    engine::InputField& lastName =
        NewsletterField("LastNameField", f, half, {halfX, kNamesY}, TextKeys::nlLastName, 64);
    // No letter is dropped while typing: the address is judged whole, as the learner sees it.
    engine::InputField& email = NewsletterField("EmailField", f, {kContentWidth, UiLook::touchHeight},
                                                {0, kEmailY}, TextKeys::nlEmail, 320);
    engine::Text& error =
        UiKit::Phrase("EmailError", f, {kContentWidth, 36}, {0, kMessageY}, TextKeys::nlEmailError, 20,
                      engine::TextAnchor::MiddleCenter, kErrorText);
    UiLook::FitText(error, 16, 20);
    error.gameObject().SetActive(false);
    engine::Button& notNow =
        UiKit::Button("NotNowButton", f, half, {-halfX, kButtonsY}, TextKeys::nlNotNow, Palette::secondary);
    engine::Button& submit = UiKit::Button("SubmitButton", f, half, {halfX, kButtonsY}, TextKeys::nlSubmit);
    for (engine::Button* button : {&notNow, &submit}) UiLook::FitText(*UiKit::ButtonLabel(*button), 18, 26);

    // A child of the panel rather than of Form, as its visibility follows the stage on its own. It
    // takes the same line as EmailError.
    engine::Text& failed =
        UiKit::Phrase("FailedMessage", p, {kContentWidth, 36}, {0, kMessageY}, TextKeys::nlFailed, 20,
                      engine::TextAnchor::MiddleCenter, kErrorText);
    UiLook::FitText(failed, 16, 20);
    engine::Text& thanks = UiKit::Phrase("Thanks", p, {kContentWidth, 150}, {0, -20}, TextKeys::nlThanks, 34);
    thanks.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(thanks, 22, 34);
    engine::Button& close = UiKit::Button("CloseButton", p, half, {0, kButtonsY}, TextKeys::uiClose);

    EmailSubmissionScreen& form = panel.AddComponent<EmailSubmissionScreen>();
    form.firstNameInput = &firstName;
    form.lastNameInput = &lastName;
    form.emailInput = &email;
    form.emailError = &error.gameObject();

    NewsletterInvitation& invitation = cover.AddComponent<NewsletterInvitation>();
    invitation.form = &form;
    invitation.formParts = &parts;
    invitation.invitationText = &text.gameObject();
    invitation.submitButton = &submit;
    invitation.failedMessage = &failed.gameObject();
    invitation.thanks = &thanks.gameObject();
    invitation.closeButton = &close.gameObject();
    // The result is used without a null check, so UiKit::Cover must already have given the cover a
    // FocusScope.
    cover.GetComponent<engine::FocusScope>()->firstSelected = &firstName;

    // The listeners capture these Refs by value and test them before use, instead of keeping plain
    // references to the components.
    engine::Ref<NewsletterInvitation> ref(invitation);
    engine::Ref<EmailSubmissionScreen> formRef(form);
    form.OnSubmission.AddListener([ref] {
        if (ref) ref->ShowSending();
    });
    form.OnSubmissionSuccess.AddListener([ref] {
        if (ref) ref->ShowThanks();
    });
    form.OnSubmissionFail.AddListener([ref] {
        if (ref) ref->ShowFailed();
    });
    submit.onClick.AddListener([formRef] {
        if (formRef) formRef->SubmitInput();
    });
    // Return in the address field signs up, as the button does; an address that will not do keeps the
    // cursor there to be put right.
    engine::Ref<engine::InputField> emailRef(email);
    // Reads emailIsValid straight after the call, so SubmitInput has to judge the address before
    // it returns and not later, when an answer arrives.
    email.onSubmit.AddListener([formRef, emailRef](const std::string&) {
        if (!formRef) return;
        formRef->SubmitInput();
        if (!formRef->emailIsValid && emailRef) emailRef->ActivateInputField();
    });
    email.onValueChanged.AddListener([ref](const std::string&) {
        if (ref) ref->ClearFailure();
    });
    for (engine::Button* button : {&notNow, &close}) {
        button->onClick.AddListener([ref] {
            if (ref) ref->Close();
        });
    }
    // SetStage is not called while building, so this sets by hand what Stage::Form, the initial
    // stage, expects. A part added for a later stage must be hidden here too.
    failed.gameObject().SetActive(false);
    thanks.gameObject().SetActive(false);
    close.gameObject().SetActive(false);
    cover.SetActive(false);

    signup.popup = &cover;
    return signup;
}
