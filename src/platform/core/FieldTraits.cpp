#include "platform/core/FieldTraits.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/SceneList.h"

namespace platform {
namespace {

Status ReadFloats(const JsonValue& v, float* out, std::size_t count, const char* what) {
    if (!v.Json().is_array() || v.Json().size() != count) return v.Expected(what);
    for (std::size_t i = 0; i < count; ++i) {
        if (Status s = FieldTraits<float>::Read(v.Item(i), out[i]); !s) return s;
    }
    return Status::Success();
}

bool HexColour(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return false;
    }
    auto channel = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
    out = {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f};
    return true;
}

}  // namespace

Status FieldTraits<Vector2>::Read(const JsonValue& v, Vector2& out) {
    return ReadFloats(v, &out.x, 2, "a 2D vector [x, y]");
}

Status FieldTraits<Vector3>::Read(const JsonValue& v, Vector3& out) {
    return ReadFloats(v, &out.x, 3, "a 3D vector [x, y, z]");
}

Status FieldTraits<Color>::Read(const JsonValue& v, Color& out) {
    const nlohmann::json& j = v.Json();
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        if (Status s = ReadFloats(v, c, j.size(), "a colour [r, g, b, a]"); !s) return s;
        out = {c[0], c[1], c[2], c[3]};
        return Status::Success();
    }
    if (j.is_string() && HexColour(j.get<std::string>(), out)) return Status::Success();
    return v.Expected("a colour [r, g, b, a] or \"#rrggbb\"");
}

Status FieldTraits<LayerMask>::Read(const JsonValue& v, LayerMask& out) {
    if (v.Json().is_array()) {
        LayerMask mask;
        for (std::size_t i = 0; i < v.Json().size(); ++i) {
            std::int64_t layer = 0;
            if (Status s = ReadInteger(v.Item(i), 0, 31, "a layer from 0 to 31", layer); !s)
                return s;
            mask.value |= 1u << layer;
        }
        out = mask;
        return Status::Success();
    }
    if (!v.Json().is_number()) return v.Expected("a layer mask (integer or list of layers)");
    std::int64_t bits = 0;
    if (Status s =
            ReadInteger(v, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::uint32_t>::max(), "a 32-bit layer mask", bits);
        !s) {
        return s;
    }
    out.value = static_cast<std::uint32_t>(bits);
    return Status::Success();
}

Status FieldTraits<SceneObject*>::Read(const JsonValue& v, SceneObject*& out) {
    out = nullptr;
    if (v.Json().is_null()) return Status::Success();
    SceneReference ref;
    if (Status s = SceneReference::Read(v, ref); !s) return s;
    LoadContext& ctx = LoadContext::Of(v);
    SceneObject** target = &out;
    SceneObject* self = ctx.self;
    const JsonPlace place = v.Place();
    ctx.fixups.push_back([&ctx, target, self, place, path = ref.path]() -> Status {
        *target = ctx.Resolve(path, self);
        if (!*target) return place.Fail("no object \"" + path + "\"");
        return Status::Success();
    });
    return Status::Success();
}

Status ReadSceneName(const JsonValue& v, std::string& out) {
    std::string name;
    if (Status s = FieldTraits<std::string>::Read(v, name); !s) return s;
    const LoadContext& ctx = LoadContext::Of(v);
    if (!name.empty() && (!ctx.scenes || !ctx.scenes->Contains(name))) {
        return v.Fail("no scene \"" + name + "\" in the scene list");
    }
    out = std::move(name);
    return Status::Success();
}

SceneObject* LoadContext::Resolve(const std::string& path, SceneObject* from) const {
    if (path == ".") return from;
    if (path != ".." && !path.starts_with("./") && !path.starts_with("../")) {
        return scene ? scene->Find(path) : nullptr;
    }
    // Relative paths let a piece placed twice (or renamed by its include) point into itself.
    SceneObject* at = from;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            at = at->Parent();
        } else if (part != ".") {
            SceneObject* child = nullptr;
            for (Transform* c : at->GetTransform().Children()) {
                if (c->Owner().Name() == part && !c->Owner().IsDestroyed()) {
                    child = &c->Owner();
                    break;
                }
            }
            at = child;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

LoadContext& LoadContext::Of(const JsonValue& value) {
    auto* context = dynamic_cast<LoadContext*>(&value.Document());
    if (!context) {
        std::fprintf(stderr, "%s\n",
                     value.Place().Describe("a scene value read outside a scene file").c_str());
        std::abort();
    }
    return *context;
}

}  // namespace platform
