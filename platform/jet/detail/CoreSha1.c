// The SHA-1 compression function on the processor's SHA extensions, on AVX2
// and on SSSE3, for the SQLite core's cipher (see CoreSha1.h), and the choice
// among them.  Built for any processor: the code that needs an extension is
// compiled for it alone and is reached only after CPUID says it is there.
#include "CoreSha1.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

#include <cpuid.h>
#include <immintrin.h>

// What the processor offers the block functions, from CPUID (and XGETBV for
// the registers the system saves), asked once.
enum { kSsse3 = 1, kAvx2 = 2, kShaNi = 4 };

static int detect(void)
{
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d))
    return 0;
  const int ssse3 = (c >> 9) & 1, sse41 = (c >> 19) & 1;
  const int osxsave = (c >> 27) & 1, avx = (c >> 28) & 1;
  if (!ssse3)
    return 0;
  int found = kSsse3;
  if (__get_cpuid_max(0, 0) < 7)
    return found;
  // The system saves the SSE and AVX registers on a switch (XCR0 bits 1, 2).
  int avxSaved = 0;
  if (osxsave && avx) {
    unsigned lo, hi;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    avxSaved = (lo & 6) == 6;
  }
  __cpuid_count(7, 0, a, b, c, d);
  const int avx2 = (b >> 5) & 1, bmi1 = (b >> 3) & 1, bmi2 = (b >> 8) & 1, sha = (b >> 29) & 1;
  if (avxSaved && avx2 && bmi1 && bmi2)
    found |= kAvx2;
  if (sha && sse41)
    found |= kShaNi;
  return found;
}

static int features(void)
{
  // -1 not asked yet; every thread finds the same answer.
  static int state = -1;
  int s = __atomic_load_n(&state, __ATOMIC_RELAXED);
  if (s < 0) {
    s = detect();
    __atomic_store_n(&state, s, __ATOMIC_RELAXED);
  }
  return s;
}

int xav_sha1_hardware_available(void)
{
  return (features() & kShaNi) != 0;
}

int xav_sha1_ssse3_available(void)
{
  return (features() & kSsse3) != 0;
}

int xav_sha1_avx2_available(void)
{
  return (features() & kAvx2) != 0;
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

// The block functions without the SHA extensions: the message schedule four
// words at a time in SSE registers, the round constant added there, each
// W[t] + K[t] stored for the 80 rounds, which run in scalar registers with
// rotates.  Words 16-31 come from W[t] = rol1(W[t-3] ^ W[t-8] ^ W[t-14] ^
// W[t-16]), whose fourth word needs the first of the same four (fixed up
// after); from word 32 on, the same recurrence unrolled once, W[t] =
// rol2(W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32]), has no such dependence.  On
// AVX2 the schedule of two blocks goes in one register, a block in each half
// (the byte shifts work within each half), and the rounds, one inline
// function for both, run over the one and then the other; there the
// compiler writes the rounds with BMI2's rotates.

// The 80 rounds over the words W[t] + K[t], four a group, the groups
// `stride` words apart.
#define XAV_ROL(x, n) (((x) << (n)) | ((x) >> (32 - (n))))
// Choose, parity and majority (its two terms have no bit in common, so their
// sum is their union and both go straight into e).
#define XAV_F1(b, c, d) ((d) ^ ((b) & ((c) ^ (d))))
#define XAV_F2(b, c, d) ((b) ^ (c) ^ (d))
#define XAV_F3(b, c, d) (((b) & (c)) + ((d) & ((b) ^ (c))))
#define XAV_ROUND(f, a, b, c, d, e, t)                               \
  do {                                                               \
    e += XAV_ROL(a, 5) + f(b, c, d) + wk[((t) >> 2) * stride + ((t) & 3)]; \
    b = XAV_ROL(b, 30);                                              \
  } while (0)
#define XAV_FIVE(f, t)                                    \
  XAV_ROUND(f, a, b, c, d, e, (t));                       \
  XAV_ROUND(f, e, a, b, c, d, (t) + 1);                   \
  XAV_ROUND(f, d, e, a, b, c, (t) + 2);                   \
  XAV_ROUND(f, c, d, e, a, b, (t) + 3);                   \
  XAV_ROUND(f, b, c, d, e, a, (t) + 4)
#define XAV_TWENTY(f, t) \
  XAV_FIVE(f, t); XAV_FIVE(f, (t) + 5); XAV_FIVE(f, (t) + 10); XAV_FIVE(f, (t) + 15)

__attribute__((always_inline))
static inline void sha1_rounds(uint32_t h[5], const uint32_t* wk, int stride)
{
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
  XAV_TWENTY(XAV_F1, 0);
  XAV_TWENTY(XAV_F2, 20);
  XAV_TWENTY(XAV_F3, 40);
  XAV_TWENTY(XAV_F2, 60);
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}
#undef XAV_TWENTY
#undef XAV_FIVE
#undef XAV_ROUND
#undef XAV_F3
#undef XAV_F2
#undef XAV_F1
#undef XAV_ROL

// The round constant of the four words of group i.
#define XAV_K(i) ((i) < 5 ? 0x5a827999 : (i) < 10 ? 0x6ed9eba1 : (i) < 15 ? (int)0x8f1bbcdc : (int)0xca62c1d6)

__attribute__((target("ssse3")))
void xav_sha1_block_ssse3(uint32_t h[5], const uint8_t block[64])
{
  // Bytes of each word in reverse: big-endian words, the first in lane 0.
  const __m128i reverse = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
  uint32_t wk[80] __attribute__((aligned(16)));
  __m128i w[20];
#define XAV_VROL(x, n) _mm_or_si128(_mm_slli_epi32((x), (n)), _mm_srli_epi32((x), 32 - (n)))
  // Unrolled, so that each constant is known and the words stay in registers.
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i)
    w[i] = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(block + 16 * i)), reverse);
