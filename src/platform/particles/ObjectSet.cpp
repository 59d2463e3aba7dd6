#include "platform/particles/ObjectSet.h"

#include <algorithm>

namespace platform {

std::size_t ObjectSet::Slot(const SceneObject* object) const {
    // Objects are allocated apart: the low bits say little, a multiply spreads the rest.
    const auto key = reinterpret_cast<std::uintptr_t>(object) >> 4;
    const auto mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
}

bool ObjectSet::Insert(const SceneObject* object) {
    // At most half full, so that a probe ends soon.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    for (std::size_t i = Slot(object);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == object) return false;
        if (!slots_[i]) {
            slots_[i] = object;
            ++count_;
            return true;
        }
    }
}

void ObjectSet::Clear() {
    if (count_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), nullptr);
    count_ = 0;
}

void ObjectSet::Grow() {
    std::vector<const SceneObject*> old;
    old.swap(slots_);
    slots_.assign(std::max<std::size_t>(16, 2 * old.size()), nullptr);
    count_ = 0;
    for (const SceneObject* o : old) {
        if (o) Insert(o);
    }
}

}  // namespace platform
