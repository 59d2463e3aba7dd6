#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// Outcome of loading or parsing outside data: a value, or one message naming the bad place.
template <typename T>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(std::string message) {
        Result r;
        r.error_ = std::move(message);
        return r;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    T* operator->() { return &*value_; }
    T& operator*() { return *value_; }

  private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

// A result with no value.
class Status {
  public:
    static Status Success() { return Status(); }
    static Status Failure(std::string message) {
        Status s;
        s.ok_ = false;
        s.error_ = std::move(message);
        return s;
    }
    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& Error() const { return error_; }

  private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace platform
