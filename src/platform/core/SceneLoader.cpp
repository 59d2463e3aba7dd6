/*
 * Builds a Scene from its JSON text, creating objects depth first in the order of the document and
 * pulling in pieces from other files. Parsing has three stages whose order matters: Document
 * creates objects and components, Finish runs the fixups that need all the objects to exist, and
 * then each component gets OnValidate. One LoadContext carries the current file, the current
 * object and the queued fixups through the first two. A failure in either of them discards the
 * partly built scene.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/LoadContext.h"
#include "platform/serialization/ObjectReader.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// The scene file is depth 0 and each piece adds one, so eight pieces can nest and an include
// inside the eighth fails. This also ends a piece that includes itself.
constexpr int kMaxIncludeDepth = 8;

// A slash inside the name is allowed, so "ui/button" can name a piece in a subfolder, while "../x"
// and "/x" are refused. Scene names are checked for slashes separately.
bool ValidName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos;
}

// Serves one parse. Fixups may hold the address of ctx_, so the Reader that ran Document must also
// run Finish, without being moved between.
class Reader {
  public:
    Reader(Scene& scene, std::string file, const SceneList& scenes) : ctx_(std::move(file)) {
        ctx_.scene = &scene;
        ctx_.scenes = &scenes;
    }

    Status Document(const nlohmann::json& root) {
        return Objects(JsonValue(root, ctx_), nullptr, 0);
    }

    // Runs the fixups in the order they were queued and stops at the first failure. A fixup must
    // not queue another here, as growing the vector would invalidate this loop.
    Status Finish() {
        for (auto& fixup : ctx_.fixups) {
            if (Status s = fixup(); !s) return s;
        }
        return Status::Success();
    }

  private:
    Scene& Built() { return *ctx_.scene; }

    // {"objects": [object, ...]}
    Status Objects(const JsonValue& v, SceneObject* parent, int depth) {
        ObjectReader r(v);
        if (auto objects = r.TakeRequired("objects")) r.Check(List(*objects, parent, depth));
        return r.Finish();
    }

    Status List(const JsonValue& list, SceneObject* parent, int depth) {
        if (!list.Json().is_array()) return list.Expected("a list");
        for (std::size_t i = 0; i < list.Json().size(); ++i) {
            if (Status s = Object(list.Item(i), parent, depth); !s) return s;
        }
        return Status::Success();
    }

    // The keys an object and an include share; each one given replaces what the object has.
    static void Placement(ObjectReader& r, SceneObject& obj) {
        // The locals start from the object's present values, and only keys that were given are
        // written back. An include without "position" thus keeps the position set in the piece.
        Transform& t = obj.GetTransform();
        std::string name = obj.Name();
        bool active = obj.ActiveSelf();
        Vector2 position = t.LocalPosition();
        float rotation = t.LocalRotation();
        Vector2 scale = t.LocalScale();
        r.Field("name", name)
            .Field("active", active)
            .Field("position", position)
            .Field("rotation", rotation)
            .Field("scale", scale);
        // All checks come before the first setter, so a bad scale doesn't leave the object with a
        // new position.
        if (!r.Ok()) return;
        // Physics and navigation take world coordinates within a hundred kilometres of the
        // origin, and a scale that keeps the shapes within them.
        const NumberRange positions = NumberRange::Between(-100000, 100000);
        const NumberRange scales = NumberRange::Between(-10000, 10000);
        if (r.Has("position") && !WithinRange(position, positions)) {
            r.Check(r.Object().Member("position").Expected("a number " + positions.Describe()));
            return;
        }
        if (r.Has("scale") && !WithinRange(scale, scales)) {
            r.Check(r.Object().Member("scale").Expected("a number " + scales.Describe()));
            return;
        }
        if (r.Has("name")) obj.SetName(name);
        if (r.Has("active")) obj.SetActive(active);
        if (r.Has("position")) t.SetLocalPosition(position);
        if (r.Has("rotation")) t.SetLocalRotation(rotation);
        if (r.Has("scale")) t.SetLocalScale(scale);
    }

    Status Object(const JsonValue& v, SceneObject* parent, int depth) {
        ObjectReader r(v);
        // Tested before "name" is required, since an include may leave the name to its piece.
        if (r.Has("include")) return Include(r, parent, depth);
        std::string name;
        r.Required("name", name);
        if (!r.Ok()) return r.Finish();
        SceneObject& obj = Built().CreateObject(name, parent);
        Placement(r, obj);
        int layer = obj.Layer();
        r.Field("layer", layer, NumberRange::Between(0, 31));
        if (r.Ok()) obj.SetLayer(layer);
        if (auto components = r.Take("components")) {
            if (!components->Json().is_array()) {
                r.Check(components->Expected("a list"));
            }
            // Testing Ok() first keeps the loop from starting on a value that is not a list, and
            // ends it at the first bad component.
            for (std::size_t i = 0; r.Ok() && i < components->Json().size(); ++i) {
                r.Check(Component(components->Item(i), obj));
            }
        }
        // Children keep the same depth: only includes count towards the limit, not the nesting of
        // objects.
        if (auto children = r.Take("children")) r.Check(List(*children, &obj, depth));
        return r.Finish();
    }

    // {"include": "piece", ...placement}: the objects of assets/scenes/pieces/<piece>.json.
    Status Include(ObjectReader& r, SceneObject* parent, int depth) {
        const JsonValue& v = r.Object();
        std::string piece;
        r.Required("include", piece);
        if (!r.Ok()) return r.Finish();
        if (!ValidName(piece)) return v.Member("include").Expected("a piece name");
        if (depth >= kMaxIncludeDepth) return v.Fail("includes nested too deep (a cycle?)");
        const std::string path = AssetPaths::Resolve("scenes/pieces/" + piece + ".json");
        auto text = Files::ReadAllText(path);
        if (!text) return v.Member("include").Fail("no piece \"" + piece + "\"");

        // While the piece is read the context names its file, so that errors point there; the
        // outer name is put back on success and on failure alike.
        const std::string outerFile = ctx_.File();
        ctx_.SetFile(path);
        auto pieceJson = ctx_.Parse(*text);
        // Counts the siblings so that the object added by the piece can be found afterwards.
        const std::size_t before =
            parent ? parent->GetTransform().ChildCount() : Built().Roots().size();
        Status s = pieceJson ? Objects(JsonValue(*pieceJson, ctx_), parent, depth + 1)
                             : Status::Failure(pieceJson.Error());
        ctx_.SetFile(outerFile);
        if (!s) return s;

        // "include" is itself one key, so a second one means that placement was given.
        const bool overrides = v.Json().size() > 1;
        if (!overrides) return r.Finish();
        const std::size_t after =
            parent ? parent->GetTransform().ChildCount() : Built().Roots().size();
        // With 3 siblings before and 4 after, the new object is at index 3. With 5 it would be
        // unclear which one to place. Only direct siblings count, so the piece's root may have
        // children.
        if (after - before != 1) return v.Fail("overrides need a piece with one root object");
        SceneObject& placed = parent
                                  ? parent->GetTransform().Child(static_cast<int>(before))->Owner()
                                  : *Built().Roots()[before];
        // Applied after the piece's own values, so the keys of the include win.
        Placement(r, placed);
        return r.Finish();
    }

    // {"class": "Name", "enabled": flag, then the class's fields by name}
    Status Component(const JsonValue& v, SceneObject& obj) {
        ObjectReader r(v);
        std::string className;
        bool enabled = true;
        r.Required("class", className).Field("enabled", enabled);
        if (!r.Ok()) return r.Finish();
        const ClassInfo* info = ComponentRegistry::FindByName(className);
        if (!info) return v.Member("class").Fail("unknown component class \"" + className + "\"");
        if (!info->create) {
            return v.Member("class").Fail("component class \"" + className + "\" is abstract");
        }
        // Kept apart from the object until its fields are read, so a failed read simply frees it.
        // Attaching moves only the ownership, and pointers that fixups hold into its fields stay
        // valid.
        std::unique_ptr<platform::Component> component = info->create();
        // Set before the fields are read, because references and event listeners take their own
        // object from it.
        ctx_.self = &obj;
        // Fields are read in the order of the class, not of the JSON; one that is absent keeps the
        // value the new component came with.
        for (const FieldInfo& field : info->AllFields()) {
            if (auto value = r.Take(field.name)) r.Check(field.read(*component, *value));
        }
        if (Status s = r.Finish(); !s) return s;
        obj.AddComponent(std::move(component))->SetEnabled(enabled);
        return Status::Success();
    }

    LoadContext ctx_;
};

}  // namespace

bool SceneLoader::Exists(const std::string& name) {
    // Refusing slashes keeps a piece such as "pieces/x" from counting as a scene.
    return ValidName(name) && name.find('/') == std::string::npos &&
           Files::Exists(AssetPaths::Resolve("scenes/" + name + ".json"));
}

Result<std::unique_ptr<Scene>> SceneLoader::Load(const std::string& name) {
    return Load(name, DefaultSceneList());
}

Result<std::unique_ptr<Scene>> SceneLoader::Load(const std::string& name, const SceneList& scenes) {
    using R = Result<std::unique_ptr<Scene>>;
    if (!ValidName(name) || name.find('/') != std::string::npos) {
        return R::Failure("bad scene name \"" + name + "\"");
    }
    const std::string path = AssetPaths::Resolve("scenes/" + name + ".json");
    auto text = Files::ReadAllText(path);
    if (!text) return R::Failure("no scene \"" + name + "\" (" + text.Error() + ")");
    return Parse(*text, path, name, scenes);
}

Result<std::unique_ptr<Scene>> SceneLoader::Parse(const std::string& text, const std::string& file,
                                                  const std::string& name) {
    return Parse(text, file, name, DefaultSceneList());
}

Result<std::unique_ptr<Scene>> SceneLoader::Parse(const std::string& text, const std::string& file,
                                                  const std::string& name,
                                                  const SceneList& scenes) {
    using R = Result<std::unique_ptr<Scene>>;
    auto scene = std::make_unique<Scene>(name);
    Reader reader(*scene, file, scenes);
    auto root = JsonDocument(file).Parse(text);
    if (!root) return R::Failure(root.Error());
    if (Status s = reader.Document(*root); !s) return R::Failure(s.Error());
    if (Status s = reader.Finish(); !s) return R::Failure(s.Error());
    // Waits for the fixups so that OnValidate sees resolved references. The scene is not live yet.
    scene->ForEachObject([](SceneObject& o) {
        for (const auto& c : o.Components()) c->OnValidate();
    });
    return R(std::move(scene));
}

// A running engine's list is preferred. Without an engine the file is read on each call, and a
// failure there gives an empty list, not an error.
SceneList SceneLoader::DefaultSceneList() {
    if (Engine::Exists()) return Engine::Get().Scenes();
    auto list = SceneList::Load();
    return list ? *list : SceneList();
}

}  // namespace platform
