/*
 * Runs the sharing of a certificate from a button press to the service's answer, and builds the
 * row of share buttons. A press sets `sharing` and starts a coroutine that refreshes the
 * certificate, waits for a saved picture and hands PNG and text to the sharing service. `sharing`
 * stays set until the wait fails or the service calls back, so the button depends on that callback
 * to work again.
 */
#include "game/ui/certificate/ShareButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/BaseLevelManager.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/certificate/CertificateCamera.h"
#include "game/ui/certificate/CertificateScreen.h"

// Deactivates its own object, so the check runs again only when something else enables the button.
void ShareButton::OnEnable() {
    if (!engine::Sharing::service().IsAvailable(network)) gameObject().SetActive(false);
}

void ShareButton::HandleButtonPress() {
    // The flag has to be set before the coroutine starts, as it is what turns the second press
    // away.
    if (sharing) return;  // two quick presses start one share
    sharing = true;
    ++sharesStarted;
    lastError.clear();
    StartCoroutine(ShareSequence());
}

// The fill comes first even when a saved picture is reused, because it also rebuilds the share
// texts read further down.
engine::Coroutine ShareButton::ShareSequence() {
    CertificateCamera& camera = CertificateCamera::Ensure();
    CertificateScreen& screen = CertificateScreen::Ensure();
    // The picture saved at the finish serves; outside a course, or without one, a new one is taken.
    if (auto* course = dynamic_cast<const NavManager*>(BaseLevelManager::instance())) screen.FillFor(*course);
    if (!camera.imageSavedSuccess || !camera.lastImageSavedTexture2D) camera.takeCertificateScreenshot();
    // The deadline is in real time: with the default 10 seconds, a press at 50 gives up at 60.
    const double until = engine::Time::realtimeSinceStartup() + saveWaitSeconds;
    engine::Ref<CertificateCamera> cameraRef(camera);
    // Ends the wait on any of four events: camera gone, picture saved, save error or deadline. The
    // camera is held through a Ref because it may be destroyed meanwhile.
    auto saved = [cameraRef, until] {
        return !cameraRef || cameraRef->imageSavedSuccess || !cameraRef->lastSaveError.empty() ||
               engine::Time::realtimeSinceStartup() >= until;
    };
    co_await engine::WaitUntil{saved};
    // The wait also ends on failure, so the result is checked again. Clearing `sharing` lets the
    // learner try again.
    if (!cameraRef || !cameraRef->imageSavedSuccess || !cameraRef->lastImageSavedTexture2D) {
        lastError = LocalizationManager::GetPhrase(LKeys::sh003, this);
        engine::Log::Warning(
            std::string("ShareButton: the certificate was not saved in time; nothing was shared to ") +
            engine::ShareNetworkName(network));
        sharing = false;
        co_return;
    }
    const bool facebook = network == engine::ShareNetwork::Facebook;
    const std::string text =
        facebook ? screen.GetDefaultSocialMediaTextFacebook() : screen.GetDefaultSocialMediaText();
    if (facebook) screen.CopyShareTextToClipboardFacebook();
    if (network == engine::ShareNetwork::Instagram) screen.CopyShareTextToClipboard();
    const std::vector<uint8_t> png = cameraRef->lastImageSavedTexture2D->EncodePNG();
    // The answer may arrive after the button is gone, so the callback checks a Ref and carries its
    // own copy of the network. Analytics comes before that check, so a completed share is reported
    // even without the button.
    engine::Ref<ShareButton> self(this);
    const engine::ShareNetwork to = network;
    engine::Sharing::service().Share(to, png, text, [self, to](bool shared, const std::string& error) {
        if (shared) {
            // Only a share that happened is reported.
            if (AnalyticsHelper* analytics = AnalyticsHelper::instance())
                analytics->SendSocialShareEvent(engine::ShareNetworkName(to));
        }
        if (!self) return;
        if (!shared) self->lastError = error;
        self->sharing = false;
    });
}

void ShareButton::Inspect(engine::Inspector& inspector) const {
    inspector.Field("network", engine::ShareNetworkName(network));
    inspector.Field("sharing", sharing);
    inspector.Field("sharesStarted", sharesStarted);
    inspector.Field("lastError", lastError);
}

// A row that already has children is left alone, which makes a second call harmless.
void AddShareButtons(ModuleSummary& summary) {
    engine::GameObject* row = summary.shareButtons.get();
    if (!row || row->transform().childCount() > 0) return;
    // Creates a button labelled with its network's name and lets `makeButton` add the matching
    // component. The click handler holds a Ref, so a click after that component is destroyed does
    // nothing.
    auto add = [row](const char* name, auto& makeButton) {
        engine::Button& button =
            UiKit::TextButton(name, row->transform(), {200, 56}, {0, 0}, std::string(name));
        auto& share = makeButton(button.gameObject());
        engine::Ref<ShareButton> ref(share);
        button.onClick.AddListener([ref] {
            if (ref) ref->HandleButtonPress();
        });
    };
    const engine::SharingService& service = engine::Sharing::service();
    if (service.IsAvailable(engine::ShareNetwork::Facebook)) {
        // The subclass constructor sets `network`, so OnEnable already tests the right one.
        auto make = [](engine::GameObject& o) -> ShareButton& {
            return o.AddComponent<FacebookShareButton>();
        };
        add("Facebook", make);
    }
    if (service.IsAvailable(engine::ShareNetwork::Twitter)) {
        auto make = [](engine::GameObject& o) -> ShareButton& {
            return o.AddComponent<TwitterShareButton>();
        };
        add("Twitter", make);
    }
    if (service.IsAvailable(engine::ShareNetwork::Instagram)) {
        auto make = [](engine::GameObject& o) -> ShareButton& {
            return o.AddComponent<InstagramShareButton>();
        };
        add("Instagram", make);
    }
}
