#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Component;

// Components in creation order, as one walk of the frame visits them. A component taken out
// leaves a hole that walks skip, so a walk in progress keeps its place; Compact closes the
// holes at the end of the frame. Every walk visits only the components that were there when
// it began: one added during it waits for the next walk.
class ComponentList {
  public:
    // `c` must be newer than every component already in the list.
    void Add(Component& c);
    void Remove(const Component& c);
    void Compact();
    bool Empty() const { return entries_.empty(); }
    // Instance number of the newest component in the list (0 for none): every component made
    // later has a greater one.
    int NewestId() const { return entries_.empty() ? 0 : entries_.back().id; }

    template <typename Fn>
    void Walk(Fn&& fn) const;

  private:
    struct Entry {
        int id;
        Component* component;
    };
    std::vector<Entry> entries_;
    bool holes_ = false;
};

template <typename Fn>
void ComponentList::Walk(Fn&& fn) const {
    const std::size_t count = entries_.size();
    // The list only grows during a walk, and holes keep their places.
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (Component* c = entries_[i].component) fn(*c);
    }
}

}  // namespace platform
