#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;

// A contact between two colliders beginning or ending, as the world reported it.
struct ContactEvent {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool begin = false;
    bool sensor = false;
    int pointCount = 0;
    Vector2 points[2];
    // From a towards b.
    Vector2 normal;
    Vector2 velocityA;
    Vector2 velocityB;
};

// Which pairs of colliders touch, and telling their components when that changes. A pair of
// colliders may touch through several fixtures; it counts as touching while any of them does.
class ContactTracker {
  public:
    void Record(const ContactEvent& event) { events_.push_back(event); }
    // Applies the recorded events and tells the components: trigger entered, stayed, left;
    // contact begun, ended. Colliders for which `leaving` is true are told nothing more.
    void Dispatch(const std::function<bool(const Collider2D&)>& leaving);
    // Ends every pair of `collider` and tells both sides (left or ended).
    void EndAll(Collider2D& collider);
    // Forgets everything without telling anyone.
    void Clear();
    // Every collider touching `trigger` now.
    void ForEachTouching(const Collider2D& trigger,
                         const std::function<void(Collider2D&)>& fn) const;

  private:
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        int touching;
        bool sensor;
        bool fresh;
    };
    enum class Moment { Entered, Stayed, Left, Begun, Ended };
    struct Change {
        Moment moment;
        ContactEvent event;
    };
    Pair* Find(const Collider2D* a, const Collider2D* b);
    void Tell(const Change& change, const std::function<bool(const Collider2D&)>& leaving) const;

    std::vector<Pair> pairs_;
    std::vector<ContactEvent> events_;
};

}  // namespace platform
