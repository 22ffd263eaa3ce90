// The certificate of a finished course: its time text, the course's name and background by the course,
// the 1000 x 1000 picture drawn for real and saved to the data folder and the gallery folder, the notice
// that names the folder; and the desktop's sharing facility, which shares nothing and says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Sharing.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasPictures.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/ui/certificate/CertificateCamera.h"
#include "game/ui/certificate/CertificateScreen.h"
#include "game/ui/certificate/ShareButton.h"
#include "support/ShellTest.h"

namespace certificate_test {
namespace {

using engine::GameObject;

// The fixture opens a scene with an empty builder, points the gallery below the temporary data
// folder and lets a test make its own course. Saving a certificate is a chain: SaveCertificateFor
// asks for a picture, CanvasPictures serves or fails it, and the camera then records the outcome
// in its fields, the log and the notice. A test picks the ending by calling FramesDrawing or
// FailAll.
class CertificateTest : public testing_support::ShellTest {
protected:
    CertificateTest() {
        StartRun();
        engine::SceneManager::Register("CourseTest", 121, [](engine::Scene&) {});
        Open("CourseTest");
        // The gallery sits inside the test's own data folder, so a saved picture does not land
        // among the user's pictures. The fixture only names the folder and does not create it.
        pictures = data.path() / "MyPictures";
        engine::Sharing::SetPicturesFolder(pictures);
    }

    // The object stays inactive while the level, kind and time are filled in, so the manager
    // starts with them already set when it is activated. The frame then lets it run once. Times
    // such as 125.6 leave room for that: a frame more still rounds to 126 seconds.
    NavManager& Course(const char* levelID, NavManager::NavCourse kind, float elapsed) {
        GameObject& object = GameObject::Create("NavManager");
        object.SetActive(false);
        NavManager& m = object.AddComponent<NavManager>();
        m.levelID = levelID;
        m.currentCourse = kind;
        m.elapsedTime = elapsed;
        object.SetActive(true);
        Frame();
        return m;
    }

    // Frames with the real renderer drawing whatever pictures were asked for.
    void FramesDrawing(int count) {
        // The window and renderer are made on the first call and kept for later ones, so a test
        // that draws nothing never opens them.
        if (!renderer) {
            window = engine::Window::Open({.width = 320, .height = 180, .headless = true});
            // ASSERT_NE returns from this helper alone, and it needs a void function to do so. The
            // calling test carries on with its own checks.
            ASSERT_NE(window, nullptr);
            renderer = std::make_unique<engine::Renderer>(*window);
        }
        for (int i = 0; i < count; ++i) {
            // The frame comes before serving, so a picture asked for during the frame is drawn in
            // the same round.
            Frame();
            engine::CanvasPictures::Serve(*renderer);
        }
    }

    ~CertificateTest() override {
        // The renderer was built on the window, so it has to go first. Both are released before
        // the base fixture is torn down.
        renderer.reset();
        window.reset();
    }

