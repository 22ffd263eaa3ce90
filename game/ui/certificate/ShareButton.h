#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/platform/Sharing.h"

// A share button of the lesson summary (Facebook, Twitter or Instagram). A press fills the certificate of
// the course just sailed, uses the picture already saved at the finish (or takes a new one), waits for the
// gallery to report it saved (at most `saveWaitSeconds` of real time), then hands the picture and the
// network's text to the sharing service; Facebook's and Instagram's texts go on the clipboard as well. A
// press while a share runs is ignored. Where the service cannot share to the network the button hides.
class ShareButton : public engine::Behaviour {
public:
    engine::ShareNetwork network = engine::ShareNetwork::Twitter;
    float saveWaitSeconds = 10;
    bool sharing = false;
    // What the learner was last told: empty, or why the share did not happen.
    std::string lastError;
    int sharesStarted = 0;

    void HandleButtonPress();

    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine ShareSequence();
};

class FacebookShareButton : public ShareButton {
public:
    FacebookShareButton() { network = engine::ShareNetwork::Facebook; }
    void HandleFacebookButtonPress() { HandleButtonPress(); }
};

class TwitterShareButton : public ShareButton {
public:
    TwitterShareButton() { network = engine::ShareNetwork::Twitter; }
    void HandleTwitterButtonPress() { HandleButtonPress(); }
};

class InstagramShareButton : public ShareButton {
public:
    std::string instagramNotInstalledMsg = "Instagram is not installed.";
    std::string instagramGeneralErrorMsg = "We are unable to share to Instagram at the moment.";
    InstagramShareButton() { network = engine::ShareNetwork::Instagram; }
    void HandleInstagramButtonPress() { HandleButtonPress(); }
};

// Adds the share buttons to the summary's share row for every network the device can share to (none on a
// desktop); done once, as the summary lives as long as the game.
class ModuleSummary;
void AddShareButtons(ModuleSummary& summary);
