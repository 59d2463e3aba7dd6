#include "progress/GameDataNrbfWriter.h"

#include <initializer_list>
#include <string_view>

#include "platform/serialization/NrbfByteWriter.h"
#include "platform/serialization/NrbfTypes.h"
#include "platform/serialization/Utf8.h"

namespace Dusklore {
namespace {

using platform::NrbfBinaryType;
using platform::NrbfPrimitiveType;
using R = platform::NrbfRecordType;
using B = NrbfBinaryType;

constexpr std::int32_t kRootId = 1;

// The stream, record for record, in the order the graph writer visits the graph breadth-first:
// the tree, the stage list, its item array, the stages, their badge lists, the badge arrays,
// the badges. Each record takes its id where the graph writer's generator would hand it out,
// so the numbering follows from writing the records in that order.
class Stream {
  public:
    explicit Stream(const std::string& library)
        : library_(library),
          libraryId_(library.empty() ? 0 : kRootId + 1),
          next_(libraryId_ == 0 ? kRootId + 1 : libraryId_ + 1),
          stageListClass_(ListClass("StageData")),
          badgeListClass_(ListClass("Achievement")) {}

    bool Run(const GameData& data) {
        out_.Reserve(1024 + 256 * (data.stages ? data.stages->Count() : 0));
        out_.WriteRecordType(R::SerializedStreamHeader);
        out_.WriteInt32(kRootId);
        out_.WriteInt32(-1);
        out_.WriteInt32(1);
        out_.WriteInt32(0);
        if (libraryId_ != 0) {
            out_.WriteRecordType(R::BinaryLibrary);
            out_.WriteInt32(libraryId_);
            out_.WriteString(library_);
        }
        Game(data);
        if (data.stages) {
            Stages(*data.stages);
        }
        out_.WriteRecordType(R::MessageEnd);
        return valid_;
    }

    std::vector<std::uint8_t> Take() { return out_.Take(); }

  private:
    // A badge item array still to be written: its id and the list whose items it holds.
    struct PendingArray {
        std::int32_t id;
        const RecordList<Achievement>* list;
    };

    std::string ListClass(const char* element) const {
        return std::string("System.Collections.Generic.List`1[[") + element + ", " + library_ +
               "]]";
    }

    // The classes of the game live in the library; with no library name they are written as
    // the platform's own, without a library id.
    void GameClassStart(std::int32_t id, std::string_view name) {
        out_.WriteRecordType(libraryId_ != 0 ? R::ClassWithMembersAndTypes
                                             : R::SystemClassWithMembersAndTypes);
        out_.WriteInt32(id);
        out_.WriteString(name);
    }

    void GameClassEnd() {
        if (libraryId_ != 0) {
            out_.WriteInt32(libraryId_);
        }
    }

    void Members(std::initializer_list<std::string_view> names,
                 std::initializer_list<NrbfBinaryType> types) {
        out_.WriteInt32(static_cast<std::int32_t>(names.size()));
        for (const std::string_view name : names) {
            out_.WriteString(name);
        }
        for (const NrbfBinaryType type : types) {
            out_.WriteByte(static_cast<std::uint8_t>(type));
        }
    }

    void Primitive(NrbfPrimitiveType type) { out_.WriteByte(static_cast<std::uint8_t>(type)); }

    void GameClassType(std::string_view name) {
        out_.WriteString(name);
        out_.WriteInt32(libraryId_);
    }

    // Every text is a string of its own, written where it is first met.
    void Text(const std::optional<std::string>& text) {
        if (!text) {
            out_.WriteRecordType(R::ObjectNull);
            return;
        }
        if (platform::Utf8::FindInvalid(*text) != platform::Utf8::kValid) {
            valid_ = false;
        }
        out_.WriteRecordType(R::BinaryObjectString);
        out_.WriteInt32(next_++);
        out_.WriteString(*text);
    }

    // A list's item array: references to the records that follow, then the unused slots.
    template <typename T>
    void ItemArray(std::int32_t id, const RecordList<T>& list, std::string_view element) {
        out_.WriteRecordType(R::BinaryArray);
        out_.WriteInt32(id);
        out_.WriteByte(0);  // single-dimension
        out_.WriteInt32(1);
        out_.WriteInt32(list.Capacity());
        out_.WriteByte(static_cast<std::uint8_t>(B::Class));
        GameClassType(element);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            out_.WriteMemberReference(next_++);
        }
        out_.WriteNullRun(list.Capacity() - static_cast<std::int32_t>(list.Count()));
    }

    void ListClassRecord(std::int32_t id, const std::string& listClass, std::string_view items) {
        out_.WriteRecordType(R::SystemClassWithMembersAndTypes);
        out_.WriteInt32(id);
        out_.WriteString(listClass);
        Members({"_items", "_size", "_version"}, {B::Class, B::Primitive, B::Primitive});
        GameClassType(items);
        Primitive(NrbfPrimitiveType::Int32);
        Primitive(NrbfPrimitiveType::Int32);
    }

    template <typename T>
    void ListCounts(const RecordList<T>& list) {
        out_.WriteInt32(static_cast<std::int32_t>(list.Count()));
        out_.WriteInt32(list.Version());
    }

    void Game(const GameData& data) {
        GameClassStart(kRootId, "GameData");
        Members({"name", "developer", "version", "stages"},
                {B::String, B::String, B::String, B::SystemClass});
        out_.WriteString(stageListClass_);
        GameClassEnd();
        Text(data.name);
        Text(data.developer);
        Text(data.version);
        if (data.stages) {
            stageListId_ = next_++;
            out_.WriteMemberReference(stageListId_);
        } else {
            out_.WriteRecordType(R::ObjectNull);
        }
    }

