// BitCast: std::bit_cast, also where the standard library predates it (the
// libc++ that Debian's emscripten ships has no <bit> bit_cast).  GCC and Clang
// both have the builtin that std::bit_cast wraps.
//   BitCast<std::uint32_t>(1.0f) -> 0x3F800000
#pragma once

#include <type_traits>

namespace korvelix::core {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace korvelix::core
