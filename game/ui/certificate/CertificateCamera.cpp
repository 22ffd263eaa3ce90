/*
 * Turns the certificate screen into a PNG and reports the outcome in a timed notice.
 * SaveCertificateFor fills the screen and requests a picture; PictureTaken encodes it, writes a
 * copy to the data folder and passes it to the gallery, whose answer leads to ImageSaved or a
 * failure notice. _busy stays set from the request until that answer or an earlier failure. The
 * results arrive through callbacks, which hold a Ref and test it before touching the object.
 */
#include "game/ui/certificate/CertificateCamera.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Sharing.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasPictures.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/PhraseFormat.h"
#include "game/localization/TextKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/certificate/CertificateScreen.h"

namespace certificate_camera {
namespace {

// Local time without colons, so that the text can be part of a file name. It takes 19 characters
// plus the terminator, well within the buffer. The resolution is one second, so two pictures of
// one size taken within the same second share a name.
std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

}  // namespace
}  // namespace certificate_camera

// Builds the camera object and its notice on the first call and afterwards returns the live
// instance, which Awake records.
CertificateCamera& CertificateCamera::Ensure() {
    if (CertificateCamera* live = _s_instance.get()) return *live;
    namespace Palette = UiKit::Palette;
    engine::GameObject& object = engine::GameObject::Create("CertificateCamera");
    engine::DontDestroyOnLoad(object);
    // Its own camera, which sees only the certificate: it draws a plain background under the canvas.
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    // Kept disabled, as the camera serves picture requests and is not meant to draw to the display
    // by itself.
    camera.SetEnabled(false);
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(0.04f, 0.10f, 0.20f, 1);
    camera.cullingMask = 0;

    // The notice at the bottom of the screen that says where the certificate went.
    engine::GameObject& canvas = UiKit::Canvas("CertificateNotice", 950);
    // The notice's canvas is an object of its own, so keeping the camera object across scene loads
    // does not cover it.
    engine::DontDestroyOnLoad(canvas);
    UiKit::Rect(canvas).Stretch();
    engine::Transform& area = UiKit::SafeArea(canvas);
    engine::GameObject& banner = UiKit::Panel("Banner", area, {1000, 76}, {0, 0}, Palette::panel, 20);
    UiKit::Pinned(banner, {0.5f, 0}, {1000, 76}, {0, 24});
    engine::Text& text = UiKit::Label("Text", banner.transform(), {960, 68}, {0, 0}, "", 22);
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    text.resizeTextMaxSize = 22;
    banner.SetActive(false);

    CertificateCamera& self = object.AddComponent<CertificateCamera>();
    // The references are filled in after AddComponent, so they may still be empty when Awake runs;
    // Awake must not use them.
    self.certificateCamera = &camera;
    self.notice = &banner;
    self.noticeText = &text;
    CertificateScreen::Ensure();
    return self;
}

void CertificateCamera::Awake() {
    // The first instance wins. A duplicate removes its whole object and returns before it can take
    // over the static reference.
    if (CertificateCamera* live = _s_instance.get(); live && live != this) {
        engine::Log::Info("Deleted " + gameObject().name +
                          " because it was a duplicate certificate camera instance");
        engine::Destroy(gameObject());
        return;
    }
    _s_instance = this;
}

void CertificateCamera::SaveCertificateFor(const NavManager& course) {
    CertificateCamera& camera = Ensure();
    CertificateScreen& screen = CertificateScreen::Ensure();
    // The screen must be filled before the request, because the picture shows whatever the
    // certificate screen holds.
    screen.FillFor(course);
    camera.takeCertificateScreenshot();
}

std::string CertificateCamera::ScreenShotName(int width, int height) {
    // A full path, but without an extension; the name it ends in has none either.
    return engine::Application::persistentDataPath() + "/" + ScreenShotNameForPlugin(width, height);
}

std::string CertificateCamera::ScreenShotNameForPlugin(int width, int height) {
    return "screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
           certificate_camera::TimeStamp();
}

void CertificateCamera::takeCertificateScreenshot() {
    // The last result is cleared first, so that GetImageSuccessStatus does not report an older
    // success while this picture is under way.
    imageSavedSuccess = false;
    lastSaveError.clear();
    CertificateScreen* screen = CertificateScreen::instance();
    engine::Canvas* canvas = screen ? screen->canvas() : nullptr;
    if (!canvas) {
        engine::Log::Error("The certificate could not be drawn: there is no certificate screen");
        return;
    }
    // Set after the early return above, where no callback would follow to clear it again.
    _busy = true;
    // The name is fixed at the time of the request, so the data folder copy and the gallery
    // picture carry the same stamp however long the drawing takes.
    const std::string name = ScreenShotNameForPlugin(resWidth, resHeight);
    engine::Ref<CertificateCamera> self(this);
    engine::CanvasPictures::Request(
        certificateCamera.get(), *canvas, resWidth, resHeight,
        [self, name](std::optional<engine::Texture2D> picture, const std::string& error) {
            if (self) self->PictureTaken(std::move(picture), error, name);
        });
}

