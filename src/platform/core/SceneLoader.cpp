#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/LoadContext.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int kMaxIncludeDepth = 8;

bool ValidName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos;
}

class Reader {
  public:
    Reader(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {
        ctx_.scene = &scene;
    }

    Status Objects(const json& root, const std::string& at, SceneObject* parent, int depth) {
        if (!root.is_object()) return Fail(at, "expected {\"objects\": [...]}");
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() != "objects") return Fail(at, "unknown key \"" + it.key() + "\"");
        }
        if (!root.contains("objects") || !root["objects"].is_array()) {
            return Fail(at, "expected {\"objects\": [...]}");
        }
        return List(root["objects"], at + "objects", parent, depth);
    }

    Status Finish() {
        for (auto& fixup : ctx_.fixups) {
            if (Status s = fixup(); !s) return Status::Failure(file_ + ": " + s.Error());
        }
        return Status::Success();
    }

  private:
    Status Fail(const std::string& at, const std::string& message) const {
        return Status::Failure(file_ + ": " + (at.empty() ? "" : at + ": ") + message);
    }

    Status List(const json& list, const std::string& at, SceneObject* parent, int depth) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = at + "[" + std::to_string(i) + "]";
            if (Status s = Object(list[i], here, parent, depth); !s) return s;
        }
        return Status::Success();
    }

    Status Placement(const json& o, const std::string& at, SceneObject& obj) {
        Transform& t = obj.GetTransform();
        if (o.contains("position")) {
            Vector2 p;
            if (Status s = FieldTraits<Vector2>::Read(o["position"], p, ctx_); !s) {
                return Fail(at + " position", s.Error());
            }
            t.SetLocalPosition(p);
        }
        if (o.contains("rotation")) {
            float r = 0;
            if (Status s = fields::ReadFloat(o["rotation"], r); !s)
                return Fail(at + " rotation", s.Error());
            t.SetLocalRotation(r);
        }
        if (o.contains("scale")) {
            Vector2 sc;
            if (Status s = FieldTraits<Vector2>::Read(o["scale"], sc, ctx_); !s) {
                return Fail(at + " scale", s.Error());
            }
            t.SetLocalScale(sc);
        }
        if (o.contains("active")) {
            if (!o["active"].is_boolean()) return Fail(at + " active", "expected true or false");
            obj.SetActive(o["active"].get<bool>());
        }
        if (o.contains("name")) {
            if (!o["name"].is_string()) return Fail(at + " name", "expected a text");
            obj.SetName(o["name"].get<std::string>());
        }
        return Status::Success();
    }

    Status Include(const json& o, const std::string& at, SceneObject* parent, int depth) {
        static const char* allowed[] = {"include",  "name",     "active",
                                        "position", "rotation", "scale"};
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::find(std::begin(allowed), std::end(allowed), it.key()) == std::end(allowed)) {
                return Fail(at, "unknown key \"" + it.key() + "\" in an include");
            }
        }
        if (!o["include"].is_string() || !ValidName(o["include"].get<std::string>())) {
            return Fail(at + " include", "expected a piece name");
        }
        if (depth >= kMaxIncludeDepth) return Fail(at, "includes nested too deep (a cycle?)");
        const std::string piece = o["include"].get<std::string>();
        const std::string path = AssetPaths::Resolve("scenes/pieces/" + piece + ".json");
        auto text = Files::ReadAllText(path);
        if (!text) return Fail(at + " include", "no piece \"" + piece + "\"");
        json pieceJson = json::parse(*text, nullptr, false);
        if (pieceJson.is_discarded())
            return Fail(at + " include", "piece \"" + piece + "\" is not valid JSON");
        const std::size_t before =
            parent ? parent->GetTransform().ChildCount() : scene_.Roots().size();
        const std::string outerFile = file_;
        file_ = path;
        Status s = Objects(pieceJson, "", parent, depth + 1);
        file_ = outerFile;
        if (!s) return s;
        const std::size_t after =
            parent ? parent->GetTransform().ChildCount() : scene_.Roots().size();
        const bool overrides = o.size() > 1;
        if (overrides) {
            if (after - before != 1) return Fail(at, "overrides need a piece with one root object");
            SceneObject& placed =
                parent ? parent->GetTransform().Child(static_cast<int>(before))->Owner()
                       : *scene_.Roots()[before];
            return Placement(o, at, placed);
        }
        return Status::Success();
    }

    Status Object(const json& o, const std::string& at, SceneObject* parent, int depth) {
        if (!o.is_object()) return Fail(at, "expected an object");
        if (o.contains("include")) return Include(o, at, parent, depth);
        static const char* allowed[] = {"name",     "active", "layer",      "position",
                                        "rotation", "scale",  "components", "children"};
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::find(std::begin(allowed), std::end(allowed), it.key()) == std::end(allowed)) {
                return Fail(at, "unknown key \"" + it.key() + "\"");
            }
        }
        if (!o.contains("name") || !o["name"].is_string())
            return Fail(at, "an object needs a \"name\" text");
        SceneObject& obj = scene_.CreateObject(o["name"].get<std::string>(), parent);
        const std::string here = at + " \"" + obj.Name() + "\"";
        if (Status s = Placement(o, here, obj); !s) return s;
        if (o.contains("layer")) {
            int layer = 0;
            if (!fields::ReadInt(o["layer"], layer) || layer < 0 || layer > 31) {
                return Fail(here + " layer", "expected a layer 0 to 31");
            }
            obj.SetLayer(layer);
        }
        if (o.contains("components")) {
            if (!o["components"].is_array()) return Fail(here + " components", "expected a list");
            for (std::size_t i = 0; i < o["components"].size(); ++i) {
                const std::string ca = here + " components[" + std::to_string(i) + "]";
                if (Status s = Component(o["components"][i], ca, obj); !s) return s;
            }
        }
        if (o.contains("children")) {
            if (!o["children"].is_array()) return Fail(here + " children", "expected a list");
            if (Status s = List(o["children"], here + " children", &obj, depth); !s) return s;
        }
        return Status::Success();
    }

    Status Component(const json& c, const std::string& at, SceneObject& obj) {
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
            return Fail(at, "a component needs a \"class\" text");
        }
        const std::string className = c["class"].get<std::string>();
        const ClassInfo* info = ComponentRegistry::FindByName(className);
        if (!info) return Fail(at, "unknown component class \"" + className + "\"");
        if (!info->create) return Fail(at, "component class \"" + className + "\" is abstract");
        std::unique_ptr<platform::Component> component = info->create();
        platform::Component& ref = *component;
        bool enabled = true;
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "class") continue;
            if (key == "enabled") {
                if (!it->is_boolean()) return Fail(at + " enabled", "expected true or false");
                enabled = it->get<bool>();
                continue;
            }
            const FieldInfo* field = info->FindField(key);
            if (!field) return Fail(at, "unknown field " + className + "." + key);
            ctx_.self = &obj;
            ctx_.where = at + " " + className + "." + key;
            if (Status s = field->read(ref, *it, ctx_); !s) {
                return Fail(at + " " + className + "." + key, s.Error());
            }
        }
        platform::Component* added = obj.AddComponent(std::move(component));
        added->SetEnabled(enabled);
        return Status::Success();
    }

    Scene& scene_;
    std::string file_;
    LoadContext ctx_;
};

}  // namespace

