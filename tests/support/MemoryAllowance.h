// What the address sanitizer adds to a process's peak memory: freed blocks wait in its
// quarantine (256 MiB by default) before they are used again, and count in the peak. Tests that
// bound the peak add this to their allowance.
#pragma once

namespace support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr long kSanitizerQuarantineKiB = 256L * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr long kSanitizerQuarantineKiB = 256L * 1024;
#else
inline constexpr long kSanitizerQuarantineKiB = 0;
#endif
#else
inline constexpr long kSanitizerQuarantineKiB = 0;
#endif

} // namespace support
