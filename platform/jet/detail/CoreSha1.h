// SHA-1 block functions of the SQLite core's cipher (HMAC-SHA1 per page,
// PBKDF2-HMAC-SHA1 for the key).  cmake/SqliteCore.cmake patches the core's
// `sha1_transform` into a dispatcher over these: the hardware function where
// the processor has the SHA extensions, the core's own generic one elsewhere.
// Each takes the five chaining words and one 64-byte block (any alignment)
// and leaves the words as SHA-1's compression function does.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Nonzero where the processor has SHA-NI, SSSE3 and SSE4.1 (CPUID, asked once).
int xav_sha1_hardware_available(void);
// The block function on SHA-NI; only called where the above says so.
void xav_sha1_block_hardware(uint32_t h[5], const uint8_t block[64]);
// The core's generic block function (defined in the patched core).
void xav_sha1_block_generic(uint32_t h[5], const uint8_t block[64]);

#ifdef __cplusplus
}
#endif
