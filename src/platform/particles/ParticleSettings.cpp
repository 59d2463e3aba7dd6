/*
 * Evaluates the random ranges, curves and gradients of an emitter's settings and reads these
 * settings from JSON. The readers check number ranges and key order on loading, and the evaluators
 * rely on that order without testing it. Readers of ranges, curves and gradients build their
 * result aside and assign it only when all of it is good, so a failed read leaves the old value.
 * Settings with named fields are filled through an ObjectReader and report through its Finish.
 */
#include "platform/particles/ParticleSettings.h"

#include <algorithm>

#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleRanges.h"

namespace platform {

// Equal bounds draw no random number. Giving a fixed value a spread therefore shifts the picks
// that follow from the same generator.
float FloatRange::Pick(ParticleRandom& random) const {
    return min == max ? min : random.Range(min, max);
}

// One random number serves all channels, so the pick lies on the straight blend between the two
// colours.
Color ColorRange::Pick(ParticleRandom& random) const {
    return min == max ? min : Color::Lerp(min, max, random.Value());
}

// An empty curve gives the neutral factor 1, and outside the keys the nearest end value holds.
// Between keys (0, 1) and (0.5, 3), t = 0.25 gives 1 + 2 * 0.25 / 0.5 = 2.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the segment, so two keys at one time make a jump: with
        // (0.5, 1) followed by (0.5, 3), t = 0.5 still gives 1 and later times start from 3.
        if (t <= keys[i].x) {
            const Vector2 a = keys[i - 1];
            const Vector2 b = keys[i];
            return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
        }
    }
    return keys.back().y;
}

// Follows the same rules as the curve, with white for no keys. Between keys at 0.2 and 0.6, t =
// 0.4 blends both colours evenly.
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
// Tells one colour from a pair by the first element: [1, 0, 0] starts with a number and is a
// colour, while [[1, 0, 0], [0, 0, 1]] starts with a list and is not. An empty list is no colour
// either.
bool IsColourValue(const nlohmann::json& j) {
    return j.is_string() || (j.is_array() && !j.empty() && j[0].is_number());
}

// Key times of curves and gradients never go back.
Status KeysInOrder(const JsonValue& v, const std::vector<float>& times) {
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Equal times pass, which is what allows a jump. The error is placed on the later of the
        // two keys.
        if (times[i] < times[i - 1]) return v.Item(i).Fail("keys must be in time order");
    }
    return Status::Success();
}

// A vector under `key` whose coordinates keep within `range`; absent leaves `out` as it is.
void VectorField(ObjectReader& r, std::string_view key, Vector2& out, const NumberRange& range) {
    const auto v = r.Take(key);
    if (!v) return;
    // Read into a copy, so that a vector failing halfway or lying out of range leaves `out`
    // untouched. Errors go to the reader instead of being returned, and the caller finds them at
    // Finish.
    Vector2 value = out;
    if (Status s = FieldTraits<Vector2>::Read(*v, value); !s) {
        r.Check(s);
    } else if (!WithinRange(value, range)) {
        r.Check(v->Expected("a number " + range.Describe()));
    } else {
        out = value;
    }
}
}  // namespace

Status FieldTraits<FloatRange>::Read(const JsonValue& v, FloatRange& out) {
    if (v.Json().is_number()) {
        float value = 0;
        if (Status s = FieldTraits<float>::Read(v, value); !s) return s;
        out = FloatRange(value);
        return Status::Success();
    }
    if (!v.Json().is_array() || v.Json().size() != 2) return v.Expected("a number or [min, max]");
    Vector2 range;
    // The vector serves only to read two floats: x is the minimum and y the maximum. Their order
    // is not checked, and [5, 2] still picks values between the two, as Range simply runs from the
    // first to the second.
    if (Status s = FieldTraits<Vector2>::Read(v, range); !s) return s;
    out = FloatRange(range.x, range.y);
    return Status::Success();
}

Status FieldTraits<ColorRange>::Read(const JsonValue& v, ColorRange& out) {
    // Has to come before the test for a pair: a list of two numbers also has size 2 but is handed
    // to the colour reader.
    if (IsColourValue(v.Json())) {
        Color c;
        if (Status s = FieldTraits<Color>::Read(v, c); !s) return s;
        out = ColorRange(c);
        return Status::Success();
    }
    if (!v.Json().is_array() || v.Json().size() != 2) {
        return v.Expected("a colour or [colour, colour]");
    }
    Color a;
    Color b;
    if (Status s = FieldTraits<Color>::Read(v.Item(0), a); !s) return s;
    if (Status s = FieldTraits<Color>::Read(v.Item(1), b); !s) return s;
    out = ColorRange(a, b);
    return Status::Success();
}

