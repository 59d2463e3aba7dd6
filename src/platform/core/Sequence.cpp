/*
 * Runs timed routines as coroutines that share one state, from the one started on a component down
 * to the innermost one awaited. Begin makes the state and runs the first step. Each wait records
 * its kind and the suspended handle there and tells the scheduler, and Resume later continues from
 * that handle.
 */
#include "platform/core/Sequence.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/SequenceScheduler.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace platform {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // An awaited sequence hands control straight back to its caller; only the end of the outermost
    // one marks the shared state done.
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;
    }
    p.state->done = true;
    p.state->wait = WaitKind::None;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // The game throws nothing; an exception escaping a sequence is a programming error.
    std::fprintf(stderr, "an exception escaped a sequence\n");
    std::abort();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            MarkStopped();
            handle_.destroy();
        }
        handle_ = other.handle_;
        state_ = std::move(other.state_);
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (!handle_) return;
    // A scheduler may still hold the state of its last wait; it must not resume a freed frame.
    MarkStopped();
    handle_.destroy();
}

void Sequence::Begin(Component& owner) {
    state_ = std::make_shared<SequenceState>();
    state_->owner = &owner;
    state_->scheduler = &SequenceScheduler::Of(owner);
    // The promise needs the state before the first resume, because a wait reached in that step
    // looks for it there.
    handle_.promise().state = state_;
    state_->current = handle_;
    handle_.resume();
}

void Sequence::Resume() {
    if (Done()) return;
    // Cleared before resuming, so that a new wait begun by this step is not wiped out.
    state_->wait = WaitKind::None;
    state_->current.resume();
}

void Sequence::MarkStopped() {
    if (state_) state_->done = true;
}

std::vector<Sequence>& Sequence::Graveyard() {
    struct Stopped {
        std::vector<Sequence> sequences;
    };
    return Services::Get<Stopped>().sequences;
}

void Sequence::FreeStopped() {
    // Swapped out first, since freeing a frame destroys its locals, and anything that adds to the
    // graveyard must not alter the list being freed.
    std::vector<Sequence> freeing;
    freeing.swap(Graveyard());
}

namespace {
void Suspend(std::coroutine_handle<Sequence::promise_type> h, WaitKind kind, double resumeAt) {
    const std::shared_ptr<SequenceState>& state = h.promise().state;
    SequenceState& s = *state;
    s.wait = kind;
    s.resumeAt = resumeAt;
    s.suspendedFrame = Time::FrameCount();
    s.current = h;
    // Must change before the scheduler is told, as it copies the number: a timer queued with
    // serial 3 goes stale once the next wait makes it 4.
    ++s.serial;
    s.scheduler->Waiting(state);
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Suspend(h, WaitKind::Seconds, Time::GameTime() + seconds);
}

void WaitEndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Suspend(h, WaitKind::EndOfFrame, 0);
}

void WaitFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Suspend(h, WaitKind::Frame, 0);
}

}  // namespace platform
