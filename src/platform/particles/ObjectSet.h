#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class SceneObject;

// A set of objects by address, for telling whether a particle's hit is the first on its object
// in an update: an open table kept between updates, so a thousand hits cost neither an
// allocation each nor a walk over the hits so far.
class ObjectSet {
  public:
    // Whether the object was not in the set yet.
    bool Insert(const SceneObject* object);
    void Clear();
    std::size_t Size() const { return count_; }

  private:
    void Grow();
    std::size_t Slot(const SceneObject* object) const;

    std::vector<const SceneObject*> slots_;
    std::size_t count_ = 0;
};

}  // namespace platform
