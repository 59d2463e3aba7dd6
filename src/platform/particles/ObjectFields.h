#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/FieldTraits.h"

namespace platform {

// Reads a scene value written as a JSON object of named parts, each by its own field traits;
// a part that is left out keeps its value, an unknown one is an error naming it.
class ObjectFields {
  public:
    ObjectFields(const nlohmann::json& j, LoadContext& ctx,
                 std::initializer_list<const char*> names);

    template <typename T>
    ObjectFields& Part(const char* name, T& out) {
        if (!status_ || !j_.is_object()) return *this;
        auto it = j_.find(name);
        if (it == j_.end()) return *this;
        if (Status s = FieldTraits<T>::Read(*it, out, ctx_); !s) {
            status_ = Status::Failure(std::string(name) + ": " + s.Error());
        }
        return *this;
    }
    Status Done() const { return status_; }

  private:
    const nlohmann::json& j_;
    LoadContext& ctx_;
    Status status_;
};

}  // namespace platform
