#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Result.h"
#include "platform/serialization/FieldTraits.h"
#include "platform/serialization/JsonValue.h"
#include "platform/serialization/NumberRange.h"

namespace platform {

// Reads one JSON object key by key. It remembers which keys were asked for, so that Finish can
// refuse a key nobody asked for (a misspelt field is an error, not a silent default), and it
// keeps the first problem, naming the file and the place, after which it reads nothing more.
//
//   ObjectReader r(value);
//   r.Required("name", name).Field("speed", speed, NumberRange::AtLeast(0));
//   if (auto keys = r.Take("keys")) r.Check(ReadKeys(*keys));
//   return r.Finish();
class ObjectReader {
  public:
    // Refuses anything but an object.
    explicit ObjectReader(JsonValue object);

    bool Ok() const { return status_.Ok(); }
    const JsonValue& Object() const { return object_; }
    // Whether the object has the key; does not count as asking for it.
    bool Has(std::string_view key) const;

    // The value under the key, which now counts as asked for; none when the key is absent or
    // reading has already failed.
    std::optional<JsonValue> Take(std::string_view key);
    // The same, but an absent key is an error.
    std::optional<JsonValue> TakeRequired(std::string_view key);

    // Reads the key into `out` through FieldTraits<T>; an absent key leaves `out` as it is.
    template <typename T>
    ObjectReader& Field(std::string_view key, T& out) {
        if (auto v = Take(key)) Check(FieldTraits<T>::Read(*v, out));
        return *this;
    }
    // A number that must also keep within `range`.
    template <typename T>
    ObjectReader& Field(std::string_view key, T& out, const NumberRange& range) {
        static_assert(std::is_arithmetic_v<T>);
        if (auto v = Take(key)) {
            T value = out;
            if (Status s = FieldTraits<T>::Read(*v, value); !s) return Check(s);
            bool inside = false;
            if constexpr (std::is_floating_point_v<T>) {
                inside = range.ContainsFloat(static_cast<float>(value));
            } else {
                inside = range.Contains(static_cast<double>(value));
            }
            if (!inside) {
                const char* kind = std::is_integral_v<T> ? "an integer " : "a number ";
                return Check(v->Expected(kind + range.Describe()));
            }
            out = value;
        }
        return *this;
    }
    // An absent key is an error.
    template <typename T>
    ObjectReader& Required(std::string_view key, T& out) {
        if (Ok() && !Has(key)) return Missing(key);
        return Field(key, out);
    }
    template <typename T>
    ObjectReader& Required(std::string_view key, T& out, const NumberRange& range) {
        if (Ok() && !Has(key)) return Missing(key);
        return Field(key, out, range);
    }
    // An absent key and null both leave `out` as it is.
    template <typename T>
    ObjectReader& Nullable(std::string_view key, T& out) {
        if (auto v = Take(key); v && !v->Json().is_null()) Check(FieldTraits<T>::Read(*v, out));
        return *this;
    }

    // Keeps the outcome of reading a part by other means; the first failure stays.
    ObjectReader& Check(const Status& status);
    ObjectReader& Missing(std::string_view key);

    // The first problem; else the first key (in the object's order) that nobody asked for.
    Status Finish() const;

  private:
    JsonValue object_;
    std::set<std::string, std::less<>> asked_;
    Status status_ = Status::Success();
};

}  // namespace platform
