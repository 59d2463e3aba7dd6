/*
 * Ties a handler's place in a signal to the life of a handle, through a weak pointer and an id.
 */
#include "platform/core/Connection.h"

#include <utility>

namespace platform {

Connection::Connection(std::weak_ptr<detail::SignalSlots> slots, std::uint64_t id)
    : slots_(std::move(slots)), id_(id) {}

// The source is left with no slots and id 0, so its destructor disconnects nothing.
Connection::Connection(Connection&& other) noexcept
    : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Gives up the handler held so far, which would otherwise stay connected with no handle to
        // it.
        Disconnect();
        slots_ = std::move(other.slots_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Connection::~Connection() {
    Disconnect();
}

void Connection::Disconnect() {
    if (auto slots = slots_.lock()) slots->Disconnect(id_);
    slots_.reset();
    id_ = 0;
}

bool Connection::Connected() const {
    auto slots = slots_.lock();
    return slots && slots->Connected(id_);
}

}  // namespace platform
