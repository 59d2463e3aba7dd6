#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace Dusklore {

// The list of a progress record. Besides its items it keeps the two numbers the save file
// stores for a list: the capacity (the length of its item array) and the modification counter.
// Both change as in the platform's generic list: a new list has capacity 0, and adding to a
// full list grows it to 4, then doubles it; every Add and Set counts one modification.
// Items live in a deque, so references to records stay valid while the list grows.
template <typename T>
class RecordList {
  public:
    RecordList() = default;

    // A list as a save file stored it; a capacity below the count is raised to the count.
    static RecordList Stored(std::deque<T> items, std::int32_t capacity, std::int32_t version) {
        RecordList list;
        list.items_ = std::move(items);
        list.capacity_ = std::max(capacity, static_cast<std::int32_t>(list.items_.size()));
        list.version_ = version;
        return list;
    }

    void Add(T item) {
        if (items_.size() == static_cast<std::size_t>(capacity_)) {
            Grow();
        }
        items_.push_back(std::move(item));
        Touch();
    }

    // Puts `item` in the place of the item at `index` (which must exist). `item` may be that
    // item itself, as when a record changed in place is stored again: it stays as it is, and
    // the list still counts a modification.
    void Set(std::size_t index, const T& item) {
        T& slot = items_.at(index);
        if (&slot != &item) {
            slot = item;
        }
        Touch();
    }
    void Set(std::size_t index, T&& item) {
        items_.at(index) = std::move(item);
        Touch();
    }

    // Changing an item through these references changes the record in place; it is not a
    // modification of the list.
    T& operator[](std::size_t index) { return items_[index]; }
    const T& operator[](std::size_t index) const { return items_[index]; }

    std::size_t Count() const { return items_.size(); }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t Version() const { return version_; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const RecordList& other) const = default;

  private:
    // The largest array the platform's list will allocate.
    static constexpr std::int32_t kMaxCapacity = 0x7FEFFFFF;

    void Grow() {
        std::int32_t next =
            capacity_ == 0 ? 4 : (capacity_ > kMaxCapacity / 2 ? kMaxCapacity : capacity_ * 2);
        if (static_cast<std::size_t>(next) < items_.size() + 1) {
            next = static_cast<std::int32_t>(items_.size() + 1);
        }
        capacity_ = next;
    }

    // The counter wraps around as the platform's unchecked integer does.
    void Touch() {
        version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
    }

    std::deque<T> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

}  // namespace Dusklore
