/*
 * Stores the class records and answers lookups in them. ByType owns each ClassInfo, while ByName
 * and the base pointers only refer to those, so a record must stay in place once made. The lookups
 * by field, operation or class name follow the base chain.
 */
#include "platform/core/ComponentRegistry.h"

namespace platform {

std::map<std::type_index, std::unique_ptr<ClassInfo>>& ComponentRegistry::ByType() {
    // Built on first use, so a registration that runs during static initialisation still finds a
    // constructed map.
    static std::map<std::type_index, std::unique_ptr<ClassInfo>> byType;
    return byType;
}

std::map<std::string, const ClassInfo*>& ComponentRegistry::ByName() {
    static std::map<std::string, const ClassInfo*> byName;
    return byName;
}

const ClassInfo* ComponentRegistry::FindByName(const std::string& name) {
    auto it = ByName().find(name);
    return it == ByName().end() ? nullptr : it->second;
}

const ClassInfo* ComponentRegistry::FindByType(const std::type_info& type) {
    auto it = ByType().find(type);
    return it == ByType().end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> ComponentRegistry::All() {
    // Sorted by name, as the map is; a class known only through Inherit is not in it.
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : ByName()) out.push_back(info);
    return out;
}

std::vector<FieldInfo> ClassInfo::AllFields() const {
    std::vector<FieldInfo> out = base ? base->AllFields() : std::vector<FieldInfo>{};
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

// The class's own fields are searched before its base's, so a redeclared name hides the inherited
// one, although AllFields lists both.
const FieldInfo* ClassInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return base ? base->FindField(fieldName) : nullptr;
}

const OperationInfo* ClassInfo::FindOperation(const std::string& operationName) const {
    for (const OperationInfo& o : operations) {
        if (o.name == operationName) return &o;
    }
    return base ? base->FindOperation(operationName) : nullptr;
}

bool ClassInfo::IsA(const std::string& className) const {
    for (const ClassInfo* k = this; k; k = k->base) {
        if (k->name == className) return true;
    }
    return false;
}

}  // namespace platform
