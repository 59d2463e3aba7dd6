/*
 * Holds an instance's values beside its shared class description and looks them up by member name,
 * matching the two lists by position.
 */
#include "platform/serialization/NrbfObject.h"

#include <utility>

namespace platform {

NrbfObject::NrbfObject(std::shared_ptr<const NrbfClassInfo> classInfo,
                       std::vector<NrbfValue> values, bool valueType)
    : classInfo_(std::move(classInfo)), values_(std::move(values)), valueType_(valueType) {}

const NrbfValue* NrbfObject::Find(std::string_view member) const {
    const auto& names = classInfo_->memberNames;
    // Bounded by both lists, since the constructor does not check that their lengths agree.
    for (std::size_t i = 0; i < names.size() && i < values_.size(); ++i) {
        if (names[i] == member) {
            return &values_[i];
        }
    }
    return nullptr;
}

}  // namespace platform