    std::filesystem::path pictures;
    // Declared before the renderer because members are destroyed in reverse order, which also
    // keeps the window alive longer than the renderer.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST(CertificateTimeText, MinutesAndRoundedSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding to whole seconds comes before the split into minutes: 59.7 becomes 60 and then 1m
    // 00s, where splitting first would give 0m 60s. In the same way 125.6 becomes 126, which is 2
    // * 60 + 6. A negative time counts as 0.
    for (const Case c : {Case{59.7f, "1m 00s"}, Case{125.6f, "2m 06s"}, Case{0, "0m 00s"},
                         Case{9.4f, "0m 09s"}, Case{119.5f, "2m 00s"}, Case{-3, "0m 00s"}}) {
        EXPECT_EQ(CertificateScreen::TimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(CertificateTest, TheCourseNamesItsCertificateAndPicksItsBackground) {
    struct Case {
        const char* levelID;
        NavManager::NavCourse kind;
        const char* name;
        const char* background;
    };
    CertificateScreen& screen = CertificateScreen::Ensure();
    // The rows share one screen and their order matters. The nav009 row expects the background
    // that nav005 left behind, so it must stay directly after it. nav001 and nav002 have the same
    // kind, so the level ID has to tell them apart.
    for (const Case c :
         {Case{"nav001", NavManager::NavCourse::Marina, "Harbor Tour", "MarinaBkg"},
          Case{"nav002", NavManager::NavCourse::Marina, "Night Course", "MarinaNightBkg"},
          Case{"nav003", NavManager::NavCourse::Figure8, "Island Tour", "IslandBkg"},
          Case{"nav004", NavManager::NavCourse::BVI, "BVI Tour", "BVIBkg"},
          Case{"nav005", NavManager::NavCourse::TackingMaster, "Tack Master Course", "TackmasterBkg"},
          Case{"nav009", NavManager::NavCourse::Marina, "", "TackmasterBkg"}}) {
        NavManager& course = Course(c.levelID, c.kind, 125.6f);
        screen.FillFor(course);
        EXPECT_EQ(screen.GetCourseName(), c.name) << c.levelID;
        EXPECT_EQ(screen.backgroundName(), c.background)
            << c.levelID << ": another marina level keeps the picture";
        EXPECT_EQ(screen.timeText->text, "2m 06s");
        EXPECT_NE(screen.GetDefaultSocialMediaText().find("2m 06s"), std::string::npos);
        // The frame after Destroy lets the old course go before the next row creates another
        // manager.
        engine::Destroy(course.gameObject());
        Frame();
    }
}

TEST_F(CertificateTest, AFinishedCourseSavesAThousandPixelSquarePictureWithANotice) {
    NavManager& course = Course("nav002", NavManager::NavCourse::Marina, 59.7f);
    CertificateCamera::SaveCertificateFor(course);
    CertificateCamera& camera = *CertificateCamera::s_instance();
    // The picture has only been asked for at this point. The camera stays busy until the picture
    // is served or failed.
    EXPECT_TRUE(camera.busy());
    FramesDrawing(2);
    ASSERT_TRUE(camera.imageSavedSuccess) << camera.lastSaveError;
    EXPECT_TRUE(camera.DoesLastCertificateFileSavedExist());
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check. The rest of the file name is left open.
    EXPECT_EQ(camera.GetLastCertificateFileSaved().rfind("screen_1000x1000_", 0), 0u);
    // The copy in the data folder is decoded again, which proves a readable picture and not merely
    // a file. The gallery copy is checked separately, for existence under the same name.
    const auto copy = engine::Texture2D::LoadPNG(camera.GetLastCertificateFileSavedWithPath());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width, 1000);
    EXPECT_EQ(copy->height, 1000);
    EXPECT_TRUE(std::filesystem::exists(pictures / camera.GetLastCertificateFileSaved()));
    EXPECT_TRUE(engine::Log::Contains("Plugin: Cert Image finished saving to " +
                                      (pictures / camera.GetLastCertificateFileSaved()).string()));
    EXPECT_TRUE(camera.notice->activeSelf());
    EXPECT_NE(camera.noticeText->text.find(pictures.string()), std::string::npos) << camera.noticeText->text;
    // The night picture is dark at the top, where the day's sky is light.
    const engine::Color sky = copy->GetPixel(100, 60);
    // The three channels are added, so the sum could reach 3 for white. Staying below 0.8 means an
    // average under about 0.27.
    EXPECT_LT(sky.r + sky.g + sky.b, 0.8f);
    EXPECT_EQ(CertificateScreen::instance()->timeText->text, "1m 00s");
}

TEST_F(CertificateTest, AGalleryThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
    // A plain file stands where a parent folder is needed, so no folder can be made below it.
    // Unlike removed permissions, this also fails for a privileged user. The temporary stream
    // closes at the end of the statement, so the file is there before the save.
    std::ofstream(data.path() / "NotAFolder") << "x";
    engine::Sharing::SetPicturesFolder(data.path() / "NotAFolder" / "Bowline");
    NavManager& course = Course("nav001", NavManager::NavCourse::Marina, 80);
    CertificateCamera::SaveCertificateFor(course);
    FramesDrawing(2);
    CertificateCamera& camera = *CertificateCamera::s_instance();
    EXPECT_FALSE(camera.imageSavedSuccess);
    EXPECT_FALSE(camera.lastSaveError.empty());
    // One reason has to reach both places: the text kept in lastSaveError is the tail of the
    // logged error.
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error,
                              "The certificate could not be saved to the gallery: " + camera.lastSaveError));
    EXPECT_NE(camera.noticeText->text.find("could not be saved"), std::string::npos);
}

TEST_F(CertificateTest, WithoutARendererThePictureFailsWithItsReason) {
    NavManager& course = Course("nav001", NavManager::NavCourse::Marina, 80);
    CertificateCamera::SaveCertificateFor(course);
    // This takes the place of serving the picture. The waiting request is answered inside the
    // call, so the results can be read without another frame, and busy is cleared as after a
    // normal save.
    engine::CanvasPictures::FailAll("no renderer here");
    CertificateCamera& camera = *CertificateCamera::s_instance();
    EXPECT_FALSE(camera.imageSavedSuccess);
    EXPECT_EQ(camera.lastSaveError, "no renderer here");
    EXPECT_FALSE(camera.busy());
}

TEST_F(CertificateTest, TheDesktopSharesNothingAndTwoQuickPressesStartOneShare) {
    engine::SharingService& service = engine::Sharing::service();
    for (auto network :
         {engine::ShareNetwork::Facebook, engine::ShareNetwork::Twitter, engine::ShareNetwork::Instagram}) {
        EXPECT_FALSE(service.IsAvailable(network));
        // Both flags start at the value the callback must change. They are read straight after
        // Share, so the answer has to arrive before Share returns.
        bool answered = false, shared = true;
        service.Share(network, {1, 2, 3}, "hello",
                      [&](bool ok, const std::string&) { answered = true, shared = ok; });
        EXPECT_TRUE(answered);
        EXPECT_FALSE(shared) << "never a share reported as done that did not happen";
    }
    NavManager& course = Course("nav001", NavManager::NavCourse::Marina, 80);
    (void)course;
    GameObject& object = GameObject::Create("Twitter");
    // While inactive, the button has not yet had the chance to hide itself, so the presses can be
    // tested on a platform that cannot share.
    object.SetActive(false);
    auto& button = object.AddComponent<TwitterShareButton>();
    // No frame runs between the presses, so the first share is still under way when the second and
    // third arrive, and the count stays at 1.
    button.HandleTwitterButtonPress();
    button.HandleTwitterButtonPress();
    EXPECT_EQ(button.sharesStarted, 1);
    EXPECT_TRUE(button.sharing);
    button.HandleTwitterButtonPress();
    EXPECT_EQ(button.sharesStarted, 1) << "a press while its share runs is ignored";
    // And the button itself hides where it cannot share.
    object.SetActive(true);
    // The object was switched on just above and is already off again, so the button hides it
    // during activation and not on a later frame.
    EXPECT_FALSE(object.activeSelf());
}

TEST(PicturesFolder, TheXdgPicturesFolderIsReadFromTheUserDirsFile) {
    struct Case {
        const char* text;
        const char* home;
        const char* folder;
    };
    // The parser takes the file's text and the home folder as arguments, so the real user's
    // settings play no part. $HOME is replaced by the given home, other keys and comment lines are
    // passed over, and an absolute path such as /data/Bilder is kept as written.
    for (const Case c : {Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/sam", "/home/sam/Pictures"},
                         Case{"# x\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/Bilder\"\n",
                              "/h", "/data/Bilder"},
                         Case{"XDG_PICTURES_DIR=\"relative/pics\"\n", "/h", ""},
                         Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", ""}, Case{"", "/h", ""}}) {
        EXPECT_EQ(engine::Sharing::PicturesFolderFromUserDirs(c.text, c.home).string(), c.folder) << c.text;
    }
}

}  // namespace
}  // namespace certificate_test
