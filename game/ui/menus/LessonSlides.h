#pragma once

// A lesson's instruction slides as the sailing lessons show them: a dimmed cover named `name` over the
// whole canvas, a deck of cards (the lesson's badge on the first, its title on each, one text per card),
// page dots, arrows either side, a skip button above the deck and a start button on the last card. Each
// card remembers whether the learner has seen it (InstructionPage).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class InstructionPage;
class SwipeInstructionsPanel;

struct LessonSlides {
    engine::GameObject* cover = nullptr;     // "<name>"
    SwipeInstructionsPanel* deck = nullptr;  // on "<name>/Deck"; slides "<name>/Deck/Slides/Slide<n>"
    std::vector<InstructionPage*> pages;     // one per card, in order
};

// `onDone` runs after the start button of the last card has hidden the cover.
LessonSlides BuildLessonSlides(engine::Transform& canvas, const std::string& name, std::string_view sceneName,
                               std::string_view titleKey, const std::vector<std::string_view>& textKeys,
                               std::function<void()> onDone);