// A burst that reads without error has at least one cycle and an interval of 0.001 s or more, so
// its repeats are never zero seconds apart.
Status FieldTraits<ParticleBurst>::Read(const JsonValue& v, ParticleBurst& out) {
    return ObjectReader(v)
        .Field("time", out.time, ParticleRanges::Seconds())
        .Field("count", out.count, ParticleRanges::Count())
        .Field("cycles", out.cycles, ParticleRanges::Cycles())
        .Field("interval", out.interval, ParticleRanges::Interval())
        .Finish();
}

Status FieldTraits<ParticleShape>::Read(const JsonValue& v, ParticleShape& out) {
    ObjectReader r(v);
    r.Field("enabled", out.enabled)
        .Field("type", out.type)
        .Field("radius", out.radius, ParticleRanges::Distance())
        .Field("radiusThickness", out.radiusThickness, ParticleRanges::Fraction())
        .Field("arc", out.arc, ParticleRanges::Angle())
        .Field("angle", out.angle, ParticleRanges::Angle());
    // Breaks the chain of fields because the range has to hold for both coordinates, which
    // VectorField checks; its error lands in the same reader.
    VectorField(r, "position", out.position, ParticleRanges::Position());
    r.Field("rotation", out.rotation, ParticleRanges::Angle());
    return r.Finish();
}

Status FieldTraits<ParticleCurve>::Read(const JsonValue& v, ParticleCurve& out) {
    std::vector<Vector2> keys;
    if (Status s = FieldTraits<std::vector<Vector2>>::Read(v, keys); !s) return s;
    std::vector<float> times;
    // Each key is checked on its own first, so that an error points at the key at fault; the order
    // is compared once all have passed.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The values scale the particle's size, which the drawing has to take.
        if (!ParticleRanges::Fraction().ContainsFloat(keys[i].x) ||
            !ParticleRanges::Size().ContainsFloat(keys[i].y)) {
            return v.Item(i).Expected("a key [time from 0 to 1, value " +
                                      ParticleRanges::Size().Describe() + "]");
        }
        times.push_back(keys[i].x);
    }
    if (Status s = KeysInOrder(v, times); !s) return s;
    out.keys = std::move(keys);
    return Status::Success();
}

Status FieldTraits<ParticleGradient>::Read(const JsonValue& v, ParticleGradient& out) {
    // An empty list passes and gives a gradient that is white throughout.
    if (!v.Json().is_array()) return v.Expected("a list of [time, colour]");
    std::vector<std::pair<float, Color>> keys;
    std::vector<float> times;
    for (std::size_t i = 0; i < v.Json().size(); ++i) {
        const JsonValue k = v.Item(i);
        if (!k.Json().is_array() || k.Json().size() != 2) return k.Expected("[time, colour]");
        std::pair<float, Color> key;
        if (Status s = FieldTraits<float>::Read(k.Item(0), key.first); !s) return s;
        if (!ParticleRanges::Fraction().ContainsFloat(key.first)) {
            return k.Item(0).Expected("a time " + ParticleRanges::Fraction().Describe());
        }
        if (Status s = FieldTraits<Color>::Read(k.Item(1), key.second); !s) return s;
        keys.push_back(key);
        times.push_back(key.first);
    }
    if (Status s = KeysInOrder(v, times); !s) return s;
    // Reached only when each key and their order are good, so a broken list never replaces part of
    // the old gradient.
    out.keys = std::move(keys);
    return Status::Success();
}

// Bounce, dampen and lifetime loss are fractions: 0.5 stands for half, and a figure such as 50 is
// refused.
Status FieldTraits<ParticleCollision>::Read(const JsonValue& v, ParticleCollision& out) {
    return ObjectReader(v)
        .Field("enabled", out.enabled)
        .Field("collidesWith", out.collidesWith)
        .Field("bounce", out.bounce, ParticleRanges::Fraction())
        .Field("dampen", out.dampen, ParticleRanges::Fraction())
        .Field("lifetimeLoss", out.lifetimeLoss, ParticleRanges::Fraction())
        .Field("sendCollisionMessages", out.sendCollisionMessages)
        .Finish();
}

Status FieldTraits<ParticleTrigger>::Read(const JsonValue& v, ParticleTrigger& out) {
    return ObjectReader(v)
        .Field("enabled", out.enabled)
        .Field("inside", out.inside)
        .Field("outside", out.outside)
        .Field("enter", out.enter)
        .Field("exit", out.exit)
        .Finish();
}

}  // namespace platform
