/*
 * Does exact arithmetic on naturals held as 32-bit limbs, lowest first, and rounds a quotient of
 * two of them to a binary significand and scale. The operations work in place and trim leading
 * zero limbs, so zero has no limbs at all; the zero test, the bit length and the comparison rely
 * on that. Division into a significand goes bit by bit through shifts, comparisons and
 * subtractions, and its remainder then decides the rounding.
 */
#include "bignum.h"

#include <algorithm>
#include <cstring>

uint32_t* TLimbs::Resize(size_t n)
{
    // Once on the heap the digits stay there, even after shrinking. The move leaves pointers from
    // an earlier Data() on the old inline digits, so fetch them again after growing.
    if (!onHeap_ && n > kInline) {
        heap_.assign(inline_, inline_ + size_);
        onHeap_ = true;
    }
    // Either branch zeroes regrown places: a shrunk inline array still holds its old digits beyond
    // size_.
    if (onHeap_) heap_.resize(n);
    else std::fill(inline_ + std::min(size_, n), inline_ + n, 0u);
    size_ = n;
    return Data();
}

TBigNum::TBigNum(uint64_t value)
{
    for (; value != 0; value >>= 32) Push(static_cast<uint32_t>(value));
}

void TBigNum::Push(uint32_t limb)
{
    const size_t n = limbs_.Size();
    limbs_.Resize(n + 1)[n] = limb;
}

void TBigNum::Trim()
{
    size_t n = limbs_.Size();
    while (n > 0 && limbs_.Data()[n - 1] == 0) --n;
    limbs_.Resize(n);
}

int64_t TBigNum::BitLength() const
{
    const size_t n = limbs_.Size();
    if (n == 0) return 0;
    // The top limb is not zero, as __builtin_clz needs. 2^32 has limbs {0, 1}: 32 * 1 + (32 - 31)
    // = 33.
    return 32 * static_cast<int64_t>(n - 1) + (32 - __builtin_clz(limbs_.Data()[n - 1]));
}

bool TBigNum::Bit(int64_t i) const
{
    const uint64_t limb = static_cast<uint64_t>(i) / 32;
    return limb < limbs_.Size() && (limbs_.Data()[limb] >> (i % 32) & 1) != 0;
}

