#include "engine/pixels/RlePixelUnpacker.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#define RLE_PIXEL_UNPACKER_AVX2 1
#include <immintrin.h>
#endif

namespace {

std::uint32_t fieldMask(int bits)
{
    return (1u << bits) - 1;
}

#ifdef RLE_PIXEL_UNPACKER_AVX2

using Unpacker = std::uint64_t (*)(const RlePixelUnpacker::Layout&, const std::uint8_t*,
                                   std::uint64_t, std::uint64_t, std::uint64_t, KrRGBA*);

bool processorHasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// Eight pixels are 8 x pixelBits bits, a whole number of bytes: every group
// of a run starts at the same bit within its first byte, so one shuffle and
// one set of shifts serve the whole run. Each 128-bit half of a group holds
// four pixels, loaded from the byte of its first pixel; a pixel's four bytes
// are shuffled into its 32-bit lane most significant first and shifted up
// by the bits before it in its first byte. A value that may reach a fifth
// byte (more than 25 bits) takes its last bits from a second load one byte
// on.
struct Groups {
    __m256i order;
    __m256i up;
    __m256i down;
    __m128i partShift[3];
    __m256i partMask[3];
    __m128i valueShift;
    __m256i alphaMask;
    int secondHalf;
};

// 16 bytes from each address, the first in the low half.
__attribute__((target("avx2"), always_inline)) inline __m256i loadHalves(const std::uint8_t* low,
                                                                         const std::uint8_t* high)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// The fields of the eight pixels of the group that starts in byte group,
// each in its place in its pixel's 32-bit word.
template <int RgbParts, bool Alpha, bool Wide>
__attribute__((target("avx2"), always_inline)) inline __m256i fieldsOf(const Groups& groups,
                                                                       const std::uint8_t* group)
{
    __m256i value = _mm256_sllv_epi32(
        _mm256_shuffle_epi8(loadHalves(group, group + groups.secondHalf), groups.order), groups.up);
    if constexpr (Wide) {
        const __m256i next =
            _mm256_shuffle_epi8(loadHalves(group + 1, group + groups.secondHalf + 1), groups.order);
        value = _mm256_or_si256(value, _mm256_srlv_epi32(next, groups.down));
    }
    __m256i fields = _mm256_setzero_si256();
    if constexpr (RgbParts > 0)
        fields = _mm256_and_si256(_mm256_srl_epi32(value, groups.partShift[0]), groups.partMask[0]);
    if constexpr (RgbParts > 1)
        fields =
            _mm256_or_si256(fields, _mm256_and_si256(_mm256_srl_epi32(value, groups.partShift[1]),
                                                     groups.partMask[1]));
    if constexpr (RgbParts > 2)
        fields =
            _mm256_or_si256(fields, _mm256_and_si256(_mm256_srl_epi32(value, groups.partShift[2]),
                                                     groups.partMask[2]));
    if constexpr (Alpha) {
        // Alpha, the lowest field, goes up to the top byte.
        const __m256i alpha = _mm256_slli_epi32(_mm256_srl_epi32(value, groups.valueShift), 24);
        fields = _mm256_or_si256(fields, _mm256_and_si256(alpha, groups.alphaMask));
    }
    return fields;
}

template <int RgbParts, bool Alpha, bool Wide>
__attribute__((target("avx2"))) std::uint64_t
unpackAvx2(const RlePixelUnpacker::Layout& layout, const std::uint8_t* data, std::uint64_t size,
           std::uint64_t bit, std::uint64_t count, KrRGBA* out)
{
    const int pixelBits = layout.pixelBits;
    const std::uint64_t firstByte = bit >> 3;
    const int startBit = static_cast<int>(bit & 7);
    Groups groups;
    groups.secondHalf = (startBit + 4 * pixelBits) >> 3;
    const std::uint64_t reach = static_cast<std::uint64_t>(groups.secondHalf) + 16 + (Wide ? 1 : 0);
    if (size < firstByte + reach) return 0;
    // Groups whose loads stay within the bytes: usually all of them, which
    // spares a division.
    const std::uint64_t groupCount = (count + 7) / 8;
    const std::uint64_t room = size - firstByte - reach;
    const std::uint64_t loadable = (groupCount - 1) * static_cast<std::uint64_t>(pixelBits) <= room
                                       ? groupCount
                                       : room / static_cast<std::uint64_t>(pixelBits) + 1;
    const std::uint64_t whole = std::min(count / 8, loadable);
    const int left = whole == count / 8 && loadable > whole ? static_cast<int>(count % 8) : 0;

    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const int halfBits = groups.secondHalf * 8;
    const __m256i position = _mm256_sub_epi32(
        _mm256_add_epi32(_mm256_set1_epi32(startBit),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(layout.laneBits))),
        _mm256_setr_epi32(0, 0, 0, 0, halfBits, halfBits, halfBits, halfBits));
    const __m256i firstOfEach =
        _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4,
                         8, 8, 8, 8, 12, 12, 12, 12);
    groups.order = _mm256_add_epi8(_mm256_shuffle_epi8(_mm256_srli_epi32(position, 3), firstOfEach),
                                   _mm256_set1_epi32(0x00010203));
    groups.up = _mm256_and_si256(position, _mm256_set1_epi32(7));
    groups.down = _mm256_sub_epi32(_mm256_set1_epi32(8), groups.up);
    for (int p = 0; p < 3; ++p) {
        groups.partShift[p] = _mm_cvtsi32_si128(layout.partShift[p]);
        groups.partMask[p] = _mm256_set1_epi32(static_cast<int>(layout.partMask[p]));
    }
    groups.valueShift = _mm_cvtsi32_si128(32 - pixelBits);
    groups.alphaMask = _mm256_set1_epi32(static_cast<int>(layout.alphaMask));
    const __m256i minimum = _mm256_set1_epi32(static_cast<int>(layout.minimum));

    // The largest field of each channel, to find one beyond 255 once per run.
    __m256i largest = _mm256_setzero_si256();
    const std::uint8_t* group = data + firstByte;
    for (std::uint64_t g = 0; g < whole; ++g, group += pixelBits) {
        const __m256i fields = fieldsOf<RgbParts, Alpha, Wide>(groups, group);
        largest = _mm256_max_epu8(largest, fields);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g),
                            _mm256_add_epi8(fields, minimum));
    }
    if (left > 0) {
        const __m256i wanted = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lane);
        const __m256i fields =
            _mm256_and_si256(fieldsOf<RgbParts, Alpha, Wide>(groups, group), wanted);
        largest = _mm256_max_epu8(largest, fields);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + 8 * whole), wanted,
                               _mm256_add_epi8(fields, minimum));
    }
    // A field above 255 minus its minimum makes a channel beyond 255.
    const __m256i beyond =
        _mm256_subs_epu8(largest, _mm256_set1_epi32(static_cast<int>(~layout.minimum)));
    if (!_mm256_testz_si256(beyond, beyond)) return 0;
    return whole * 8 + static_cast<std::uint64_t>(left);
}

