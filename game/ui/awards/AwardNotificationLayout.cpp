/*
 * Builds the award notice as a tree of objects under the screen's own object and connects it to
 * the screen. Two paths lead back into the screen: a press on the continue button beeps and calls
 * ShowNextNotification, and an event in the "Show" clip calls UpdateAwardPanel. Clip and tree are
 * joined by strings alone, so the object name "Panel" and the event name "UpdateAwardPanel" must
 * stay the same on both sides. The animator controller is shared between screens, while the panel
 * and the Animator belong to one screen.
 */
#include "game/ui/awards/AwardNotificationLayout.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayBeep.h"
#include "game/localization/TextKeys.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/awards/AwardPanel.h"

namespace AwardNotificationLayout {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
namespace Palette = UiKit::Palette;

constexpr float kPopSeconds = 0.25f;

// Builds the controller on the first call and returns that same one afterwards, held by a
// function-local static. It is handed out as const because several screens may share it, so
// nothing about a single notice belongs in it.
std::shared_ptr<const engine::AnimatorController> NoticeController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto pop = std::make_shared<engine::AnimationClip>();
        pop->name = "ShowNext";
        pop->length = kPopSeconds;
        // The fade takes the first 0.6 of the clip, 0.25 * 0.6 = 0.15 seconds, so the panel is
        // already opaque while it finishes growing from 0.86 to full size.
        pop->Curve("Panel", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, kPopSeconds * 0.6f, 1));
        pop->Curve("Panel", AnimatedProperty::LocalScaleX,
                   AnimationCurve::EaseInOut(0, 0.86f, kPopSeconds, 1));
        pop->Curve("Panel", AnimatedProperty::LocalScaleY,
                   AnimationCurve::EaseInOut(0, 0.86f, kPopSeconds, 1));
        // The content changes at the very start, while the panel is still clear.
        pop->Event(0.001f, "UpdateAwardPanel");

        auto built = std::make_shared<engine::AnimatorController>();
        // The Show to Show transition lets ShowNext replay the pop while a notice is already up,
        // which raises the clip's event again and so brings in the next content. "Hidden" has no
        // clip.
        built->Parameter("ShowNext", engine::AnimatorParameterType::Trigger)
            .Parameter("Close", engine::AnimatorParameterType::Trigger)
            .State({"Hidden"})
            .State({"Show", pop})
            .Transition({"", "Show", {{"ShowNext"}}})
            .Transition({"Show", "Show", {{"ShowNext"}}})
            .Transition({"", "Hidden", {{"Close"}}});
        return built;
    }();
    return controller;
}

}  // namespace

void Build(AwardNotificationScreen& screen) {
    // The parts wake once all of them are wired.
    engine::BuildScope scope;
    engine::Transform& root = screen.transform();
    UiKit::Cover("Cover", root, Palette::dim);
    engine::GameObject& panel = UiKit::Panel("Panel", root, {640, 470});
    // The clip's Alpha curve needs this group: it fades the panel together with its children,
    // which an image's own colour would not do.
    panel.AddComponent<engine::CanvasGroup>();
    engine::Transform& p = panel.transform();

    engine::GameObject& trophy = UiKit::Node("Trophy", &p);
    UiKit::Rect(trophy).SetSizeDelta({96, 96});
    UiKit::Rect(trophy).SetAnchoredPosition({0, 160});
    engine::Image& cup = trophy.AddComponent<engine::Image>();
    cup.sprite = UiLook::TrophySprite();
    cup.color = Palette::accent;
    cup.raycastTarget = false;

    engine::Text& title = UiKit::Phrase("Title", p, {580, 48}, {0, 84}, TextKeys::awardEarned, 34,
                                        engine::TextAnchor::MiddleCenter, Palette::accent);
    title.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(title, 22, 34);
    engine::Text& course = UiKit::Label("CourseText", p, {580, 44}, {0, 34}, "", 30);
    course.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(course, 20, 30);
    engine::Text& description = UiKit::Label("DescriptionText", p, {560, 84}, {0, -30}, "", 24,
                                             engine::TextAnchor::MiddleCenter, Palette::mutedText);
    UiLook::FitText(description, 16, 24);

    engine::GameObject& stars = UiKit::Node("Stars", &p);
    UiKit::Rect(stars).SetSizeDelta({300, 40});
    UiKit::Rect(stars).SetAnchoredPosition({0, -98});
    // Stars are 34 wide, so with gaps of 10 this 300 wide row holds up to seven: 7 * 34 + 6 * 10 =
    // 298.
    UiLook::CentredRow(stars, 10);

    engine::Button& next =
        UiKit::Button("ContinueButton", p, {260, UiLook::touchHeight}, {0, -172}, TextKeys::uiContinue);
    next.gameObject().AddComponent<PlayBeep>();
    // The listeners capture Refs and test them on use, so a click or an animation event that
    // arrives after the screen is gone does nothing.
    engine::Ref<AwardNotificationScreen> self(screen);
    engine::Ref<PlayBeep> beep(next.gameObject().GetComponent<PlayBeep>());
    next.onClick.AddListener([self, beep] {
        if (beep) beep->Beep();
        if (self) self->ShowNextNotification();
    });

    AwardPanel& award = panel.AddComponent<AwardPanel>();
    award.courseText = &course;
    award.descriptionText = &description;
    award.awardLayoutGroup = &UiKit::Rect(stars);
    screen.awardPanel = &award;

    engine::Animator& animator = screen.gameObject().AddComponent<engine::Animator>();
    animator.controller = NoticeController();
    animator.onAnimationEvent.AddListener([self](const std::string& name) {
        if (name == "UpdateAwardPanel" && self) self->UpdateAwardPanel();
    });
    screen.animator = &animator;
}

}  // namespace AwardNotificationLayout
