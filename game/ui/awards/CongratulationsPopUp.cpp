/*
 * Runs the end-of-lesson panel from opening to leaving or sharing. InitializeCongratulationsPanel
 * words the message by whether the current level is a certificate course and reports the
 * completion. PressedShare then swaps the panel for the share screens and starts a coroutine that
 * polls lastCertSavedSuccess, which UpdateLastCertSavedSuccess sets from outside. The three status
 * phrases must be fetched before the share screen writes them, so both Start and PressedShare ask
 * for them.
 */
#include "game/ui/awards/CongratulationsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseLevelManager.h"
#include "game/core/GameManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/RefSetters.h"
#include "game/ui/ServiceCalls.h"
#include "game/ui/UiLook.h"
#include "game/ui/awards/CertificateCourse.h"

namespace {

// A null level manager and a level that is not a certificate course both give null, since
// dynamic_cast passes null through. Callers need just the one test.
const CertificateCourse* CurrentCourse() {
    return dynamic_cast<const CertificateCourse*>(BaseLevelManager::instance());
}

}  // namespace

void CongratulationsPopUp::Awake() {
    // The first live popup keeps the static reference. A later one destroys its whole game object,
    // not just this component, and returns before it can replace the reference.
    if (CongratulationsPopUp* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void CongratulationsPopUp::Start() {
    FetchPhrases();
}

void CongratulationsPopUp::FetchPhrases() {
    // Start and a share press can come in either order, so the flag lets whichever is first do the
    // work. The strings are then kept as fetched; a later change of language does not reach them.
    if (_phrasesFetched) return;
    _phrasesFetched = true;
    imageSavedMsg = LocalizationManager::GetPhrase(LKeys::sh001, this);
    beforeImgSaveMsg = LocalizationManager::GetPhrase(LKeys::sh002, this);
    imageSaveErrorMsg = LocalizationManager::GetPhrase(LKeys::sh003, this);
}

void CongratulationsPopUp::InitializeCongratulationsPanel(std::string_view completedModuleName) {
    UiKit::SetShown(congratsPanel, true);
    // The share button starts hidden on each opening and comes back in the course branch alone, so
    // nothing carries over from an earlier lesson.
    ShowShareButton(false);
    ServiceCalls::UpdateGlobalModuleCompletionCount();
    // For a course the text uses the course's own name and completedModuleName is ignored;
    // otherwise the caller's name fills the other phrase.
    if (const CertificateCourse* course = CurrentCourse()) {
        const std::string courseName = course->CertificateCourseName();
        ShowShareButton(true);
        UiKit::SetText(descriptionOfActionText,
                       UiLook::FillPhrase(LocalizationManager::GetPhrase(LKeys::sc001, this), {courseName}));
        ServiceCalls::UpdatePersistentCourseCompleted(courseName);
    } else {
        UiKit::SetText(
            descriptionOfActionText,
            UiLook::FillPhrase(LocalizationManager::GetPhrase(LKeys::sc002, this), {completedModuleName}));
    }
    GameManager::instance().SetCompletedSignificantModule();
    ServiceCalls::DoRateAppCheckOnCongratsScreen();
}

void CongratulationsPopUp::ShowShareButton(bool flag) {
    // The button's visibility and the main-menu button's place both follow this one value. With
    // flag true on a phone x becomes 100; on a desktop it becomes 0. The position is set, not
    // added to, so repeated calls do not drift, and y is kept.
    const bool shown = flag && engine::Application::deviceKind() != engine::DeviceKind::Desktop;
    UiKit::SetShown(shareButton, shown);
    if (engine::GameObject* button = mainMenuButton.get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform())) {
            rect->SetAnchoredPosition({shown ? shareButtonRoom : 0.0f, rect->anchoredPosition().y});
        }
    }
}

void CongratulationsPopUp::PressedMainMenu() {
    UiKit::SetShown(congratsPanel, false);
    GameManager::instance().LoadMainMenu();
}

