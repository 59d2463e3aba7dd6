/*
 * Parses a binary object stream in two phases. Parser::Run first walks the records in stream order
 * and stores them raw, by object id, with references kept as ids. Resolve then starts at the root
 * and builds the final values from the records it reaches. The split lets a record refer to one
 * that comes later. Rule violations are thrown as NrbfFormatError from any depth and become a
 * failed result in NrbfReader::Read.
 */
#include "platform/serialization/NrbfReader.h"

#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfByteReader.h"
#include "platform/serialization/NrbfFormatError.h"
#include "platform/serialization/NrbfObject.h"

namespace platform {
namespace {

using R = NrbfRecordType;

// A slot as the stream holds it: a direct value, or the id of the record standing for it.
struct RawValue {
    NrbfValue value;
    // 0 means that `value` holds the slot's content. That works because object id 0 is refused
    // wherever ids are stored or referred to.
    std::int32_t ref = 0;
};

// An object before its references are resolved. `values` follows the order of the class's
// memberTypes, and `valueType` is set later by ReadSlot when the object turns out to stand inline.
struct RawObject {
    std::shared_ptr<const NrbfClassInfo> info;
    std::vector<RawValue> values;
    bool valueType = false;
};

struct RawArray {
    NrbfMemberType elementType;
    std::vector<RawValue> items;
};

// Resolve's progress on a record. InProgress is what exposes a cycle.
enum class Visit : std::uint8_t { NotYet, InProgress, Done };

// A record as read, together with its result. `offset` is that of the type byte and serves the
// error messages; `resolved` has meaning once `visit` is Done.
struct RawRecord {
    std::variant<std::string, RawObject, RawArray> body;
    std::size_t offset = 0;
    Visit visit = Visit::NotYet;
    NrbfValue resolved;
};

// The record type is the index into the table, so the order of the names must follow the numeric
// codes. Codes past the end are shown as numbers.
std::string RecordName(std::uint8_t type) {
    static const char* const kNames[] = {"SerializedStreamHeader",
                                         "ClassWithId",
                                         "SystemClassWithMembers",
                                         "ClassWithMembers",
                                         "SystemClassWithMembersAndTypes",
                                         "ClassWithMembersAndTypes",
                                         "BinaryObjectString",
                                         "BinaryArray",
                                         "MemberPrimitiveTyped",
                                         "MemberReference",
                                         "ObjectNull",
                                         "MessageEnd",
                                         "BinaryLibrary",
                                         "ObjectNullMultiple256",
                                         "ObjectNullMultiple",
                                         "ArraySinglePrimitive",
                                         "ArraySingleObject",
                                         "ArraySingleString"};
    if (type < std::size(kNames)) {
        return std::string(kNames[type]) + " record";
    }
    return "record type " + std::to_string(type);
}

// Holds the state of one read: the cursor, the tables filled by the first phase and the slot
// budget. Run may be called once, because it consumes the cursor.
class Parser {
  public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // Checks the header, reads records up to MessageEnd and only then resolves the root, when the
    // whole stream is known.
    NrbfValue Run() {
        if (in_.ReadByte() != static_cast<std::uint8_t>(R::SerializedStreamHeader)) {
            NrbfByteReader::FailAt(0, "the stream does not start with a serialization header");
        }
        const std::int32_t rootId = in_.ReadInt32();
        in_.ReadInt32();  // header id: only remoting messages give it a meaning
        const std::int32_t major = in_.ReadInt32();
        const std::int32_t minor = in_.ReadInt32();
        if (major != 1 || minor != 0) {
            in_.Fail("unsupported format version " + std::to_string(major) + "." +
                     std::to_string(minor));
        }
        if (rootId == 0) {
            in_.Fail("the header names no root object");
        }
        for (;;) {
            // Taken before the type byte is read, so that messages point at the start of the
            // record.
            const std::size_t at = in_.Offset();
            const std::uint8_t type = in_.ReadByte();
            if (type == static_cast<std::uint8_t>(R::MessageEnd)) {
                break;
            }
            if (type == static_cast<std::uint8_t>(R::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            // A result of 0 marks a known record that carries no object of its own, such as a null
            // or a reference, which has meaning only inside a slot.
            if (!ReadRecordWithId(type, at, 0)) {
                NrbfByteReader::FailAt(at, RecordName(type) + " cannot stand at the top level");
            }
        }
        // MessageEnd must be the last byte, so extra data is refused instead of being ignored.
        if (in_.Remaining() != 0) {
            in_.Fail(std::to_string(in_.Remaining()) + " bytes follow the message end");
        }
        // The root counts as depth 0. No record refers to it here, so a missing root is reported
        // at byte 0.
        return Resolve(rootId, 0, 0);
    }

  private:
    // Reads what follows the type byte of a BinaryLibrary record. These can stand at the top level
    // or in front of a slot's value, so both loops call this.
    void ReadLibrary() {
        const std::size_t at = in_.Offset();
        const std::int32_t id = in_.ReadInt32();
        std::string name = in_.ReadString();
        if (id == 0 || !libraries_.emplace(id, std::move(name)).second) {
            NrbfByteReader::FailAt(
                at, "library id " + std::to_string(id) + " is invalid or used twice");
        }
    }

    // Looks up a library that must have been declared earlier in the stream; unlike object
    // references, library ids cannot point forward. `at` is where the id was read.
    const std::string& Library(std::int32_t id, std::size_t at) {
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            NrbfByteReader::FailAt(at, "library id " + std::to_string(id) + " was never declared");
        }
        return found->second;
    }

    // Bounds the recursion from ReadRecordWithId through ReadObject or ReadArray to ReadSlot and
    // back, so deeply nested input gives an error and does not exhaust the stack.
    void CheckDepth(std::size_t depth) const {
        if (depth > NrbfReader::kMaxDepth) {
            in_.Fail("records nest deeper than " + std::to_string(NrbfReader::kMaxDepth));
        }
    }

    // Files a record under its id, which must be new and not 0. Objects and arrays arrive here
    // after their contents, so nested records are stored before the one around them.
    void Store(std::int32_t id, RawRecord record) {
        if (id == 0) {
            NrbfByteReader::FailAt(record.offset, "object id 0 is not allowed");
        }
        // Kept aside because the record is moved from before the message might need it.
        const std::size_t at = record.offset;
        if (!records_.emplace(id, std::move(record)).second) {
            NrbfByteReader::FailAt(at, "object id " + std::to_string(id) + " is used twice");
        }
    }

    // Reads the record of the given type that carries an object id; returns that id, or 0 when
    // the type is not such a record. `at` is the offset of the type byte.
    std::int32_t ReadRecordWithId(std::uint8_t type, std::size_t at, std::size_t depth) {
        CheckDepth(depth);
        switch (static_cast<R>(type)) {
            case R::ClassWithId:
            case R::SystemClassWithMembersAndTypes:
            case R::ClassWithMembersAndTypes:
                return ReadObject(static_cast<R>(type), at, depth);
            case R::BinaryObjectString: {
                const std::int32_t id = in_.ReadInt32();
                // The braces evaluate from left to right, and the id was read in its own statement
                // before, so the stream order of id and text is kept.
                Store(id, RawRecord{in_.ReadString(), at, Visit::NotYet, {}});
                return id;
            }
            case R::BinaryArray:
            case R::ArraySinglePrimitive:
            case R::ArraySingleObject:
            case R::ArraySingleString:
                return ReadArray(static_cast<R>(type), at, depth);
            // Without member types the width of the values is unknown, so reading cannot go on
            // past such a record.
            case R::SystemClassWithMembers:
            case R::ClassWithMembers:
                NrbfByteReader::FailAt(
                    at, RecordName(type) + " (members without types) is not supported");
            default:
                // Unknown codes fail here. Known ones without an object id return 0, so that each
                // caller can word its own message.
                if (type > static_cast<std::uint8_t>(R::ArraySingleString)) {
                    NrbfByteReader::FailAt(at, "unknown record type " + std::to_string(type));
                }
                return 0;
        }
    }

    // Reads the extra data that belongs to a type code: a primitive code, a class name, or a class
    // name with a library id. Other codes have none, and nothing is read for them.
    NrbfMemberType ReadAdditionalInfo(NrbfBinaryType binaryType) {
        NrbfMemberType type;
        type.binaryType = binaryType;
        switch (binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                type.primitive = in_.ReadPrimitiveType();
                break;
            case NrbfBinaryType::SystemClass:
                type.className = in_.ReadString();
                break;
            case NrbfBinaryType::Class: {
                type.className = in_.ReadString();
                const std::size_t at = in_.Offset();
                type.library = Library(in_.ReadInt32(), at);
                break;
            }
            default:
                break;
        }
        return type;
    }

    NrbfBinaryType ReadBinaryType() {
        const std::uint8_t code = in_.ReadByte();
        // Checked before the cast, so the switch in ReadAdditionalInfo sees only codes up to
        // PrimitiveArray. The offset goes back one byte to the code itself.
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            NrbfByteReader::FailAt(in_.Offset() - 1, "unknown member type " + std::to_string(code));
        }
        return static_cast<NrbfBinaryType>(code);
    }

