#include "platform/animation/AnimatorController.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Services.h"
#include "platform/serialization/ObjectReader.h"
#include "platform/storage/AssetPaths.h"

namespace platform {
namespace {
using Controller = AnimatorController;
using Type = Controller::Parameter::Type;

Status ReadParameter(const JsonValue& v, Controller& c) {
    Controller::Parameter parameter;
    ObjectReader r(v);
    r.Required("name", parameter.name)
        .Required("type", parameter.type)
        .Field("default", parameter.defaultValue);
    if (!r.Ok()) return r.Finish();
    if (parameter.name.empty()) return v.Member("name").Expected("a name");
    if (c.FindParameter(parameter.name) >= 0) {
        return v.Member("name").Fail("\"" + parameter.name + "\" is named twice");
    }
    c.parameters.push_back(std::move(parameter));
    return r.Finish();
}

// `next` is named here and looked up once every state is known.
Status ReadState(const JsonValue& v, Controller& c, std::string& next) {
    Controller::State state;
    std::string speedParameter;
    ObjectReader r(v);
    r.Required("name", state.name)
        .Field("speed", state.speed)
        .Field("speedParameter", speedParameter)
        .Field("next", next);
    if (!r.Ok()) return r.Finish();
    if (state.name == "any" || c.FindState(state.name) >= 0) {
        return v.Member("name").Fail("\"" + state.name + "\" cannot be used");
    }
    if (auto clip = r.TakeRequired("clip")) {
        auto parsed = AnimationClip::Parse(*clip);
        if (!parsed) return Status::Failure(parsed.Error());
        state.clip = std::move(*parsed);
    }
    if (r.Has("speedParameter")) {
        state.speedParameter = c.FindParameter(speedParameter);
        if (state.speedParameter < 0 || c.parameters[state.speedParameter].type != Type::Float) {
            return v.Member("speedParameter").Fail("no float parameter \"" + speedParameter + "\"");
        }
    }
    if (Status s = r.Finish(); !s) return s;
    c.states.push_back(std::move(state));
    return Status::Success();
}

Status ReadTransition(const JsonValue& v, Controller& c) {
    std::string from;
    std::string to;
    std::string trigger;
    ObjectReader r(v);
    r.Required("from", from).Required("to", to).Required("trigger", trigger);
    if (!r.Ok()) return r.Finish();
    Controller::Transition transition;
    transition.from = from == "any" ? -1 : c.FindState(from);
    if (from != "any" && transition.from < 0) {
        return v.Member("from").Fail("no state \"" + from + "\"");
    }
    transition.to = c.FindState(to);
    if (transition.to < 0) return v.Member("to").Fail("no state \"" + to + "\"");
    transition.trigger = c.FindParameter(trigger);
    if (transition.trigger < 0 || c.parameters[transition.trigger].type != Type::Trigger) {
        return v.Member("trigger").Fail("no trigger \"" + trigger + "\"");
    }
    c.transitions.push_back(transition);
    return r.Finish();
}

// Reads each item of a list with `read`.
template <typename Read>
Status ReadList(const JsonValue& list, Read read) {
    if (!list.Json().is_array()) return list.Expected("a list");
    for (std::size_t i = 0; i < list.Json().size(); ++i) {
        if (Status s = read(list.Item(i)); !s) return s;
    }
    return Status::Success();
}

Status ReadStates(const JsonValue& list, Controller& c) {
    if (!list.Json().is_array() || list.Json().empty()) {
        return list.Expected("a list of at least one state");
    }
    std::vector<std::string> next(list.Json().size());
    std::size_t i = 0;
    if (Status s = ReadList(list, [&](const JsonValue& v) { return ReadState(v, c, next[i++]); });
        !s) {
        return s;
    }
    for (std::size_t k = 0; k < next.size(); ++k) {
        if (next[k].empty()) continue;
        c.states[k].next = c.FindState(next[k]);
        if (c.states[k].next < 0) {
            return list.Item(k).Member("next").Fail("no state \"" + next[k] + "\"");
        }
    }
    return Status::Success();
}

Status Read(const JsonValue& v, Controller& c) {
    ObjectReader r(v);
    if (auto parameters = r.Take("parameters")) {
        r.Check(ReadList(*parameters, [&](const JsonValue& p) { return ReadParameter(p, c); }));
    }
    if (auto states = r.TakeRequired("states")) r.Check(ReadStates(*states, c));
    if (auto transitions = r.Take("transitions")) {
        r.Check(ReadList(*transitions, [&](const JsonValue& t) { return ReadTransition(t, c); }));
    }
    std::string defaultState;
    r.Required("defaultState", defaultState);
    if (r.Ok()) {
        c.defaultState = c.FindState(defaultState);
        if (c.defaultState < 0) {
            r.Check(v.Member("defaultState").Fail("no state \"" + defaultState + "\""));
        }
    }
    return r.Finish();
}
}  // namespace

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

Result<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                     const std::string& file) {
    JsonDocument document(file);
    auto json = document.Parse(text);
    if (!json) return Result<AnimatorController>::Failure(json.Error());
    AnimatorController controller;
    if (Status s = Read(JsonValue(*json, document), controller); !s)
        return Result<AnimatorController>::Failure(s.Error());
    return controller;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(
    const std::string& name) {
    using Shared = std::shared_ptr<const AnimatorController>;
    struct Cache {
        std::map<std::string, Shared> loaded;
    };
    std::map<std::string, Shared>& loaded = Services::Get<Cache>().loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        return Result<Shared>::Failure("bad animator controller name \"" + name + "\"");
    }
    const std::string path = AssetPaths::Resolve("animations/" + name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Shared>::Failure("cannot read the animator controller \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = Parse(text.str(), path);
    if (!parsed) return Result<Shared>::Failure(parsed.Error());
    parsed->name = name;
    Shared shared = std::make_shared<const AnimatorController>(std::move(*parsed));
    loaded[name] = shared;
    return shared;
}

}  // namespace platform
