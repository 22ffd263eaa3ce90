#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The saved progress of one lesson ("module"). A plain record that a lesson may use as it stands; the lessons
// with more to remember derive their own record from it (ModuleSaveData.h).
class BaseModuleSaveData {
public:
    enum class ModuleType : std::int32_t {
        POS = 0,
        AppWind = 1,
        Trim = 2,
        TackJibe = 3,
        RoW = 4,
        Dock = 5,
        Nav = 6,
        _notSet = 7,
    };

    std::string levelID;
    std::string levelName;

    BaseModuleSaveData() = default;
    explicit BaseModuleSaveData(ModuleType type) : courseType(type) {}
    BaseModuleSaveData(ModuleType type, std::string id, std::string name)
        : levelID(std::move(id)), levelName(std::move(name)), courseType(type) {}
    virtual ~BaseModuleSaveData() = default;

    ModuleType CourseType() const { return courseType; }

    // An independent copy of the whole record, of its own kind, course type included.
    virtual std::unique_ptr<BaseModuleSaveData> DeepClone() const {
        return std::make_unique<BaseModuleSaveData>(*this);
    }

    bool operator==(const BaseModuleSaveData&) const = default;

    // The stored fields in file order, for the save file's reader and writer: `visit(name, field)`.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor&& visit) {
        visit("levelID", record.levelID);
        visit("levelName", record.levelName);
    }

protected:
    // Not stored: a record read back gets the kind of its constructor.
    ModuleType courseType = ModuleType::_notSet;
};

// A fetched record viewed as a lesson's own record type; none when it is of another kind (the lesson then
// treats it as missing).
template <class Record>
std::unique_ptr<Record> ModuleSaveDataAs(std::unique_ptr<BaseModuleSaveData> record) {
    if (!dynamic_cast<Record*>(record.get())) return nullptr;
    return std::unique_ptr<Record>(static_cast<Record*>(record.release()));
}
