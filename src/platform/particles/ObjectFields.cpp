/*
 * Checks, before a part is read, that the value is an object without names outside the given list;
 * the first failure stays in status_ and turns the later Part calls into no-ops.
 */
#include "platform/particles/ObjectFields.h"

#include <algorithm>
#include <cstring>

namespace platform {

ObjectFields::ObjectFields(const nlohmann::json& j, LoadContext& ctx,
                           std::initializer_list<const char*> names)
    : j_(j), ctx_(ctx) {
    if (!j.is_object()) {
        status_ = fields::Expected("an object", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        (void)value;
        const bool known =
            std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
        if (!known) {
            status_ = Status::Failure("unknown part \"" + key + "\"");
            return;
        }
    }
}

}  // namespace platform
