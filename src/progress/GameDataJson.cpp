#include "progress/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonShapeError.h"

namespace Dusklore {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using platform::JsonFields;

ordered_json Text(const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

// The float as the double of its shortest decimal form, so the text shows 0.1 rather than
// 0.10000000149011612; kept only when it reads back as the same float.
ordered_json Number(float value) {
    if (!std::isfinite(value)) {
        return ordered_json(nullptr);
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *written.ptr = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    return ordered_json(static_cast<float>(shortest) == value ? shortest
                                                              : static_cast<double>(value));
}

ordered_json Badge(const Achievement& a) {
    return ordered_json{{"kind", static_cast<std::int32_t>(a.kind)},
                        {"data", Number(a.data)},
                        {"completed", a.completed}};
}

ordered_json Stage(const StageData& s) {
    ordered_json badges = nullptr;
    if (s.achievements) {
        badges = ordered_json::array();
        for (const Achievement& a : *s.achievements) {
            badges.push_back(Badge(a));
        }
    }
    return ordered_json{{"name", Text(s.name)},     {"title", Text(s.title)},
                        {"level", s.level},         {"enabled", s.enabled},
                        {"completed", s.completed}, {"timeElapsed", Number(s.timeElapsed)},
                        {"attempts", s.attempts},   {"achievements", badges}};
}

template <typename T, typename Read>
std::optional<RecordList<T>> ReadList(const JsonFields& fields, const char* key, Read read) {
    const json* array = fields.Array(key);
    if (array == nullptr) {
        return std::nullopt;
    }
    RecordList<T> list;
    const std::string path = fields.PathOf(key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        list.Add(read((*array)[i], JsonFields::ItemPath(path, i)));
    }
    return list;
}

Achievement ReadBadge(const json& object, const std::string& path) {
    const JsonFields fields(object, path);
    Achievement a;
    a.kind = static_cast<Achievement::KIND>(fields.Int32("kind"));
    a.data = fields.Single("data");
    a.completed = fields.Boolean("completed");
    return a;
}

StageData ReadStage(const json& object, const std::string& path) {
    const JsonFields fields(object, path);
    StageData s;
    s.name = fields.Text("name");
    s.title = fields.Text("title");
    s.level = fields.Int32("level");
    s.enabled = fields.Boolean("enabled");
    s.completed = fields.Boolean("completed");
    s.timeElapsed = fields.Single("timeElapsed");
    s.attempts = fields.Int32("attempts");
    s.achievements = ReadList<Achievement>(fields, "achievements", ReadBadge);
    return s;
}

}  // namespace

ordered_json GameDataJson::ToJson(const GameData& data) {
    ordered_json stages = nullptr;
    if (data.stages) {
        stages = ordered_json::array();
        for (const StageData& s : *data.stages) {
            stages.push_back(Stage(s));
        }
    }
    return ordered_json{{"name", Text(data.name)},
                        {"developer", Text(data.developer)},
                        {"version", Text(data.version)},
                        {"stages", stages}};
}

std::string GameDataJson::ToText(const GameData& data) {
    // Texts that are not UTF-8 come out with replacement characters instead of failing.
    return ToJson(data).dump(4, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

platform::Result<GameData> GameDataJson::FromJson(const json& document) {
    try {
        const JsonFields fields(document, "GameData");
        GameData data;
        data.name = fields.Text("name");
        data.developer = fields.Text("developer");
        data.version = fields.Text("version");
        data.stages = ReadList<StageData>(fields, "stages", ReadStage);
        return platform::Result<GameData>(std::move(data));
    } catch (const platform::JsonShapeError& error) {
        return platform::Result<GameData>::Failure(
            std::string("progress JSON has the wrong shape: ") + error.what());
    }
}

platform::Result<GameData> GameDataJson::FromText(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // parse errors, and numbers out of range
        return platform::Result<GameData>::Failure(std::string("progress JSON cannot be parsed: ") +
                                                   error.what());
    }
    return FromJson(document);
}

}  // namespace Dusklore
