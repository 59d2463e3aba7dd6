/*
 * Checks that NrbfWriter produces the exact bytes expected, keeps values intact and refuses graphs
 * that contradict their class declarations. Fixture files are read into graphs and written back
 * for comparison, so those tests rely on NrbfReader as well. The other graphs are built by hand
 * from a class description and a list of values in the same order. Null runs are checked on the
 * raw bytes cut out of a written array.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened is reported here and gives empty bytes; the caller carries on.
Bytes Fixture(const std::string& name) {
    std::ifstream file(std::string(DUSKLORE_NRBF_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

std::shared_ptr<const NrbfClassInfo> Class(std::string name, std::vector<std::string> members,
                                           std::vector<NrbfMemberType> types) {
    return std::make_shared<const NrbfClassInfo>(
        NrbfClassInfo{std::move(name), "", std::move(members), std::move(types)});
}

// Neither the number nor the types of the values are compared with the class here, which lets the
// refusal test build graphs that break their declaration.
NrbfValue Object(const std::shared_ptr<const NrbfClassInfo>& info, std::vector<NrbfValue> values) {
    return NrbfObjectPtr(std::make_shared<const NrbfObject>(info, std::move(values)));
}

// The platform's formatter wrote these; reading and writing them again gives the same bytes,
// shared strings, shared arrays, negative value-type ids and null runs included.
TEST(NrbfWriter, ReproducesGoldenFilesByteForByte) {
    for (const char* name :
         {"absent.bin", "empty_stages.bin", "one_stage.bin", "many_stages.bin", "big_list.bin"}) {
        const Bytes golden = Fixture(name);
        // The reader's graph is the writer's input, so anything the reader drops or merges shows
        // up as a byte difference too.
        const auto graph = NrbfReader::Read(golden);
        ASSERT_TRUE(graph) << name << ": " << graph.Error();
        const auto written = NrbfWriter::Write(graph.Value());
        ASSERT_TRUE(written) << name << ": " << written.Error();
        EXPECT_EQ(written.Value(), golden) << name;
    }
}

// The bytes that follow an array's header for the given slots: N marks a null, O an object.
Bytes ArrayTail(const std::string& slots) {
    const auto node = Class("Node", {}, {});
    std::vector<NrbfValue> items;
    for (const char slot : slots) {
        // A new object for each O, so each gets an id of its own: the array is 1, then 2, 3 and so
        // on.
        items.push_back(slot == 'O' ? Object(node, {}) : NrbfValue{});
    }
    const NrbfValue array = NrbfArrayPtr(
        std::make_shared<const NrbfArray>(NrbfMemberType::SystemClass("Node"), std::move(items)));
    const auto written = NrbfWriter::Write(array);
    EXPECT_TRUE(written) << written.Error();
    const Bytes& bytes = written.Value();
    // Header (17), BinaryArray record up to its element type name "Node" (20).
    const std::size_t start = 17 + 20;
    // Slots hold references, and the objects follow the array, so the first object record ends the
    // tail. The search goes by byte value: an id or run count equal to that record type would cut
    // the tail short, as the id 4 of a third object would.
    const auto end =
        std::find(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(),
                  static_cast<std::uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes));
    // With no object in the array, all that follows the slots is the message end byte, which is
    // dropped.
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 end == bytes.end() ? bytes.end() - 1 : end);
}

TEST(NrbfWriter, WritesNullsAsRuns) {
    // A reference is its record type and a four-byte id, low byte first.
    const auto ref = [](std::uint8_t id) { return Bytes{0x09, id, 0, 0, 0}; };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    };
    struct Case {
        std::string slots;
        Bytes tail;
    };
    // 255 is the most one count byte can hold; 256 needs the four-byte form, 00 01 00 00. In ONNON
    // the second object splits the nulls into a run of two and a single one.
    const std::vector<Case> cases = {
        {"N", {0x0A}},                          // a single null has its own record
        {"NN", {0x0D, 0x02}},                   // a short run counts in one byte
        {std::string(255, 'N'), {0x0D, 0xFF}},  // the longest one-byte run
        {std::string(256, 'N'), {0x0E, 0x00, 0x01, 0x00, 0x00}},  // longer runs count in four
        {"ONNON", join({ref(2), {0x0D, 0x02}, ref(3), {0x0A}})},  // runs end at each object
        {"OO", join({ref(2), ref(3)})},                           // no run at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArrayTail(c.slots), c.tail)
            << c.slots.size() << " slots " << c.slots.substr(0, 8);
    }
}

TEST(NrbfWriter, RoundTripsEveryPrimitiveType) {
    using P = NrbfPrimitiveType;
    // Lowest signed and highest unsigned values show a wrong width or sign, and 1e300 does not fit
    // in a single.
    const std::vector<std::pair<P, NrbfValue>> members = {
        {P::Boolean, true},
        {P::Byte, std::uint8_t{255}},
        {P::SByte, std::int8_t{-128}},
        {P::Int16, std::int16_t{-32768}},
        {P::UInt16, std::uint16_t{65535}},
        {P::Int32, std::numeric_limits<std::int32_t>::min()},
        {P::UInt32, std::numeric_limits<std::uint32_t>::max()},
        {P::Int64, std::numeric_limits<std::int64_t>::min()},
        {P::UInt64, std::numeric_limits<std::uint64_t>::max()},
        {P::Single, -0.1f},
        {P::Double, 1e300},
    };
    std::vector<std::string> names;
    std::vector<NrbfMemberType> types;
    std::vector<NrbfValue> values;
    for (const auto& [type, value] : members) {
        // The size is taken before the name is added, so the names run from m0 to m10.
        names.push_back("m" + std::to_string(names.size()));
        types.push_back(NrbfMemberType::Primitive(type));
        values.push_back(value);
    }
    // Added after the loop, so the indexes of members still match those of the written values.
    names.push_back("doubles");
    types.push_back(NrbfMemberType{NrbfBinaryType::PrimitiveArray, P::Double, "", ""});
    values.push_back(NrbfArrayPtr(std::make_shared<const NrbfArray>(
        NrbfMemberType::Primitive(P::Double), std::vector<NrbfValue>{0.5, -2.0})));

    // The names are passed as a copy because the failure messages below still use them.
    const auto written = NrbfWriter::Write(Object(Class("All", names, types), values));
    ASSERT_TRUE(written) << written.Error();
    const auto read = NrbfReader::Read(written.Value());
    ASSERT_TRUE(read) << read.Error();
    const auto& object = *std::get<NrbfObjectPtr>(read.Value());
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The variants compare by held type as well as value, so a number read back in another
        // integer type would fail.
        EXPECT_EQ(object.Values()[i], members[i].second) << names[i];
    }
    // The array read back is a new one, so its items are compared rather than the pointers.
    const auto& doubles = *std::get<NrbfArrayPtr>(object.Values().back());
    EXPECT_EQ(doubles.Items(), (std::vector<NrbfValue>{0.5, -2.0}));
}

TEST(NrbfWriter, RefusesGraphsThatBreakTheirDeclarations) {
    const auto one = Class("One", {"n"}, {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)});
    const auto text = Class("Text", {"s"}, {NrbfMemberType::String()});
    struct Case {
        const char* what;
        NrbfValue root;
        const char* message;
    };
    // An array can be a root too, as ArrayTail shows, but a bare number cannot. The third case
    // holds a 64-bit 1 where 32 bits are declared: the value would fit, yet the type must match.
    // The byte FF occurs nowhere in valid UTF-8.
    const std::vector<Case> cases = {
        {"no root object", NrbfValue{std::int32_t{1}}, "root must be"},
        {"too few values", Object(one, {}), "0 values for 1 members"},
        {"wrong primitive", Object(one, {std::int64_t{1}}), "declared primitive type"},
        {"string that is not UTF-8", Object(text, {MakeNrbfString("\xff")}), "UTF-8"},
    };
    for (const Case& c : cases) {
        const auto result = NrbfWriter::Write(c.root);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find(c.message), std::string::npos)
            << c.what << ": " << result.Error();
    }
}

}  // namespace
}  // namespace platform
