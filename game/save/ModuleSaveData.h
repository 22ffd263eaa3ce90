/*
 * Gives each kind of lesson a class of its own, so that ModuleSaveDataAs can tell by dynamic_cast
 * whether a fetched record is the kind a lesson expects. The classes share one pattern: the
 * constructors fix the course type, DeepClone copies the full derived object, the defaulted
 * comparison covers the members, and VisitFields hands each stored field to the reader or writer.
 * A new member joins copying and comparison by itself, but it is stored only once it is also added
 * to VisitFields. The initial values matter too, as they are what a fresh record holds before any
 * progress.
 */
#pragma once

// The lesson records: each lesson keeps what it needs to remember between runs in one of these, stored in
// the save file under its own element name.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/save/BaseModuleSaveData.h"

// Points of sail lesson.
class POSModuleSaveData : public BaseModuleSaveData {
public:
    bool completedLearnMode = false;
    bool completedBasicMode = false;
    bool completedBasicPerfect = false;
    bool completedBasicInTime = false;
    bool completedAdvancedMode = false;
    bool completedAdancedPerfect = false;  // spelled so in every save file
    bool completedAdvancedInTime = false;
    // The times here start at 0, which no real time can beat, so a search for the fastest has to
    // treat 0 apart.
    float basicModeBestTime = 0;  // seconds
    float basicModeBestAccuracy = 0;
    float advancedModeBestTime = 0;  // seconds
    float advancedModeBestAccuracy = 0;

    // The course type is not among the stored fields, so the constructor is what gives a record
    // read from a file its kind.
    POSModuleSaveData() : BaseModuleSaveData(ModuleType::POS) {}
    POSModuleSaveData(std::string id, std::string name)
        : BaseModuleSaveData(ModuleType::POS, std::move(id), std::move(name)) {}

    // LevelSaveData copies its records through base pointers; without this override the copy would
    // be a bare BaseModuleSaveData and lose the lesson's progress.
    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<POSModuleSaveData>(*this);
    }
    // Compares the base part as well: id, name and course type. It is not virtual, so comparing
    // through base references looks at those three alone.
    bool operator==(const POSModuleSaveData&) const = default;

    // Hides the base class's VisitFields and lists only the fields added here, so levelID and
    // levelName need a separate call to the base version. Record is deduced, which lets one list
    // serve a const record for writing and a mutable one for reading.
    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        visit("completedLearnMode", r.completedLearnMode);
        visit("completedBasicMode", r.completedBasicMode);
        visit("completedBasicPerfect", r.completedBasicPerfect);
        visit("completedBasicInTime", r.completedBasicInTime);
        visit("completedAdvancedMode", r.completedAdvancedMode);
        // The string ties the value to files already written: with a corrected spelling here, the
        // old element would no longer match and its progress would be lost on reading.
        visit("completedAdancedPerfect", r.completedAdancedPerfect);
        visit("completedAdvancedInTime", r.completedAdvancedInTime);
        visit("basicModeBestTime", r.basicModeBestTime);
        visit("basicModeBestAccuracy", r.basicModeBestAccuracy);
        visit("advancedModeBestTime", r.advancedModeBestTime);
        visit("advancedModeBestAccuracy", r.advancedModeBestAccuracy);
    }
};

// Sail trim lesson.
class TrimModuleSaveData : public BaseModuleSaveData {
public:
    bool completedLearnMode = false;
    float highestAccuracy = 0;
    // Starts at 0 like the points of sail times, not at infinity like the tack and jibe ones.
    float fastestTime = 0;  // seconds

    TrimModuleSaveData() : BaseModuleSaveData(ModuleType::Trim) {}
    TrimModuleSaveData(std::string id, std::string name)
        : BaseModuleSaveData(ModuleType::Trim, std::move(id), std::move(name)) {}

    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<TrimModuleSaveData>(*this);
    }
    bool operator==(const TrimModuleSaveData&) const = default;

    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        visit("completedLearnMode", r.completedLearnMode);
        visit("highestAccuracy", r.highestAccuracy);
        visit("fastestTime", r.fastestTime);
    }
};

// Tacking and jibing lesson. A best time of infinity means the course was never finished.
class TackJibeModuleSaveData : public BaseModuleSaveData {
public:
    bool completedTackCourse = false;
    bool completedTackCourseInTime = false;
    // Any finite time is less than infinity, so a first finish wins a plain "less than" test with
    // no special case. Two fresh records also compare equal, since infinity equals itself.
    float bestTackCompletionTime = std::numeric_limits<float>::infinity();  // seconds
    bool completedJibeCourse = false;
    bool completedJibeCourseInTime = false;
    float bestJibeCompletionTime = std::numeric_limits<float>::infinity();  // seconds

    TackJibeModuleSaveData() : BaseModuleSaveData(ModuleType::TackJibe) {}
    TackJibeModuleSaveData(std::string id, std::string name)
        : BaseModuleSaveData(ModuleType::TackJibe, std::move(id), std::move(name)) {}

    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<TackJibeModuleSaveData>(*this);
    }
    bool operator==(const TackJibeModuleSaveData&) const = default;

    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        visit("completedTackCourse", r.completedTackCourse);
        visit("completedTackCourseInTime", r.completedTackCourseInTime);
        // Until the course is finished this passes infinity to the visitor, so the stored form has
        // to be able to carry a value that is not finite.
        visit("bestTackCompletionTime", r.bestTackCompletionTime);
        visit("completedJibeCourse", r.completedJibeCourse);
        visit("completedJibeCourseInTime", r.completedJibeCourseInTime);
        visit("bestJibeCompletionTime", r.bestJibeCompletionTime);
    }
};

