/*
 * Collects a lesson's results and shows them as one panel sized to its contents. The setters write
 * texts and raise show flags without revealing anything; ShowSummary turns the flags into visible
 * parts, lets Arrange stack them and notifies the services. Close lowers the flags again, and the
 * buttons bound here call it on a press. Setters therefore have to run before ShowSummary, since a
 * flag raised while the panel is up has no effect on it.
 */
#include "game/ui/ModuleSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayBeep.h"
#include "game/ui/ModuleSummaryLayout.h"
#include "game/ui/RefSetters.h"
#include "game/ui/ServiceCalls.h"
#include "game/ui/hud/StopWatch.h"

namespace {

std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text : std::string();
}

// Languages whose number style puts a (non-breaking) space before the percent sign.
bool SpaceBeforePercent(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    // A language not listed gets the sign straight after the number.
    switch (language) {
        case L::German:
        case L::French:
        case L::Spanish:
        case L::Swedish:
        case L::Norwegian:
        case L::Finnish:
        case L::Danish:
        case L::Russian:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ModuleSummary::Awake() {
    // Only reads _instance; OnEnable is what claims it.
    if (ModuleSummary* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    // Built only when there is neither a message text nor a child, so a template's own look is
    // kept. It has to come before the hiding below, which reaches only children that already
    // exist.
    if (!messageText && transform().childCount() == 0) ModuleSummaryLayout::Build(*this);
    // Hidden until a lesson shows it.
    SetChildrenActive(false);
}

void ModuleSummary::OnEnable() {
    // Checked again here because this is where _instance is claimed: a summary enabled while
    // another is live removes itself instead of taking over.
    if (ModuleSummary* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void ModuleSummary::SetMessage(std::string_view message) {
    UiKit::SetText(messageText, std::string(message));
}

std::string ModuleSummary::SecondsToTimeText(float seconds) {
    return StopWatch::FormatTime(seconds);
}

// Infinities and NaN read as 0, because only finite values reach the clamp; 1.2 reads as 100.
std::string ModuleSummary::AccuracyToText(float accuracy) {
    // A fraction outside 0 to 1 (from a damaged file) reads as the nearest end, never as a wrapped number.
    const double percent =
        std::isfinite(accuracy) ? std::clamp(static_cast<double>(accuracy), 0.0, 1.0) * 100.0 : 0.0;
    // Halves away from zero: seven eighths read 88.
    std::string text = std::to_string(std::llround(percent));
    text += SpaceBeforePercent(engine::Application::systemLanguage()) ? "\u00A0%" : "%";
    return text;
}

void ModuleSummary::SetTime(float time, float fastestTime) {
    UiKit::SetText(timeText, SecondsToTimeText(time));
    UiKit::SetText(fastestTimeText, SecondsToTimeText(fastestTime));
    // With 83.7 against a best of 90, the best text written above is overwritten with 83.7 and the
    // badge is raised. An equal time raises no badge. The flag is only ever raised here, so a best
    // in either time or accuracy is enough to show it.
    if (time < fastestTime || fastestTime <= 0) {
        showNewBest = true;
        UiKit::SetText(fastestTimeText, SecondsToTimeText(time));
    }
    showTime = true;
}

void ModuleSummary::SetAccuracy(float accuracy, float highestAccuracy) {
    if (std::isnan(accuracy)) {
        engine::Log::Warning("SetAccuracy: accuracy is NaN.");
        accuracy = 0;
    }
    // Comparisons with NaN are false, so a NaN best left in place would keep any accuracy from
    // counting as a new best.
    if (std::isnan(highestAccuracy)) {
        engine::Log::Warning("SetAccuracy: highestAccuracy is NaN.");
        highestAccuracy = 0;
    }
    UiKit::SetText(accuracyText, AccuracyToText(accuracy));
    UiKit::SetText(highestAccuracyText, AccuracyToText(highestAccuracy));
    // Compares the raw fractions, not the rounded texts: 0.881 against 0.879 raises the badge
    // although both read 88. Unlike a first time, a first accuracy of 0 is no new best.
    if (accuracy > highestAccuracy) {
        showNewBest = true;
        UiKit::SetText(highestAccuracyText, AccuracyToText(accuracy));
    }
    showAccuracy = true;
}

void ModuleSummary::BindButton(engine::Button* button, std::function<void()> onClick) {
    if (!button) return;
    // Clears whatever was bound before, so a button reused by the next lesson does not run the
    // previous lesson's action as well.
    button->onClick.RemoveAllListeners();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // The listener belongs to the button, so it holds a Ref and checks it in case the summary is
    // gone by the time of a press.
    engine::Ref<ModuleSummary> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Close();
    });
    // Bound anew on each call, since the clearing above also removed the beep. A button without a
    // PlayBeep stays silent.
    if (PlayBeep* beep = button->gameObject().GetComponent<PlayBeep>()) {
        engine::Ref<PlayBeep> beeper(beep);
        button->onClick.AddListener([beeper] {
            if (beeper) beeper->Beep();
        });
    }
}

void ModuleSummary::ShowTryAgainButton(std::function<void()> onClick) {
    showTryAgain = true;
    BindButton(tryAgainButton.get(), std::move(onClick));
}

void ModuleSummary::ShowContinueButton(std::function<void()> onClick) {
    showContinue = true;
    BindButton(continueButton.get(), std::move(onClick));
}

void ModuleSummary::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

void ModuleSummary::ShowSummary() {
    // Besides sparing the layout work, this keeps the service calls below to one per showing.
    if (showing) return;
    // Everything is switched on first and the unwanted parts are hidden afterwards; in the
    // opposite order this call would bring them back.
    SetChildrenActive(true);
    UiKit::SetShown(timeText, showTime);
    UiKit::SetShown(fastestTimeText, showTime);
    UiKit::SetShown(accuracyText, showAccuracy);
    UiKit::SetShown(highestAccuracyText, showAccuracy);
    UiKit::SetShown(statsPannel, showTime || showAccuracy);
    for (const auto& divider : dividers) UiKit::SetShown(divider, showTime && showAccuracy);
    UiKit::SetShown(newPersonalBest, showNewBest);
    // Off the desktop, and only once there is a way to share: an empty row would only leave a gap.
    UiKit::SetShown(shareButtons, engine::Application::deviceKind() != engine::DeviceKind::Desktop &&
                                      shareButtons && shareButtons->transform().childCount() > 0);
    UiKit::SetShown(tryAgainButton, showTryAgain);
    UiKit::SetShown(mainMenuButton, showMainMenu);
    UiKit::SetShown(continueButton, showContinue);
    // Must follow the hiding above, because only active parts are given room.
    Arrange();
    ServiceCalls::UpdateGlobalModuleCompletionCount();
    ServiceCalls::DoRateAppCheckOnCongratsScreen();
    showing = true;
}

void ModuleSummary::Arrange() {
    engine::Text* message = messageText.get();
    // The panel is the message's parent. Without a message, or with a parent that is no
    // RectTransform, the layout is left as it stands.
    auto* panel = message ? dynamic_cast<engine::RectTransform*>(message->transform().parent()) : nullptr;
    if (!panel) return;
    auto rectOf = [](engine::GameObject* object) {
        return object && object->activeSelf() ? dynamic_cast<engine::RectTransform*>(&object->transform())
                                              : nullptr;
    };
    // The row is found through the try-again button, which works even while that button itself is
    // hidden.
    engine::Transform* buttonRow = tryAgainButton ? tryAgainButton->transform().parent() : nullptr;
    const std::vector<engine::RectTransform*> parts{
        rectOf(&message->gameObject()), rectOf(newPersonalBest.get()), rectOf(statsPannel.get()),
        rectOf(shareButtons.get()), buttonRow ? rectOf(&buttonRow->gameObject()) : nullptr};
    constexpr float kGap = 22, kMargin = 26;
    float total = 2 * kMargin;
    int shown = 0;
    for (engine::RectTransform* part : parts) {
        if (!part) continue;
        total += part->sizeDelta().y;
        ++shown;
    }
    // Gaps lie only between parts, and the max keeps the count from going negative when nothing is
    // shown. Parts of 60, 40 and 50 give 52 + 150 + 44 = 246.
    total += kGap * static_cast<float>(std::max(0, shown - 1));
    panel->SetSizeDelta({panel->sizeDelta().x, total});
    // Positions count from the panel's middle. At a total of 246 the first top edge is 123 - 26 =
    // 97, so a part of 60 is centred at 67 and the next one starts at 97 - 60 - 22 = 15.
    float top = total * 0.5f - kMargin;
    for (engine::RectTransform* part : parts) {
        if (!part) continue;
        const float height = part->sizeDelta().y;
        part->SetAnchoredPosition({part->anchoredPosition().x, top - height * 0.5f});
        top -= height + kGap;
    }
}

// Texts and button listeners stay as they are; only the flags are reset. Clearing `showing` is
// what lets the next ShowSummary run.
void ModuleSummary::Close() {
    showContinue = false;
    showMainMenu = false;
    showTime = false;
    showAccuracy = false;
    showNewBest = false;
    showTryAgain = false;
    SetChildrenActive(false);
    showing = false;
}

void ModuleSummary::Inspect(engine::Inspector& out) const {
    out.Field("showing", showing);
    out.Field("showTime", showTime);
    out.Field("showAccuracy", showAccuracy);
    out.Field("showNewBest", showNewBest);
    out.Field("showTryAgain", showTryAgain);
    out.Field("showContinue", showContinue);
    out.Field("showMainMenu", showMainMenu);
    // Texts are reported as last written, even while the panel is hidden.
    out.Field("messageText", TextOf(messageText));
    out.Field("timeText", TextOf(timeText));
    out.Field("fastestTimeText", TextOf(fastestTimeText));
    out.Field("accuracyText", TextOf(accuracyText));
    out.Field("highestAccuracyText", TextOf(highestAccuracyText));
}
