/*
 * Reads a JSON object's fields into a material through one chained reader, whose Finish gives the
 * status.
 */
#include "platform/render/Material.h"

namespace platform {

Status FieldTraits<Material>::Read(const JsonValue& v, Material& out) {
    return ObjectReader(v)
        .Field("texture", out.texture)
        .Field("color", out.color)
        .Field("blend", out.blend)
        .Finish();
}

}  // namespace platform
