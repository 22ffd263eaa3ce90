/*
 * Exercises the save records in memory, without touching a file. The first tests pin the enum
 * values, constructor arguments and starting values of each record kind. The clone tests run one
 * table of factories and edits through a single comparison helper, so a copy that loses its kind,
 * drops a field or shares state shows up for whichever kind is at fault. The remaining tests cover
 * the typed downcast, the award table with its fixed order, and deep copies of the whole save
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <typeinfo>

#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"

namespace {

using ModuleType = BaseModuleSaveData::ModuleType;

// Pins the integer behind each enumerator as well as the type each constructor reports, so
// inserting or reordering an enumerator fails here even where the code using it still compiles.
TEST(ModuleSaveData, EachKindCarriesItsCourseType) {
    EXPECT_EQ(static_cast<int>(ModuleType::POS), 0);
    EXPECT_EQ(static_cast<int>(ModuleType::AppWind), 1);
    EXPECT_EQ(static_cast<int>(ModuleType::Trim), 2);
    EXPECT_EQ(static_cast<int>(ModuleType::TackJibe), 3);
    EXPECT_EQ(static_cast<int>(ModuleType::RoW), 4);
    EXPECT_EQ(static_cast<int>(ModuleType::Dock), 5);
    EXPECT_EQ(static_cast<int>(ModuleType::Nav), 6);
    EXPECT_EQ(static_cast<int>(ModuleType::_notSet), 7);

    // Without an argument the base record reports _notSet, while the derived kinds supply their
    // own type and callers never pass it.
    EXPECT_EQ(BaseModuleSaveData().CourseType(), ModuleType::_notSet);
    EXPECT_EQ(BaseModuleSaveData(ModuleType::Dock).CourseType(), ModuleType::Dock);
    EXPECT_EQ(POSModuleSaveData().CourseType(), ModuleType::POS);
    EXPECT_EQ(TrimModuleSaveData("t", "T").CourseType(), ModuleType::Trim);
    EXPECT_EQ(TackJibeModuleSaveData().CourseType(), ModuleType::TackJibe);
    EXPECT_EQ(RoWModuleSaveData().CourseType(), ModuleType::RoW);
    EXPECT_EQ(DockingModuleSaveData().CourseType(), ModuleType::Dock);
    EXPECT_EQ(NavModuleSaveData(3, "n", "N").CourseType(), ModuleType::Nav);
    EXPECT_EQ(ApparentWindModuleSaveData().CourseType(), ModuleType::AppWind);
}

TEST(ModuleSaveData, ConstructorsFillTheBaseFields) {
    BaseModuleSaveData plain(ModuleType::AppWind, "appwind", "ApparentlWind");
    EXPECT_EQ(plain.levelID, "appwind");
    EXPECT_EQ(plain.levelName, "ApparentlWind");
    POSModuleSaveData pos("pos", "PointsOfSail");
    EXPECT_EQ(pos.levelID, "pos");
    EXPECT_EQ(pos.levelName, "PointsOfSail");
    EXPECT_EQ(POSModuleSaveData().levelID, "");
}

TEST(ModuleSaveData, FreshRecordsStartAtTheirDefaults) {
    TackJibeModuleSaveData tackJibe;
    // isinf accepts both infinities, so the sign is checked too. Starting at plus infinity lets a
    // plain less-than accept the first finite time as the best one.
    EXPECT_TRUE(std::isinf(tackJibe.bestTackCompletionTime) && tackJibe.bestTackCompletionTime > 0);
    EXPECT_TRUE(std::isinf(tackJibe.bestJibeCompletionTime) && tackJibe.bestJibeCompletionTime > 0);
    EXPECT_FALSE(tackJibe.completedTackCourse || tackJibe.completedJibeCourseInTime);

    NavModuleSaveData nav;
    EXPECT_TRUE(nav.inGameStars.empty());
    // The extra parentheses keep the commas inside the braces and template arguments from being
    // read as separate macro arguments.
    EXPECT_EQ(nav.fastestTimes, (std::array<float, 3>{0, 0, 0}));
    // This is the largest 32-bit signed integer, so any smaller tack count beats it.
    EXPECT_EQ(nav.fewestTacks, 2147483647);
    EXPECT_EQ(NavModuleSaveData(3).inGameStars, (std::vector<bool>{false, false, false}));
    // A negative star count has to give an empty list. Passed straight on as a vector size, -2
    // would turn into a huge unsigned number.
    EXPECT_TRUE(NavModuleSaveData(-2).inGameStars.empty());

    RoWModuleSaveData row;
    EXPECT_EQ(row.completedScenarios.size(), 5u);
    for (bool flag : row.completedScenarios) EXPECT_FALSE(flag);
    for (bool flag : row.perfectScenarios) EXPECT_FALSE(flag);

    POSModuleSaveData pos;
    // This best time starts at 0, unlike the infinite tack and jibe times above, so a plain
    // less-than against it would never accept a positive time.
    EXPECT_EQ(pos.basicModeBestTime, 0);
    EXPECT_FALSE(pos.completedAdancedPerfect);
}

// One case per record kind: a filled record and a change to make on its clone.
struct CloneCase {
    const char* name;
    // Must build an equal record on each call, because the clone test calls it twice and uses the
    // second result as a picture of the first before any edit.
    std::function<std::unique_ptr<BaseModuleSaveData>()> make;
    // Receives the base type and casts down without a check, so it may only be given a record from
    // the make of the same case or a clone of one.
    std::function<void(BaseModuleSaveData&)> change;
};

// A new record kind needs an entry here and a branch in SameRecord; without the entry its
// DeepClone is not exercised by the clone test.
std::vector<CloneCase> CloneCases() {
    return {
        {"plain",
         [] { return std::make_unique<BaseModuleSaveData>(ModuleType::AppWind, "a", "ApparentlWind"); },
         [](BaseModuleSaveData& r) { r.levelName = "changed"; }},
        {"pos",
         [] {
             auto r = std::make_unique<POSModuleSaveData>("pos", "PointsOfSail");
             // A value other than the default, so a clone that was merely default-constructed
             // would not compare equal.
             r->basicModeBestTime = 31.5f;
             return r;
         },
         [](BaseModuleSaveData& r) { static_cast<POSModuleSaveData&>(r).basicModeBestTime = 1; }},
        {"trim", [] { return std::make_unique<TrimModuleSaveData>("trim", "SailTrim"); },
         [](BaseModuleSaveData& r) { static_cast<TrimModuleSaveData&>(r).completedLearnMode = true; }},
        {"tackjibe", [] { return std::make_unique<TackJibeModuleSaveData>("tj", "TackingJibing"); },
         [](BaseModuleSaveData& r) { static_cast<TackJibeModuleSaveData&>(r).bestJibeCompletionTime = 60; }},
        {"row", [] { return std::make_unique<RoWModuleSaveData>("row", "RightOfWay"); },
         [](BaseModuleSaveData& r) { static_cast<RoWModuleSaveData&>(r).perfectScenarios[4] = true; }},
        {"docking", [] { return std::make_unique<DockingModuleSaveData>("dock", "Docking"); },
         [](BaseModuleSaveData& r) { static_cast<DockingModuleSaveData&>(r).completedCrosswind = true; }},
        {"nav", [] { return std::make_unique<NavModuleSaveData>(3, "nav", "MarinaTour"); },
         [](BaseModuleSaveData& r) {
             auto& nav = static_cast<NavModuleSaveData&>(r);
             nav.inGameStars[1] = true;
             // Flipping an element and growing the list cover both ways a shared vector would
             // show: changed contents and changed length in the original.
             nav.inGameStars.push_back(true);
             nav.fastestTimes[2] = 99;
         }},
        {"appwind", [] { return std::make_unique<ApparentWindModuleSaveData>("aw", "ApparentlWind"); },
         [](BaseModuleSaveData& r) {
             static_cast<ApparentWindModuleSaveData&>(r).readAllInstructions = true;
         }},
    };
}

// Compares two records by their full dynamic type. Overload resolution on base references would
// pick the base comparison, so each branch first recovers the derived type and then uses that
// type's own operator.
bool SameRecord(const BaseModuleSaveData& a, const BaseModuleSaveData& b) {
    // Settles the kind first, which is what makes the unchecked static_cast of b in the branches
    // below valid.
    if (typeid(a) != typeid(b)) return false;
    if (auto* x = dynamic_cast<const POSModuleSaveData*>(&a))
        return *x == static_cast<const POSModuleSaveData&>(b);
    if (auto* x = dynamic_cast<const TrimModuleSaveData*>(&a))
        return *x == static_cast<const TrimModuleSaveData&>(b);
    if (auto* x = dynamic_cast<const TackJibeModuleSaveData*>(&a))
        return *x == static_cast<const TackJibeModuleSaveData&>(b);
    if (auto* x = dynamic_cast<const RoWModuleSaveData*>(&a))
        return *x == static_cast<const RoWModuleSaveData&>(b);
    if (auto* x = dynamic_cast<const DockingModuleSaveData*>(&a))
        return *x == static_cast<const DockingModuleSaveData&>(b);
    if (auto* x = dynamic_cast<const NavModuleSaveData*>(&a))
        return *x == static_cast<const NavModuleSaveData&>(b);
    if (auto* x = dynamic_cast<const ApparentWindModuleSaveData*>(&a))
        return *x == static_cast<const ApparentWindModuleSaveData&>(b);
    // Reached by plain base records. A derived kind with no branch above would also end up here
    // and be compared as a base record.
    return a == b;
}

TEST(ModuleSaveData, ACloneIsOfTheSameKindAndSharesNothing) {
    for (const CloneCase& c : CloneCases()) {
        SCOPED_TRACE(c.name);
        auto original = c.make();
        // Serves as the reference for the original's state, since the original itself could be
        // altered through a clone that shares something with it.
        auto untouched = c.make();
        auto clone = original->DeepClone();
        ASSERT_TRUE(clone);
        // Named references keep the smart pointer dereference out of typeid, where some compilers
        // warn about an operand that is evaluated.
        const auto& cloned = *clone;
        const auto& source = *original;
        EXPECT_EQ(typeid(cloned), typeid(source));
        EXPECT_EQ(clone->CourseType(), original->CourseType());
        EXPECT_TRUE(SameRecord(*clone, *original));

        c.change(*clone);
        // Edits a field of the base part as well, after the kind's own field, so both halves of
        // the record are covered.
        clone->levelID += "-changed";
        EXPECT_FALSE(SameRecord(*clone, *original));
        // The real check for sharing: after both edits to the clone, the original must still equal
        // the record that nobody touched.
        EXPECT_TRUE(SameRecord(*original, *untouched));
    }
}

TEST(ModuleSaveData, ALessonSeesOnlyItsOwnKind) {
    std::unique_ptr<BaseModuleSaveData> pos = std::make_unique<POSModuleSaveData>("pos", "PointsOfSail");
    // The conversion takes ownership of its argument, so a clone is handed over here and pos stays
    // available for the matching conversion below.
    auto asTrim = ModuleSaveDataAs<TrimModuleSaveData>(pos->DeepClone());
    EXPECT_FALSE(asTrim);
    auto asPos = ModuleSaveDataAs<POSModuleSaveData>(std::move(pos));
    ASSERT_TRUE(asPos);
    EXPECT_EQ(asPos->levelID, "pos");
    // The C++ type decides, not the stored course type: a base record labelled POS still lacks the
    // fields of POSModuleSaveData.
    EXPECT_FALSE(ModuleSaveDataAs<POSModuleSaveData>(std::make_unique<BaseModuleSaveData>(ModuleType::POS)));
    EXPECT_FALSE(ModuleSaveDataAs<POSModuleSaveData>(nullptr));
}

TEST(AwardData, ACloneSharesNothing) {
    AwardData award("Docking", "Complete all of the scenarios", 1, "award_earned-learning-docking-02");
    EXPECT_EQ(award.currentStars, 0);
    AwardData clone = award.DeepClone();
    // One star out of a total of 1 completes the clone, while the source stays at 0 of 1 and
    // incomplete.
    clone.currentStars = 1;
    clone.description += "!";
    EXPECT_EQ(award.currentStars, 0);
    EXPECT_EQ(award.description, "Complete all of the scenarios");
    EXPECT_TRUE(clone.isComplete());
    EXPECT_FALSE(award.isComplete());
}

TEST(AwardTable, HoldsThe36AwardsInIndexOrder) {
    auto table = LevelSaveData::defaultAwardData();
    ASSERT_EQ(table.size(), 36u);
    // A set drops duplicates, so 36 entries at the end prove that no two awards share a tag.
    std::set<std::string> tags;
    for (const AwardData& award : table) {
        EXPECT_EQ(award.currentStars, 0);
        tags.insert(award.oneSignalTag);
    }
    EXPECT_EQ(tags.size(), 36u) << "every award has its own push tag";

    // Spot checks along the table tie texts to positions. Awards are addressed by index, so moving
    // a row would credit stars to a different award.
    EXPECT_EQ(table[0].courseName, "Points of Sail");
    EXPECT_EQ(table[0].description, "Complete the LEARN part of the points of sail module");
    EXPECT_EQ(table[0].oneSignalTag, "award_earned-learning-point_of_sail-01");
    EXPECT_EQ(table[3].description, "Complete EASY with no mistakes in < 40 seconds");
    EXPECT_EQ(table[7].description, "Tap on all 10 points of sail for both STRONG and LIGHT wind.");
    EXPECT_EQ(table[15].oneSignalTag, "award_earned-learning-right_of_way-02");
    EXPECT_EQ(table[18].oneSignalTag, "award_earned-learning-docking-03");
    EXPECT_EQ(table[28].description, "Collect the 3 stars hidden around the BVI Tour course.");
    EXPECT_EQ(table[35].courseName, "Tack Master");
    EXPECT_EQ(table[35].oneSignalTag, "award_earned-sailing-tack_master-05");
    for (int i = 0; i < 36; ++i) {
        // Five awards, three apart from 19 to 31, need 3 stars; the others need 1. Index 28, the
        // BVI Tour collection checked above, is one of them.
        bool starCollection = i == 19 || i == 22 || i == 25 || i == 28 || i == 31;
        EXPECT_EQ(table[i].totalStars, starCollection ? 3 : 1) << i;
    }
}

// Edits one returned table and reads another, so handing out a shared, modifiable table would fail
// here.
TEST(AwardTable, EveryReadIsANewTable) {
    auto first = LevelSaveData::defaultAwardData();
    first[0].currentStars = 1;
    first[0].description = "changed";
    auto second = LevelSaveData::defaultAwardData();
    EXPECT_EQ(second[0].currentStars, 0);
    EXPECT_EQ(second[0].description, "Complete the LEARN part of the points of sail module");
}

TEST(LevelSaveData, StartsAtVersion11WithTheAwardTableAndNoLessons) {
    LevelSaveData data;
    // The f suffix matters: the float nearest to 1.1 differs from the double nearest to 1.1, and
    // this is an exact comparison.
    EXPECT_EQ(data.saveFileVersion, 1.1f);
    EXPECT_TRUE(data.levelData.empty());
    EXPECT_EQ(data.awardData, LevelSaveData::defaultAwardData());
}

TEST(LevelSaveData, CopiesAreDeep) {
    LevelSaveData data;
    data.levelData.push_back(std::make_unique<NavModuleSaveData>(3, "nav", "MarinaTour"));
    // The list holds unique_ptr elements, which cannot be copied, so copying the save object has
    // to create new records. They must keep their derived type, or the cast on the next line would
    // be invalid.
    LevelSaveData copy = data;
    static_cast<NavModuleSaveData&>(*copy.levelData[0]).inGameStars[0] = true;
    copy.awardData[19].currentStars = 2;
    EXPECT_FALSE(static_cast<NavModuleSaveData&>(*data.levelData[0]).inGameStars[0]);
    EXPECT_EQ(data.awardData[19].currentStars, 0);
    EXPECT_NE(copy.levelData[0].get(), data.levelData[0].get());
}

}  // namespace
