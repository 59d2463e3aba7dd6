/*
 * Turns a value graph into one byte stream: header, root, then the objects and arrays it leads to,
 * breadth first, and an end record. A slot holding an ordinary object or array gets a reference
 * while the target waits in a queue; strings are written in place on first sight. Ids, announced
 * libraries and described classes are state of a single run, and ids depend on the order of
 * lookups, so moving a call can change the bytes.
 */
#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfByteWriter.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/Utf8.h"

namespace platform {
namespace {

using R = NrbfRecordType;

class GraphError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The address is the identity: slots with one pointer share an id, while equal strings under two
// pointers get two. Null and primitives yield nullptr, which Run refuses as a root.
const void* Identity(const NrbfValue& value) {
    if (const auto* s = std::get_if<NrbfString>(&value)) {
        return s->get();
    }
    if (const auto* o = std::get_if<NrbfObjectPtr>(&value)) {
        return o->get();
    }
    if (const auto* a = std::get_if<NrbfArrayPtr>(&value)) {
        return a->get();
    }
    return nullptr;
}

class Emitter {
  public:
    std::vector<std::uint8_t> Run(const NrbfValue& root) {
        const void* identity = Identity(root);
        if (identity == nullptr) {
            throw GraphError("the root must be an object, an array or a string");
        }
        bool isNew = false;
        const std::int32_t rootId = Id(identity, isNew);
        out_.WriteRecordType(R::SerializedStreamHeader);
        out_.WriteInt32(rootId);
        out_.WriteInt32(-1);
        out_.WriteInt32(1);
        out_.WriteInt32(0);
        queue_.emplace_back(root, rootId);
        while (!queue_.empty()) {
            auto [value, id] = std::move(queue_.front());
            queue_.pop_front();
            WriteTopLevel(value, id);
        }
        out_.WriteRecordType(R::MessageEnd);
        return out_.Take();
    }

  private:
    // The formatter's id generator: a lookup of the object looked up just before answers
    // at once; every other lookup takes the next number, whether the object is new or not.
    std::int32_t Id(const void* identity, bool& isNew) {
        // Looking up A, B, A gives 1, 2, 1 but uses up 3, so the next new identity gets 4; A, A in
        // a row uses up only one number. Caching more lookups would shift later ids.
        if (identity == previous_) {
            isNew = false;
            return previousId_;
        }
        const auto [entry, inserted] = ids_.emplace(identity, next_);
        ++next_;
        isNew = inserted;
        previous_ = identity;
        previousId_ = entry->second;
        return entry->second;
    }

    // Shares the counter but negates the number: with next_ at 5 it returns -5 and leaves 6. The
    // id never enters ids_, so no later slot can refer to the object.
    std::int32_t ValueTypeId() { return -(next_++); }

    // Writes the library's record the first time its name is seen, so a new name must be passed
    // before the record that needs it is begun. An empty name yields 0 and writes nothing.
    std::int32_t Library(const std::string& name) {
        if (name.empty()) {
            return 0;
        }
        if (const auto found = libraryIds_.find(name); found != libraryIds_.end()) {
            return found->second;
        }
        // The entry is made first because the address of its key serves as the library's identity
        // in ids_; unordered_map keeps that address through rehashing.
        const auto [entry, inserted] = libraryIds_.emplace(name, 0);
        bool isNew = false;
        entry->second = Id(&entry->first, isNew);
        out_.WriteRecordType(R::BinaryLibrary);
        out_.WriteInt32(entry->second);
        out_.WriteString(name);
        return entry->second;
    }

    // Lookup for use in the middle of a record, where announcing a library would split it. The
    // name must have gone through Library already.
    std::int32_t KnownLibrary(const std::string& name) const {
        return name.empty() ? 0 : libraryIds_.at(name);
    }

    static const std::string& LibraryOf(const NrbfMemberType& type) {
        static const std::string kSystem;
        return type.binaryType == NrbfBinaryType::Class ? type.library : kSystem;
    }

    void WriteTopLevel(const NrbfValue& value, std::int32_t id) {
        if (const auto* text = std::get_if<NrbfString>(&value)) {
            WriteStringRecord(**text, id);
        } else if (const auto* object = std::get_if<NrbfObjectPtr>(&value)) {
            Library((*object)->ClassInfo().library);
            WriteObject(**object, id, 0);
        } else {
            WriteArray(*std::get<NrbfArrayPtr>(value), id);
        }
    }

