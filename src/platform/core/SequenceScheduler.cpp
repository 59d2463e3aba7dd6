/*
 * Resumes waiting sequences by visiting only the components that have some. Waiting puts a timed
 * wait on a heap by end time, and lists the component for a frame or end-of-frame wait. Resume
 * then either walks the list in instance order, merging in components that join on the way, or
 * collects the timers that are due and visits their owners in that same order. Bits in each
 * component's waitFlags_ keep it from being listed or queued twice.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Bits 0 and 1 mark the two lists; this one marks a component still to be visited in the running
// walk.
constexpr std::uint8_t kQueued = 1u << 2;

std::uint8_t ListedFlag(int list) {
    return static_cast<std::uint8_t>(1u << list);
}

int ListOf(WaitKind kind) {
    return kind == WaitKind::Frame ? 0 : 1;
}

template <typename Entry>
bool Older(const Entry& a, const Entry& b) {
    return a.id < b.id;
}

// Heap order with the oldest component on top.
template <typename Entry>
bool NewerFirst(const Entry& a, const Entry& b) {
    return a.id > b.id;
}

}  // namespace

SequenceScheduler& SequenceScheduler::Of(const Component& c) {
    return c.GetScene().scheduler_;
}

bool SequenceScheduler::Stale(const Timer& t) {
    return t.state->done || t.state->serial != t.serial;
}

void SequenceScheduler::PushTimer(Timer t) {
    // Reversed because the standard heap keeps its greatest element on top: here a wait ending at
    // 2.0 comes above one ending at 5.0.
    const auto later = [](const Timer& a, const Timer& b) { return a.resumeAt > b.resumeAt; };
    timers_.push_back(std::move(t));
    std::push_heap(timers_.begin(), timers_.end(), later);
    if (timers_.size() < sweepAt_) return;
    // Long waits that were stopped would otherwise pile up for the life of the scene.
    std::erase_if(timers_, Stale);
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(timers_.begin(), timers_.end(), later);
    // The next sweep waits until the queue has doubled, which spreads its cost over many pushes:
    // 100 timers left put it at 200, 10 left at 64.
    sweepAt_ = std::max<std::size_t>(64, 2 * timers_.size());
}

void SequenceScheduler::Waiting(const std::shared_ptr<SequenceState>& state) {
    Component& c = *state->owner;
    if (state->wait == WaitKind::Seconds) {
        PushTimer({state->resumeAt, state->serial, state});
        return;
    }
    // ListOf takes everything but Frame for the end of the frame, so other kinds must stop here.
    if (state->wait != WaitKind::Frame && state->wait != WaitKind::EndOfFrame) return;
    const int list = ListOf(state->wait);
    // A walk of this wait visits a component it has not reached yet, as long as the component
    // was there when the walk began.
    const int id = c.InstanceId();
    // With the cursor at 5 and the newest at 9, component 7 still joins this walk, while 5 itself
    // or 12 is listed for the next. Outside a walk walking_ is -1 and matches no list.
    if (walking_ == list && id > cursor_ && id <= newest_) {
        if (c.waitFlags_ & kQueued) return;
        c.waitFlags_ |= kQueued;
        joined_.push_back({id, &c});
        std::push_heap(joined_.begin(), joined_.end(), NewerFirst<Listed>);
        return;
    }
    List(c, list);
}

void SequenceScheduler::List(Component& c, int list) {
    if (c.waitFlags_ & ListedFlag(list)) return;
    c.waitFlags_ |= ListedFlag(list);
    listed_[list].push_back({c.InstanceId(), &c});
}

void SequenceScheduler::Forget(Component& c) {
    for (int list = 0; list < 2; ++list) {
        if (c.waitFlags_ & ListedFlag(list)) {
            std::erase_if(listed_[list], [&c](const Listed& l) { return l.component == &c; });
        }
    }
    c.waitFlags_ = 0;
}

void SequenceScheduler::Resume(WaitKind kind, int newestId) {
    if (kind == WaitKind::Seconds)
        ResumeTimed();
    else if (kind == WaitKind::Frame || kind == WaitKind::EndOfFrame)
        ResumeListed(kind, newestId);
}

void SequenceScheduler::ResumeListed(WaitKind kind, int newestId) {
    const int list = ListOf(kind);
    walk_.swap(listed_[list]);
    for (const Listed& l : walk_) {
        Component& c = *l.component;
        // Clearing the list's bit lets the component list itself for the next walk while this one
        // is still running.
        c.waitFlags_ = static_cast<std::uint8_t>((c.waitFlags_ & ~ListedFlag(list)) | kQueued);
    }
    // Components mostly list themselves in the order the last walk visited them.
    if (!std::is_sorted(walk_.begin(), walk_.end(), Older<Listed>)) {
        std::sort(walk_.begin(), walk_.end(), Older<Listed>);
    }
    walking_ = list;
    cursor_ = 0;
    newest_ = newestId;
    next_ = 0;
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::GameTime();
    for (;;) {
        Component* c = nullptr;
        // Takes the lower number of the two sources: 4 and 9 in the walk with 6 joined are visited
        // as 4, 6, 9. The end check comes first so that walk_ is not read past its end.
        if (!joined_.empty() && (next_ == walk_.size() || joined_.front().id < walk_[next_].id)) {
            std::pop_heap(joined_.begin(), joined_.end(), NewerFirst<Listed>);
            c = joined_.back().component;
            joined_.pop_back();
        } else if (next_ < walk_.size()) {
            c = walk_[next_++].component;
        } else {
            break;
        }
        c->waitFlags_ &= static_cast<std::uint8_t>(~kQueued);
        // Moved before the visit, so a wait the component begins now goes to the next walk.
        cursor_ = c->InstanceId();
        if (c->destroyed_) continue;
        c->ResumeSequences(kind, frame, now);
        // What is still waiting (begun this frame, or not reached) waits for the next walk.
        if (!c->destroyed_ && c->WaitsFor(kind)) List(*c, list);
    }
    walk_.clear();
    walking_ = -1;
}

void SequenceScheduler::ResumeTimed() {
    const double now = Time::GameTime();
    const std::int64_t frame = Time::FrameCount();
    // The small margin absorbs rounding: a wait ending at 2.0 is due at 1.9999995.
    if (timers_.empty() || now + 1e-6 < timers_.front().resumeAt) return;
    const auto later = [](const Timer& a, const Timer& b) { return a.resumeAt > b.resumeAt; };
    std::vector<Timer> early;
    while (!timers_.empty() && now + 1e-6 >= timers_.front().resumeAt) {
        std::pop_heap(timers_.begin(), timers_.end(), later);
        Timer t = std::move(timers_.back());
        timers_.pop_back();
        if (Stale(t)) continue;
        // A wait never ends in the frame it began, however short.
        if (t.state->suspendedFrame >= frame)
            early.push_back(std::move(t));
        else
            due_.push_back(std::move(t));
    }
    // Put back only after the loop, which would otherwise pop the same timers again without end.
    for (Timer& t : early) PushTimer(std::move(t));
    for (const Timer& t : due_) owners_.push_back(t.state->owner);
    std::sort(owners_.begin(), owners_.end(), [](const Component* a, const Component* b) {
        return a->InstanceId() < b->InstanceId();
    });
    // An owner with several due waits is visited once. Equal pointers are adjacent after the sort,
    // as unique requires.
    owners_.erase(std::unique(owners_.begin(), owners_.end()), owners_.end());
    for (Component* c : owners_) {
        if (!c->destroyed_) c->ResumeSequences(WaitKind::Seconds, frame, now);
    }
    // A wait that was over but that its component's visit did not reach waits on.
    for (Timer& t : due_) {
        // A sequence that was resumed has ended or begun a wait with a new serial, so its old
        // timer is stale and dropped.
        if (!Stale(t)) PushTimer(std::move(t));
    }
    owners_.clear();
    due_.clear();
}

}  // namespace platform
