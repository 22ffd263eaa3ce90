#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The end-of-lesson summary, carried by the game manager's overlay: the result message, this run's time and
// accuracy against the best ones, a badge for a new personal best, and the try-again, continue and
// main-menu buttons. A lesson fills it (SetMessage, SetTime, SetAccuracy, Show...Button), then shows it once
// its award notices are done. Whatever was filled stays until Close, so a lesson fills it anew every time.
//
// A summary whose object has no panels of its own gets the game's standard panel (ModuleSummaryLayout.h)
// when it wakes; a template that builds its own look wires the fields below instead.
class ModuleSummary : public engine::Behaviour {
public:
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> fastestTimeText;
    engine::Ref<engine::Text> accuracyText;
    engine::Ref<engine::Text> highestAccuracyText;
    engine::Ref<engine::GameObject> newPersonalBest;
    engine::Ref<engine::GameObject> shareButtons;
    engine::Ref<engine::GameObject> statsPannel;  // spelled so in the templates
    engine::Ref<engine::Button> tryAgainButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> mainMenuButton;
    std::vector<engine::Ref<engine::GameObject>> dividers;  // between the time and the accuracy columns

    // What the next ShowSummary shows; all false after Close.
    bool showTime = false;
    bool showAccuracy = false;
    bool showNewBest = false;
    bool showTryAgain = false;
    bool showContinue = false;
    bool showMainMenu = false;
    bool showing = false;

    // The live summary, or none.
    static ModuleSummary* instance() { return _instance.get(); }

    void SetMessage(std::string_view message);
    void SetScoreMessage(std::string_view message) { SetMessage(message); }
    void SetHighScoreMessage(std::string_view message) { SetMessage(message); }
    // This run's time against the best stored before it (0 or less: no best yet). Beating it, or setting
    // the first one, shows the new-best badge and the new time as the best.
    void SetTime(float time, float fastestTime);
    // This run's accuracy (a fraction, 0 to 1) against the best stored before it, as whole percentages.
    void SetAccuracy(float accuracy, float highestAccuracy);
    // Shows the button; a press runs `onClick`, closes the summary and beeps. Each call replaces what an
    // earlier call bound.
    void ShowTryAgainButton(std::function<void()> onClick);
    void ShowContinueButton(std::function<void()> onClick);
    // Shows the main-menu button, whose action the scene (or the standard panel) sets.
    void ShowMainMenuButton() { showMainMenu = true; }

    // Shows the panel with what was filled; does nothing while it shows already.
    void ShowSummary();
    // Hides the panel and forgets what it was asked to show.
    void Close();

    // Minutes and seconds, each at least two digits, as "01'23\"" (83.7 seconds).
    static std::string SecondsToTimeText(float seconds);
    // A fraction as a whole percentage in the device's number style ("88%"; German "88 %").
    static std::string AccuracyToText(float accuracy);

    void Awake() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    // Stacks what is shown from the top of the panel and fits the panel round it, so a summary without
    // figures (the learn modes) has no empty band where they would be.
    void Arrange();
    void BindButton(engine::Button* button, std::function<void()> onClick);
    void SetChildrenActive(bool active);

    static inline engine::Ref<ModuleSummary> _instance;
};
