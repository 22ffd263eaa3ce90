#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

class NavManager;

// Takes the certificate's picture: renders the certificate screen into a 1000 x 1000 picture, keeps it for
// sharing, writes a copy into the data folder and hands it to the photo gallery (on a desktop the pictures
// folder). It lives as long as the game and tells the learner, in a notice at the bottom of the screen,
// where the certificate went or that it could not be saved.
class CertificateCamera : public engine::Behaviour {
public:
    int resWidth = 1000;
    int resHeight = 1000;
    std::string fileExt = "png";
    std::string lastFileSaved;
    bool imageSavedSuccess = false;
    std::optional<engine::Texture2D> lastImageSavedTexture2D;
    std::string lastSaveError;  // empty unless the last picture could not be made or saved
    engine::Ref<engine::Camera> certificateCamera;
    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Text> noticeText;
    float noticeSeconds = 6;

    static CertificateCamera* s_instance() { return _s_instance.get(); }
    static CertificateCamera& Ensure();

    // A finished course: fills its certificate, renders it and saves it, once per finish.
    static void SaveCertificateFor(const NavManager& course);
    // Renders and saves a new certificate picture of what the certificate screen shows.
    void takeCertificateScreenshot();
    void ImageSaved(const std::string& path);
    bool GetImageSuccessStatus() const { return imageSavedSuccess; }
    // Whether a picture is being drawn or saved right now.
    bool busy() const { return _busy; }

    static std::string ScreenShotName(int width, int height);
    static std::string ScreenShotNameForPlugin(int width, int height);
    bool DoesCertificateFileExist(const std::string& filename) const;
    bool DoesLastCertificateFileSavedExist() const;
    const std::string& GetLastCertificateFileSaved() const { return lastFileSaved; }
    std::string GetLastCertificateFileSavedWithPath() const;

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void PictureTaken(std::optional<engine::Texture2D> picture, const std::string& error,
                      const std::string& name);
    void ShowNotice(const std::string& text);

    bool _busy = false;
    float _noticeLeft = 0;
    static inline engine::Ref<CertificateCamera> _s_instance;
};
