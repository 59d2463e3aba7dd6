/*
 * Turns an animator controller file into a checked state machine whose references are list indexes
 * instead of names. Load finds the file by name, Parse turns its text into JSON, and a reader
 * fills the controller section by section, stopping at the first error. Parameters are read before
 * states and states before transitions, because each section looks up names in the ones before it.
 * Whoever plays the result can use the indexes without checking them again, apart from -1 where a
 * reference is optional. Successful loads are cached by name and shared.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Services.h"
#include "platform/storage/AssetPaths.h"

namespace platform {
namespace {
using Json = nlohmann::json;
using Controller = AnimatorController;

// Fills a controller from JSON while holding the file name for messages. On failure the controller
// is left half filled, and Parse drops it.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    Status Read(const Json& j, Controller& c) {
        if (!j.is_object()) return Fail("", "expected an object");
        // Unknown keys are errors, so a misspelt optional section such as "transition" is reported
        // instead of being taken as absent.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "parameters" && k != "defaultState" && k != "states" && k != "transitions") {
                return Fail("", "unknown key \"" + k + "\"");
            }
        }
        if (Status s = Parameters(j, c); !s) return s;
        if (Status s = States(j, c); !s) return s;
        if (Status s = Transitions(j, c); !s) return s;
        // The default state is looked up last, once the states exist. It has to be given even when
        // there is only one state.
        if (!j.contains("defaultState") || !j["defaultState"].is_string())
            return Fail("defaultState", "expected a state name");
        c.defaultState = c.FindState(j["defaultState"].get<std::string>());
        if (c.defaultState < 0)
            return Fail("defaultState",
                        "no state \"" + j["defaultState"].get<std::string>() + "\"");
        return Status::Success();
    }

  private:
    // Builds messages such as: file: states[1].next: no state "run". An empty place leaves out the
    // middle part.
    Status Fail(const std::string& where, const std::string& what) const {
        return Status::Failure(file_ + (where.empty() ? "" : ": " + where) + ": " + what);
    }

    // Sets unknown to the first key outside the list, and leaves it alone when all keys are known.
    // The caller must have checked that j is an object.
    static bool Known(const Json& j, std::initializer_list<const char*> keys,
                      std::string& unknown) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (const char* k : keys) found = found || it.key() == k;
            if (!found) {
                unknown = it.key();
                return false;
            }
        }
        return true;
    }

    Status Parameters(const Json& j, Controller& c) {
        if (!j.contains("parameters")) return Status::Success();
        if (!j["parameters"].is_array()) return Fail("parameters", "expected a list");
        for (std::size_t i = 0; i < j["parameters"].size(); ++i) {
            const Json& p = j["parameters"][i];
            const std::string at = "parameters[" + std::to_string(i) + "]";
            std::string unknown;
            if (!p.is_object()) return Fail(at, "expected an object");
            if (!Known(p, {"name", "type", "default"}, unknown))
                return Fail(at, "unknown key \"" + unknown + "\"");
            // contains comes before each [] because j is const: the JSON library's const
            // operator[] needs the key to exist and does not add it.
            if (!p.contains("name") || !p["name"].is_string() ||
                p["name"].get<std::string>().empty()) {
                return Fail(at + ".name", "expected a name");
            }
            Controller::Parameter parameter;
            parameter.name = p["name"].get<std::string>();
            // Looks only at the parameters stored so far, so it is the second use of a name that
            // is reported. Unique names keep lookups by name unambiguous.
            if (c.FindParameter(parameter.name) >= 0)
                return Fail(at + ".name", "\"" + parameter.name + "\" is named twice");
            // A missing type and one that is not text both become "", which matches neither kind
            // and ends in the same error.
            const std::string type =
                p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
            if (type == "trigger")
                parameter.type = Controller::Parameter::Type::Trigger;
            else if (type == "float")
                parameter.type = Controller::Parameter::Type::Float;
            else
                return Fail(at + ".type", "expected \"trigger\" or \"float\"");
            if (p.contains("default")) {
                if (!p["default"].is_number() || !std::isfinite(p["default"].get<double>())) {
                    return Fail(at + ".default", "expected a number");
                }
                parameter.defaultValue = p["default"].get<float>();
            }
            c.parameters.push_back(std::move(parameter));
        }
        return Status::Success();
    }

    Status States(const Json& j, Controller& c) {
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
            return Fail("states", "expected a list of at least one state");
        }
        // Names given by "next", keyed by the index of the state that gives them. They wait here
        // because a state may name one further down the list, or itself.
        std::map<int, std::string> nextNames;
        for (std::size_t i = 0; i < j["states"].size(); ++i) {
            const Json& s = j["states"][i];
            const std::string at = "states[" + std::to_string(i) + "]";
            std::string unknown;
            if (!s.is_object()) return Fail(at, "expected an object");
            if (!Known(s, {"name", "clip", "speed", "speedParameter", "next"}, unknown)) {
                return Fail(at, "unknown key \"" + unknown + "\"");
            }
            Controller::State state;
            if (!s.contains("name") || !s["name"].is_string())
                return Fail(at + ".name", "expected a name");
            state.name = s["name"].get<std::string>();
            // "any" is reserved: as the "from" of a transition it stands for every state, so a
            // state of that name could not be told apart.
            if (state.name == "any" || c.FindState(state.name) >= 0)
                return Fail(at + ".name", "\"" + state.name + "\" cannot be used");
            if (!s.contains("clip")) return Fail(at + ".clip", "expected a clip");
            auto clip = AnimationClip::Parse(s["clip"], at + ".clip");
            if (!clip) return Fail("", clip.Error());
            state.clip = std::move(*clip);
            // Zero and negative speeds are accepted; the animator then holds the clip still or
            // plays it backwards.
            if (s.contains("speed")) {
                if (!s["speed"].is_number() || !std::isfinite(s["speed"].get<double>()))
                    return Fail(at + ".speed", "expected a number");
                state.speed = s["speed"].get<float>();
            }
            if (s.contains("speedParameter")) {
                const std::string name =
                    s["speedParameter"].is_string() ? s["speedParameter"].get<std::string>() : "";
                // A value that is not text was turned into "" above and finds nothing, as
                // Parameters refuses empty names. The test for -1 has to come before the type is
                // read, since it guards the index.
                state.speedParameter = c.FindParameter(name);
                if (state.speedParameter < 0 ||
                    c.parameters[state.speedParameter].type != Controller::Parameter::Type::Float) {
                    return Fail(at + ".speedParameter", "no float parameter \"" + name + "\"");
                }
            }
            if (s.contains("next")) {
                if (!s["next"].is_string()) return Fail(at + ".next", "expected a state name");
                // i is also the state's index in c.states, because each pass either adds exactly
                // one state or returns.
                nextNames[static_cast<int>(i)] = s["next"].get<std::string>();
            }
            c.states.push_back(std::move(state));
        }
        // With "idle" at 0 naming "run" as next and "run" at 1, nextNames holds {0: "run"} and
        // states[0].next becomes 1. The map is sorted by index, so the first bad name in file
        // order is reported.
        for (const auto& [index, name] : nextNames) {
            c.states[index].next = c.FindState(name);
            if (c.states[index].next < 0)
                return Fail("states[" + std::to_string(index) + "].next",
                            "no state \"" + name + "\"");
        }
        return Status::Success();
    }

    Status Transitions(const Json& j, Controller& c) {
        if (!j.contains("transitions")) return Status::Success();
        if (!j["transitions"].is_array()) return Fail("transitions", "expected a list");
        for (std::size_t i = 0; i < j["transitions"].size(); ++i) {
            const Json& t = j["transitions"][i];
            const std::string at = "transitions[" + std::to_string(i) + "]";
            std::string unknown;
            if (!t.is_object()) return Fail(at, "expected an object");
            if (!Known(t, {"from", "to", "trigger"}, unknown))
                return Fail(at, "unknown key \"" + unknown + "\"");
            auto text = [&](const char* key) {
                return t.contains(key) && t[key].is_string() ? t[key].get<std::string>() : "";
            };
            Controller::Transition transition;
            const std::string from = text("from");
            // -1 has two meanings here, "any" and a state not found, so the check below must look
            // at the text again to tell them apart.
            transition.from = from == "any" ? -1 : c.FindState(from);
            if (from != "any" && transition.from < 0)
                return Fail(at + ".from", "no state \"" + from + "\"");
            transition.to = c.FindState(text("to"));
            if (transition.to < 0) return Fail(at + ".to", "no state \"" + text("to") + "\"");
            // A float parameter is refused here because taking a transition sets its parameter
            // back to 0, which would wipe out the float's value.
            transition.trigger = c.FindParameter(text("trigger"));
            if (transition.trigger < 0 ||
                c.parameters[transition.trigger].type != Controller::Parameter::Type::Trigger) {
                return Fail(at + ".trigger", "no trigger \"" + text("trigger") + "\"");
            }
            // File order is kept because it is the priority: when several transitions could be
            // taken, the earliest wins.
            c.transitions.push_back(transition);
        }
        return Status::Success();
    }

    std::string file_;
};
}  // namespace

// An exact, case-sensitive search that gives -1 if nothing matches. The reader also calls it while
// the list is still growing; entries are only added at the end, so indexes found earlier stay
// right.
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
    // With exceptions switched off by the last argument, bad text gives a discarded value instead
    // of a throw, and the error can be returned as a result.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return Result<AnimatorController>::Failure(file + ": not valid JSON");
    AnimatorController controller;
    if (Status s = Reader(file).Read(j, controller); !s)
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
    // Only controllers that loaded well are stored, so a failed name is checked and read again at
    // the next call. The cache can be asked before the name check because a bad name never gets
    // into it.
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    // The name must be a plain file name, so that the path stays inside the animations folder:
    // "ui/menu" and "../menu" are refused, and so is "a..b".
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        return Result<Shared>::Failure("bad animator controller name \"" + name + "\"");
    }
    const std::string path = AssetPaths::Resolve("animations/" + name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Shared>::Failure("cannot read the animator controller \"" + path + "\"");
    // An empty file gives empty text, which Parse then reports as not valid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = Parse(text.str(), path);
    if (!parsed) return Result<Shared>::Failure(parsed.Error());
    // Parse does not know the name, and it has to be set now, as the shared controller is const
    // from the next step on.
    parsed->name = name;
    Shared shared = std::make_shared<const AnimatorController>(std::move(*parsed));
    loaded[name] = shared;
    return shared;
}

}  // namespace platform
