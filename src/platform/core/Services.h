#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// The run-time state behind the engine's static facades (time, random numbers, instance
// numbers, the preferences store, the listener volume, cameras, drawing sources, the current
// modules, caches) and behind the game's own statics. The engine creates a fresh set when it
// starts and drops it when it ends, so every engine, and every test, starts from the initial
// values, while the state still outlives the scene loads of one run.
//
// Process settings that a program makes before it builds an engine (the data folder, the asset
// folder, the log file, whether it plays as a phone) are not services.
class Services {
  public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The engine's set while one runs; otherwise a set of its own, renewed whenever an engine
    // ends, so code that runs without an engine (tools, small tests) sees initial values too.
    static Services& Current();
    // Engine side: makes `services` current (null: back to a fresh set of its own).
    static void Install(Services* services);

    // The value of kind T, made with T's default constructor on first use.
    template <typename T>
    static T& Get() {
        static const std::size_t slot = NewSlot();
        return Current().At<T>(slot, [] { return T{}; });
    }

    // A slot number for an EngineStatic.
    static std::size_t NewSlot();

    template <typename T, typename Make>
    T& At(std::size_t slot, const Make& make) {
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        std::unique_ptr<SlotBase>& p = slots_[slot];
        if (!p) p = std::make_unique<Holder<T>>(make());
        return static_cast<Holder<T>&>(*p).value;
    }

  private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <typename T>
    struct Holder : SlotBase {
        explicit Holder(T v) : value(std::move(v)) {}
        T value;
    };

    std::vector<std::unique_ptr<SlotBase>> slots_;
};

// A static variable whose value lives in the current services: each engine starts it from its
// initial value. For statics of the game's classes that must survive scene loads but not runs.
template <typename T>
class EngineStatic {
  public:
    explicit EngineStatic(T initial) : slot_(Services::NewSlot()), initial_(std::move(initial)) {}

    T& Value() const {
        return Services::Current().At<T>(slot_, [this] { return initial_; });
    }
    operator T&() const { return Value(); }
    EngineStatic& operator=(T value) {
        Value() = std::move(value);
        return *this;
    }
    T* operator->() const { return &Value(); }

  private:
    std::size_t slot_;
    T initial_;
};

}  // namespace platform
