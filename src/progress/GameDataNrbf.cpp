/*
 * Converts the progress tree to the object graph of the save format and back. GraphBuilder
 * describes the classes once and then nests objects that point to those descriptions; TreeReader
 * walks such a graph from the root, finds members by name, and throws ShapeError at the first
 * misfit, which FromNrbf turns into a failed Result. Read decodes bytes into a graph and passes it
 * to FromNrbf. Write does not use the graph built here but goes to GameDataNrbfWriter, so a change
 * to a class, a member or their order has to be made in both places.
 */
#include "progress/GameDataNrbf.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/NrbfReader.h"
#include "progress/GameDataNrbfWriter.h"
#include "progress/KindNames.h"

namespace Dusklore {
namespace {

using platform::NrbfArray;
using platform::NrbfArrayPtr;
using platform::NrbfClassInfo;
using platform::NrbfMemberType;
using platform::NrbfObject;
using platform::NrbfObjectPtr;
using platform::NrbfPrimitiveType;
using platform::NrbfString;
using platform::NrbfValue;

// Writing appends the element class and library to this prefix, while reading compares the prefix
// alone, so a list is recognised whatever library its element names.
constexpr const char* kListPrefix = "System.Collections.Generic.List`1";

// For the element "StageData" and a library "Game, Version=1.0" the result ends in
// "List`1[[StageData, Game, Version=1.0]]".
std::string ListClassName(const std::string& element, const std::string& library) {
    return std::string(kListPrefix) + "[[" + element + ", " + library + "]]";
}

// The classes of one tree's graph, and the shared empty item arrays.
class GraphBuilder {
  public:
    // The member lists fix the order of values: Game, Stage and Badge fill theirs by position, so
    // a member added or moved here must be added or moved there too. `library_` is set before the
    // body runs because ListClass reads it.
    explicit GraphBuilder(const std::string& library) : library_(library) {
        const auto i32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
        const auto text = NrbfMemberType::String();
        // The format treats an enum as a class whose single member, value__, holds the number.
        kind_ = Class("Achievement+KIND", library, {"value__"}, {i32});
        achievement_ = Class("Achievement", library, {"kind", "data", "completed"},
                             {NrbfMemberType::Class("Achievement+KIND", library),
                              NrbfMemberType::Primitive(NrbfPrimitiveType::Single),
                              NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean)});
        achievementList_ = ListClass("Achievement");
        stage_ = Class("StageData", library,
                       {"name", "title", "level", "enabled", "completed", "timeElapsed", "attempts",
                        "achievements"},
                       {text, text, i32, NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
                        NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
                        NrbfMemberType::Primitive(NrbfPrimitiveType::Single), i32,
                        NrbfMemberType::SystemClass(ListClassName("Achievement", library))});
        stageList_ = ListClass("StageData");
        game_ = Class(
            "GameData", library, {"name", "developer", "version", "stages"},
            {text, text, text, NrbfMemberType::SystemClass(ListClassName("StageData", library))});
    }

    NrbfValue Game(const GameData& data) {
        std::vector<NrbfValue> values{Text(data.name), Text(data.developer), Text(data.version),
                                      NrbfValue{}};
        // The fourth value starts out null and stays so for an absent list. A list that is present
        // but empty still becomes a list object, so the two remain different after loading.
        if (data.stages) {
            values[3] = List(*data.stages, stageList_, "StageData", emptyStages_,
                             [this](const StageData& s) { return Stage(s); });
        }
        return NrbfObjectPtr(std::make_shared<const NrbfObject>(game_, std::move(values)));
    }

  private:
    static std::shared_ptr<const NrbfClassInfo> Class(std::string name, std::string library,
                                                      std::vector<std::string> members,
                                                      std::vector<NrbfMemberType> types) {
        return std::make_shared<const NrbfClassInfo>(NrbfClassInfo{
            std::move(name), std::move(library), std::move(members), std::move(types)});
    }

