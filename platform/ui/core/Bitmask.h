#pragma once
// Bit operators for the toolkit's flag enums (control events, states, autoresizing, swipe directions).

#include <type_traits>

namespace ui {

template <class E>
struct IsBitmask : std::false_type {};

template <class E>
concept Bitmask = IsBitmask<E>::value;

template <Bitmask E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <Bitmask E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <Bitmask E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}
template <Bitmask E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
// True when `mask` holds any bit of `bits`.
template <Bitmask E>
constexpr bool any(E mask, E bits) {
  return static_cast<std::underlying_type_t<E>>(mask & bits) != 0;
}

}  // namespace ui
