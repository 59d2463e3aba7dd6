/*
 * Keeps entries sorted by instance number, so Remove can find one by binary search and only blank
 * it, leaving the erasing to Compact.
 */
#include "platform/core/ComponentList.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"

namespace platform {

void ComponentList::Add(Component& c) {
    assert((entries_.empty() || entries_.back().id < c.InstanceId()) && "creation order");
    entries_.push_back({c.InstanceId(), &c});
}

void ComponentList::Remove(const Component& c) {
    // Instance numbers grow with creation, so the list is sorted by them.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), c.InstanceId(),
                               [](const Entry& e, int id) { return e.id < id; });
    // A component that was not added, or is already out, ends here, so removing it twice changes
    // nothing.
    if (it == entries_.end() || it->component != &c) return;
    it->component = nullptr;
    holes_ = true;
}

void ComponentList::Compact() {
    if (!holes_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = false;
}

}  // namespace platform
