/*
 * Checks that NrbfReader turns a serialized object stream into the right graph, and that it
 * refuses damaged or oversized streams with an error. Good input comes from fixture files, whose
 * graphs are walked with small helpers that unwrap variants and pointers. Bad input is made in
 * three ways: prefixes of whole files, fixture bytes changed in one place, and tiny streams
 * written record by record around one bad value. The limit tests build graphs in memory and
 * serialize them with NrbfWriter, so they need a writer that accepts graphs the reader refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfByteWriter.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps newline bytes untranslated. EXPECT is used because gtest's ASSERT macros
// cannot stand in a function that returns a value; a file that did not open is reported and gives
// empty bytes.
Bytes Fixture(const std::string& name) {
    std::ifstream file(std::string(DUSKLORE_NRBF_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The reference points into the graph, so whatever owns the root must outlive it. std::get throws
// when the value holds another kind, which fails the test.
const NrbfObject& AsObject(const NrbfValue& value) {
    return *std::get<NrbfObjectPtr>(value);
}

// Gives the backing array of a list, which may have more slots than the list has elements; the
// element count is in the member _size.
const NrbfArray& Items(const NrbfObject& list) {
    return *std::get<NrbfArrayPtr>(*list.Find("_items"));
}

// Offset of the first occurrence of `pattern`; fails the test when there is none.
std::size_t Find(const Bytes& bytes, const Bytes& pattern) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

// Works on its own copy, so the caller's good bytes serve the next case too. The replacement may
// differ in length: five length bytes in place of one make the stream four bytes longer. The
// position is kept as an index because erasing invalidates iterators.
Bytes Patched(Bytes bytes, const Bytes& pattern, const Bytes& replacement) {
    const std::size_t at = Find(bytes, pattern);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + pattern.size()));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(),
                 replacement.end());
    return bytes;
}

TEST(NrbfReader, ReadsTheGraphOfAGoldenFile) {
    const auto root = NrbfReader::Read(Fixture("one_stage.bin"));
    ASSERT_TRUE(root) << root.Error();
    const NrbfObject& game = AsObject(root.Value());
    EXPECT_EQ(game.ClassInfo().name, "GameData");
    EXPECT_EQ(game.ClassInfo().library,
              "Generate, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(*std::get<NrbfString>(*game.Find("name")), "Dusklore");

    const NrbfObject& stages = AsObject(*game.Find("stages"));
    EXPECT_TRUE(stages.ClassInfo().IsSystemClass());
    // Room for four stages but only one in use: slot 0 holds it, and _size says 1.
    EXPECT_EQ(Items(stages).Items().size(), 4u);
    EXPECT_EQ(std::get<std::int32_t>(*stages.Find("_size")), 1);

    const NrbfObject& stage = AsObject(Items(stages).Items()[0]);
    // These characters take two and three bytes in UTF-8, and must come through with those bytes
    // unchanged.
    EXPECT_EQ(*std::get<NrbfString>(*stage.Find("title")), "\u00c9cho \u2014 premier pas \u2713");
    EXPECT_EQ(std::get<float>(*stage.Find("timeElapsed")), 75.5f);

    const NrbfObject& badges = AsObject(*stage.Find("achievements"));
    const NrbfObject& second = AsObject(Items(badges).Items()[1]);
    // An enum arrives as a value-type object of its own class with the number in its member
    // value__, not as a bare integer.
    const NrbfObject& kind = AsObject(*second.Find("kind"));
    EXPECT_TRUE(kind.IsValueType());
    EXPECT_EQ(kind.ClassInfo().name, "Achievement+KIND");
    EXPECT_EQ(std::get<std::int32_t>(*kind.Find("value__")), 1);
    EXPECT_TRUE(IsNrbfNull(Items(badges).Items()[7]));
}

TEST(NrbfReader, KeepsWhatTheStreamShares) {
    const auto root = NrbfReader::Read(Fixture("many_stages.bin"));
    ASSERT_TRUE(root) << root.Error();
    const auto& stages = Items(AsObject(*AsObject(root.Value()).Find("stages"))).Items();
    // Stages 2 and 4 use one title string; empty badge lists share one item array.
    EXPECT_EQ(std::get<NrbfString>(*AsObject(stages[1]).Find("title")),
              std::get<NrbfString>(*AsObject(stages[3]).Find("title")));
    // This compares the array pointers, not the contents, so two separate empty arrays would fail.
    EXPECT_EQ(
        std::get<NrbfArrayPtr>(*AsObject(*AsObject(stages[0]).Find("achievements")).Find("_items")),
        std::get<NrbfArrayPtr>(
            *AsObject(*AsObject(stages[4]).Find("achievements")).Find("_items")));
    // An absent title reads as null, not as an empty string.
    EXPECT_TRUE(IsNrbfNull(*AsObject(stages[2]).Find("title")));
}

TEST(NrbfReader, RefusesEveryTruncation) {
    for (const char* name : {"one_stage.bin", "many_stages.bin", "absent.bin"}) {
        const Bytes whole = Fixture(name);
        // The lengths run from 0 to one short of the whole, so the last cut removes just the
        // message end byte: even a complete graph is refused without it.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const auto result = NrbfReader::Read(std::span(whole.data(), length));
            ASSERT_FALSE(result) << name << " cut at " << length;
            EXPECT_FALSE(result.Error().empty());
        }
    }
}

// One damaged stream and words its refusal must contain. The words single out the check that has
// to fire, so a stream refused for some other reason fails the test.
struct Damage {
    const char* what;
    Bytes bytes;
    const char* message;  // part of the error message
};

// A stream whose root is an object of class Node with one Object member holding `value`.
Bytes NodeStream(const std::function<void(NrbfByteWriter&)>& value) {
    NrbfByteWriter out;
    out.WriteByte(0);
    // With the byte before them these make the 17-byte header: root id 1, header id -1, version
    // 1.0.
    for (std::int32_t v : {1, -1, 1, 0}) {
        out.WriteInt32(v);
    }
    out.WriteRecordType(NrbfRecordType::SystemClassWithMembersAndTypes);
    // The object id equals the root id in the header, and the cycle case refers back to it.
    out.WriteInt32(1);
    out.WriteString("Node");
    out.WriteInt32(1);
    out.WriteString("next");
    // A member declared as Object does not fix which record follows, so the reader has to judge
    // the record it meets.
    out.WriteByte(static_cast<std::uint8_t>(NrbfBinaryType::Object));
    value(out);
    out.WriteRecordType(NrbfRecordType::MessageEnd);
    return out.Take();
}

std::vector<Damage> Damages() {
    const Bytes good = Fixture("one_stage.bin");
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes badHeader = good;
    badHeader[0] = 1;
    Bytes badVersion = good;
    // Byte 9 is the low byte of the major version, after the record type and two four-byte ids.
    badVersion[9] = 2;
    Bytes unknownRecord = good;
    // The last byte is the message end record; 0x20 is the 32 in the expected message.
    unknownRecord.back() = 0x20;
    // Record type, object id 7, array kind and rank 1; the four-byte length comes right after
    // these ten bytes.
    const Bytes binaryArray7 = {0x07, 0x07, 0, 0, 0, 0, 0x01, 0, 0, 0};
    const std::size_t lengthAt = Find(good, binaryArray7) + binaryArray7.size();
    Bytes hugeArray = good;
    // The length is little-endian, so its fourth byte is the highest: 0x7F there declares more
    // than two thousand million slots and still keeps the number positive.
    hugeArray[lengthAt + 3] = 0x7F;
    // String lengths come in groups of seven bits, lowest first: FF FF FF FF 07 is 2147483647,
    // while a fifth byte of FF has its high bit set and asks for a sixth. The library case
    // renumbers the declaration from 2 to 5, so the class that names library 2 finds none.
    return {
        {"empty input", {}, "needs 1 bytes"},
        {"not a header", badHeader, "serialization header"},
        {"format version 2.0", badVersion, "format version"},
        {"bytes after the end", trailing, "follow the message end"},
        {"unknown record type", unknownRecord, "unknown record type 32"},
        {"members without types",
         Patched(good, {0x05, 0x01, 0, 0, 0, 0x08}, {0x03, 0x01, 0, 0, 0, 0x08}), "not supported"},
        {"huge string length",
         Patched(good, {0x06, 0x03, 0, 0, 0, 0x08},
                 {0x06, 0x03, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
         "only"},
        {"string length prefix too long",
         Patched(good, {0x06, 0x03, 0, 0, 0, 0x08},
                 {0x06, 0x03, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         "five bytes"},
        {"huge member count", Patched(good, {0x04, 0, 0, 0, 0x04}, {0xFF, 0xFF, 0xFF, 0x7F, 0x04}),
         "member count"},
        {"huge array length", hugeArray, "slots"},
        {"null run overruns the array", Patched(good, {0x0D, 0x03}, {0x0D, 0x09}), "overruns"},
        {"dangling reference", Patched(good, {0x09, 0x07, 0, 0, 0}, {0x09, 0x63, 0, 0, 0}),
         "reference to object 99"},
        {"duplicate id", Patched(good, {0x06, 0x04, 0, 0, 0}, {0x06, 0x03, 0, 0, 0}), "used twice"},
        {"undeclared library", Patched(good, {0x0C, 0x02, 0, 0, 0}, {0x0C, 0x05, 0, 0, 0}),
         "library id 2 was never declared"},
        {"invalid UTF-8", Patched(good, {0x08, 'D', 'u', 's', 'k'}, {0x08, 0xC0, 'u', 's', 'k'}),
         "UTF-8"},
        {"reference cycle", NodeStream([](NrbfByteWriter& out) {
             // The root's only member points back at the root itself.
             out.WriteRecordType(NrbfRecordType::MemberReference);
             out.WriteInt32(1);
         }),
         "cycle"},
        {"null run as a member", NodeStream([](NrbfByteWriter& out) {
             out.WriteRecordType(NrbfRecordType::ObjectNullMultiple256);
             out.WriteByte(2);
         }),
         "outside an array"},
        {"unknown class metadata", NodeStream([](NrbfByteWriter& out) {
             // Object 2 borrows its class from object 7, which this stream does not contain.
             out.WriteRecordType(NrbfRecordType::ClassWithId);
             out.WriteInt32(2);
             out.WriteInt32(7);
         }),
         "class metadata 7"},
        {"two-dimensional array", NodeStream([](NrbfByteWriter& out) {
             out.WriteRecordType(NrbfRecordType::BinaryArray);
             out.WriteInt32(2);
             out.WriteByte(0);
             // No dimension lengths follow, so the refusal has to come from the rank itself.
             out.WriteInt32(2);
         }),
         "rank 2"},
        {"primitive array longer than the stream", NodeStream([](NrbfByteWriter& out) {
             out.WriteRecordType(NrbfRecordType::ArraySinglePrimitive);
             out.WriteInt32(2);
             // A thousand doubles need 8000 bytes, but after the element type only the message end
             // byte is left.
             out.WriteInt32(1000);
             out.WriteByte(static_cast<std::uint8_t>(NrbfPrimitiveType::Double));
         }),
         "exceeds the bytes left"},
        {"unsupported primitive type", NodeStream([](NrbfByteWriter& out) {
             out.WriteRecordType(NrbfRecordType::MemberPrimitiveTyped);
             out.WriteByte(13);  // DateTime
         }),
         "primitive type 13"},
    };
}

TEST(NrbfReader, RefusesDamagedStreamsWithOneMessage) {
    for (const Damage& damage : Damages()) {
        const auto result = NrbfReader::Read(damage.bytes);
        ASSERT_FALSE(result) << damage.what;
        EXPECT_NE(result.Error().find(damage.message), std::string::npos)
            << damage.what << ": " << result.Error();
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(result.Error().rfind("damaged object stream at byte ", 0), 0u) << result.Error();
    }
}

// A chain of `length` objects, each holding the next.
NrbfValue Chain(int length) {
    const auto node = std::make_shared<const NrbfClassInfo>(
        NrbfClassInfo{"Node", "", {"next"}, {NrbfMemberType::SystemClass("Node")}});
    NrbfValue next;
    // Built from the tail: the first object holds null, and the one made last is the root. A
    // length of 0 gives a null.
    for (int i = 0; i < length; ++i) {
        next =
            NrbfObjectPtr(std::make_shared<const NrbfObject>(node, std::vector<NrbfValue>{next}));
    }
    return next;
}

TEST(NrbfReader, LimitsTheDepthOfReferences) {
    // The depths tried are two past the limit and exactly at it; one past is left untested.
    const auto deep = NrbfWriter::Write(Chain(static_cast<int>(NrbfReader::kMaxDepth) + 2));
    ASSERT_TRUE(deep) << deep.Error();
    const auto refused = NrbfReader::Read(deep.Value());
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("deeper than"), std::string::npos) << refused.Error();

    const auto fine = NrbfWriter::Write(Chain(static_cast<int>(NrbfReader::kMaxDepth)));
    ASSERT_TRUE(fine) << fine.Error();
    EXPECT_TRUE(NrbfReader::Read(fine.Value())) << NrbfReader::Read(fine.Value()).Error();
}

TEST(NrbfReader, LimitsArraySlotsInAll) {
    // Each array is a few bytes long: a single null run declares all its slots.
    const auto arrays = [](std::int32_t length) {
        const auto element = NrbfMemberType::SystemClass("Node");
        const auto holder = std::make_shared<const NrbfClassInfo>(NrbfClassInfo{
            "Holder",
            "",
            {"a", "b"},
            {NrbfMemberType::Class("Node[]", "Lib"), NrbfMemberType::Class("Node[]", "Lib")}});
        // Each call makes a new array. One array held by both members would be written once and
        // referred to the second time, so its slots would count once.
        const auto make = [&] {
            return NrbfArrayPtr(std::make_shared<const NrbfArray>(
                element, std::vector<NrbfValue>(static_cast<std::size_t>(length))));
        };
        return NrbfValue(NrbfObjectPtr(
            std::make_shared<const NrbfObject>(holder, std::vector<NrbfValue>{make(), make()})));
    };
    // With a limit of 10, two arrays of 5 just fit and two of 6 make 12. Each array alone stays
    // within the limit, so only a running total can refuse the second graph.
    const auto half = static_cast<std::int32_t>(NrbfReader::kMaxArraySlots / 2);
    const auto within = NrbfWriter::Write(arrays(half));
    ASSERT_TRUE(within);
    // Shows that a short stream can declare a great many slots, so the input's size does not bound
    // them.
    EXPECT_LT(within.Value().size(), 200u);
    EXPECT_TRUE(NrbfReader::Read(within.Value()));

    const auto beyond = NrbfWriter::Write(arrays(half + 1));
    ASSERT_TRUE(beyond);
    const auto refused = NrbfReader::Read(beyond.Value());
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("slots in all"), std::string::npos) << refused.Error();
}

}  // namespace
}  // namespace platform
