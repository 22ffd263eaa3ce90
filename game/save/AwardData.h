#pragma once

#include <cstdint>
#include <string>

// One award: what earns it, how many stars complete it and how many the learner has.
class AwardData {
public:
    std::string courseName;
    std::string description;
    std::string oneSignalTag;  // push tag set once the award is complete
    std::int32_t totalStars = 0;
    std::int32_t currentStars = 0;

    AwardData() = default;
    AwardData(std::string course, std::string text, std::int32_t stars, std::string pushTag)
        : courseName(std::move(course)),
          description(std::move(text)),
          oneSignalTag(std::move(pushTag)),
          totalStars(stars) {}

    bool isComplete() const { return currentStars >= totalStars; }
    AwardData DeepClone() const { return *this; }
    bool operator==(const AwardData&) const = default;

    // The stored fields in file order: `visit(name, field)`.
    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        visit("courseName", r.courseName);
        visit("description", r.description);
        visit("oneSignalTag", r.oneSignalTag);
        visit("totalStars", r.totalStars);
        visit("currentStars", r.currentStars);
    }
};
