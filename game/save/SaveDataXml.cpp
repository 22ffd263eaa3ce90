// The save file's layout, as the game has always written it (the layout of a standard XML object
// serializer):
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <root xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <saveFileVersion>1.1</saveFileVersion>
//     <levels>
//       <posModuleSaveData>            one element per record; its name tells the record's kind
//         <levelID>...</levelID>       base fields first, then the record's own, in declaration order
//         ...
//       </posModuleSaveData>
//     </levels>
//     <awards>
//       <award>
//         <courseName>...</courseName> <description/> <oneSignalTag/> <totalStars/> <currentStars/>
//       </award>
//     </awards>
//   </root>
//
// Bools are "true"/"false", floats "INF" for infinity, array items "boolean" or "float". Reading is lenient
// where that loses nothing (unknown elements are skipped, missing ones keep the record's defaults, any order)
// and strict where guessing would: a value that is not of its type makes the whole file unreadable.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/XsdValues.h"

namespace {

constexpr const char* rootElement = "root";
constexpr const char* xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* xsdNamespace = "http://www.w3.org/2001/XMLSchema";

template <class Record>
struct RecordKind {
    using Type = Record;
    const char* elementName;
};

// Every record kind the "levels" list can hold, by element name.
constexpr std::tuple recordKinds{
    RecordKind<BaseModuleSaveData>{"moduleSaveData"},
    RecordKind<POSModuleSaveData>{"posModuleSaveData"},
    RecordKind<TrimModuleSaveData>{"trimModuleSaveData"},
    RecordKind<TackJibeModuleSaveData>{"tackJibeModuleSaveData"},
    RecordKind<RoWModuleSaveData>{"rowModuleSaveData"},
    RecordKind<DockingModuleSaveData>{"dockingModuleSaveData"},
    RecordKind<NavModuleSaveData>{"navModuleSaveData"},
    RecordKind<ApparentWindModuleSaveData>{"appWindModuleSaveData"},
};

template <class Function>
void ForEachRecordKind(Function&& function) {
    std::apply([&](const auto&... kind) { (function(kind), ...); }, recordKinds);
}

// The stored fields of an award, or of a lesson record: base fields first, then the record's own.
template <class Record, class Visitor>
void VisitStoredFields(Record& record, Visitor&& visit) {
    using Plain = std::remove_const_t<Record>;
    if constexpr (std::is_same_v<Plain, AwardData>) {
        AwardData::VisitFields(record, visit);
    } else {
        BaseModuleSaveData::VisitFields(record, visit);
        if constexpr (!std::is_same_v<Plain, BaseModuleSaveData>) Plain::VisitFields(record, visit);
    }
}

// ---- writing ----

// Text content escaped by hand, so that a carriage return or a control character reads back as itself.
std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#xD;";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                    static constexpr char hex[] = "0123456789ABCDEF";
                    out += "&#x";
                    if (static_cast<unsigned char>(c) >= 0x10) out += hex[static_cast<unsigned char>(c) >> 4];
                    out += hex[c & 0xF];
                    out += ';';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

struct FieldWriter {
    pugi::xml_node parent;

    void Text(const char* name, std::string_view text) {
        pugi::xml_node element = parent.append_child(name);
        if (!text.empty()) element.text().set(EscapeText(text).c_str());
    }
    void operator()(const char* name, const std::string& value) { Text(name, value); }
    void operator()(const char* name, bool value) { Text(name, xsd::FormatBool(value)); }
    void operator()(const char* name, std::int32_t value) { Text(name, xsd::FormatInt(value)); }
    void operator()(const char* name, float value) { Text(name, xsd::FormatFloat(value)); }
    void operator()(const char* name, const std::vector<bool>& items) {
        pugi::xml_node list = parent.append_child(name);
        for (bool item : items) FieldWriter{list}(ItemName<bool>(), item);
    }
    template <class Item, std::size_t N>
    void operator()(const char* name, const std::array<Item, N>& items) {
        pugi::xml_node list = parent.append_child(name);
        for (Item item : items) FieldWriter{list}(ItemName<Item>(), item);
    }