    void WriteMemberTypes(const NrbfClassInfo& info) {
        // Kind bytes for the whole class come first, then the extra data, hence two loops: an
        // Int32 and a String member give 0, 1, then 8 for the Int32.
        for (const NrbfMemberType& type : info.memberTypes) {
            out_.WriteByte(static_cast<std::uint8_t>(type.binaryType));
        }
        for (const NrbfMemberType& type : info.memberTypes) {
            WriteAdditionalInfo(type);
        }
    }

    void WriteAdditionalInfo(const NrbfMemberType& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                out_.WriteByte(static_cast<std::uint8_t>(type.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                out_.WriteString(type.className);
                break;
            case NrbfBinaryType::Class:
                out_.WriteString(type.className);
                out_.WriteInt32(KnownLibrary(type.library));
                break;
            default:
                break;
        }
    }

    // Depth rises only for value types nested in place, since other objects go through the queue,
    // so the limit bounds the recursion. A top-level object starts at 0, and a depth equal to the
    // limit still passes.
    void WriteObject(const NrbfObject& object, std::int32_t id, std::size_t depth) {
        if (depth > NrbfWriter::kMaxDepth) {
            throw GraphError("value types nest deeper than " +
                             std::to_string(NrbfWriter::kMaxDepth));
        }
        const NrbfClassInfo& info = object.ClassInfo();
        if (info.memberNames.size() != info.memberTypes.size() ||
            info.memberNames.size() != object.Values().size()) {
            throw GraphError("an object of class " + info.name + " has " +
                             std::to_string(object.Values().size()) + " values for " +
                             std::to_string(info.memberNames.size()) + " members");
        }
        // The libraries of the member classes go out before the record that names them.
        for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
            // The held value may have a class other than the declared type, as in an Object
            // member, so both libraries are announced, the held one first.
            const NrbfValue& value = object.Values()[i];
            if (const auto* member = std::get_if<NrbfObjectPtr>(&value)) {
                Library((*member)->ClassInfo().library);
            } else if (const auto* array = std::get_if<NrbfArrayPtr>(&value)) {
                Library(LibraryOf((*array)->ElementType()));
            }
            Library(LibraryOf(info.memberTypes[i]));
        }
        const auto known = classes_.find(info.name);
        // Objects built together share their class description; only others need comparing.
        if (known != classes_.end() &&
            (known->second.second.get() == &info || *known->second.second == info)) {
            // Points to the object whose record holds the description: if class X was first
            // written with id 1, a later X with id 3 passes 3 and 1.
            out_.WriteClassWithId(id, known->second.first);
        } else {
            out_.WriteRecordType(info.IsSystemClass() ? R::SystemClassWithMembersAndTypes
                                                      : R::ClassWithMembersAndTypes);
            out_.WriteInt32(id);
            out_.WriteString(info.name);
            out_.WriteInt32(static_cast<std::int32_t>(info.memberNames.size()));
            for (const std::string& name : info.memberNames) {
                out_.WriteString(name);
            }
            WriteMemberTypes(info);
            if (!info.IsSystemClass()) {
                out_.WriteInt32(Library(info.library));
            }
            // The first description under a name stays; an object with that name but other members
            // is written in full. The entry precedes the member values, so a nested value type can
            // already refer to it.
            if (known == classes_.end()) {
                classes_.emplace(info.name, std::make_pair(id, object.SharedClassInfo()));
            }
        }
        for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
            WriteMember(info.memberTypes[i], object.Values()[i], info, i, depth);
        }
    }

    void WriteMember(const NrbfMemberType& type, const NrbfValue& value, const NrbfClassInfo& info,
                     std::size_t index, std::size_t depth) {
        const auto primitive = NrbfPrimitiveTypeOf(value);
        if (type.binaryType == NrbfBinaryType::Primitive) {
            // An empty optional differs from any type, so null and strings are refused here too.
            // Nothing is widened: an Int16 value in an Int32 member fails.
            if (primitive != type.primitive) {
                throw GraphError("member " + info.memberNames[index] + " of class " + info.name +
                                 " does not hold its declared primitive type");
            }
            out_.WritePrimitive(value);
            return;
        }
        if (IsNrbfNull(value)) {
            out_.WriteRecordType(R::ObjectNull);
            return;
        }
        WriteReferenceSlot(value, depth, false);
    }