bool SceneLoader::Exists(const std::string& name) {
    return ValidName(name) && name.find('/') == std::string::npos &&
           Files::Exists(AssetPaths::Resolve("scenes/" + name + ".json"));
}

Result<std::unique_ptr<Scene>> SceneLoader::Load(const std::string& name) {
    using R = Result<std::unique_ptr<Scene>>;
    if (!ValidName(name) || name.find('/') != std::string::npos) {
        return R::Failure("bad scene name \"" + name + "\"");
    }
    return LoadFile(AssetPaths::Resolve("scenes/" + name + ".json"), name);
}

Result<std::unique_ptr<Scene>> SceneLoader::LoadFile(const std::string& path,
                                                     const std::string& name) {
    auto text = Files::ReadAllText(path);
    if (!text)
        return Result<std::unique_ptr<Scene>>::Failure("no scene \"" + name + "\" (" +
                                                       text.Error() + ")");
    return Parse(*text, path, name);
}

Result<std::unique_ptr<Scene>> SceneLoader::Parse(const std::string& text, const std::string& file,
                                                  const std::string& name) {
    using R = Result<std::unique_ptr<Scene>>;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return R::Failure(file + ": not valid JSON at byte " + std::to_string(e.byte));
    }
    auto scene = std::make_unique<Scene>(name);
    Reader reader(*scene, file);
    if (Status s = reader.Objects(root, "", nullptr, 0); !s) return R::Failure(s.Error());
    if (Status s = reader.Finish(); !s) return R::Failure(s.Error());
    scene->ForEachObject([](SceneObject& o) {
        for (const auto& c : o.Components()) c->OnValidate();
    });
    return Result<std::unique_ptr<Scene>>(std::move(scene));
}

}  // namespace platform
