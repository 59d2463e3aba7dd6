/*
 * Turns the progress tree into JSON and back. Writing descends from ToJson through Stage to Badge,
 * and ToText prints the result. Reading starts in FromText, which parses and hands the document to
 * FromJson; that descends through ReadList to ReadStage and ReadBadge, and the first item that
 * fails ends its list and goes up as a Status. The demand travels down to the stages, where it
 * decides which keys may be absent. The check for repeated names comes last, on a complete tree.
 */
#include "progress/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/serialization/ObjectReader.h"
#include "progress/KindNames.h"

namespace Dusklore {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using platform::JsonValue;
using platform::ObjectReader;
using platform::Status;

ordered_json Text(const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

// The float as the double of its shortest decimal form, so the text shows 0.1 rather than
// 0.10000000149011612; kept only when it reads back as the same float.
ordered_json Number(float value) {
    // JSON cannot express NaN or infinity, so such a value becomes null and reads back as the
    // field's empty value.
    if (!std::isfinite(value)) {
        return ordered_json(nullptr);
    }
    // to_chars adds no terminator and strtod needs one, hence the byte held back from the range it
    // may fill.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *written.ptr = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    // 0.1f prints as "0.1", which parses to the double 0.1 and narrows to the same float, so 0.1
    // is kept. strtod obeys the C locale: where the decimal mark is a comma it stops after "0",
    // the comparison fails, and the widened float is written instead, longer but exact.
    return ordered_json(static_cast<float>(shortest) == value ? shortest
                                                              : static_cast<double>(value));
}

ordered_json Badge(const Achievement& a) {
    return ordered_json{{"kind", static_cast<std::int32_t>(a.kind)},
                        {"data", Number(a.data)},
                        {"completed", a.completed}};
}

ordered_json Stage(const StageData& s) {
    // Stays null for an absent list, while a list without items becomes []; ReadList keeps the two
    // apart in the same way.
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

// A missing key or null leaves the record's empty value, as the text copy writes absent
// texts and lists as null.
template <typename T, typename Read>
void ReadList(ObjectReader& r, const char* key, std::optional<RecordList<T>>& out, Read read) {
    const auto v = r.Take(key);
    if (!v || v->Json().is_null()) return;
    if (!v->Json().is_array()) {
        r.Check(v->Expected("a list"));
        return;
    }
    // Items gather in a local list, so a failure partway leaves `out` as it was instead of half
    // filled.
    RecordList<T> list;
    for (std::size_t i = 0; i < v->Json().size(); ++i) {
        T item;
        if (Status s = read(v->Item(i), item); !s) {
            r.Check(s);
            return;
        }
        list.Add(std::move(item));
    }
    out = std::move(list);
}

Status ReadBadge(const JsonValue& v, Achievement& a) {
    ObjectReader r(v);
    if (auto kind = r.Take("kind"); kind && !kind->Json().is_null()) {
        r.Check(platform::ReadEnumNumber(*kind, a.kind));
    }
    return r.Nullable("data", a.data).Nullable("completed", a.completed).Finish();
}

Status ReadStage(const JsonValue& v, StageData& s, GameDataJson::Demand demand) {
    ObjectReader r(v);
    if (demand == GameDataJson::Demand::Saveable) {
        r.Required("name", s.name).Required("level", s.level);
        // Looked at only when both required reads went well, so that an earlier error is the one
        // reported. A key that is present can still hold null or an empty text, and the game finds
        // records by name.
        if (r.Ok() && (!s.name || s.name->empty())) {
            return v.Member("name").Expected("the name of the stage's scene");
        }
    }
    r.Nullable("name", s.name)
        .Nullable("title", s.title)
        .Nullable("level", s.level)
        .Nullable("enabled", s.enabled)
        .Nullable("completed", s.completed)
        .Nullable("timeElapsed", s.timeElapsed)
        .Nullable("attempts", s.attempts);
    ReadList<Achievement>(r, "achievements", s.achievements, ReadBadge);
    return r.Finish();
}

// The game finds a stage's record by its scene name, so it never writes two of one name.
Status NamesOnce(const JsonValue& root, const GameData& data) {
    if (!data.stages) return Status::Success();
    std::set<std::string> names;
    for (std::size_t i = 0; i < data.stages->Count(); ++i) {
        // Needs a name in each stage: ReadStage has refused absent ones under Saveable, the only
        // demand that leads here.
        const std::string& name = *(*data.stages)[i].name;
        // The set refuses a name it already holds, and the error points at the later stage: for
        // the names A, B, A that is item 2.
        if (!names.insert(name).second) {
            return root.Member("stages").Item(i).Member("name").Fail("a second stage named \"" +
                                                                     name + "\"");
        }
    }
    return Status::Success();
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

platform::Result<GameData> GameDataJson::FromJson(const json& document, const std::string& file,
                                                  Demand demand) {
    platform::JsonDocument source(file);
    const JsonValue root(document, source);
    GameData data;
    ObjectReader r(root);
    r.Nullable("name", data.name)
        .Nullable("developer", data.developer)
        .Nullable("version", data.version);
    ReadList<StageData>(r, "stages", data.stages, [demand](const JsonValue& v, StageData& s) {
        return ReadStage(v, s, demand);
    });
    Status s = r.Finish();
    // Finish has to succeed first, since NamesOnce dereferences the name of each stage.
    if (s && demand == Demand::Saveable) s = NamesOnce(root, data);
    if (!s) return platform::Result<GameData>::Failure(s.Error());
    return platform::Result<GameData>(std::move(data));
}

platform::Result<GameData> GameDataJson::FromText(std::string_view text, const std::string& file,
                                                  Demand demand) {
    auto document = platform::JsonDocument(file).Parse(text);
    if (!document) return platform::Result<GameData>::Failure(document.Error());
    return FromJson(*document, file, demand);
}

}  // namespace Dusklore
