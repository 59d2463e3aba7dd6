#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

namespace platform {

class Component;

// Knows which components of a scene have sequences waiting and for what, so that resuming
// them visits only those: components with a sequence waiting for a frame or for the end of the
// frame are listed per wait, and timed waits sit in a queue by the game time they end at.
// Resuming keeps the order of a walk over every component: component by component in
// creation order, each one's sequences in the order they started, and only components that
// were there when the walk began.
class SequenceScheduler {
  public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // The scheduler of the scene `c` is in.
    static SequenceScheduler& Of(const Component& c);

    // A sequence of `state->owner` has just begun the wait `state` describes.
    void Waiting(const std::shared_ptr<SequenceState>& state);
    // Resumes the sequences whose wait of `kind` is over. `newestId` is the instance number of
    // the newest component as the walk begins; components made during it wait for the next.
    void Resume(WaitKind kind, int newestId);
    // `c`, whose sequences are stopped, is about to be freed.
    void Forget(Component& c);

  private:
    // A listed component with its instance number beside it, so ordering reads no component.
    struct Listed {
        int id;
        Component* component;
    };
    struct Timer {
        double resumeAt;
        std::uint32_t serial;
        std::shared_ptr<SequenceState> state;
    };
    static bool Stale(const Timer& t);
    void List(Component& c, int list);
    void ResumeListed(WaitKind kind, int newestId);
    void ResumeTimed();
    void PushTimer(Timer t);

    // Next visit, the components with a sequence waiting for a frame [0] and for the end of
    // the frame [1].
    std::vector<Listed> listed_[2];
    // During a walk of a list: the components it visits, by instance number, and the place
    // reached; those that join the walk as it runs go in a heap beside them.
    std::vector<Listed> walk_;
    std::size_t next_ = 0;
    std::vector<Listed> joined_;
    int walking_ = -1;
    int cursor_ = 0;
    int newest_ = 0;
    // A heap, soonest first. Entries of waits that ended otherwise (stopped, or resumed and
    // waiting anew) stay until they come up or the queue is swept.
    std::vector<Timer> timers_;
    std::size_t sweepAt_ = 64;
    std::vector<Timer> due_;
    std::vector<Component*> owners_;
};

}  // namespace platform
