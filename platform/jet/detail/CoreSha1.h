// SHA-1 block functions of the SQLite core's cipher (HMAC-SHA1 per page,
// PBKDF2-HMAC-SHA1 for the key).  cmake/SqliteCore.cmake patches the core's
// `sha1_transform` and the block loop of its `sha1_update` into calls of
// xav_sha1_blocks, which runs the fastest of these the processor has: the
// hardware function where it has the SHA extensions, else the AVX2 one, else
// the SSSE3 one, else the core's own generic one.  Each takes the five
// chaining words and 64-byte blocks (any alignment) and leaves the words as
// SHA-1's compression function does.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Nonzero where the processor has SHA-NI, SSSE3 and SSE4.1 (CPUID, asked once).
int xav_sha1_hardware_available(void);
// Nonzero where it has SSSE3; and where it has AVX2, BMI1 and BMI2 with the
// system saving the AVX registers.
int xav_sha1_ssse3_available(void);
int xav_sha1_avx2_available(void);

// The block function on SHA-NI; only called where the above says so.
void xav_sha1_block_hardware(uint32_t h[5], const uint8_t block[64]);
// The block function with the message schedule in SSE registers and the
// rounds in scalar ones; only called where the processor has SSSE3.
void xav_sha1_block_ssse3(uint32_t h[5], const uint8_t block[64]);
// n blocks one after another, the schedules of two at a time in AVX2
// registers; only called where the processor has AVX2 and BMI2.
void xav_sha1_blocks_avx2(uint32_t h[5], const uint8_t* blocks, size_t n);
// The core's generic block function (defined in the patched core).
void xav_sha1_block_generic(uint32_t h[5], const uint8_t block[64]);

// n blocks one after another through the fastest of the above that the
// processor runs (chosen on the first call).
void xav_sha1_blocks(uint32_t h[5], const uint8_t* blocks, size_t n);

#ifdef __cplusplus
}
#endif
