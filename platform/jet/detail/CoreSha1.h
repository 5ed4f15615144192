// SHA-1 block functions of the SQLite core's cipher (HMAC-SHA1 per page,
// PBKDF2-HMAC-SHA1 for the key).  cmake/SqliteCore.cmake patches the core's
// `sha1_transform` into a dispatcher over these: the hardware function where
// the processor has the SHA extensions, else the vector one (its AVX build
// where the processor has AVX and BMI2, its SSSE3 build where it has only
// that), the core's own generic one elsewhere.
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
// Nonzero where the processor has SSSE3; the AVX function needs AVX, BMI1 and
// BMI2 as well, and the system's saving of the AVX registers.
int xav_sha1_ssse3_available(void);
int xav_sha1_avx_available(void);
// The block function with the message schedule in SSE registers and the
// rounds in scalar ones, built for SSSE3 and for AVX with BMI2; each only
// called where the above says so.
void xav_sha1_block_ssse3(uint32_t h[5], const uint8_t block[64]);
void xav_sha1_block_avx(uint32_t h[5], const uint8_t block[64]);
// The core's generic block function (defined in the patched core).
void xav_sha1_block_generic(uint32_t h[5], const uint8_t block[64]);

typedef void (*xav_sha1_block_function)(uint32_t h[5], const uint8_t block[64]);
// The fastest of the above that the processor can run, in the order they are
// declared here, the generic one last.
xav_sha1_block_function xav_sha1_block_best(void);

#ifdef __cplusplus
}
#endif
