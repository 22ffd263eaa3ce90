#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class NavManager;

// The certificate of a finished course: the course, the boat and the time over the course's picture, on a
// square canvas that is only ever drawn into the certificate's picture, never on the screen. It lives as
// long as the game (the certificate camera makes it) and keeps the two share texts of the last course.
class CertificateScreen : public engine::Behaviour {
public:
    static constexpr int size = 1000;  // the canvas is laid out for the picture's pixels

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> courseText;
    engine::Ref<engine::Text> courseNameText;
    engine::Ref<engine::GameObject> certificateScreen;
    engine::Ref<engine::Image> background;
    std::shared_ptr<const engine::Sprite> MarinaBkg, MarinaNightBkg, IslandBkg, BVIBkg, TackmasterBkg;

    std::string defaultSocialMediaTextTemplate, defaultSocialMediaTextFacebookTemplate;
    std::string defaultSocialMediaText, defaultSocialMediaTextFacebook;
    std::string harborTourName, nightCourseName, islandTourName, bviTourName, tackingMasterName;

    static CertificateScreen* instance() { return _instance.get(); }
    // The screen, made with its canvas the first time it is asked for.
    static CertificateScreen& Ensure();

    static void Show();
    static void Hide();
    // "2m 06s" for 125.6 seconds, "1m 00s" for 59.7.
    static std::string TimeText(float elapsedTime);
    static void updateTimeText(float elapsedTime);
    static void UpdateCourseText(const std::string& courseName);
    void UpdateBackgroundImage();
    // The course name by the current course, empty outside a navigation course.
    std::string GetCourseName() const;
    std::string boatName() const;
    const std::string& GetDefaultSocialMediaText() const { return defaultSocialMediaText; }
    const std::string& GetDefaultSocialMediaTextFacebook() const { return defaultSocialMediaTextFacebook; }
    void CopyShareTextToClipboard() const;
    void CopyShareTextToClipboardFacebook() const;
    // Which background the last fill chose ("MarinaNightBkg"...), for the record and the tests.
    const std::string& backgroundName() const { return _backgroundName; }
    engine::Canvas* canvas() const;

    // Fills the certificate for the course just sailed; nothing outside a navigation course.
    void FillFor(const NavManager& course);

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void FetchPhrases();
    void UpdateSocialMediaText(const std::string& timeString);

    bool _fetched = false;
    std::string _timeString;
    std::string _backgroundName;
    static inline engine::Ref<CertificateScreen> _instance;
};
