#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Component;
class SequenceScheduler;

// What a suspended sequence waits for.
enum class WaitKind { None, Frame, Seconds, EndOfFrame };

// Shared by a sequence and every sequence it awaits, so the scheduler always knows which
// frame to resume and what it waits for.
struct SequenceState {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;                     // game time, for Seconds
    std::int64_t suspendedFrame = 0;         // frame in which the wait began
    std::coroutine_handle<> current;         // innermost running coroutine
    Component* owner = nullptr;              // the component it was started on
    SequenceScheduler* scheduler = nullptr;  // the owner's scene's, told of every wait
    std::uint32_t serial = 0;                // counts the waits, so a scheduler can tell them apart
    bool done = false;
};

// A timed routine written as a C++20 coroutine. It does nothing until started on a component
// (Component::StartSequence), which runs its first step at once. Inside, `co_await` one of
// WaitSeconds, WaitEndOfFrame, WaitFrame, or another Sequence (which runs to its end first).
class Sequence {
  public:
    struct promise_type {
        std::shared_ptr<SequenceState> state;
        std::coroutine_handle<> parent;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_), state_(std::move(other.state_)) {
        other.handle_ = {};
    }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || (state_ && state_->done) || handle_.done(); }

    // Scheduler side: run from the start (first step) on `owner`, and resume after a wait.
    void Begin(Component& owner);
    void Resume();
    const SequenceState& State() const { return *state_; }
    // No further resumes; the frame is freed with its Sequence.
    void MarkStopped();
    // Stopped sequences whose frames wait to be freed at a safe point (end of the frame).
    static std::vector<Sequence>& Graveyard();
    static void FreeStopped();

    // Awaiting a sequence runs it inline until it ends, sharing the caller's waits.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
        handle_.promise().state = caller.promise().state;
        handle_.promise().parent = caller;
        handle_.promise().state->current = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_{};
    std::shared_ptr<SequenceState> state_;
};

// Suspends for `seconds` of game time (never less than one frame).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends until the end of the current frame, after drawing.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends until the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
