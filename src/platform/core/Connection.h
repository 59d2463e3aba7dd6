#pragma once

#include <cstdint>
#include <memory>

namespace platform {

namespace detail {
// What a connection sees of its signal, whatever the signal's arguments.
class SignalSlots {
  public:
    virtual ~SignalSlots() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool Connected(std::uint64_t id) const = 0;
};
}  // namespace detail

// One handler's place in a Signal. The handler stays connected while this object lives and is
// disconnected when it goes (or on Disconnect), so a component that keeps its connections as
// members is never called once destroyed. Outliving the signal is harmless. Move-only.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalSlots> slots, std::uint64_t id);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // The handler is not called again, also when this happens while the signal is raised.
    void Disconnect();
    bool Connected() const;

  private:
    std::weak_ptr<detail::SignalSlots> slots_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
