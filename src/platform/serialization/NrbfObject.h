#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfTypes.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// One class instance of an object graph: its class and one value per member, in the class's
// member order. A value-type instance (a struct or an enumeration) is written inline where it
// is used instead of being referred to; the reader marks the instances it found inline.
class NrbfObject {
  public:
    NrbfObject(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> values,
               bool valueType = false);

    const NrbfClassInfo& ClassInfo() const { return *classInfo_; }
    const std::shared_ptr<const NrbfClassInfo>& SharedClassInfo() const { return classInfo_; }
    const std::vector<NrbfValue>& Values() const { return values_; }
    bool IsValueType() const { return valueType_; }

    // The value of the member with this exact name, or null when the class has none.
    const NrbfValue* Find(std::string_view member) const;

  private:
    std::shared_ptr<const NrbfClassInfo> classInfo_;
    std::vector<NrbfValue> values_;
    bool valueType_;
};

}  // namespace platform
