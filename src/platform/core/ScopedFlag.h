#pragma once

namespace platform {

// Sets a flag for the length of a scope, then puts back the value it had: early returns and
// nested scopes leave it right.
class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { flag_ = previous_; }

  private:
    bool& flag_;
    bool previous_;
};

}  // namespace platform
