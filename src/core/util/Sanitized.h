#pragma once
// Whether this build is instrumented by AddressSanitizer (scripts/sanitize.sh, the fuzz targets):
// GCC says so by __SANITIZE_ADDRESS__, clang by __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define QUORIN_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORIN_ADDRESS_SANITIZED 1
#endif
#endif

namespace quorin {

#ifdef QUORIN_ADDRESS_SANITIZED
inline constexpr bool kAddressSanitized = true;
// How many times slower the instrumented build runs the same work (every access checked, freed
// blocks held back), for the time and memory bounds that must hold in both builds alike.
inline constexpr long kSanitizedSlowdown = 4;
#else
inline constexpr bool kAddressSanitized = false;
inline constexpr long kSanitizedSlowdown = 1;
#endif

}  // namespace quorin