    template <class Item>
    static constexpr const char* ItemName() {
        if constexpr (std::is_same_v<Item, bool>)
            return "boolean";
        else
            return "float";
    }
};

const char* ElementNameOf(const BaseModuleSaveData& record) {
    const char* name = nullptr;
    ForEachRecordKind([&](const auto& kind) {
        using Type = typename std::remove_cvref_t<decltype(kind)>::Type;
        if (typeid(record) == typeid(Type)) name = kind.elementName;
    });
    return name;
}

void WriteRecord(pugi::xml_node levels, const BaseModuleSaveData& record) {
    ForEachRecordKind([&](const auto& kind) {
        using Type = typename std::remove_cvref_t<decltype(kind)>::Type;
        if (typeid(record) != typeid(Type)) return;
        FieldWriter writer{levels.append_child(kind.elementName)};
        VisitStoredFields(static_cast<const Type&>(record), writer);
    });
}

// ---- reading ----

// Gathers the problems of one read and stops after the first fatal one. Warnings are capped so that a huge
// file of junk cannot flood the log. It also notes whether the file held anything that the next save will
// not write back, so that the file can be kept before it is replaced.
class ReadReport {
public:
    static constexpr int maxWarnings = 20;

    // Something in the file was skipped or replaced: it is gone from the next save.
    void Drop(const std::string& text) {
        _dropped = true;
        Warn(text);
    }
    void Warn(const std::string& text) {
        if (_warnings < maxWarnings)
            engine::Log::Warning("Save file: " + text);
        else if (_warnings == maxWarnings)
            engine::Log::Warning("Save file: further problems are not listed");
        ++_warnings;
    }
    void Fail(const std::string& text) {
        if (_failed) return;
        _failed = true;
        engine::Log::Error("Save file: " + text + "; the file cannot be read");
    }
    bool failed() const { return _failed; }
    bool dropped() const { return _dropped; }

private:
    int _warnings = 0;
    bool _failed = false;
    bool _dropped = false;
};

// All character data directly inside the element.
std::string TextOf(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// An element's name as a log line shows it: a name a megabyte long is cut.
std::string NameOf(pugi::xml_node node) {
    return engine::TextExcerpt(node.name(), 60);
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string out = "\"";
    out += text.size() > shown ? std::string(text.substr(0, shown)) + "..." : std::string(text);
    return out + "\"";
}

// The values a stored number may take. Times are seconds of one run of a lesson (0 = none yet), accuracies
// fractions of right answers; anything outside is not progress this game wrote, and a best value of 1e30
// would stand for ever.
struct FloatRange {
    float min;
    float max;
    bool infinity;  // positive infinity stands for "never finished"
    bool unchecked = false;
};

constexpr float maxStoredSeconds = 1.0e6f;
constexpr FloatRange anyFinite{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false};

FloatRange RangeOf(std::string_view field) {
    // The version is compared as it stands: a file of another version is replaced whole, not mended.
    if (field == "saveFileVersion") return {0, 0, true, true};
    constexpr FloatRange seconds{0, maxStoredSeconds, false};
    constexpr FloatRange secondsOrNever{0, maxStoredSeconds, true};
    constexpr FloatRange fraction{0, 1, false};
    if (field == "basicModeBestTime" || field == "advancedModeBestTime" || field == "fastestTime" ||
        field == "fastestTimes")
        return seconds;
    if (field == "bestTackCompletionTime" || field == "bestJibeCompletionTime") return secondsOrNever;
    if (field == "basicModeBestAccuracy" || field == "advancedModeBestAccuracy" || field == "highestAccuracy")
        return fraction;
    return anyFinite;
}

bool InRange(float value, const FloatRange& range) {
    if (range.unchecked) return true;
    if (std::isinf(value)) return range.infinity && value > 0;
    return value >= range.min && value <= range.max;
}

class FieldReader {
public:
    FieldReader(pugi::xml_node element, std::string path, ReadReport& report)
        : _element(element), _path(std::move(path)), _report(report) {}

    void operator()(const char* name, std::string& value) {
        if (auto child = Child(name)) value = TextOf(child);
    }
    void operator()(const char* name, bool& value) { ReadValue(name, value, xsd::ParseBool, "a boolean"); }
    void operator()(const char* name, std::int32_t& value) {
        ReadValue(name, value, xsd::ParseInt, "an int");
    }
    void operator()(const char* name, float& value) { ReadValue(name, value, xsd::ParseFloat, "a float"); }

    void operator()(const char* name, std::vector<bool>& items) {
        pugi::xml_node list = Child(name);
        if (!list) return;
        std::vector<bool> read;
        ForEachItem(list, name, "boolean", [&](pugi::xml_node item, const std::string& itemPath) {
            bool flag = false;
            ReadItem(item, itemPath, flag, xsd::ParseBool, "a boolean", name);
            read.push_back(flag);
        });
        if (!_report.failed()) items = std::move(read);
    }

    // A fixed-size list keeps its size whatever the file holds: lessons index it by scenario or boat.
    template <class Item, std::size_t N>
    void operator()(const char* name, std::array<Item, N>& items) {
        pugi::xml_node list = Child(name);
        if (!list) return;
        constexpr bool flags = std::is_same_v<Item, bool>;
        const char* itemName = flags ? "boolean" : "float";
        const char* typeName = flags ? "a boolean" : "a float";
        std::array<Item, N> read = items;
        std::size_t count = 0;
        ForEachItem(list, name, itemName, [&](pugi::xml_node item, const std::string& itemPath) {
            Item value{};
            if constexpr (flags)
                ReadItem(item, itemPath, value, xsd::ParseBool, typeName, name);
            else
                ReadItem(item, itemPath, value, xsd::ParseFloat, typeName, name);
            if (count < N) read[count] = value;
            ++count;
        });
        if (_report.failed()) return;
        if (count != N) {
            const std::string text = _path + "/" + name + " holds " + std::to_string(count) +
                                     " items instead of " + std::to_string(N);
            if (count < N)
                _report.Warn(text + "; the others keep their defaults");
            else
                _report.Drop(text + "; the rest are dropped");
        }
        items = read;
    }

    // Unknown and repeated elements are skipped, as readers of this layout always have; they are named in
    // the log because what they held is dropped on the next save.
    template <class Record>
    void WarnAboutUnknownElements(Record& record) {
        std::vector<std::string> known;
        VisitStoredFields(record, [&](const char* name, auto&) { known.emplace_back(name); });
        std::unordered_set<std::string> seen;
        for (pugi::xml_node child : _element.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string name = child.name();
            const std::string shown = NameOf(child);
            bool isKnown = std::find(known.begin(), known.end(), name) != known.end();
            bool repeated = !seen.insert(name).second;
            if (!isKnown)
                _report.Drop("skipped the unknown element " + _path + "/" + shown);
            else if (repeated)
                _report.Drop("skipped the repeated element " + _path + "/" + shown);
        }
    }

private:
    pugi::xml_node Child(const char* name) const { return _element.child(name); }

    template <class Value, class Parser>
    void ReadValue(const char* name, Value& value, Parser parse, const char* typeName) {
        if (auto child = Child(name)) ReadItem(child, _path + "/" + name, value, parse, typeName, name);
    }

    template <class Value, class Parser>
    void ReadItem(pugi::xml_node element, const std::string& path, Value& value, Parser parse,
                  const char* typeName, std::string_view field) {
        if (_report.failed()) return;
        std::string text = TextOf(element);
        auto parsed = parse(text);
        if (!parsed) {
            _report.Fail(Quoted(text) + " in " + path + " is not " + typeName);
            return;
        }
        if constexpr (std::is_same_v<Value, float>) {
            // NaN compares false with everything, so a NaN best time could never be beaten again.
            if (std::isnan(*parsed)) {
                _report.Drop("NaN in " + path + " was replaced by " + xsd::FormatFloat(value));
                return;
            }
            if (const FloatRange range = RangeOf(field); !InRange(*parsed, range)) {
                _report.Drop(xsd::FormatFloat(*parsed) + " in " + path + " is outside " +
                             xsd::FormatFloat(range.min) + " .. " + xsd::FormatFloat(range.max) +
                             (range.infinity ? " (or INF)" : "") + "; it was replaced by " +
                             xsd::FormatFloat(value));
                return;
            }
        }
        value = *parsed;
    }

    template <class Function>
    void ForEachItem(pugi::xml_node list, const char* name, const char* itemName, Function&& function) {
        int index = 0;
        for (pugi::xml_node item : list.children()) {
            if (item.type() != pugi::node_element) continue;
            std::string itemPath = _path + "/" + name + "/" + NameOf(item);
            if (std::string_view(item.name()) != itemName) {
                _report.Drop("skipped the unknown element " + itemPath);
                continue;
            }
            function(item, itemPath + "[" + std::to_string(index++) + "]");
            if (_report.failed()) return;
        }
    }

    pugi::xml_node _element;
    std::string _path;
    ReadReport& _report;
};

template <class Record>
void ReadFields(Record& record, pugi::xml_node element, const std::string& path, ReadReport& report) {
    FieldReader reader(element, path, report);
    VisitStoredFields(record, reader);
    if (!report.failed()) reader.WarnAboutUnknownElements(record);
}

std::unique_ptr<BaseModuleSaveData> ReadRecord(pugi::xml_node element, const std::string& path,
                                               ReadReport& report) {
    std::unique_ptr<BaseModuleSaveData> record;
    ForEachRecordKind([&](const auto& kind) {
        using Type = typename std::remove_cvref_t<decltype(kind)>::Type;
        if (record || std::string_view(element.name()) != kind.elementName) return;
        auto typed = std::make_unique<Type>();
        ReadFields(*typed, element, path, report);
        record = std::move(typed);
    });
    if (!record) report.Drop("skipped the unknown record " + path);
    return record;
}

// The root record's own fields, visited like a record's.
template <class Visitor>
void VisitRootFields(LevelSaveData& data, Visitor&& visit) {
    visit("saveFileVersion", data.saveFileVersion);
}

bool DeclaresDefaultNamespace(pugi::xml_node element) {
    pugi::xml_attribute xmlns = element.attribute("xmlns");
    return xmlns && *xmlns.value() != '\0';
}

}  // namespace

std::string LevelSaveData::ToXml() const {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";

    pugi::xml_node root = document.append_child(rootElement);
    root.append_attribute("xmlns:xsi") = xsiNamespace;
    root.append_attribute("xmlns:xsd") = xsdNamespace;
    FieldWriter{root}("saveFileVersion", saveFileVersion);

    pugi::xml_node levels = root.append_child("levels");
    for (const auto& record : levelData) {
        if (!record) continue;
        if (!ElementNameOf(*record)) {
            engine::Log::Error("Save file: a record of an unknown kind for \"" + record->levelID +
                               "\" was not written");
            continue;
        }
        WriteRecord(levels, *record);
    }

    pugi::xml_node awards = root.append_child("awards");
    for (const AwardData& award : awardData) {
        VisitStoredFields(award, FieldWriter{awards.append_child("award")});
    }

    std::ostringstream out;
    // The texts are escaped by hand (EscapeText); the attributes are fixed and need none.
    document.save(out, "  ", pugi::format_indent | pugi::format_no_escapes, pugi::encoding_utf8);
    return out.str();
}

std::optional<LevelSaveData> LevelSaveData::Parse(std::string_view xml, bool* droppedContent) {
    pugi::xml_document document;
    // A lone white-space text is kept: it may be a level's name.
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        engine::Log::Error(std::string("Save file: not readable as XML (") + parsed.description() +
                           " at byte " + std::to_string(parsed.offset) + ")");
        return std::nullopt;
    }
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != rootElement || DeclaresDefaultNamespace(root)) {
        engine::Log::Error(std::string("Save file: the document element is \"") + NameOf(root) +
                           "\", not a save file's \"root\"");
        return std::nullopt;
    }

    ReadReport report;
    LevelSaveData data;
    FieldReader rootReader(root, rootElement, report);
    VisitRootFields(data, rootReader);

    std::unordered_set<std::string> seen;
    for (pugi::xml_node child : root.children()) {
        if (report.failed()) return std::nullopt;
        if (child.type() != pugi::node_element) continue;
        std::string name = child.name();
        bool repeated = !seen.insert(name).second;
        bool known = name == "saveFileVersion" || name == "levels" || name == "awards";
        if (!known || repeated) {
            report.Drop(std::string("skipped the ") + (known ? "repeated" : "unknown") + " element root/" +
                        NameOf(child));
        } else if (name == "saveFileVersion") {
            // read above with the root's fields
        } else if (name == "levels") {
            int index = 0;
            for (pugi::xml_node element : child.children()) {
                if (element.type() != pugi::node_element) continue;
                std::string path = "root/levels/" + NameOf(element) + "[" + std::to_string(index++) + "]";
                if (auto record = ReadRecord(element, path, report))
                    data.levelData.push_back(std::move(record));
                if (report.failed()) return std::nullopt;
            }
        } else if (name == "awards") {
            data.awardData.clear();
            int index = 0;
            for (pugi::xml_node element : child.children()) {
                if (element.type() != pugi::node_element) continue;
                if (std::string_view(element.name()) != "award") {
                    report.Drop("skipped the unknown element root/awards/" + NameOf(element));
                    continue;
                }
                AwardData award;
                ReadFields(award, element, "root/awards/award[" + std::to_string(index++) + "]", report);
                if (report.failed()) return std::nullopt;
                data.awardData.push_back(std::move(award));
            }
        }
    }
    if (report.failed()) return std::nullopt;
    if (droppedContent && report.dropped()) *droppedContent = true;
    return data;
}
