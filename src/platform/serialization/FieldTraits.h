#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/serialization/JsonValue.h"

namespace platform {

// How a value of type T is read from JSON: `static Status Read(const JsonValue&, T&)`, whose
// message names the file and the place, and `static std::string TypeName()`. Plain values are
// here; the values of scene files (vectors, colours, references...) are in
// platform/core/FieldTraits.h, and any other type a record or component exposes specialises
// it beside the type.
template <typename T, typename Enable = void>
struct FieldTraits;

// The names of an enumeration's values as JSON writes them; specialise with
// `static constexpr std::pair<const char*, E> kNames[] = {...}`, once, beside the type. Scene
// files write the value by name; anything else is refused, listing the names.
template <typename E>
struct EnumNames;

// A JSON integer (or a number with no fraction) from `min` to `max`; `what` is the wording of
// the refusal ("a 32-bit integer").
Status ReadInteger(const JsonValue& v, std::int64_t min, std::int64_t max, std::string_view what,
                   std::int64_t& out);

// True when the value is the JSON integer `number`.
bool IsInteger(const JsonValue& v, std::int64_t number);

template <>
struct FieldTraits<bool> {
    static std::string TypeName() { return "flag"; }
    static Status Read(const JsonValue& v, bool& out);
};

template <>
struct FieldTraits<int> {
    static std::string TypeName() { return "integer"; }
    static Status Read(const JsonValue& v, int& out);
};

// Any JSON number that rounds to a finite 32-bit float.
template <>
struct FieldTraits<float> {
    static std::string TypeName() { return "number"; }
    static Status Read(const JsonValue& v, float& out);
};

template <>
struct FieldTraits<std::string> {
    static std::string TypeName() { return "text"; }
    static Status Read(const JsonValue& v, std::string& out);
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(
        requires { EnumNames<E>::kNames; }, "an enumeration read from JSON needs its EnumNames");
    static std::string TypeName() { return "enumeration"; }

    static Status Read(const JsonValue& v, E& out) {
        for (const auto& [name, value] : EnumNames<E>::kNames) {
            if (v.Json().is_string() &&
                v.Json().template get_ref<const std::string&>() == std::string_view(name)) {
                out = value;
                return Status::Success();
            }
        }
        std::string choices;
        for (const auto& [name, value] : EnumNames<E>::kNames) {
            (void)value;
            choices += (choices.empty() ? "" : ", ") + std::string(name);
        }
        return v.Expected("one of " + choices);
    }
};

// Whether `number` is the value of one of the enumeration's names.
template <typename E>
bool IsNamedValue(std::int64_t number) {
    for (const auto& [name, value] : EnumNames<E>::kNames) {
        (void)name;
        if (static_cast<std::int64_t>(value) == number) return true;
    }
    return false;
}

// An enumeration the stored forms of records write by its number, which must still be the
// value of one of its names.
template <typename E>
Status ReadEnumNumber(const JsonValue& v, E& out) {
    std::string choices;
    for (const auto& [name, value] : EnumNames<E>::kNames) {
        const auto number = static_cast<std::int64_t>(value);
        if (IsInteger(v, number)) {
            out = value;
            return Status::Success();
        }
        choices += (choices.empty() ? "" : ", ") + std::to_string(number) + " (" + name + ")";
    }
    return v.Expected("one of " + choices);
}

// Null reads as no value.
template <typename T>
struct FieldTraits<std::optional<T>> {
    static std::string TypeName() { return "optional " + FieldTraits<T>::TypeName(); }
    static Status Read(const JsonValue& v, std::optional<T>& out) {
        if (v.Json().is_null()) {
            out.reset();
            return Status::Success();
        }
        T value{};
        if (Status s = FieldTraits<T>::Read(v, value); !s) return s;
        out = std::move(value);
        return Status::Success();
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static std::string TypeName() { return "list of " + FieldTraits<T>::TypeName(); }
    static constexpr bool kHasReferences = requires { FieldTraits<T>::kHasReferences; };

    static Status Read(const JsonValue& v, std::vector<T>& out) {
        if (!v.Json().is_array()) return v.Expected("a list");
        std::vector<T> items(v.Json().size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (Status s = FieldTraits<T>::Read(v.Item(i), items[i]); !s) return s;
        }
        out = std::move(items);
        return Status::Success();
    }
    template <typename Table>
    static void Remap(std::vector<T>& list, const Table& table) {
        if constexpr (kHasReferences) {
            for (T& item : list) FieldTraits<T>::Remap(item, table);
        }
    }
};

// An object used as a dictionary: any keys, each value of type T.
template <typename T>
struct FieldTraits<std::map<std::string, T>> {
    static std::string TypeName() { return "table of " + FieldTraits<T>::TypeName(); }
    static Status Read(const JsonValue& v, std::map<std::string, T>& out) {
        if (!v.Json().is_object()) return v.Expected("an object");
        std::map<std::string, T> entries;
        for (const auto& [key, value] : v.Json().items()) {
            (void)value;
            if (Status s = FieldTraits<T>::Read(v.Member(key), entries[key]); !s) return s;
        }
        out = std::move(entries);
        return Status::Success();
    }
};

}  // namespace platform