    // The list class has no library of its own, as it belongs to the platform; the game's library
    // appears inside its name and in the type of `_items`.
    std::shared_ptr<const NrbfClassInfo> ListClass(const std::string& element) {
        return Class(ListClassName(element, library_), "", {"_items", "_size", "_version"},
                     {NrbfMemberType::Class(element + "[]", library_),
                      NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                      NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)});
    }

    static NrbfValue Text(const std::optional<std::string>& text) {
        return text ? NrbfValue{platform::MakeNrbfString(*text)} : NrbfValue{};
    }

    // Builds the list object around an item array as long as the capacity, not the count. With 3
    // records and capacity 4 the array holds three objects and a null, and `_size` is 3.
    template <typename T, typename Make>
    NrbfValue List(const RecordList<T>& list, const std::shared_ptr<const NrbfClassInfo>& listClass,
                   const std::string& element, NrbfArrayPtr& sharedEmpty, Make make) {
        NrbfArrayPtr items;
        // Capacity decides, not count: a list with no records but capacity 4 gets an array of its
        // own with four nulls.
        if (list.Capacity() == 0) {
            // Made at the first need and kept in the builder, so later lists of the same element
            // class point to the same array, which is how the graph expresses sharing.
            if (!sharedEmpty) {
                sharedEmpty = std::make_shared<const NrbfArray>(
                    NrbfMemberType::Class(element, library_), std::vector<NrbfValue>{});
            }
            items = sharedEmpty;
        } else {
            std::vector<NrbfValue> slots;
            slots.reserve(static_cast<std::size_t>(list.Capacity()));
            for (const T& item : list) {
                slots.push_back(make(item));
            }
            // Fills the unused slots with nulls. The maximum makes sure that resizing can lengthen
            // the array but never drop a record.
            slots.resize(std::max(slots.size(), static_cast<std::size_t>(list.Capacity())));
            items = std::make_shared<const NrbfArray>(NrbfMemberType::Class(element, library_),
                                                      std::move(slots));
        }
        std::vector<NrbfValue> values{items, static_cast<std::int32_t>(list.Count()),
                                      list.Version()};
        return NrbfObjectPtr(std::make_shared<const NrbfObject>(listClass, std::move(values)));
    }

    // The last value, index 7, is the badge list and stays null when the stage has none.
    NrbfValue Stage(const StageData& s) {
        std::vector<NrbfValue> values{Text(s.name), Text(s.title), s.level,    s.enabled,
                                      s.completed,  s.timeElapsed, s.attempts, NrbfValue{}};
        if (s.achievements) {
            values[7] = List(*s.achievements, achievementList_, "Achievement", emptyAchievements_,
                             [this](const Achievement& a) { return Badge(a); });
        }
        return NrbfObjectPtr(std::make_shared<const NrbfObject>(stage_, std::move(values)));
    }

    NrbfValue Badge(const Achievement& a) {
        // The kind goes in as an object of its own, to match the class type declared for that
        // member; a bare Int32 would not be found by TreeReader.
        const auto kind = std::make_shared<const NrbfObject>(
            kind_, std::vector<NrbfValue>{static_cast<std::int32_t>(a.kind)}, true);
        std::vector<NrbfValue> values{NrbfObjectPtr(kind), a.data, a.completed};
        return NrbfObjectPtr(std::make_shared<const NrbfObject>(achievement_, std::move(values)));
    }

    std::string library_;
    // Filled by the constructor and shared by the objects made, which keep them alive after the
    // builder is gone.
    std::shared_ptr<const NrbfClassInfo> kind_, achievement_, achievementList_, stage_, stageList_,
        game_;
    // Null until the first list of capacity 0 of that element class.
    NrbfArrayPtr emptyStages_, emptyAchievements_;
};

