#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The panel that ends a lesson without a summary (man overboard) or a navigation course: it names what the
// learner completed and leads back to the main menu; after a navigation course it also offers to share the
// course's certificate on a phone or tablet.
class CongratulationsPopUp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> congratsPanel;
    engine::Ref<engine::Text> descriptionOfActionText;
    engine::Ref<engine::GameObject> shareScreensParent;
    engine::Ref<engine::GameObject> defaultShareScreen;
    engine::Ref<engine::GameObject> iOSShareScreen;
    engine::Ref<engine::GameObject> mainMenuButton;
    engine::Ref<engine::GameObject> shareButton;
    engine::Ref<engine::GameObject> facebookButton;
    engine::Ref<engine::GameObject> instagramButton;
    engine::Ref<engine::GameObject> twitterButton;
    engine::Ref<engine::GameObject> shareScreenMainMenuButton;
    engine::Ref<engine::Text> ShareScreenText1;  // spelled so: the share screen's status line
    engine::Ref<engine::Text> shareScreenText2;
    engine::Ref<engine::Text> youCompletedXCourseText;

    // Phrases "sh001", "sh002" and "sh003", fetched when the panel first runs.
    std::string imageSavedMsg;
    std::string beforeImgSaveMsg;
    std::string imageSaveErrorMsg;

    bool doneCertFileSavedCheck = false;
    int certSaveTriesCount = 0;
    int certSaveMaxTries = 5;
    bool lastCertSavedSuccess = false;

    // How far the main-menu button moves right to make room for the share button.
    static constexpr float shareButtonRoom = 100;

    static CongratulationsPopUp* instance() { return _instance.get(); }

    // Opens the panel for the lesson just completed ("Man Overboard"); a navigation course names itself.
    void InitializeCongratulationsPanel(std::string_view completedModuleName);
    void PressedMainMenu();
    // Starts saving the course's certificate and shows the share screen while it waits.
    void PressedShare();
    void HideShareScreen();
    // Fills the certificate of the navigation course just sailed; nothing outside one.
    void updateCertificateScreen();
    // Asks for a new certificate image.
    void saveUserCertificate();
    void DoCertFileCheck();
    void UpdateLastCertSavedSuccess(bool flag) { lastCertSavedSuccess = flag; }
    void DoCertNotSavedAction();
    // The share button only with `flag` and never on a desktop computer, the main-menu button beside it.
    void ShowShareButton(bool flag);

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine SaveWaitSequence();
    // Whether the certificate camera's last image is in the data folder (none is saved yet).
    bool LastCertificateFileExists() const;
    void FetchPhrases();

    engine::CoroutineHandle _saveWait;
    bool _phrasesFetched = false;

    static inline engine::Ref<CongratulationsPopUp> _instance;
};