    void Stages(const RecordList<StageData>& stages) {
        ListClassRecord(stageListId_, stageListClass_, "StageData[]");
        const std::int32_t arrayId = next_++;
        out_.WriteMemberReference(arrayId);
        ListCounts(stages);

        const std::int32_t firstStageId = next_;
        ItemArray(arrayId, stages, "StageData");

        badgeListIds_.reserve(stages.Count());
        std::int32_t id = firstStageId;
        for (const StageData& stage : stages) {
            Stage(stage, id++, firstStageId);
        }
        BadgeLists(stages);
        const std::int32_t firstBadgeId = next_;
        for (const PendingArray& array : pending_) {
            ItemArray(array.id, *array.list, "Achievement");
        }
        id = firstBadgeId;
        for (const PendingArray& array : pending_) {
            for (const Achievement& badge : *array.list) {
                Badge(badge, id++, firstBadgeId);
            }
        }
    }

    void Stage(const StageData& s, std::int32_t id, std::int32_t firstStageId) {
        if (id == firstStageId) {
            GameClassStart(id, "StageData");
            Members({"name", "title", "level", "enabled", "completed", "timeElapsed", "attempts",
                     "achievements"},
                    {B::String, B::String, B::Primitive, B::Primitive, B::Primitive, B::Primitive,
                     B::Primitive, B::SystemClass});
            Primitive(NrbfPrimitiveType::Int32);
            Primitive(NrbfPrimitiveType::Boolean);
            Primitive(NrbfPrimitiveType::Boolean);
            Primitive(NrbfPrimitiveType::Single);
            Primitive(NrbfPrimitiveType::Int32);
            out_.WriteString(badgeListClass_);
            GameClassEnd();
        } else {
            out_.WriteClassWithId(id, firstStageId);
        }
        Text(s.name);
        Text(s.title);
        out_.WriteInt32(s.level);
        out_.WriteBoolean(s.enabled);
        out_.WriteBoolean(s.completed);
        out_.WriteSingle(s.timeElapsed);
        out_.WriteInt32(s.attempts);
        if (s.achievements) {
            badgeListIds_.push_back(next_);
            out_.WriteMemberReference(next_++);
        } else {
            badgeListIds_.push_back(0);
            out_.WriteRecordType(R::ObjectNull);
        }
    }

    // Lists of capacity 0 share one empty array. Its id is looked up again for each of them,
    // and the generator hands out a number for every lookup except one repeating the lookup
    // just before it: two such lists in a row cost one number, with another list between them
    // two.
    void BadgeLists(const RecordList<StageData>& stages) {
        std::int32_t firstListId = 0;
        std::int32_t emptyId = 0;
        bool previousWasEmpty = false;
        std::size_t index = 0;
        for (const StageData& stage : stages) {
            const std::int32_t id = badgeListIds_[index++];
            if (!stage.achievements) {
                continue;
            }
            const RecordList<Achievement>& list = *stage.achievements;
            if (firstListId == 0) {
                ListClassRecord(id, badgeListClass_, "Achievement[]");
                firstListId = id;
            } else {
                out_.WriteClassWithId(id, firstListId);
            }
            std::int32_t items = 0;
            if (list.Capacity() == 0) {
                if (emptyId == 0) {
                    emptyId = next_++;
                    pending_.push_back({emptyId, &list});
                } else if (!previousWasEmpty) {
                    ++next_;
                }
                items = emptyId;
                previousWasEmpty = true;
            } else {
                items = next_++;
                pending_.push_back({items, &list});
                previousWasEmpty = false;
            }
            out_.WriteMemberReference(items);
            ListCounts(list);
        }
    }

    // The badge kind is a value type: written inline, under a negative id that still uses up
    // a number.
    void Badge(const Achievement& a, std::int32_t id, std::int32_t firstBadgeId) {
        if (id == firstBadgeId) {
            GameClassStart(id, "Achievement");
            Members({"kind", "data", "completed"}, {B::Class, B::Primitive, B::Primitive});
            GameClassType("Achievement+KIND");
            Primitive(NrbfPrimitiveType::Single);
            Primitive(NrbfPrimitiveType::Boolean);
            GameClassEnd();
        } else {
            out_.WriteClassWithId(id, firstBadgeId);
        }
        const std::int32_t kindId = -(next_++);
        if (firstKindId_ == 0) {
            GameClassStart(kindId, "Achievement+KIND");
            Members({"value__"}, {B::Primitive});
            Primitive(NrbfPrimitiveType::Int32);
            GameClassEnd();
            firstKindId_ = kindId;
        } else {
            out_.WriteClassWithId(kindId, firstKindId_);
        }
        out_.WriteInt32(static_cast<std::int32_t>(a.kind));
        out_.WriteSingle(a.data);
        out_.WriteBoolean(a.completed);
    }

    const std::string& library_;
    const std::int32_t libraryId_;
    std::int32_t next_;
    const std::string stageListClass_;
    const std::string badgeListClass_;
    platform::NrbfByteWriter out_;
    bool valid_ = true;
    std::int32_t stageListId_ = 0;
    std::int32_t firstKindId_ = 0;
    std::vector<std::int32_t> badgeListIds_;  // per stage, 0 for a stage without a list
    std::vector<PendingArray> pending_;
};

}  // namespace

platform::Result<std::vector<std::uint8_t>> GameDataNrbfWriter::Write(const GameData& data,
                                                                      const std::string& library) {
    Stream stream(library);
    if (!stream.Run(data)) {
        return platform::Result<std::vector<std::uint8_t>>::Failure(
            "cannot write object graph: a string is not valid UTF-8");
    }
    return platform::Result<std::vector<std::uint8_t>>(stream.Take());
}

}  // namespace Dusklore
