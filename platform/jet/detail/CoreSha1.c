// The SHA-1 compression function on the processor's SHA extensions, for the
// SQLite core's cipher (see CoreSha1.h).  Built for any processor: the code
// that needs the extensions is compiled for them alone and is reached only
// after CPUID says they are there.
#include "CoreSha1.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

#include <cpuid.h>
#include <immintrin.h>

static int detect(void)
{
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d))
    return 0;
  const int ssse3 = (c >> 9) & 1, sse41 = (c >> 19) & 1;
  if (!ssse3 || !sse41 || __get_cpuid_max(0, 0) < 7)
    return 0;
  __cpuid_count(7, 0, a, b, c, d);
  return (b >> 29) & 1; // SHA
}

int xav_sha1_hardware_available(void)
{
  // 0 not asked yet, 1 absent, 2 present; every thread finds the same answer.
  static int state;
  int s = __atomic_load_n(&state, __ATOMIC_RELAXED);
  if (s == 0) {
    s = detect() ? 2 : 1;
    __atomic_store_n(&state, s, __ATOMIC_RELAXED);
  }
  return s == 2;
}

// The state sits in two registers: A B C D in one, A in the highest lane, and
// E in the highest lane of another.  The message goes in four words a register,
// the first word in the highest lane.  Each step does four rounds:
// sha1nexte adds E (A of four rounds before, rotated by 30) to the first word,
// sha1rnds4 does the rounds with the step's function and constant, and
// sha1msg1, a XOR and sha1msg2 make the next four words of the schedule,
// W[t] = rol1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]), from the four before.
__attribute__((target("sha,sse4.1,ssse3")))
void xav_sha1_block_hardware(uint32_t h[5], const uint8_t block[64])
{
  // Bytes in reverse: big-endian words, the first in the highest lane.
  const __m128i reverse = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  const __m128i abcd0 = _mm_shuffle_epi32(_mm_loadu_si128((const __m128i*)h), 0x1b);
  const __m128i e0 = _mm_set_epi32((int)h[4], 0, 0, 0);
  __m128i w0 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(block + 0)), reverse);
  __m128i w1 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(block + 16)), reverse);
  __m128i w2 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(block + 32)), reverse);
  __m128i w3 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(block + 48)), reverse);
  __m128i abcd = abcd0, before, e;

  // Words for the next step from the four registers before it; `cur` holds
  // the oldest and receives the newest.
#define XAV_NEXT(cur, n1, n2, n3) \
  cur = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(cur, n1), n2), n3)
#define XAV_STEP(w, f)                      \
  e = _mm_sha1nexte_epu32(before, w);       \
  before = abcd;                            \
  abcd = _mm_sha1rnds4_epu32(abcd, e, f)

  // Rounds 0-3: E is the chaining word itself.
  e = _mm_add_epi32(e0, w0);
  before = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
  XAV_STEP(w1, 0);                               // 4-7
  XAV_STEP(w2, 0);                               // 8-11
  XAV_STEP(w3, 0);                               // 12-15
  XAV_NEXT(w0, w1, w2, w3); XAV_STEP(w0, 0);     // 16-19
  XAV_NEXT(w1, w2, w3, w0); XAV_STEP(w1, 1);     // 20-23
  XAV_NEXT(w2, w3, w0, w1); XAV_STEP(w2, 1);
  XAV_NEXT(w3, w0, w1, w2); XAV_STEP(w3, 1);
  XAV_NEXT(w0, w1, w2, w3); XAV_STEP(w0, 1);
  XAV_NEXT(w1, w2, w3, w0); XAV_STEP(w1, 1);     // 36-39
  XAV_NEXT(w2, w3, w0, w1); XAV_STEP(w2, 2);     // 40-43
  XAV_NEXT(w3, w0, w1, w2); XAV_STEP(w3, 2);
  XAV_NEXT(w0, w1, w2, w3); XAV_STEP(w0, 2);
  XAV_NEXT(w1, w2, w3, w0); XAV_STEP(w1, 2);
  XAV_NEXT(w2, w3, w0, w1); XAV_STEP(w2, 2);     // 56-59
  XAV_NEXT(w3, w0, w1, w2); XAV_STEP(w3, 3);     // 60-63
  XAV_NEXT(w0, w1, w2, w3); XAV_STEP(w0, 3);
  XAV_NEXT(w1, w2, w3, w0); XAV_STEP(w1, 3);
  XAV_NEXT(w2, w3, w0, w1); XAV_STEP(w2, 3);
  XAV_NEXT(w3, w0, w1, w2); XAV_STEP(w3, 3);     // 76-79
#undef XAV_STEP
#undef XAV_NEXT

  // E after the last round is A of four rounds before, rotated; then the
  // chaining words are added in.
  e = _mm_sha1nexte_epu32(before, e0);
  abcd = _mm_add_epi32(abcd, abcd0);
  _mm_storeu_si128((__m128i*)h, _mm_shuffle_epi32(abcd, 0x1b));
  h[4] = (uint32_t)_mm_extract_epi32(e, 3);
}

#else

int xav_sha1_hardware_available(void)
{
  return 0;
}

void xav_sha1_block_hardware(uint32_t h[5], const uint8_t block[64])
{
  // Never reached: the dispatcher asks xav_sha1_hardware_available first.
  xav_sha1_block_generic(h, block);
}

#endif