#pragma GCC unroll 4
  for (int i = 4; i < 8; ++i) {
    // W[t-16] .. W[t-13], W[t-14] .. W[t-11], W[t-8] .. W[t-5], and
    // W[t-3] .. W[t-1] with a zero for the word not known yet.
    const __m128i x = _mm_xor_si128(
        _mm_xor_si128(w[i - 4], _mm_alignr_epi8(w[i - 3], w[i - 4], 8)),
        _mm_xor_si128(w[i - 2], _mm_srli_si128(w[i - 1], 4)));
    // The fourth word takes in rol1 of the first: rol2 of its sum before.
    w[i] = _mm_xor_si128(XAV_VROL(x, 1), XAV_VROL(_mm_slli_si128(x, 12), 2));
  }
#pragma GCC unroll 12
  for (int i = 8; i < 20; ++i) {
    const __m128i x = _mm_xor_si128(
        _mm_xor_si128(_mm_alignr_epi8(w[i - 1], w[i - 2], 8), w[i - 4]),
        _mm_xor_si128(w[i - 7], w[i - 8]));
    w[i] = XAV_VROL(x, 2);
  }
#pragma GCC unroll 20
  for (int i = 0; i < 20; ++i)
    _mm_store_si128((__m128i*)(wk + 4 * i), _mm_add_epi32(w[i], _mm_set1_epi32(XAV_K(i))));
#undef XAV_VROL
  // The rounds read the words from memory, one add each, rather than have
  // the compiler take each out of a vector register.
  __asm__ volatile("" : : "r"(wk) : "memory");
  sha1_rounds(h, wk, 4);
}

// The schedules of two blocks, `first` in the lower half of each register
// and `second` in the upper, into wk: group i of the first block at wk[8i],
// of the second at wk[8i + 4].
__attribute__((target("avx2,bmi,bmi2"), always_inline))
static inline void sha1_schedule_pair_avx2(uint32_t wk[160], const uint8_t* first, const uint8_t* second)
{
  const __m256i reverse = _mm256_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3,
                                          12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
  __m256i w[20];
#define XAV_VROL(x, n) _mm256_or_si256(_mm256_slli_epi32((x), (n)), _mm256_srli_epi32((x), 32 - (n)))
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    const __m256i both = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128((const __m128i*)(first + 16 * i))),
        _mm_loadu_si128((const __m128i*)(second + 16 * i)), 1);
    w[i] = _mm256_shuffle_epi8(both, reverse);
  }
