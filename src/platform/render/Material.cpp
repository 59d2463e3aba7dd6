#include "platform/render/Material.h"

#include "platform/particles/ObjectFields.h"

namespace platform {

Status FieldTraits<Material>::Read(const nlohmann::json& j, Material& out, LoadContext& ctx) {
    return ObjectFields(j, ctx, {"texture", "color", "blend"})
        .Part("texture", out.texture)
        .Part("color", out.color)
        .Part("blend", out.blend)
        .Done();
}

}  // namespace platform
