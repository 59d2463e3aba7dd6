#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serialization/ObjectReader.h"

using namespace platform;

namespace {

enum class Space { Local, World };

struct Part {
    float speed = 1;
};

// A small record of every kind of value, read the way every reader of the project reads.
struct Level {
    std::string name;
    float speed = 0;
    int count = 5;
    Space space = Space::Local;
    std::vector<Part> parts;
};

}  // namespace

template <>
struct platform::EnumNames<Space> {
    static constexpr std::pair<const char*, Space> kNames[] = {{"Local", Space::Local},
                                                               {"World", Space::World}};
};

template <>
struct platform::FieldTraits<Part> {
    static std::string TypeName() { return "part"; }
    static Status Read(const JsonValue& v, Part& out) {
        return ObjectReader(v).Field("speed", out.speed).Finish();
    }
};

namespace {

Result<Level> ReadLevel(const std::string& text) {
    JsonDocument document("level.json");
    auto json = document.Parse(text);
    if (!json) return Result<Level>::Failure(json.Error());
    Level level;
    ObjectReader r(JsonValue(*json, document));
    r.Required("name", level.name)
        .Field("speed", level.speed)
        .Field("count", level.count, NumberRange::Between(0, 31))
        .Field("space", level.space)
        .Field("parts", level.parts);
    if (Status s = r.Finish(); !s) return Result<Level>::Failure(s.Error());
    return level;
}

TEST(ObjectReader, ReadsWhatIsThereAndKeepsWhatIsNot) {
    const auto level =
        ReadLevel(R"({"name": "Cave", "space": "World", "parts": [{}, {"speed": 3}]})");
    ASSERT_TRUE(level) << level.Error();
    EXPECT_EQ(level->name, "Cave");
    EXPECT_EQ(level->count, 5);
    EXPECT_EQ(level->space, Space::World);
    ASSERT_EQ(level->parts.size(), 2u);
    EXPECT_EQ(level->parts[0].speed, 1);
    EXPECT_EQ(level->parts[1].speed, 3);
}

struct BadCase {
    const char* text;
    const char* message;
};

// Every refusal names the file and the place with a JSON pointer, in one wording.
TEST(ObjectReader, RefusesNamingTheFileAndThePlace) {
    const BadCase cases[] = {
        // Unknown keys, also below the top and with a '/' in them.
        {R"({"name": "A", "sped": 2})", "level.json: /sped: unknown key"},
        {R"({"name": "A", "parts": [{"speed": 1, "spead": 2}]})",
         "level.json: /parts/0/spead: unknown key"},
        {R"({"name": "A", "a/b": 1})", "level.json: /a~1b: unknown key"},
        // Wrong types.
        {R"({"name": "A", "speed": "fast"})",
         "level.json: /speed: expected a number, got \"fast\""},
        {R"({"name": 5})", "level.json: /name: expected a text, got 5"},
        {R"({"name": "A", "parts": {}})", "level.json: /parts: expected a list, got {}"},
        {R"({"name": "A", "parts": [{"speed": 1}, {"speed": true}]})",
         "level.json: /parts/1/speed: expected a number, got true"},
        {"[1, 2]", "level.json: expected an object, got [1,2]"},
        // Enumerations are checked against their names.
        {R"({"name": "A", "space": 7})", "level.json: /space: expected one of Local, World, got 7"},
        {R"({"name": "A", "space": "Orbit"})",
         "level.json: /space: expected one of Local, World, got \"Orbit\""},
        // Numbers out of the field's range and out of the type's.
        {R"({"name": "A", "count": 32})",
         "level.json: /count: expected an integer from 0 to 31, got 32"},
        {R"({"name": "A", "count": -1})",
         "level.json: /count: expected an integer from 0 to 31, got -1"},
        {R"({"name": "A", "count": 1.5})", "level.json: /count: expected an integer, got 1.5"},
        {R"({"name": "A", "count": 3000000000})",
         "level.json: /count: expected a 32-bit integer, got 3000000000"},
        {R"({"name": "A", "speed": 1e39})",
         "level.json: /speed: expected a number within the range of a 32-bit float, got 1e+39"},
        // A key that must be there, and text that is not JSON.
        {R"({"speed": 1})", "level.json: /name: missing"},
        {R"({"name": )", "level.json: not valid JSON at byte 10"},
    };
    for (const BadCase& c : cases) {
        const auto level = ReadLevel(c.text);
        ASSERT_FALSE(level) << c.text;
        EXPECT_EQ(level.Error(), c.message) << c.text;
    }
}

// The edges of a range are inside it.
TEST(ObjectReader, RangeEdgesAreAccepted) {
    for (const char* count : {"0", "31", "31.0"}) {
        const auto level = ReadLevel(std::string(R"({"name": "A", "count": )") + count + "}");
        EXPECT_TRUE(level) << count << ": " << level.Error();
    }
}

}  // namespace