#pragma GCC unroll 4
  for (int i = 4; i < 8; ++i) {
    const __m256i x = _mm256_xor_si256(
        _mm256_xor_si256(w[i - 4], _mm256_alignr_epi8(w[i - 3], w[i - 4], 8)),
        _mm256_xor_si256(w[i - 2], _mm256_srli_si256(w[i - 1], 4)));
    w[i] = _mm256_xor_si256(XAV_VROL(x, 1), XAV_VROL(_mm256_slli_si256(x, 12), 2));
  }
#pragma GCC unroll 12
  for (int i = 8; i < 20; ++i) {
    const __m256i x = _mm256_xor_si256(
        _mm256_xor_si256(_mm256_alignr_epi8(w[i - 1], w[i - 2], 8), w[i - 4]),
        _mm256_xor_si256(w[i - 7], w[i - 8]));
    w[i] = XAV_VROL(x, 2);
  }
#pragma GCC unroll 20
  for (int i = 0; i < 20; ++i)
    _mm256_store_si256((__m256i*)(wk + 8 * i), _mm256_add_epi32(w[i], _mm256_set1_epi32(XAV_K(i))));
#undef XAV_VROL
  __asm__ volatile("" : : "r"(wk) : "memory");
}

__attribute__((target("avx2,bmi,bmi2")))
void xav_sha1_blocks_avx2(uint32_t h[5], const uint8_t* blocks, size_t n)
{
  uint32_t wk[160] __attribute__((aligned(32)));
  for (; n >= 2; n -= 2, blocks += 128) {
    sha1_schedule_pair_avx2(wk, blocks, blocks + 64);
    sha1_rounds(h, wk, 8);
    sha1_rounds(h, wk + 4, 8);
  }
  if (n) {
    // A last block alone: its schedule in both halves, its rounds once.
    sha1_schedule_pair_avx2(wk, blocks, blocks);
    sha1_rounds(h, wk, 8);
  }
}
#undef XAV_K

#else

int xav_sha1_hardware_available(void)
{
  return 0;
}

int xav_sha1_ssse3_available(void)
{
  return 0;
}

int xav_sha1_avx2_available(void)
{
  return 0;
}

// Never reached: the dispatcher asks whether each is available first.
void xav_sha1_block_hardware(uint32_t h[5], const uint8_t block[64])
{
  xav_sha1_block_generic(h, block);
}

void xav_sha1_block_ssse3(uint32_t h[5], const uint8_t block[64])
{
  xav_sha1_block_generic(h, block);
}

void xav_sha1_blocks_avx2(uint32_t h[5], const uint8_t* blocks, size_t n)
{
  for (; n; --n, blocks += 64)
    xav_sha1_block_generic(h, blocks);
}

#endif

typedef void (*blocks_function)(uint32_t h[5], const uint8_t* blocks, size_t n);

// The blocks one after another through a block function (a direct call once
// inlined with its function known).
__attribute__((always_inline))
static inline void each_block(void (*block)(uint32_t*, const uint8_t*), uint32_t h[5],
                              const uint8_t* blocks, size_t n)
{
  for (; n; --n, blocks += 64)
    block(h, blocks);
}

static void blocks_hardware(uint32_t h[5], const uint8_t* blocks, size_t n)
{
  each_block(xav_sha1_block_hardware, h, blocks, n);
}

static void blocks_ssse3(uint32_t h[5], const uint8_t* blocks, size_t n)
{
  each_block(xav_sha1_block_ssse3, h, blocks, n);
}

static void blocks_generic(uint32_t h[5], const uint8_t* blocks, size_t n)
{
  each_block(xav_sha1_block_generic, h, blocks, n);
}

void xav_sha1_blocks(uint32_t h[5], const uint8_t* blocks, size_t n)
{
  // Chosen on the first call; every thread finds the same.
  static blocks_function chosen;
  blocks_function f = __atomic_load_n(&chosen, __ATOMIC_RELAXED);
  if (f == NULL) {
    f = xav_sha1_hardware_available() ? blocks_hardware
        : xav_sha1_avx2_available()   ? xav_sha1_blocks_avx2
        : xav_sha1_ssse3_available()  ? blocks_ssse3
                                      : blocks_generic;
    __atomic_store_n(&chosen, f, __ATOMIC_RELAXED);
  }
  f(h, blocks, n);
}