template <int RgbParts, bool Alpha>
Unpacker chooseWidth(bool wide)
{
    return wide ? unpackAvx2<RgbParts, Alpha, true> : unpackAvx2<RgbParts, Alpha, false>;
}

template <int RgbParts>
Unpacker chooseAlpha(bool alpha, bool wide)
{
    return alpha ? chooseWidth<RgbParts, true>(wide) : chooseWidth<RgbParts, false>(wide);
}

#endif

}  // namespace

RlePixelUnpacker::RlePixelUnpacker(const std::uint8_t minimum[4], const std::uint8_t bits[4])
{
    m_layout.pixelBits = bits[0] + bits[1] + bits[2] + bits[3];
    for (int i = 0; i < 8; ++i) m_layout.laneBits[i] = i * m_layout.pixelBits;
    // Right shifts that bring red, green and blue from the top of the word
    // to the bottom of their bytes (2, 1 and 0).
    const int shift[3] = {16 - bits[0], 24 - bits[0] - bits[1], 32 - bits[0] - bits[1] - bits[2]};
    for (int c = 0; c < 3; ++c) {
        if (bits[c] == 0) continue;
        const std::uint32_t mask = fieldMask(bits[c]) << (16 - 8 * c);
        int& parts = m_layout.rgbParts;
        if (parts > 0 && m_layout.partShift[parts - 1] == shift[c]) {
            m_layout.partMask[parts - 1] |= mask;
            continue;
        }
        m_layout.partShift[parts] = shift[c];
        m_layout.partMask[parts] = mask;
        ++parts;
    }
    m_layout.alphaMask = fieldMask(bits[3]) << 24;
    m_layout.minimum = std::uint32_t{minimum[3]} << 24 | std::uint32_t{minimum[0]} << 16 |
                       std::uint32_t{minimum[1]} << 8 | minimum[2];
#ifdef RLE_PIXEL_UNPACKER_AVX2
    if (m_layout.pixelBits == 0 || !processorHasAvx2()) return;
    const bool alpha = bits[3] > 0;
    const bool wide = m_layout.pixelBits > 25;
    switch (m_layout.rgbParts) {
    case 0:
        m_unpack = chooseAlpha<0>(alpha, wide);
        break;
    case 1:
        m_unpack = chooseAlpha<1>(alpha, wide);
        break;
    case 2:
        m_unpack = chooseAlpha<2>(alpha, wide);
        break;
    default:
        m_unpack = chooseAlpha<3>(alpha, wide);
        break;
    }
#endif
}