    // Reads an object and its member values. A ClassWithId record reuses the class of an earlier
    // object; the other two types bring their own description, which is kept in classes_ for later
    // ones.
    std::int32_t ReadObject(R type, std::size_t at, std::size_t depth) {
        const std::int32_t id = in_.ReadInt32();
        std::shared_ptr<const NrbfClassInfo> info;
        if (type == R::ClassWithId) {
            // This is the id of the object whose record described the class, not a separate class
            // number.
            const std::int32_t metadataId = in_.ReadInt32();
            const auto found = classes_.find(metadataId);
            if (found == classes_.end()) {
                NrbfByteReader::FailAt(
                    at, "object " + std::to_string(id) + " refers to class metadata " +
                            std::to_string(metadataId) + ", which no earlier record declares");
            }
            // Instances share one description through the pointer, so nothing is copied per
            // object.
            info = found->second;
        } else {
            auto declared = std::make_shared<NrbfClassInfo>();
            declared->name = in_.ReadString();
            const std::int32_t count = in_.ReadLength("member count");
            // Each member takes at least a name byte and a type byte.
            if (static_cast<std::size_t>(count) > in_.Remaining() / 2) {
                in_.Fail("member count " + std::to_string(count) + " exceeds the bytes left");
            }
            // The check above bounds this reservation: with 100 bytes left, more than 50 members
            // are refused before memory is taken.
            declared->memberNames.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                declared->memberNames.push_back(in_.ReadString());
            }
            // The stream lists the type codes of the members together and the extra data after
            // them, so the codes must be collected before ReadAdditionalInfo may run.
            std::vector<NrbfBinaryType> binaryTypes;
            binaryTypes.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                binaryTypes.push_back(ReadBinaryType());
            }
            declared->memberTypes.reserve(static_cast<std::size_t>(count));
            for (const NrbfBinaryType binaryType : binaryTypes) {
                declared->memberTypes.push_back(ReadAdditionalInfo(binaryType));
            }
            // System classes carry no library id. Reading one for them would swallow the first
            // bytes of the values.
            if (type == R::ClassWithMembersAndTypes) {
                const std::size_t libraryAt = in_.Offset();
                declared->library = Library(in_.ReadInt32(), libraryAt);
            }
            info = std::move(declared);
            // Registered before the values are read, because a member may hold a nested object of
            // the same class that already refers to this id.
            if (!classes_.emplace(id, info).second) {
                NrbfByteReader::FailAt(at, "object id " + std::to_string(id) + " is used twice");
            }
        }
        RawObject object;
        object.info = info;
        object.values.reserve(info->memberTypes.size());
        for (const NrbfMemberType& memberType : info->memberTypes) {
            // Passing null forbids runs of nulls, since each member has its own slot.
            object.values.push_back(ReadSlot(memberType, depth, nullptr));
        }
        Store(id, RawRecord{std::move(object), at, Visit::NotYet, {}});
        return id;
    }

