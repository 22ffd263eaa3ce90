#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The phrase key of an award table's course name ("Points of Sail"), empty for a name it does not know.
std::string_view AwardCourseKey(const std::string& courseName);

// One award as the learner sees it: the lesson or course it belongs to, what earns it, and a row of stars,
// filled for those earned and empty for the rest. Setting the index fills the panel from the save data.
class AwardPanel : public engine::Behaviour {
public:
    // The stored templates of one star (registered by EnsureStarTemplates).
    static constexpr const char* EmptyStarTemplate = "AwardStarEmpty";
    static constexpr const char* FilledStarTemplate = "AwardStarFilled";

    std::string emptyStar = EmptyStarTemplate;
    std::string filledStar = FilledStarTemplate;
    engine::Ref<engine::Text> courseText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::RectTransform> awardLayoutGroup;  // the row that holds the stars

    int awardIndex() const { return _awardIndex; }
    // Stores the index and shows that award; an index the save data does not have logs an error and leaves
    // the panel as it was.
    void SetAwardIndex(int index);

    // Registers the two star templates the standard panels use, once per run.
    static void EnsureStarTemplates();

    void Inspect(engine::Inspector& inspector) const override;

private:
    int _awardIndex = -1;
    int _currentStars = 0;
    int _totalStars = 0;
};