void CertificateCamera::PictureTaken(std::optional<engine::Texture2D> picture, const std::string& error,
                                     const std::string& name) {
    // Stays empty when there is a picture, which is how the branch below tells a failed encoding
    // from a failed drawing.
    const std::string why = picture ? std::string() : error;
    std::vector<uint8_t> png;
    if (picture) png = picture->EncodePNG();
    if (!picture || png.empty()) {
        // The gallery is not called on this path, so its callback cannot clear the flag and it has
        // to be done here.
        _busy = false;
        lastSaveError = why.empty() ? "the picture could not be encoded" : why;
        engine::Log::Error("The certificate could not be saved: " + lastSaveError);
        ShowNotice(LocalizationManager::GetPhrase(TextKeys::certNotSaved, this) + " (" + lastSaveError + ")");
        return;
    }
    // Moved after encoding, so `picture` must not be read from here on. The texture is kept even
    // if both saves below fail.
    lastImageSavedTexture2D = std::move(picture);
    // Recorded before anything is written, so a name here does not prove that the file exists;
    // DoesLastCertificateFileSavedExist looks on the disk.
    lastFileSaved = name + "." + fileExt;
    // The copy the saved-file check looks for, in the data folder.
    const std::filesystem::path copy =
        std::filesystem::path(engine::Application::persistentDataPath()) / lastFileSaved;
    std::string copyError;
    // A failed copy is just logged and the gallery save still goes ahead. imageSavedSuccess
    // follows the gallery's answer, not this one.
    if (!engine::AtomicFile::TryWrite(
            copy, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), copyError)) {
        engine::Log::Warning("The certificate's copy in the data folder could not be written: " + copyError);
    }
    engine::Ref<CertificateCamera> self(this);
    engine::Sharing::service().SaveToGallery(name, png, [self](const engine::GallerySave& saved) {
        if (!self) return;
        // Cleared before the outcome is examined, so success and failure both end the busy state.
        self->_busy = false;
        if (saved.saved) {
            self->ImageSaved(saved.path.string());
        } else {
            self->lastSaveError = saved.error;
            engine::Log::Error("The certificate could not be saved to the gallery: " + saved.error);
            self->ShowNotice(LocalizationManager::GetPhrase(TextKeys::certNotSaved, self.get()) + " (" +
                             saved.error + ")");
        }
    });
}

void CertificateCamera::ImageSaved(const std::string& path) {
    imageSavedSuccess = true;
    engine::Log::Info("Plugin: Cert Image finished saving to " + path);
    // The notice names the folder, not the file: a path ending in Pictures/a.png is shown up to
    // Pictures.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    ShowNotice(FillPhrase(LocalizationManager::GetPhrase(TextKeys::certSavedIn, this), {folder}));
}

void CertificateCamera::ShowNotice(const std::string& text) {
    if (engine::Text* label = noticeText.get()) label->text = text;
    if (engine::GameObject* banner = notice.get()) banner->SetActive(true);
    // A new message replaces the old one and restarts the full time, six seconds by default,
    // rather than queueing behind it.
    _noticeLeft = noticeSeconds;
}

void CertificateCamera::Update() {
    // With no notice running there is nothing to do. The banner is hidden once, in the frame where
    // the remaining time reaches zero or less.
    if (_noticeLeft <= 0) return;
    // Real time: the notice goes even while the game is paused under it.
    _noticeLeft -= engine::Time::unscaledDeltaTime();
    if (_noticeLeft <= 0) {
        if (engine::GameObject* banner = notice.get()) banner->SetActive(false);
    }
}

bool CertificateCamera::DoesCertificateFileExist(const std::string& filename) const {
    // Expects a name without its extension, as ScreenShotNameForPlugin returns it. Passing
    // lastFileSaved, which already has one, would look for a name ending in .png.png.
    const std::string path = engine::Application::persistentDataPath() + "/" + filename + "." + fileExt;
    engine::Log::Info("Checking file exists at: " + path);
    std::error_code ec;
    // The error_code overload makes a file system error come back as false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, ec);
}

bool CertificateCamera::DoesLastCertificateFileSavedExist() const {
    // Before the first picture there is no name, and the joined path would be the data folder
    // itself.
    if (lastFileSaved.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(GetLastCertificateFileSavedWithPath(), ec);
}

std::string CertificateCamera::GetLastCertificateFileSavedWithPath() const {
    return engine::Application::persistentDataPath() + "/" + lastFileSaved;
}

void CertificateCamera::Inspect(engine::Inspector& inspector) const {
    inspector.Field("lastFileSaved", lastFileSaved);
    inspector.Field("imageSavedSuccess", imageSavedSuccess);
    inspector.Field("busy", _busy);
    inspector.Field("lastSaveError", lastSaveError);
    // A missing banner reads as not shown, whereas the notice's text is left out altogether when
    // its label is missing.
    inspector.Field("noticeShown", notice && notice->activeSelf());
    if (const engine::Text* t = noticeText.get()) inspector.Field("noticeText", t->text);
}