    // Charges an array's length to a budget shared by the whole stream. A null run of five bytes
    // can stand for millions of slots, so the stream's size alone does not limit the memory.
    // slotsUsed_ stays within the maximum, so the subtraction cannot wrap.
    void TakeSlots(std::size_t count, std::size_t at) {
        if (count > NrbfReader::kMaxArraySlots - slotsUsed_) {
            NrbfByteReader::FailAt(at, "arrays declare more than " +
                                           std::to_string(NrbfReader::kMaxArraySlots) +
                                           " slots in all");
        }
        slotsUsed_ += count;
    }

    // Reads the four array records into one form: first the length and element type, whose order
    // differs by record, then the slots.
    std::int32_t ReadArray(R type, std::size_t at, std::size_t depth) {
        const std::int32_t id = in_.ReadInt32();
        RawArray array;
        std::int32_t length = 0;
        switch (type) {
            case R::BinaryArray: {
                const std::uint8_t shape = in_.ReadByte();
                if (shape != 0) {
                    NrbfByteReader::FailAt(
                        at, "only single-dimension, zero-based arrays are supported");
                }
                const std::int32_t rank = in_.ReadInt32();
                if (rank != 1) {
                    NrbfByteReader::FailAt(
                        at, "a single-dimension array with rank " + std::to_string(rank));
                }
                length = in_.ReadLength("array length");
                // The inner call runs first and reads the type code, and the outer one then reads
                // the data that follows it.
                array.elementType = ReadAdditionalInfo(ReadBinaryType());
                break;
            }
            case R::ArraySinglePrimitive:
                length = in_.ReadLength("array length");
                array.elementType = NrbfMemberType::Primitive(in_.ReadPrimitiveType());
                break;
            case R::ArraySingleObject:
                // This record stores no element type, so the array keeps the one a new
                // NrbfMemberType starts with.
                length = in_.ReadLength("array length");
                break;
            default:
                length = in_.ReadLength("array length");
                array.elementType = NrbfMemberType::String();
                break;
        }
        const auto count = static_cast<std::size_t>(length);
        // Primitive values lie packed, so their length can be checked against the bytes left: 1000
        // values of 8 bytes need 8000. Other arrays cannot be checked this way, as one null run
        // fills many slots.
        if (array.elementType.binaryType == NrbfBinaryType::Primitive &&
            count > in_.Remaining() / NrbfPrimitiveSize(array.elementType.primitive)) {
            in_.Fail("array of " + std::to_string(count) + " values exceeds the bytes left");
        }
        // Must come before the reservation, which would otherwise trust the declared length.
        TakeSlots(count, at);
        array.items.reserve(count);
        // Counts filled slots, not records. For a length of 5, a string, a run of three nulls and
        // a reference fill the array in three passes.
        while (array.items.size() < count) {
            std::size_t nulls = 0;
            RawValue item = ReadSlot(array.elementType, depth, &nulls);
            // Compared with the slots still free, so a run cannot write past the declared length.
            if (nulls > count - array.items.size()) {
                in_.Fail("a run of " + std::to_string(nulls) + " nulls overruns the array");
            }
            // Nulls come back as a count, a single one included, and the appended default slots
            // stand for them. ReadSlot leaves the count at 0 for other values.
            if (nulls > 0) {
                array.items.resize(array.items.size() + nulls);
            } else {
                array.items.push_back(std::move(item));
            }
        }
        Store(id, RawRecord{std::move(array), at, Visit::NotYet, {}});
        return id;
    }

