#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Connection.h"

namespace platform {

// A notification one component raises and others listen to, one thread only. Handlers run in
// the order they were connected. Raising it calls the handlers connected when it began:
// one connected during the call waits for the next one, one disconnected during it (also by
// itself, or by destroying the receiver that holds its Connection) is skipped. A handler may
// destroy the signal itself; no further handler of it runs then.
template <typename... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { slots_->DisconnectAll(); }

    // An empty handler is not connected; its Connection is not Connected().
    [[nodiscard]] Connection Connect(Handler handler) {
        if (!handler) return {};
        const std::uint64_t id = slots_->nextId++;
        slots_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return Connection(slots_, id);
    }

    void Raise(Args... args) const {
        // Held here so that a handler destroying the signal does not pull the list away.
        const std::shared_ptr<Slots> slots = slots_;
        const std::size_t count = slots->entries.size();
        ++slots->raising;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Entry> entry = slots->entries[i];
            if (entry->connected) entry->handler(args...);
        }
        if (--slots->raising == 0) slots->Compact();
    }

    int HandlerCount() const {
        return static_cast<int>(std::count_if(slots_->entries.begin(), slots_->entries.end(),
                                              [](const auto& e) { return e->connected; }));
    }

  private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool connected;
    };

    struct Slots : detail::SignalSlots {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        int raising = 0;

        void Disconnect(std::uint64_t id) override {
            for (const auto& e : entries) {
                if (e->id == id) e->connected = false;
            }
            // While raised, the walk holds indexes into the list: it shrinks afterwards.
            if (raising == 0) Compact();
        }
        bool Connected(std::uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(),
                               [id](const auto& e) { return e->id == id && e->connected; });
        }
        void DisconnectAll() {
            for (const auto& e : entries) e->connected = false;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const auto& e) { return !e->connected; });
        }
    };

    std::shared_ptr<Slots> slots_;
};

}  // namespace platform