// Lets the nested readers give up at any depth without handing a status through each level. It
// stays inside this code: FromNrbf catches it.
class ShapeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the tree back, naming the place of the first thing that does not fit.
class TreeReader {
  public:
    // Members are fetched by name, so their order in the graph does not matter, and ones that are
    // not asked for go unnoticed.
    GameData Game(const NrbfValue& root) {
        const NrbfObject& object = Object(root, "GameData", "GameData");
        GameData data;
        data.name = Text(object, "name", "GameData");
        data.developer = Text(object, "developer", "GameData");
        data.version = Text(object, "version", "GameData");
        data.stages = List<StageData>(
            Member(object, "stages", "GameData"), "GameData.stages",
            [this](const NrbfValue& v, const std::string& p) { return Stage(v, p); });
        return data;
    }

  private:
    // The reference points into `object`, so it holds only as long as the graph does.
    static const NrbfValue& Member(const NrbfObject& object, const char* name,
                                   const std::string& path) {
        const NrbfValue* value = object.Find(name);
        if (value == nullptr) {
            throw ShapeError(path + ": the object has no member " + name);
        }
        return *value;
    }

    // Compares the class name and leaves the library aside, so a save made under another version's
    // library name still loads.
    static const NrbfObject& Object(const NrbfValue& value, const std::string& className,
                                    const std::string& path) {
        const auto* object = std::get_if<NrbfObjectPtr>(&value);
        if (object == nullptr || (*object)->ClassInfo().name != className) {
            throw ShapeError(path + ": expected an object of class " + className);
        }
        return **object;
    }

    // The stored type must be exactly T, with no conversion: an Int64 in `level` is refused even
    // if its value would fit.
    template <typename T>
    static T Primitive(const NrbfObject& object, const char* name, const std::string& path,
                       const char* typeName) {
        const auto* value = std::get_if<T>(&Member(object, name, path));
        if (value == nullptr) {
            throw ShapeError(path + "." + name + ": expected " + typeName);
        }
        return *value;
    }

    // Null becomes an absent text, while an empty string stays an empty text.
    static std::optional<std::string> Text(const NrbfObject& object, const char* name,
                                           const std::string& path) {
        const NrbfValue& value = Member(object, name, path);
        if (platform::IsNrbfNull(value)) {
            return std::nullopt;
        }
        const auto* text = std::get_if<NrbfString>(&value);
        if (text == nullptr) {
            throw ShapeError(path + "." + name + ": expected a string");
        }
        return **text;
    }