    // One member value or array slot. Array slots pass `nulls`, which receives the length of a
    // run of nulls when the slot holds one.
    RawValue ReadSlot(const NrbfMemberType& type, std::size_t depth, std::size_t* nulls) {
        // Declared primitives have no record type byte in front, so the value is read directly.
        if (type.binaryType == NrbfBinaryType::Primitive) {
            return RawValue{in_.ReadPrimitive(type.primitive)};
        }
        // Runs again only after a library record, which may stand before the value that needs it.
        // The other cases return or throw.
        for (;;) {
            const std::size_t at = in_.Offset();
            const std::uint8_t code = in_.ReadByte();
            switch (static_cast<R>(code)) {
                case R::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case R::ObjectNull:
                    if (nulls != nullptr) {
                        *nulls = 1;
                    }
                    return RawValue{};
                case R::ObjectNullMultiple256:
                case R::ObjectNullMultiple:
                    if (nulls == nullptr) {
                        NrbfByteReader::FailAt(at, RecordName(code) + " outside an array");
                    }
                    *nulls = code == static_cast<std::uint8_t>(R::ObjectNullMultiple256)
                                 ? in_.ReadByte()
                                 : static_cast<std::size_t>(in_.ReadLength("null count"));
                    // The caller takes a count of 0 to mean an ordinary value and would add a slot
                    // for it.
                    if (*nulls == 0) {
                        NrbfByteReader::FailAt(at, "a run of zero nulls");
                    }
                    return RawValue{};
                // Only the id is kept, because the record may come later in the stream. Resolve
                // checks that it exists.
                case R::MemberReference: {
                    const std::int32_t id = in_.ReadInt32();
                    if (id == 0) {
                        NrbfByteReader::FailAt(at, "reference to object id 0");
                    }
                    return RawValue{{}, id};
                }
                // A primitive in a slot not declared as one, so its type code comes with the
                // value.
                case R::MemberPrimitiveTyped: {
                    const NrbfPrimitiveType primitive = in_.ReadPrimitiveType();
                    return RawValue{in_.ReadPrimitive(primitive)};
                }
                default: {
                    // The slot holds a whole record. It is stored under its own id like a
                    // top-level one, and the slot keeps just that id, so other slots can refer to
                    // it too.
                    const std::int32_t id = ReadRecordWithId(code, at, depth + 1);
                    if (id == 0) {
                        NrbfByteReader::FailAt(at, RecordName(code) + " cannot stand for a value");
                    }
                    // An object written in place is marked as a value type, while one reached
                    // through MemberReference is not. The lookup succeeds because reading the
                    // record has stored it.
                    if (auto* object = std::get_if<RawObject>(&records_.at(id).body)) {
                        object->valueType = true;
                    }
                    return RawValue{{}, id};
                }
            }
        }
    }

