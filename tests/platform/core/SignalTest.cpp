#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Signal.h"

using platform::Connection;
using platform::Signal;
using Calls = std::vector<std::string>;

namespace {

// A listener that keeps its connection as a member, as a component would.
struct Receiver {
    Receiver(Signal<int>& signal, std::string name, Calls& calls)
        : name(std::move(name)),
          calls(calls),
          connection(signal.Connect([this](int v) { Heard(v); })) {}
    void Heard(int v) {
        calls.push_back(name + std::to_string(v));
        if (onHeard) onHeard();
    }
    std::string name;
    Calls& calls;
    std::function<void()> onHeard;
    Connection connection;
};

TEST(SignalTest, HandlersRunInOrderUntilTheirConnectionGoes) {
    Signal<int> signal;
    Calls calls;
    Receiver a(signal, "a", calls);
    {
        Receiver b(signal, "b", calls);
        Receiver c(signal, "c", calls);
        EXPECT_EQ(signal.HandlerCount(), 3);
        signal.Raise(1);
    }
    EXPECT_EQ(signal.HandlerCount(), 1);
    signal.Raise(2);
    a.connection.Disconnect();
    EXPECT_FALSE(a.connection.Connected());
    signal.Raise(3);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1", "a2"}));
    EXPECT_EQ(signal.HandlerCount(), 0);
}

TEST(SignalTest, AMovedConnectionKeepsItsHandlerAndAReplacedOneLetsGo) {
    Signal<int> signal;
    Calls calls;
    Connection first = signal.Connect([&](int v) { calls.push_back("first" + std::to_string(v)); });
    Connection kept = std::move(first);
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(kept.Connected());
    signal.Raise(1);
    kept = signal.Connect([&](int v) { calls.push_back("second" + std::to_string(v)); });
    signal.Raise(2);
    EXPECT_EQ(calls, (Calls{"first1", "second2"}));
    EXPECT_EQ(signal.HandlerCount(), 1);
    EXPECT_FALSE(signal.Connect(nullptr).Connected());
}

// What a handler does to the signal's list while it is raised, and who hears that raise and
// the next one.
TEST(SignalTest, ChangesDuringARaiseFollowOneRule) {
    struct Case {
        const char* what;
        // Runs inside b's handler, the first time only.
        std::function<void(Signal<int>&, std::unique_ptr<Receiver>& b, std::unique_ptr<Receiver>& c,
                           Calls& calls, Connection& added)>
            change;
        Calls expected;
    };
    const Case cases[] = {
        // b lets go of itself: this raise goes on past it, the next skips it.
        {"disconnects itself",
         [](auto&, auto& b, auto&, auto&, auto&) { b->connection.Disconnect(); },
         {"a1", "b1", "c1", "a2", "c2"}},
        // b's handler destroys b, the receiver it belongs to.
        {"destroys its own receiver",
         [](auto&, auto& b, auto&, auto&, auto&) { b.reset(); },
         {"a1", "b1", "c1", "a2", "c2"}},
        // c goes before its turn: it is not called with a dangling receiver.
        {"destroys a later receiver",
         [](auto&, auto&, auto& c, auto&, auto&) { c.reset(); },
         {"a1", "b1", "a2", "b2"}},
        // A handler connected during the raise waits for the next one.
        {"connects another",
         [](Signal<int>& s, auto&, auto&, Calls& calls, Connection& added) {
             added = s.Connect([&calls](int v) { calls.push_back("d" + std::to_string(v)); });
         },
         {"a1", "b1", "c1", "a2", "b2", "c2", "d2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Signal<int> signal;
        Calls calls;
        Connection added;
        Receiver a(signal, "a", calls);
        auto b = std::make_unique<Receiver>(signal, "b", calls);
        auto c = std::make_unique<Receiver>(signal, "c", calls);
        bool done = false;
        b->onHeard = [&] {
            if (done) return;
            done = true;
            k.change(signal, b, c, calls, added);
        };
        signal.Raise(1);
        signal.Raise(2);
        EXPECT_EQ(calls, k.expected);
    }
}

// The HUD going while a handler of its notification runs: the rest are not called, and the
// connections left behind let go harmlessly.
TEST(SignalTest, AHandlerMayDestroyTheSignalsOwner) {
    struct Owner {
        Signal<int> changed;
    };
    auto owner = std::make_unique<Owner>();
    Calls calls;
    Receiver a(owner->changed, "a", calls);
    Receiver b(owner->changed, "b", calls);
    a.onHeard = [&] { owner.reset(); };
    owner->changed.Raise(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, (Calls{"a1"}));
    EXPECT_FALSE(a.connection.Connected());
    EXPECT_FALSE(b.connection.Connected());
    b.connection.Disconnect();
}

TEST(SignalTest, RaisingAfterTheReceiverWentCallsNobody) {
    Signal<int> signal;
    Calls calls;
    auto gone = std::make_unique<Receiver>(signal, "gone", calls);
    gone.reset();
    signal.Raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(signal.HandlerCount(), 0);
}

}  // namespace