    // A non-null slot of a member or array whose declared type is not a primitive.
    void WriteReferenceSlot(const NrbfValue& value, std::size_t depth, bool inObjectArray) {
        // The declared type does not tell which primitive is held, so its type goes first: an
        // Int32 gives record type 8, type byte 8, then the value.
        if (const auto primitive = NrbfPrimitiveTypeOf(value)) {
            out_.WriteRecordType(R::MemberPrimitiveTyped);
            out_.WriteByte(static_cast<std::uint8_t>(*primitive));
            out_.WritePrimitive(value);
            return;
        }
        bool isNew = false;
        if (const auto* text = std::get_if<NrbfString>(&value)) {
            const std::int32_t id = Id(text->get(), isNew);
            if (isNew) {
                WriteStringRecord(**text, id);
            } else {
                out_.WriteMemberReference(id);
            }
            return;
        }
        // A value type is written out in each such slot, even if two share the pointer. In an
        // object array it takes the path below, with a positive id and a reference.
        if (const auto* object = std::get_if<NrbfObjectPtr>(&value);
            object && (*object)->IsValueType() && !inObjectArray) {
            WriteObject(**object, ValueTypeId(), depth + 1);
            return;
        }
        const std::int32_t id = Id(Identity(value), isNew);
        // Queued on first sight only, so a shared object is written once. The reference may point
        // ahead to a record not yet written.
        if (isNew) {
            queue_.emplace_back(value, id);
        }
        out_.WriteMemberReference(id);
    }

    // A reader could not take back a string that is not UTF-8, so it is refused here.
    void WriteStringRecord(const std::string& text, std::int32_t id) {
        if (Utf8::FindInvalid(text) != Utf8::kValid) {
            throw GraphError("a string is not valid UTF-8");
        }
        out_.WriteRecordType(R::BinaryObjectString);
        out_.WriteInt32(id);
        out_.WriteString(text);
    }

    void WriteArray(const NrbfArray& array, std::int32_t id) {
        const NrbfMemberType& element = array.ElementType();
        Library(LibraryOf(element));
        const auto length = static_cast<std::int32_t>(array.Items().size());
        switch (element.binaryType) {
            case NrbfBinaryType::Primitive:
                out_.WriteRecordType(R::ArraySinglePrimitive);
                out_.WriteInt32(id);
                out_.WriteInt32(length);
                out_.WriteByte(static_cast<std::uint8_t>(element.primitive));
                for (const NrbfValue& item : array.Items()) {
                    if (NrbfPrimitiveTypeOf(item) != element.primitive) {
                        throw GraphError("an array item does not hold the array's primitive type");
                    }
                    out_.WritePrimitive(item);
                }
                return;
            case NrbfBinaryType::Object:
                out_.WriteRecordType(R::ArraySingleObject);
                out_.WriteInt32(id);
                out_.WriteInt32(length);
                break;
            case NrbfBinaryType::String:
                out_.WriteRecordType(R::ArraySingleString);
                out_.WriteInt32(id);
                out_.WriteInt32(length);
                break;
            default:
                out_.WriteRecordType(R::BinaryArray);
                out_.WriteInt32(id);
                out_.WriteByte(0);
                out_.WriteInt32(1);
                out_.WriteInt32(length);
                out_.WriteByte(static_cast<std::uint8_t>(element.binaryType));
                WriteAdditionalInfo(element);
                break;
        }
        // Consecutive nulls are counted and written as one run: null, null, A, null gives a run of
        // 2, A, then a run of 1 after the loop. Without that last call trailing nulls would be
        // lost.
        std::int32_t nulls = 0;
        for (const NrbfValue& item : array.Items()) {
            if (IsNrbfNull(item)) {
                ++nulls;
                continue;
            }
            out_.WriteNullRun(nulls);
            nulls = 0;
            WriteReferenceSlot(item, 0, element.binaryType == NrbfBinaryType::Object);
        }
        out_.WriteNullRun(nulls);
    }

    NrbfByteWriter out_;
    std::int32_t next_ = 1;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    std::unordered_map<const void*, std::int32_t> ids_;
    std::unordered_map<std::string, std::int32_t> libraryIds_;
    // Maps a class name to the id of the object that first described it, and to that description.
    std::unordered_map<std::string, std::pair<std::int32_t, std::shared_ptr<const NrbfClassInfo>>>
        classes_;
    std::deque<std::pair<NrbfValue, std::int32_t>> queue_;
};

}  // namespace

// Bytes leave Run only at its end, so a refused graph returns a message and no partial stream.
// Exceptions other than GraphError pass through.
Result<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfValue& root) {
    try {
        Emitter emitter;
        return Result<std::vector<std::uint8_t>>(emitter.Run(root));
    } catch (const GraphError& error) {
        return Result<std::vector<std::uint8_t>>::Failure(
            std::string("cannot write object graph: ") + error.what());
    }
}

}  // namespace platform
