/*
 * Turns JSON values from scene files into numbers, vectors, colours, layer masks and object
 * references, checking shape and range on the way. A mismatch comes back as a failed Status that
 * quotes the offending value in shortened form. References take two steps: the reader parses the
 * path at once and queues a fixup on the LoadContext, and the fixup looks the object up when it
 * runs. That lets a field name an object that appears later in the file.
 */
#include "platform/core/FieldTraits.h"

#include <cmath>
#include <limits>

namespace platform {
namespace fields {

namespace {
// Keeps messages short: text over 40 bytes is cut to 37 plus "...", so the result is at most 40
// bytes long.
std::string Describe(const nlohmann::json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}
}  // namespace

Status Expected(const char* what, const nlohmann::json& got) {
    return Status::Failure(std::string("expected ") + what + ", got " + Describe(got));
}

// Goes through double so that 1e39, finite there but beyond the float limit of about 3.4e38, is
// refused before the narrowing cast. A failure leaves `out` untouched.
Status ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return Expected("a number", j);
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        return Expected("a finite 32-bit number", j);
    }
    out = static_cast<float>(v);
    return Status::Success();
}

// A number written with a fraction, such as 3.0, counts as floating point in the JSON library and
// is refused. The range is checked in 64 bits, so 2147483648 fails instead of wrapping.
Status ReadInt(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return Expected("an integer", j);
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return Expected("a 32-bit integer", j);
    }
    out = static_cast<int>(v);
    return Status::Success();
}

// Elements are stored as they are read, so a failure at the third leaves the first two already
// changed. The message quotes the whole array, not just the bad element.
Status ReadVector(const nlohmann::json& j, float* out, int count, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) return Expected(what, j);
    for (int i = 0; i < count; ++i) {
        if (!ReadFloat(j[i], out[i])) return Expected(what, j);
    }
    return Status::Success();
}

Status ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [r, g, b] gives an opaque colour. Reading into a local array keeps
        // `out` unchanged if a later channel fails.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!ReadFloat(j[i], c[i])) return Expected("a colour [r, g, b, a]", j);
        }
        out = {c[0], c[1], c[2], c[3]};
        return Status::Success();
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The digit check has to come before the conversion, because std::stoi throws on text that
        // is not hexadecimal.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Channel i is the two digits from position 1 + 2 * i: in "#ff8000", channel 1 reads
            // "80", which is 128 / 255, about 0.502.
            auto channel = [&](int i) {
                return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f;
            };
            out = {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f};
            return Status::Success();
        }
    }
    return Expected("a colour [r, g, b, a] or \"#rrggbb\"", j);
}

// An empty `className` on return means the reference names no component class; clearing it first
// keeps a caller's earlier value from leaking through.
Status ReadReference(const nlohmann::json& j, std::string& path, std::string& className) {
    className.clear();
    if (j.is_string()) {
        path = j.get<std::string>();
        return Status::Success();
    }
    if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        // Unknown keys are refused so that a misspelt "component" is reported rather than silently
        // dropped.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "object" && it.key() != "component") {
                return Status::Failure("unknown reference key \"" + it.key() + "\"");
            }
        }
        path = j["object"].get<std::string>();
        if (j.contains("component")) {
            if (!j["component"].is_string()) return Expected("a component class name", j);
            className = j["component"].get<std::string>();
        }
        return Status::Success();
    }
    return Expected("an object path or {\"object\": path, \"component\": class}", j);
}

}  // namespace fields

Status FieldTraits<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext&) {
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        // Both the signed and the unsigned 32-bit range are accepted: -1 and 4294967295 each
        // become 0xffffffff, every layer.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::uint32_t>::max()) {
            return fields::Expected("a 32-bit layer mask", j);
        }
        out.value = static_cast<std::uint32_t>(v);
        return Status::Success();
    }
    if (j.is_array()) {
        // Each layer sets its own bit, so [0, 3] gives 1 | 8 = 9. Repeats change nothing, and an
        // empty list gives an empty mask.
        LayerMask mask;
        for (const auto& layer : j) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
                return fields::Expected("layer numbers 0 to 31", j);
            }
            mask.value |= 1u << layer.get<int>();
        }
        out = mask;
        return Status::Success();
    }
    return fields::Expected("a layer mask (integer or list of layers)", j);
}

Status FieldTraits<SceneObject*>::Read(const nlohmann::json& j, SceneObject*& out,
                                       LoadContext& ctx) {
    // The field stays null until the fixup runs, and for good when the file says null.
    out = nullptr;
    if (j.is_null()) return Status::Success();
    std::string path;
    std::string className;
    if (Status s = fields::ReadReference(j, path, className); !s) return s;
    // The fixup keeps the raw addresses of the field and the context, so neither may move or be
    // freed before it has run. `where` and `self` are copied because the context describes a
    // different place by then.
    SceneObject** target = &out;
    LoadContext* context = &ctx;
    const std::string where = ctx.where;
    SceneObject* self = ctx.self;
    ctx.fixups.push_back([=]() -> Status {
        // A temporary context with the saved `self` makes "." and ".." start from the object that
        // held the field.
        LoadContext local{context->scene, self, where, {}};
        *target = local.Resolve(path);
        if (!*target) return Status::Failure(where + ": no object \"" + path + "\"");
        return Status::Success();
    });
    return Status::Success();
}

// Walks a relative path one part at a time: "../Gate" steps to the parent, then to its child Gate.
// Only ".", ".." and paths starting with "./" or "../" are relative, so a name like ".Gate" is
// looked up from the root.
SceneObject* LoadContext::Resolve(const std::string& path) const {
    if (path == ".") return self;
    if (path != ".." && !path.starts_with("./") && !path.starts_with("../")) {
        return scene ? scene->Find(path) : nullptr;
    }
    // Relative paths let a piece placed twice (or renamed by its include) point into itself.
    SceneObject* at = self;
    std::size_t start = 0;
    // The walk stops with null as soon as a parent or child is missing. Since `start` may equal
    // the length, a trailing slash adds an empty last part, which only a child with an empty name
    // matches.
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            at = at->Parent();
        } else if (part != ".") {
            SceneObject* child = nullptr;
            for (Transform* c : at->GetTransform().Children()) {
                // The first living child with the name wins; later siblings of the same name
                // cannot be reached by path.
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

}  // namespace platform
