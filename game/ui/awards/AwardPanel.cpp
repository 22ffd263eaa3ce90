/*
 * Fills an award panel from the save data: texts in the learner's language where there is a
 * translation, and a fresh row of stars. SetAwardIndex drives it: it fetches the award, turns the
 * course name and the index into phrase keys, lets Localized choose between phrase and table text,
 * then rebuilds the row from star templates. An unknown key is passed on as an empty view, which
 * Localized answers with the table's text, so a gap in the key tables costs the translation and
 * not the text. The star templates are registered on demand before the first star is made.
 */
#include "game/ui/awards/AwardPanel.h"

#include <iterator>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"

namespace {

// The award table is written in English; the language files carry each award's description under the key
// of its index (award07) and each course name under its own key. A learner sees those in their language; a
// text the language files lack stays as the table has it.
std::string_view CourseKeyOf(const std::string& courseName) {
    // Names are compared exactly, case and spaces included, so renaming a course in the award
    // table without changing it here loses its translation.
    static const std::pair<std::string_view, std::string_view> keys[] = {
        {"Points of Sail", TextKeys::awardCoursePointsOfSail},
        {"Apparent Wind", TextKeys::awardCourseApparentWind},
        {"Trimming", TextKeys::awardCourseTrimming},
        {"Tacking / Jibing", TextKeys::awardCourseTackingJibing},
        {"Right of Way", TextKeys::awardCourseRightOfWay},
        {"Docking", TextKeys::awardCourseDocking},
        {"Marina Tour", TextKeys::awardCourseMarinaTour},
        {"Night Sailing", TextKeys::awardCourseNightSailing},
        {"Island Tour", TextKeys::awardCourseIslandTour},
        {"BVI Tour", TextKeys::awardCourseBviTour},
        {"Tack Master", TextKeys::awardCourseTackMaster},
    };
    for (const auto& [name, key] : keys) {
        if (name == courseName) return key;
    }
    return {};
}

std::string_view DescriptionKey(int index) {
    // The position in this array is the award's index, so keys must stay in the order of the award
    // table and a new award's key goes at the matching place.
    static constexpr std::string_view keys[] = {
        TextKeys::award00, TextKeys::award01, TextKeys::award02, TextKeys::award03, TextKeys::award04,
        TextKeys::award05, TextKeys::award06, TextKeys::award07, TextKeys::award08, TextKeys::award09,
        TextKeys::award10, TextKeys::award11, TextKeys::award12, TextKeys::award13, TextKeys::award14,
        TextKeys::award15, TextKeys::award16, TextKeys::award17, TextKeys::award18, TextKeys::award19,
        TextKeys::award20, TextKeys::award21, TextKeys::award22, TextKeys::award23, TextKeys::award24,
        TextKeys::award25, TextKeys::award26, TextKeys::award27, TextKeys::award28, TextKeys::award29,
        TextKeys::award30, TextKeys::award31, TextKeys::award32, TextKeys::award33, TextKeys::award34,
        TextKeys::award35,
    };
    // With 36 keys, index 35 gives award35, while 36 or -1 gives an empty key. The cast keeps the
    // comparison signed; against an unsigned size, a mixed comparison would convert the index.
    return index >= 0 && index < static_cast<int>(std::size(keys)) ? keys[index] : std::string_view();
}

// Returns the phrase for the key, or the fallback if the key is empty, there is no localization
// manager or dictionary, the key is missing, or its phrase is empty.
std::string Localized(std::string_view key, const std::string& fallback) {
    LocalizationManager* manager = LocalizationManager::existingInstance();
    const PhraseDictionary* phrases = manager ? manager->localizedPhraseDictionary() : nullptr;
    if (key.empty() || !phrases) return fallback;
    auto found = phrases->find(std::string(key));
    return found == phrases->end() || found->second.empty() ? fallback : found->second;
}

// Makes one star without a parent, to serve as a template whose copies are placed in a row. It
// ignores raycasts so that touches reach what lies behind it.
engine::GameObject& BuildStar(const char* name, engine::Color color) {
    engine::GameObject& star = UiKit::Node(name, nullptr);
    UiKit::Rect(star).SetSizeDelta({34, 34});
    engine::Image& image = star.AddComponent<engine::Image>();
    image.sprite = UiLook::StarSprite();
    image.color = color;
    image.raycastTarget = false;
    return star;
}

}  // namespace

std::string_view AwardCourseKey(const std::string& courseName) {
    return CourseKeyOf(courseName);
}

void AwardPanel::EnsureStarTemplates() {
    // SetAwardIndex calls this on each fill, so the checks keep a name from being registered
    // twice. A panel whose emptyStar or filledStar names another template needs that one
    // registered elsewhere.
    if (!engine::Templates::Exists(FilledStarTemplate)) {
        engine::Templates::Register(FilledStarTemplate, []() -> engine::GameObject& {
            return BuildStar("FilledStar", UiKit::Palette::accent);
        });
    }
    if (!engine::Templates::Exists(EmptyStarTemplate)) {
        engine::Templates::Register(EmptyStarTemplate, []() -> engine::GameObject& {
            return BuildStar("EmptyStar", {1.0f, 1.0f, 1.0f, 0.22f});
        });
    }
}

void AwardPanel::SetAwardIndex(int index) {
    // Stored before the lookup, so awardIndex() reports the requested index even when the save
    // data has no such award and the texts and stars stay as they were.
    _awardIndex = index;
    std::optional<AwardData> award = SaveDataManager::instance().GetAwardData(index);
    if (!award) {
        engine::Log::Error("AwardData " + std::to_string(index) + " is null");
        return;
    }
    if (engine::Text* course = courseText.get())
        course->text = Localized(CourseKeyOf(award->courseName), award->courseName);
    if (engine::Text* description = descriptionText.get()) {
        description->text = Localized(DescriptionKey(index), award->description);
    }
    _currentStars = award->currentStars;
    _totalStars = award->totalStars;

    // A panel without a star row is allowed: its texts and star counts are set by now, and just
    // the drawing is skipped.
    engine::RectTransform* row = awardLayoutGroup.get();
    if (!row) return;
    // The old stars go at the end of the frame; hidden now, they take no room in the row meanwhile.
    for (engine::Transform* child : std::vector<engine::Transform*>(row->children())) {
        // The loop runs over a copy of the child list, so changes to the row's children while they
        // are hidden and destroyed cannot upset the iteration.
        child->gameObject().SetActive(false);
        engine::Destroy(child->gameObject());
    }
    EnsureStarTemplates();
    // Two of three stars earned gives filled, filled, empty. The total sets the length of the row:
    // a total of 0 leaves it empty, and more earned than the total adds no extra stars.
    for (int i = 0; i < _totalStars; ++i) {
        engine::Templates::Instantiate(i < _currentStars ? filledStar : emptyStar, *row);
    }
}

void AwardPanel::Inspect(engine::Inspector& out) const {
    out.Field("awardIndex", _awardIndex);
    if (const engine::Text* course = courseText.get()) out.Field("courseText", course->text);
    if (const engine::Text* description = descriptionText.get())
        out.Field("descriptionText", description->text);
    out.Field("currentStars", _currentStars);
    out.Field("totalStars", _totalStars);
}
