#include "platform/particles/ParticleSettings.h"

#include <algorithm>

#include "platform/particles/ObjectFields.h"
#include "platform/particles/ParticleRandom.h"

namespace platform {

float FloatRange::Pick(ParticleRandom& random) const {
    return min == max ? min : random.Range(min, max);
}

Color ColorRange::Pick(ParticleRandom& random) const {
    return min == max ? min : Color::Lerp(min, max, random.Value());
}

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const Vector2 a = keys[i - 1];
            const Vector2 b = keys[i];
            return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
        }
    }
    return keys.back().y;
}

Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            return b.first > a.first
                       ? Color::Lerp(a.second, b.second, (t - a.first) / (b.first - a.first))
                       : b.second;
        }
    }
    return keys.back().second;
}

namespace {
bool IsColourValue(const nlohmann::json& j) {
    return j.is_string() || (j.is_array() && !j.empty() && j[0].is_number());
}

Status KeysInOrder(const std::vector<float>& times) {
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i] < times[i - 1]) return Status::Failure("keys must be in time order");
    }
    return Status::Success();
}
}  // namespace

Status FieldTraits<FloatRange>::Read(const nlohmann::json& j, FloatRange& out, LoadContext&) {
    if (j.is_number()) {
        float v = 0;
        if (Status s = fields::ReadFloat(j, v); !s) return s;
        out = FloatRange(v);
        return Status::Success();
    }
    float v[2] = {0, 0};
    if (Status s = fields::ReadVector(j, v, 2, "a number or [min, max]"); !s) return s;
    out = FloatRange(v[0], v[1]);
    return Status::Success();
}

Status FieldTraits<ColorRange>::Read(const nlohmann::json& j, ColorRange& out, LoadContext&) {
    if (IsColourValue(j)) {
        Color c;
        if (Status s = fields::ReadColor(j, c); !s) return s;
        out = ColorRange(c);
        return Status::Success();
    }
    if (!j.is_array() || j.size() != 2) return fields::Expected("a colour or [colour, colour]", j);
    Color a;
    Color b;
    if (Status s = fields::ReadColor(j[0], a); !s) return s;
    if (Status s = fields::ReadColor(j[1], b); !s) return s;
    out = ColorRange(a, b);
    return Status::Success();
}

Status FieldTraits<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out,
                                        LoadContext& ctx) {
    Status s = ObjectFields(j, ctx, {"time", "count", "cycles", "interval"})
                   .Part("time", out.time)
                   .Part("count", out.count)
                   .Part("cycles", out.cycles)
                   .Part("interval", out.interval)
                   .Done();
    if (s && (out.count < 0 || out.cycles < 1 || out.interval <= 0)) {
        return Status::Failure(
            "a burst needs a count of 0 or more, 1 cycle or more and an interval above 0");
    }
    return s;
}

Status FieldTraits<ParticleShape>::Read(const nlohmann::json& j, ParticleShape& out,
                                        LoadContext& ctx) {
    return ObjectFields(j, ctx,
                        {"enabled", "type", "radius", "radiusThickness", "arc", "angle", "position",
                         "rotation"})
        .Part("enabled", out.enabled)
        .Part("type", out.type)
        .Part("radius", out.radius)
        .Part("radiusThickness", out.radiusThickness)
        .Part("arc", out.arc)
        .Part("angle", out.angle)
        .Part("position", out.position)
        .Part("rotation", out.rotation)
        .Done();
}

Status FieldTraits<ParticleCurve>::Read(const nlohmann::json& j, ParticleCurve& out,
                                        LoadContext& ctx) {
    std::vector<Vector2> keys;
    if (Status s = FieldTraits<std::vector<Vector2>>::Read(j, keys, ctx); !s) return s;
    std::vector<float> times;
    for (Vector2 k : keys) times.push_back(k.x);
    if (Status s = KeysInOrder(times); !s) return s;
    out.keys = std::move(keys);
    return Status::Success();
}

Status FieldTraits<ParticleGradient>::Read(const nlohmann::json& j, ParticleGradient& out,
                                           LoadContext&) {
    if (!j.is_array()) return fields::Expected("a list of [time, colour]", j);
    std::vector<std::pair<float, Color>> keys;
    std::vector<float> times;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 2) return fields::Expected("[time, colour]", k);
        std::pair<float, Color> key;
        if (Status s = fields::ReadFloat(k[0], key.first); !s) return s;
        if (Status s = fields::ReadColor(k[1], key.second); !s) return s;
        keys.push_back(key);
        times.push_back(key.first);
    }
    if (Status s = KeysInOrder(times); !s) return s;
    out.keys = std::move(keys);
    return Status::Success();
}

Status FieldTraits<ParticleCollision>::Read(const nlohmann::json& j, ParticleCollision& out,
                                            LoadContext& ctx) {
    return ObjectFields(j, ctx,
                        {"enabled", "collidesWith", "bounce", "dampen", "lifetimeLoss",
                         "sendCollisionMessages"})
        .Part("enabled", out.enabled)
        .Part("collidesWith", out.collidesWith)
        .Part("bounce", out.bounce)
        .Part("dampen", out.dampen)
        .Part("lifetimeLoss", out.lifetimeLoss)
        .Part("sendCollisionMessages", out.sendCollisionMessages)
        .Done();
}

Status FieldTraits<ParticleTrigger>::Read(const nlohmann::json& j, ParticleTrigger& out,
                                          LoadContext& ctx) {
    return ObjectFields(j, ctx, {"enabled", "inside", "outside", "enter", "exit"})
        .Part("enabled", out.enabled)
        .Part("inside", out.inside)
        .Part("outside", out.outside)
        .Part("enter", out.enter)
        .Part("exit", out.exit)
        .Done();
}

}  // namespace platform
