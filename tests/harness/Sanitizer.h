#pragma once

// Defined as 1 when the build runs under AddressSanitizer; gcc and clang tell it in different ways.
#if defined(__SANITIZE_ADDRESS__)
#define TOLVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVEX_ADDRESS_SANITIZER 1
#endif
#endif