    // Rebuilds a list from its three members. The element class in the list's name is not
    // compared; `read` checks the class of each item instead.
    template <typename T, typename Read>
    std::optional<RecordList<T>> List(const NrbfValue& value, const std::string& path, Read read) {
        if (platform::IsNrbfNull(value)) {
            return std::nullopt;
        }
        const auto* object = std::get_if<NrbfObjectPtr>(&value);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (object == nullptr || (*object)->ClassInfo().name.rfind(kListPrefix, 0) != 0) {
            throw ShapeError(path + ": expected a list");
        }
        const auto* items = std::get_if<NrbfArrayPtr>(&Member(**object, "_items", path));
        if (items == nullptr) {
            throw ShapeError(path + "._items: expected an array");
        }
        const auto size = Primitive<std::int32_t>(**object, "_size", path, "an Int32");
        const auto version = Primitive<std::int32_t>(**object, "_version", path, "an Int32");
        const auto& slots = (*items)->Items();
        // Guards the loop below: a count of 5 over 4 slots would otherwise yield a list of 4
        // records without complaint.
        if (size < 0 || static_cast<std::size_t>(size) > slots.size()) {
            throw ShapeError(path + ": count " + std::to_string(size) +
                             " does not fit an item array of " + std::to_string(slots.size()));
        }
        std::deque<T> records;
        // Runs over the whole array, past the count. With count 3 and 4 slots, slots 0 to 2 are
        // read and slot 3 must be null, since a record there would be lost at the next save.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (i < static_cast<std::size_t>(size)) {
                records.push_back(read(slots[i], itemPath));
            } else if (!platform::IsNrbfNull(slots[i])) {
                throw ShapeError(itemPath + ": a slot past the list's count is not empty");
            }
        }
        // The array's length is passed on as the capacity and the version as stored, the two
        // numbers that List writes out again beside the count.
        return RecordList<T>::Stored(std::move(records), static_cast<std::int32_t>(slots.size()),
                                     version);
    }

    // `path` is the place so far, such as "GameData.stages[2]", and each reader extends it, so an
    // error in a badge can name "GameData.stages[2].achievements[0].data".
    StageData Stage(const NrbfValue& value, const std::string& path) {
        const NrbfObject& object = Object(value, "StageData", path);
        StageData s;
        s.name = Text(object, "name", path);
        s.title = Text(object, "title", path);
        s.level = Primitive<std::int32_t>(object, "level", path, "an Int32");
        s.enabled = Primitive<bool>(object, "enabled", path, "a Boolean");
        s.completed = Primitive<bool>(object, "completed", path, "a Boolean");
        s.timeElapsed = Primitive<float>(object, "timeElapsed", path, "a Single");
        s.attempts = Primitive<std::int32_t>(object, "attempts", path, "an Int32");
        s.achievements = List<Achievement>(
            Member(object, "achievements", path), path + ".achievements",
            [this](const NrbfValue& v, const std::string& p) { return Badge(v, p); });
        return s;
    }

    Achievement Badge(const NrbfValue& value, const std::string& path) {
        const NrbfObject& object = Object(value, "Achievement", path);
        Achievement a;
        // Two steps lead to the number: the member is an enum object, and its value__ holds the
        // Int32.
        const NrbfObject& kind =
            Object(Member(object, "kind", path), "Achievement+KIND", path + ".kind");
        const auto number = Primitive<std::int32_t>(kind, "value__", path + ".kind", "an Int32");
        // The text copy must read back whatever the save holds, and it knows only these.
        if (!platform::IsNamedValue<Achievement::KIND>(number)) {
            throw ShapeError(path + ".kind: expected a badge kind 0 to 3, got " +
                             std::to_string(number));
        }
        // Comes after the check above, so the enum holds only named values.
        a.kind = static_cast<Achievement::KIND>(number);
        a.data = Primitive<float>(object, "data", path, "a Single");
        a.completed = Primitive<bool>(object, "completed", path, "a Boolean");
        return a;
    }
};

}  // namespace

// Follows the platform's display form of an assembly name: "Game" and "1.0" give "Game,
// Version=1.0, Culture=neutral, PublicKeyToken=null". Both texts go in unchanged, without
// escaping.
std::string GameDataNrbf::LibraryName(const std::string& product, const std::string& version) {
    return product + ", Version=" + version + ", Culture=neutral, PublicKeyToken=null";
}

// Each call has its own builder, so empty arrays are shared within one tree and not between trees.
NrbfValue GameDataNrbf::ToNrbf(const GameData& data, const std::string& library) {
    return GraphBuilder(library).Game(data);
}

// Only ShapeError becomes a failed Result; another exception, such as running out of memory,
// passes through to the caller.
platform::Result<GameData> GameDataNrbf::FromNrbf(const NrbfValue& root) {
    try {
        return platform::Result<GameData>(TreeReader().Game(root));
    } catch (const ShapeError& error) {
        return platform::Result<GameData>::Failure(
            std::string("save data does not hold progress: ") + error.what());
    }
}

// Fails when a text in the tree is not valid UTF-8, unlike the JSON form, which substitutes
// characters.
platform::Result<std::vector<std::uint8_t>> GameDataNrbf::Write(const GameData& data,
                                                                const std::string& library) {
    return GameDataNrbfWriter::Write(data, library);
}

// Fails in two ways: bytes that do not decode return the decoder's error unchanged, and a graph
// that is not a progress tree returns FromNrbf's message with the place.
platform::Result<GameData> GameDataNrbf::Read(std::span<const std::uint8_t> bytes) {
    auto root = platform::NrbfReader::Read(bytes);
    if (!root) {
        return platform::Result<GameData>::Failure(root.Error());
    }
    return FromNrbf(root.Value());
}

}  // namespace Dusklore
