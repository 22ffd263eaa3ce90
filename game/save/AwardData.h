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
    AwardData(std::string courseName, std::string description, std::int32_t totalStars,
              std::string oneSignalTag)
        : courseName(std::move(courseName)),
          description(std::move(description)),
          oneSignalTag(std::move(oneSignalTag)),
          totalStars(totalStars) {}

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
