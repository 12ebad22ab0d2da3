// Value hashing for records: a hasher is fed the stored fields in declaration order, the
// way equality compares them, so equal values hash alike.
//
// A record takes part by declaring, next to its operator==,
//     friend void hashAppend(base::Hasher& h, const Record& r) { h.combine(r.a, r.b); }
// and can then be used as a key with base::Hash (or std::hash where one is declared).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace base {

class Hasher {
  public:
    template <class... Values>
    Hasher& combine(const Values&... values) {
        (append(values), ...);
        return *this;
    }

    std::size_t finalize() const { return static_cast<std::size_t>(state_); }

    // Mixes one 64-bit word into the state (a splitmix64 step over state and word).
    void mix(std::uint64_t word) {
        std::uint64_t z = state_ ^ (word + 0x9E3779B97F4A7C15ULL + (state_ << 6) + (state_ >> 2));
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        state_ = z ^ (z >> 31);
    }

  private:
    template <class T>
    void append(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            mix(value ? 1 : 0);
        } else if constexpr (std::is_enum_v<T>) {
            mix(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            mix(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            // Numbers compare by numeric value, so 0.0 and -0.0 must hash alike.
            mix(value == 0 ? 0 : std::hash<T>{}(value));
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            const std::string_view text = value;
            mix(text.size());
            mix(std::hash<std::string_view>{}(text));
        } else {
            hashAppend(*this, value);
        }
    }

    std::uint64_t state_ = 0x84222325CBF29CE4ULL;
};

template <class T>
void hashAppend(Hasher& h, const std::optional<T>& value) {
    h.combine(value.has_value());
    if (value) {
        h.combine(*value);
    }
}

template <class T, class A>
void hashAppend(Hasher& h, const std::vector<T, A>& values) {
    h.combine(values.size());
    for (const auto& value : values) {
        h.combine(value);
    }
}

template <class... Ts>
void hashAppend(Hasher& h, const std::variant<Ts...>& value) {
    h.combine(value.index());
    std::visit([&h](const auto& alternative) { h.combine(alternative); }, value);
}

// The hash of one value, fed through a fresh hasher.
template <class T>
std::size_t hashValue(const T& value) {
    Hasher h;
    h.combine(value);
    return h.finalize();
}

// A hash functor for unordered containers keyed by records.
struct Hash {
    template <class T>
    std::size_t operator()(const T& value) const {
        return hashValue(value);
    }
};

}  // namespace base
