/*
 * Shows the game's UI pieces outside a lesson, with fixed sample values, and walks through the
 * larger panels on a timer. The builder lays out the HUD widgets, hints, congratulations panel,
 * awards page and fireworks, then hands the ones that change to a director. From its Start the
 * director runs a single coroutine that hides one panel and opens the next, ending on the awards
 * page. The HUD widgets and the typing field are not part of that tour and are left in place
 * throughout.
 */
#include "game/scenes/UiGallery.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/localization/EnglishTextExporter.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/awards/AwardsMenuLayout.h"
#include "game/ui/awards/CongratulationsLayout.h"
#include "game/ui/awards/CongratulationsPopUp.h"
#include "game/ui/hud/Countdown.h"
#include "game/ui/hud/LessonHudWidgets.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/popups/AppVersionText.h"
#include "game/ui/popups/FireworksSpawner.h"
#include "game/ui/popups/HintLayout.h"
#include "game/ui/popups/OneTimePopup.h"

namespace {

using engine::GameObject;
namespace Palette = UiKit::Palette;

// The award notices of the gallery: a one-star award and a three-star one.
constexpr int kFirstAward = 0;
constexpr int kSecondAward = 19;

// Steps the gallery through its panels.
class GalleryDirector : public engine::Behaviour {
public:
    // Filled in by BuildUiGallery after the component is added, so they are not read before Start.
    // The tour tests each one before use and passes over a step whose object is gone.
    engine::Ref<OneTimePopup> hints;
    engine::Ref<CongratulationsPopUp> congratulations;
    engine::Ref<GameObject> awardsPage;
    engine::Ref<FireworksSpawner> fireworks;