// Right of way lesson: one flag per scenario.
class RoWModuleSaveData : public BaseModuleSaveData {
public:
    static constexpr int scenarioCount = 5;
    // The braces set the flags to false; without them a new record would hold indeterminate
    // values.
    std::array<bool, scenarioCount> completedScenarios{};
    std::array<bool, scenarioCount> perfectScenarios{};

    RoWModuleSaveData() : BaseModuleSaveData(ModuleType::RoW) {}
    RoWModuleSaveData(std::string id, std::string name)
        : BaseModuleSaveData(ModuleType::RoW, std::move(id), std::move(name)) {}

    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<RoWModuleSaveData>(*this);
    }
    bool operator==(const RoWModuleSaveData&) const = default;

    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        // The visitor receives the whole array, whose length is part of its type. It can fill the
        // five slots but not add one, so a sixth item in a file has nowhere to go.
        visit("completedScenarios", r.completedScenarios);
        visit("perfectScenarios", r.perfectScenarios);
    }
};

// Docking under sail.
class DockingModuleSaveData : public BaseModuleSaveData {
public:
    bool completedWindward = false;
    bool completedCrosswind = false;
    bool completedWindwardPerfect = false;
    bool completedCrosswindPerfect = false;

    DockingModuleSaveData() : BaseModuleSaveData(ModuleType::Dock) {}
    DockingModuleSaveData(std::string id, std::string name)
        : BaseModuleSaveData(ModuleType::Dock, std::move(id), std::move(name)) {}

    // Returns the base type so that docking records can sit in the same list as the other lessons;
    // ModuleSaveDataAs gets the docking type back.
    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<DockingModuleSaveData>(*this);
    }
    bool operator==(const DockingModuleSaveData&) const = default;

    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        visit("completedWindward", r.completedWindward);
        visit("completedCrosswind", r.completedCrosswind);
        visit("completedWindwardPerfect", r.completedWindwardPerfect);
        visit("completedCrosswindPerfect", r.completedCrosswindPerfect);
    }
};

// A navigation course: the stars hidden on it, the best time per choosable boat (indexed like the boat
// chooser, 0 = no time yet) and the fewest tacks.
class NavModuleSaveData : public BaseModuleSaveData {
public:
    // Sets the length of fastestTimes, so changing it also changes how many times a stored record
    // can hold.
    static constexpr int boatCount = 3;
    // A vector because the number of stars is given per course. The default constructor leaves it
    // empty, so there is no slot to index until the list is read or assigned.
    std::vector<bool> inGameStars;
    std::array<float, boatCount> fastestTimes{};  // seconds
    // The largest value plays the part infinity plays for times: a real count of tacks is lower,
    // so the first result wins. Adding to it before a result is stored would overflow.
    std::int32_t fewestTacks = std::numeric_limits<std::int32_t>::max();

    NavModuleSaveData() : BaseModuleSaveData(ModuleType::Nav) {}
    // Explicit, so that a bare number is not silently turned into a record.
    explicit NavModuleSaveData(int inGameStarsCount)
        : BaseModuleSaveData(ModuleType::Nav), inGameStars(StarSlots(inGameStarsCount)) {}
    NavModuleSaveData(int inGameStarsCount, std::string ID, std::string name)
        : BaseModuleSaveData(ModuleType::Nav, std::move(ID), std::move(name)),
          inGameStars(StarSlots(inGameStarsCount)) {}

    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<NavModuleSaveData>(*this);
    }
    bool operator==(const NavModuleSaveData&) const = default;

    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        // A vector<bool> packs its flags and cannot hand out a bool reference to one, so the
        // visitor needs handling for it apart from the bool arrays of the right of way record.
        visit("inGameStars", r.inGameStars);
        visit("fastestTimes", r.fastestTimes);
        visit("fewestTacks", r.fewestTacks);
    }

private:
    // A count of 3 gives three false flags, and 0 or less gives an empty list. Without the check,
    // -1 would convert to a huge unsigned size and the constructor would throw.
    static std::vector<bool> StarSlots(int count) { return std::vector<bool>(count > 0 ? count : 0, false); }
};

// Apparent wind lesson.
class ApparentWindModuleSaveData : public BaseModuleSaveData {
public:
    bool readAllInstructions = false;
    bool clickedAllPointsOfSailLightWind = false;
    bool clickedAllPointsOfSailHeavyWind = false;

    ApparentWindModuleSaveData() : BaseModuleSaveData(ModuleType::AppWind) {}
    ApparentWindModuleSaveData(std::string id, std::string name)
        : BaseModuleSaveData(ModuleType::AppWind, std::move(id), std::move(name)) {}

    std::unique_ptr<BaseModuleSaveData> DeepClone() const override {
        return std::make_unique<ApparentWindModuleSaveData>(*this);
    }
    bool operator==(const ApparentWindModuleSaveData&) const = default;

    // As in the other records, the calls run in file order and each name is the key in the file,
    // so renaming a member must leave its string alone.
    template <class Record, class Visitor>
    static void VisitFields(Record& r, Visitor&& visit) {
        visit("readAllInstructions", r.readAllInstructions);
        visit("clickedAllPointsOfSailLightWind", r.clickedAllPointsOfSailLightWind);
        visit("clickedAllPointsOfSailHeavyWind", r.clickedAllPointsOfSailHeavyWind);
    }
};