TBigNum& TBigNum::MulAdd(uint32_t factor, uint32_t addend)
{
    uint64_t carry = addend;
    uint32_t* d = limbs_.Data();
    for (size_t i = 0; i < limbs_.Size(); ++i) {
        // Cannot overflow: (2^32 - 1)^2 plus a carry of at most 2^32 - 1 is 2^64 - 2^32.
        carry += uint64_t{d[i]} * factor;
        d[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) Push(static_cast<uint32_t>(carry));
    // A factor of 0 leaves zero limbs behind.
    Trim();
    return *this;
}

TBigNum& TBigNum::MulPow10(int64_t exponent)
{
    // 10^9 is the largest power of ten in 32 bits; 10^20 takes two such steps, then 10^2.
    for (; exponent >= 9; exponent -= 9) MulAdd(1000000000, 0);
    static const uint32_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (exponent > 0) MulAdd(kPowers[exponent], 0);
    return *this;
}

TBigNum& TBigNum::ShiftLeft(int64_t bits)
{
    const size_t n = limbs_.Size();
    if (n == 0 || bits == 0) return *this;
    const size_t whole = static_cast<size_t>(bits / 32);
    const int shift = static_cast<int>(bits % 32);
    uint32_t* d = limbs_.Resize(n + whole + 1);
    // From the top down, so that every digit is read before it is overwritten.
    for (size_t i = n + 1; i-- > 0;) {
        const uint32_t high = i < n ? d[i] : 0;
        const uint32_t low = i > 0 ? d[i - 1] : 0;
        // Shifting a 32-bit value by 32 is undefined, hence the separate case for whole limbs.
        d[i + whole] = shift == 0 ? high : (high << shift | low >> (32 - shift));
    }
    std::fill(d, d + whole, 0u);
    Trim();
    return *this;
}

TBigNum& TBigNum::ShiftRight(int64_t bits)
{
    const size_t n = limbs_.Size();
    const size_t whole = static_cast<size_t>(bits / 32);
    if (whole >= n) {
        limbs_.Resize(0);
        return *this;
    }
    const int shift = static_cast<int>(bits % 32);
    uint32_t* d = limbs_.Data();
    // Goes upwards, since each limb is built from limbs at or above its own place.
    for (size_t i = 0; i + whole < n; ++i) {
        const uint32_t low = d[i + whole];
        const uint32_t high = i + whole + 1 < n ? d[i + whole + 1] : 0;
        d[i] = shift == 0 ? low : (low >> shift | high << (32 - shift));
    }
    limbs_.Resize(n - whole);
    Trim();
    return *this;
}

TBigNum& TBigNum::Subtract(const TBigNum& other)
{
    int64_t borrow = 0;
    uint32_t* d = limbs_.Data();
    const uint32_t* o = other.limbs_.Data();
    for (size_t i = 0; i < limbs_.Size(); ++i) {
        const int64_t difference = int64_t{d[i]} - borrow - (i < other.limbs_.Size() ? int64_t{o[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF with
        // borrow 1.
        d[i] = static_cast<uint32_t>(difference + (borrow << 32));
    }
    Trim();
    return *this;
}

uint32_t TBigNum::DivMod(uint32_t divisor)
{
    uint64_t remainder = 0;
    uint32_t* d = limbs_.Data();
    for (size_t i = limbs_.Size(); i-- > 0;) {
        // The remainder stays below divisor, so each partial quotient fits in 32 bits.
        const uint64_t current = remainder << 32 | d[i];
        d[i] = static_cast<uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return static_cast<uint32_t>(remainder);
}

std::string TBigNum::Decimal() const
{
    TBigNum rest = *this;
    std::string digits;
    do {
        uint32_t chunk = rest.DivMod(1000000000);
        // Writes all nine digits, lowest first, because inner zeros count: 1000000007 gives chunks
        // 7 and 1. The padding of the last chunk is stripped below.
        for (int i = 0; i < 9; ++i, chunk /= 10) digits.push_back(static_cast<char>('0' + chunk % 10));
    } while (!rest.IsZero());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int Compare(const TBigNum& a, const TBigNum& b)
{
    const size_t n = a.limbs_.Size();
    if (n != b.limbs_.Size()) return n < b.limbs_.Size() ? -1 : 1;
    const uint32_t* x = a.limbs_.Data();
    const uint32_t* y = b.limbs_.Data();
    for (size_t i = n; i-- > 0;)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

namespace {

// Returns num / den rounded down, which must lie below 2^(top + 1); num becomes the remainder.
unsigned __int128 LongDivide(TBigNum& num, const TBigNum& den, int top)
{
    unsigned __int128 q = 0;
    TBigNum shifted = den;
    shifted.ShiftLeft(top);
    // Before each step num is below twice shifted, so one subtraction at most is needed per bit.
    for (int bit = top; bit >= 0; --bit, shifted.ShiftRight(1)) {
        if (Compare(num, shifted) >= 0) {
            num.Subtract(shifted);
            q |= static_cast<unsigned __int128>(1) << bit;
        }
    }
    return q;
}

} // namespace

TRoundedQuotient RoundedQuotient(TBigNum num, TBigNum den, int bits, int64_t maxScale)
{
    // Scaled by 2^scale, the quotient has `bits` or bits + 1 bits, or fewer for a subnormal.
    int64_t scale = std::min(maxScale, bits - (num.BitLength() - den.BitLength()));
    if (scale > 0) num.ShiftLeft(scale);
    else den.ShiftLeft(-scale);
    unsigned __int128 q = LongDivide(num, den, bits);
    int halfway; // the rest against half a unit: -1 below, 0 at, 1 above
    // With one bit too many, the lowest bit is the half unit and a nonzero remainder lifts it
    // above the tie.
    if (q >> bits != 0) {
        halfway = (q & 1) == 0 ? -1 : num.IsZero() ? 0 : 1;
        q >>= 1;
        --scale;
    } else {
        halfway = Compare(num.ShiftLeft(1), den);
    }
    if (halfway > 0 || (halfway == 0 && (q & 1) != 0)) {
        // With 3 bits, 15 / 2 becomes q = 7 and a tie; 7 is odd, so it rounds to 8, kept as 4 at
        // scale -1.
        if (++q >> bits != 0) {
            q >>= 1;
            --scale;
        }
    }
    return {q, scale};
}
