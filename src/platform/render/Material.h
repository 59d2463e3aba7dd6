#pragma once

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace platform {

enum class BlendMode { Alpha, Additive };

template <>
struct EnumNames<BlendMode> {
    static constexpr std::pair<const char*, BlendMode> kNames[] = {
        {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}};
};

// How something is drawn: a picture by name from the assets (none: a soft round dot), a tint
// and the blend mode. Read by the drawing code; scenes write it as
// {"texture": "spark", "color": [1, 1, 1, 1], "blend": "Additive"}.
struct Material {
    std::string texture;
    Color color = Color::White();
    BlendMode blend = BlendMode::Additive;
    bool operator==(const Material&) const = default;
};

template <>
struct FieldTraits<Material> {
    static std::string TypeName() { return "material"; }
    static Status Read(const JsonValue& v, Material& out);
};

}  // namespace platform