    void Start() override { StartCoroutine(Tour()); }

private:
    // With everything present the hints go at 2 s, the congratulations open at 7 s and the awards
    // page at 9 s, where the tour stops. Without a summary or a notice screen the middle block is
    // skipped together with its 5 s of waits, so the congratulations follow the hints at once.
    engine::Coroutine Tour() {
        co_await engine::WaitForSeconds{2.0f};
        if (hints) hints->gameObject().SetActive(false);
        ModuleSummary* summary = GameManager::instance().moduleSummary.get();
        AwardNotificationScreen* notices = AwardNotificationScreen::instance();
        if (summary && notices) {
            summary->SetMessage(LocalizationManager::GetPhrase(TextKeys::sumPosBasic));
            summary->SetTime(75, 0);
            // The float literals matter: 7.0f / 8.0f is 0.875, while whole numbers would divide to
            // 0.
            summary->SetAccuracy(7.0f / 8.0f, 0.5f);
            summary->ShowTryAgainButton({});
            summary->ShowContinueButton({});
            summary->ShowMainMenuButton();
            SaveDataManager& save = SaveDataManager::instance();
            // Clearing both counts first makes the lines below a real rise even when an earlier
            // run left the same stars saved. Whatever was stored before, the awards end with 1 and
            // 3 stars.
            save.SetAwardDataStarCount(kFirstAward, 0);
            save.SetAwardDataStarCount(kSecondAward, 0);
            save.SetAwardDataStarCount(kFirstAward, 1);
            save.SetAwardDataStarCount(kSecondAward, 3);
            // The listener is added before the first notice is asked for, so completion can't be
            // missed. It holds a Ref and tests it, since the event may fire after the summary has
            // gone.
            engine::Ref<ModuleSummary> shown(summary);
            notices->onComplete.AddListener([shown] {
                if (shown) shown->ShowSummary();
            });
            // Three calls for two awards: one for each notice and one more after the last. The
            // summary then has 2 s before it is closed.
            notices->ShowNextNotification();
            co_await engine::WaitForSeconds{1.5f};
            notices->ShowNextNotification();
            co_await engine::WaitForSeconds{1.5f};
            notices->ShowNextNotification();
            co_await engine::WaitForSeconds{2.0f};
            summary->Close();
        }
        if (congratulations) congratulations->InitializeCongratulationsPanel("Man Overboard");
        if (fireworks) fireworks->SpawnFireworks();
        co_await engine::WaitForSeconds{2.0f};
        // Hides only the panel and leaves the pop-up component's own object as it is.
        if (congratulations && congratulations->congratsPanel)
            congratulations->congratsPanel->SetActive(false);
        // The bursts are set to loop, so they would go on over the awards page if they were not
        // stopped here.
        if (fireworks) fireworks->StopFireworks();
        if (awardsPage) awardsPage->SetActive(true);
    }
};

// Builds two groups of three bursts, one group on each side, and lists them in the spawner, which
// decides what to play from its mode.
FireworksSpawner& BuildFireworks() {
    GameObject& holder = GameObject::Create("Fireworks");
    FireworksSpawner& spawner = holder.AddComponent<FireworksSpawner>();
    spawner.spawnMode = FireworksSpawner::Mode::OnePerGroup;
    // Indexed by group together with the sides below: the warm pair goes to x = -9 and the cool
    // pair to x = 9. Each pair gives the two ends of the particles' start colour.
    const engine::Color colours[][2] = {{{1.0f, 0.78f, 0.3f, 1}, {1.0f, 0.4f, 0.2f, 1}},
                                        {{0.4f, 0.8f, 1.0f, 1}, {0.7f, 0.5f, 1.0f, 1}}};
    const float sides[] = {-9, 9};
    for (int g = 0; g < 2; ++g) {
        ParticleSystemGroup group;
        for (int i = 0; i < 3; ++i) {
            GameObject& burst =
                GameObject::Create("Burst" + std::to_string(g) + std::to_string(i), &holder.transform());
            // Spreads a group sideways around its centre and raises each burst by one. In group 0
            // the first is at x -11.5, y 6 and the last at x -6.5, y 8.
            burst.transform().SetPosition(
                {sides[g] + static_cast<float>(i - 1) * 2.5f, 6.0f + static_cast<float>(i), 30});
            engine::ParticleSystem& effect = burst.AddComponent<engine::ParticleSystem>();
            // Nothing plays until the spawner asks for it: play on awake is off here and the
            // object is deactivated below.
            effect.playOnAwake = false;
            effect.loop = true;
            effect.duration = 1.2f;
            // With no steady emission, particles come only from the burst of 140 at the start of
            // each 1.2 s loop. They live up to 1.3 s, so the last of one burst are still fading as
            // the next goes off.
            effect.rateOverTime = 0;
            effect.bursts = {{0, 140}};
            effect.shape = engine::ParticleShape::Sphere;
            effect.shapeRadius = 0.2f;
            effect.startSpeed = {6, 10};
            effect.startLifetime = {0.8f, 1.3f};
            effect.startSize = {0.7f, 1.2f};
            effect.startColor = {colours[g][0], colours[g][1]};
            effect.gravityModifier = 0.25f;
            effect.colorOverLifetimeEnabled = true;
            effect.material = engine::Material::MakeAdditive(engine::Colors::White, "Fireworks");
            group.partileSystems.emplace_back(&effect);
            burst.SetActive(false);
        }
        // The group is declared inside the loop, so moving it out here leaves nothing behind for
        // the next pass.
        spawner.particleSystemGroups.push_back(std::move(group));
    }
    return spawner;
}

// A text box over every panel of the tour (in the top left corner, which the last panel leaves free), for
// trying typing (a phone's on-screen keyboard in the browser among others) whatever the gallery shows.
void BuildTypingField() {
    // The sort order of 100, against 0 for the gallery's main canvas, is what keeps the box on
    // top.
    GameObject& canvas = UiKit::Canvas("GalleryTyping", 100);
    UiKit::Rect(canvas).Stretch();
    engine::Transform& area = UiKit::SafeArea(canvas);
    const engine::Vector2 size{380, 64};
    GameObject& box = UiKit::Panel("TypingField", area, size, {0, 0}, Palette::panel, 14);
    engine::RectTransform& rect = UiKit::Rect(box);
    // Anchor and pivot are both the top left corner, so the offset is the gap between the two
    // corners: 24 in and 24 down.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({24, -24});
    auto& field = box.AddComponent<engine::InputField>();
    field.characterLimit = 100;
    field.caretColor = Palette::text;
    field.caretWidth = 2;
    // Leaves 14 units at each side and 8 above and below, giving 352 by 48. The text and the
    // placeholder share this area, so typed words begin where the prompt did.
    const engine::Vector2 inner{size.x - 28, size.y - 16};
    field.textComponent =
        &UiKit::Label("Text", box.transform(), inner, {0, 0}, "", 26, engine::TextAnchor::MiddleLeft);
    field.placeholder = &UiKit::Label("Placeholder", box.transform(), inner, {0, 0}, "Type here", 24,
                                      engine::TextAnchor::MiddleLeft, Palette::mutedText);
}

}  // namespace

