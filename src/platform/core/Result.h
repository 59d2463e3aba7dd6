#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Reading the value of a failed result is a programmer error: it stops the program with the
// message the result carried, in every build.
[[noreturn]] inline void FailedResultRead(const std::string& error) {
    std::fprintf(stderr, "the value of a failed result was read: %s\n", error.c_str());
    std::fflush(stderr);
    std::abort();
}

// Outcome of loading or parsing outside data: a value, or one message naming the bad place.
template <typename T>
class [[nodiscard]] Result {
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
    T& Value() {
        Check();
        return *value_;
    }
    const T& Value() const {
        Check();
        return *value_;
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }

  private:
    Result() = default;
    void Check() const {
        if (!value_) FailedResultRead(error_);
    }
    std::optional<T> value_;
    std::string error_;
};

// A result with no value.
class [[nodiscard]] Status {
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