    // Gives a direct value as it is, or follows the id one level deeper. `at` is the offset of the
    // record that holds the slot.
    NrbfValue ResolveSlot(const RawValue& slot, std::size_t depth, std::size_t at) {
        return slot.ref == 0 ? slot.value : Resolve(slot.ref, depth + 1, at);
    }

    // Builds the value of record `id`; `at` is where the reference to it was found.
    NrbfValue Resolve(std::int32_t id, std::size_t depth, std::size_t at) {
        const auto found = records_.find(id);
        if (found == records_.end()) {
            NrbfByteReader::FailAt(at, "reference to object " + std::to_string(id) +
                                           ", which the stream does not contain");
        }
        // The reference stays valid through the recursion below, which adds nothing to the map.
        RawRecord& record = found->second;
        // A record referred to from several places is built once, and later references get the
        // stored value. This comes before the depth check, since a finished record needs no
        // further recursion.
        if (record.visit == Visit::Done) {
            return record.resolved;
        }
        // Met when the path from the root returns to a record still being built, as when A holds B
        // and B holds A. Without this test the recursion would run on until the depth limit.
        if (record.visit == Visit::InProgress) {
            NrbfByteReader::FailAt(record.offset, "object " + std::to_string(id) +
                                                      " contains itself (a reference cycle)");
        }
        // Separate from the limit during reading: flat top-level records can each refer to the
        // next and form a long chain without being nested in the stream.
        if (depth > NrbfReader::kMaxDepth) {
            NrbfByteReader::FailAt(record.offset, "references nest deeper than " +
                                                      std::to_string(NrbfReader::kMaxDepth));
        }
        // Set before the slots are resolved, so that a reference back to this record is
        // recognised.
        record.visit = Visit::InProgress;
        NrbfValue value;
        if (const auto* text = std::get_if<std::string>(&record.body)) {
            value = MakeNrbfString(*text);
        } else if (const auto* object = std::get_if<RawObject>(&record.body)) {
            std::vector<NrbfValue> values;
            values.reserve(object->values.size());
            for (const RawValue& slot : object->values) {
                values.push_back(ResolveSlot(slot, depth, record.offset));
            }
            // The flag is final by now, because the whole stream was read before resolving began.
            value = NrbfObjectPtr(std::make_shared<const NrbfObject>(
                object->info, std::move(values), object->valueType));
        } else {
            const auto& array = std::get<RawArray>(record.body);
            std::vector<NrbfValue> items;
            items.reserve(array.items.size());
            for (const RawValue& slot : array.items) {
                items.push_back(ResolveSlot(slot, depth, record.offset));
            }
            value = NrbfArrayPtr(
                std::make_shared<const NrbfArray>(array.elementType, std::move(items)));
        }
        // Marked only after the slots are resolved and the value is complete, so Done implies a
        // usable `resolved`.
        record.visit = Visit::Done;
        record.resolved = value;
        return value;
    }

    NrbfByteReader in_;
    // Library names by the id the stream gave them. These ids are separate from object ids, so the
    // same number may occur in both.
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Class descriptions by the id of the object that declared them. ClassWithId objects add no
    // entry, so they cannot serve as the source for another.
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> classes_;
    // Each object, string and array read so far, by id, whether nested or at the top level.
    std::unordered_map<std::int32_t, RawRecord> records_;
    // Slots charged by TakeSlots for the arrays of this stream together.
    std::size_t slotsUsed_ = 0;
};

}  // namespace

// The boundary where exceptions end: format errors keep their byte offset in the message, and
// running out of memory is also reported as a failure. Other exceptions pass through.
Result<NrbfValue> NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    try {
        Parser parser(bytes);
        return Result<NrbfValue>(parser.Run());
    } catch (const NrbfFormatError& error) {
        return Result<NrbfValue>::Failure(std::string("damaged object stream ") + error.what());
    } catch (const std::bad_alloc&) {
        return Result<NrbfValue>::Failure("object stream is too large to read");
    }
}

}  // namespace platform