// The scene argument is unused; objects are made through GameObject::Create. The director is wired
// near the end, once the panels it steps through exist.
void BuildUiGallery(engine::Scene&) {
    // Comes first because the tour later takes its module summary from the game manager.
    GameManager::instance();

    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    engine::Camera& view = camera.AddComponent<engine::Camera>();
    view.clearFlags = engine::CameraClearFlags::SolidColor;
    view.backgroundColor = {0.10f, 0.36f, 0.52f, 1};
    camera.transform().SetPosition({0, 4, 0});

    GameObject& canvas = UiKit::Canvas("GalleryHud", 0);
    UiKit::Rect(canvas).Stretch();
    engine::Transform& s = UiKit::SafeArea(canvas);

    MasteryMeter& meter = LessonHudWidgets::BuildMasteryMeter(s, {0, 0});
    engine::RectTransform& meterRect = UiKit::Rect(meter.gameObject());
    meterRect.SetAnchors({0, 1}, {0, 1});
    meterRect.SetPivot({0, 1});
    meterRect.SetAnchoredPosition({24, -24});
    // The meter, the timer and the countdown are given fixed values so that they have something to
    // show with no lesson running.
    meter.SetValue(0.65f);

    Timer& timer = LessonHudWidgets::BuildTimer(s, {0, 0});
    engine::RectTransform& timerRect = UiKit::Rect(timer.gameObject());
    timerRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    timerRect.SetPivot({0.5f, 1});
    timerRect.SetAnchoredPosition({0, -20});
    timer.DoCountdown(25);

    Countdown& countdown = LessonHudWidgets::BuildCountdown(s, {0, 60});
    countdown.StartCountdown(3);

    engine::Text& version = UiKit::Label("Version", s, {240, 30}, {0, 0}, "", 18,
                                         engine::TextAnchor::LowerRight, Palette::mutedText);
    engine::RectTransform& versionRect = UiKit::Rect(version.gameObject());
    versionRect.SetAnchors({1, 0}, {1, 0});
    versionRect.SetPivot({1, 0});
    versionRect.SetAnchoredPosition({-16, 12});
    version.gameObject().AddComponent<AppVersionText>().buildNumber = "gallery";

    // Both hints go under one node so that the tour can hide them with a single call.
    GameObject& hintGroup = UiKit::Node("Hints", &s);
    UiKit::Rect(hintGroup).Stretch();
    OneTimePopup& hints = hintGroup.AddComponent<OneTimePopup>();
    hints.showAllPopups = true;
    HintLayout::AddHint(hints, PrefKeys::slidersHint, TextKeys::hintSliders, {0, -190});
    HintLayout::AddHint(hints, PrefKeys::cameraHint, TextKeys::hintCamera, {0, -190});

    CongratulationsPopUp& congratulations = CongratulationsLayout::Build(canvas.transform());

    // A menu page: its background fills the screen, its content keeps to the safe area.
    GameObject& page = UiKit::Cover("AwardsPage", canvas.transform(), Palette::cover);
    AwardsMenuLayout::Build(UiKit::SafeArea(page));
    // Built in full and then switched off; the tour's last step turns it on.
    page.SetActive(false);

    GalleryDirector& director = GameObject::Create("GalleryDirector").AddComponent<GalleryDirector>();
    director.hints = &hints;
    director.congratulations = &congratulations;
    director.awardsPage = &page;
    director.fireworks = &BuildFireworks();
    BuildTypingField();

    // "]" writes every phrase the gallery shows, with its text now, for the translators.
    GameObject::Create("EnglishTextExporter").AddComponent<EnglishTextExporter>().exportFileName =
        "UiGalleryTexts";
}