void CongratulationsPopUp::PressedShare() {
    FetchPhrases();
    // The results of an earlier attempt are cleared before the new save is requested; a success
    // left over from last time would otherwise skip the wait below.
    doneCertFileSavedCheck = false;
    certSaveTriesCount = 0;
    lastCertSavedSuccess = false;
    UiKit::SetShown(congratsPanel, false);
    UiKit::SetText(ShareScreenText1, beforeImgSaveMsg);
    updateCertificateScreen();
    saveUserCertificate();
    UiKit::SetShown(shareScreensParent, true);
    UiKit::SetShown(defaultShareScreen, true);
    UiKit::SetShown(iOSShareScreen, false);
    if (!lastCertSavedSuccess) {
        // An earlier wait is stopped first, because two running at once would both raise
        // certSaveTriesCount and use up the tries early.
        if (_saveWait.running()) StopCoroutine(_saveWait);
        _saveWait = StartCoroutine(SaveWaitSequence());
    }
}

void CongratulationsPopUp::HideShareScreen() {
    UiKit::SetShown(shareScreensParent, false);
    // The default screen is selected again under the hidden parent, so the next opening starts
    // from it.
    UiKit::SetShown(defaultShareScreen, true);
    UiKit::SetShown(iOSShareScreen, false);
}

// The certificate screen and its camera belong to the navigation courses; until a course offers them there
// is no certificate to fill or save, exactly as outside a navigation course.
void CongratulationsPopUp::updateCertificateScreen() {}

void CongratulationsPopUp::saveUserCertificate() {}

bool CongratulationsPopUp::LastCertificateFileExists() const {
    return false;
}

void CongratulationsPopUp::DoCertFileCheck() {
    const bool found = LastCertificateFileExists();
    if (found) {
        doneCertFileSavedCheck = true;
        UiKit::SetText(ShareScreenText1, imageSavedMsg);
    }
    // Built by appending: GCC 12 raises a false bounds alarm on the joined temporary in some unity batches.
    std::string line = "doing cert file check. found?: ";
    line += found ? "True" : "False";
    engine::Log::Info(line);
}

void CongratulationsPopUp::DoCertNotSavedAction() {
    UiKit::SetText(ShareScreenText1, imageSaveErrorMsg);
}

engine::Coroutine CongratulationsPopUp::SaveWaitSequence() {
    // Real time: the wait goes on while the game is paused.
    while (certSaveTriesCount < certSaveMaxTries) {
        engine::Log::Info("Waiting for the certificate to be saved, try " +
                          std::to_string(certSaveTriesCount + 1) + " of " + std::to_string(certSaveMaxTries));
        co_await engine::WaitForSecondsRealtime{1.0f};
        // Tested before the try is counted: a success seen after the third wait leaves
        // certSaveTriesCount at 2. With certSaveMaxTries at 5, the error text comes after about
        // five seconds.
        if (lastCertSavedSuccess) {
            _saveWait.reset();
            co_return;
        }
        ++certSaveTriesCount;
    }
    // Also reached without waiting when certSaveMaxTries is zero or less, in which case the error
    // text shows at once.
    if (!lastCertSavedSuccess) DoCertNotSavedAction();
    _saveWait.reset();
}

void CongratulationsPopUp::Inspect(engine::Inspector& out) const {
    // A reference that is not set reads as false, the same as a hidden object, while the two text
    // fields below are left out when their text is missing.
    out.Field("congratsPanel", congratsPanel && congratsPanel->activeSelf());
    out.Field("shareButton", shareButton && shareButton->activeSelf());
    out.Field("shareScreensParent", shareScreensParent && shareScreensParent->activeSelf());
    if (const engine::Text* text = descriptionOfActionText.get())
        out.Field("descriptionOfActionText", text->text);
    if (const engine::Text* text = ShareScreenText1.get()) out.Field("ShareScreenText1", text->text);
    out.Field("doneCertFileSavedCheck", doneCertFileSavedCheck);
    out.Field("certSaveTriesCount", certSaveTriesCount);
    out.Field("lastCertSavedSuccess", lastCertSavedSuccess);
}
