// The x87 80-bit extended real computed with integers: for processors
// without an x87 (and for checking it on those with one). Every operation
// gives the bits the x87 gives at 64-bit precision, rounding to nearest with
// ties to even: subnormals, infinities and NaNs included.
//
// A finite non-zero value is kept as a normalised 64-bit significand (leading
// one in bit 63) and an unbounded exponent, value = sig * 2^(exp - 63), so
// subnormals need no special case until a result is rounded. The 80-bit
// memory image is built only at the edges (FromImage, Image).
#pragma once

#include <cstdint>

using UInt128 = unsigned __int128;

// The parts of the x87's 80-bit memory image.
struct ExtendedImage {
    static constexpr int kBias = 16383;          // the biased exponent of 1: half the 15-bit field's range
    static constexpr int kSpecialField = 0x7FFF; // the biased exponent of infinities and NaNs: all 15 bits set

    bool negative = false;
    uint64_t significand = 0; // leading one explicit, except for zeros and subnormals
    int biasedExponent = 0;   // 0 for zeros and subnormals, kSpecialField for infinities and NaNs
};

class SoftExtended {
public:
    static constexpr int kBias = ExtendedImage::kBias;
    static constexpr int kMinExp = 1 - kBias;  // of the smallest normal number
    static constexpr int kMaxExp = kBias;      // of the largest finite number
    static constexpr int kSpecialExp = kBias + 1; // infinities and NaNs
    // Of zeros: below every finite exponent (the smallest subnormal's is kMinExp - 63), so that
    // IsOrdinary's one compare leaves zeros out.
    static constexpr int kZeroExp = -32768;
    static constexpr uint64_t kTop = uint64_t{1} << 63;   // the significand's leading one
    static constexpr uint64_t kQuiet = uint64_t{1} << 62; // set in a quiet NaN, clear in a signalling one

    // binary128: the extended real's 15-bit exponent field and bias, 112 fraction bits.
    static constexpr int kQuadFraction = 112;
    static constexpr int kQuadTinyExp = kMinExp - kQuadFraction; // of its smallest subnormal, 2^-16494
    // double: an 11-bit exponent field with bias 1023, 52 fraction bits.
    static constexpr int kDoubleBias = 1023;
    static constexpr int kDoubleFraction = 52;
    static constexpr int kDoubleMinExp = 1 - kDoubleBias;      // of the smallest normal double
    static constexpr int kDoubleMaxExp = kDoubleBias;          // of the largest finite double
    static constexpr int kDoubleSpecialField = 0x7FF;          // the biased exponent of infinities and NaNs
    static constexpr int kDoubleTinyExp = kDoubleMinExp - kDoubleFraction; // of its smallest subnormal, 2^-1074
    static constexpr int kDoubleDropped = 63 - kDoubleFraction; // the significand's low bits that a double lacks

    constexpr SoftExtended() = default;
    constexpr SoftExtended(double d) : SoftExtended(FromDouble(d)) {}
    constexpr SoftExtended(float f) : SoftExtended(FromDouble(f)) {}
    constexpr SoftExtended(int v) : SoftExtended(FromInt(v < 0, Magnitude(v))) {}
    constexpr SoftExtended(long v) : SoftExtended(FromInt(v < 0, Magnitude(v))) {}
    constexpr SoftExtended(long long v) : SoftExtended(FromInt(v < 0, Magnitude(v))) {}
    constexpr SoftExtended(unsigned v) : SoftExtended(FromInt(false, v)) {}
    constexpr SoftExtended(unsigned long v) : SoftExtended(FromInt(false, v)) {}
    constexpr SoftExtended(unsigned long long v) : SoftExtended(FromInt(false, v)) {}

    // Returns the value rounded to the nearest double (ties to even); overflow gives an infinity.
    constexpr explicit operator double() const { return __builtin_bit_cast(double, DoubleBits()); }

    // Returns the value rounded to the nearest double and back: the same bits as
    // SoftExtended(static_cast<double>(x)), without leaving this form on the common path.
    [[gnu::always_inline]] constexpr SoftExtended RoundedToDouble() const
    {
        if (static_cast<uint32_t>(exp_ - kDoubleMinExp) > static_cast<uint32_t>(kDoubleMaxExp - kDoubleMinExp)) [[unlikely]]
            return sig_ == 0 ? Zero(neg_) : SoftExtended(static_cast<double>(*this));
        constexpr uint64_t half = uint64_t{1} << (kDoubleDropped - 1);
        uint64_t kept = sig_ >> kDoubleDropped;
        // Up above half, and at half when odd; a carry out of the 53 bits is the next power of two.
        kept += ((sig_ & (2 * half - 1)) + (half - 1) + (kept & 1)) >> kDoubleDropped;
        const int carry = static_cast<int>(kept >> (kDoubleFraction + 1));
        if (exp_ + carry > kDoubleMaxExp) [[unlikely]]
            return Infinity(neg_);
        return Make(neg_, exp_ + carry, kept << (kDoubleDropped - carry));
    }

    // Returns (x + b * c).RoundedToDouble() for x that a double holds: the product rounded, the
    // sum rounded, then the sum rounded to a double, as the x87 computes and stores them. The
    // common case (ordinary operands and results, exponents of x and the product at most 63
    // apart) in one routine, which rounds the exact sum to the double once for the two roundings.
    [[gnu::always_inline]] static constexpr SoftExtended AddProductRoundedToDouble(SoftExtended x, SoftExtended b,
                                                                                   SoftExtended c)
    {
        if (!(static_cast<int>(IsOrdinary(x) | (x.sig_ == 0)) & static_cast<int>(IsOrdinary(b)) & static_cast<int>(IsOrdinary(c))))
            [[unlikely]]
            return Unpack(AddProductRoundedToDoubleRare(x.sig_, x.exp_, x.neg_, b.sig_, b.exp_, b.neg_, c.sig_, c.exp_, c.neg_));
        // The product, as operator* rounds it.
        const Wide p = MultiplyWide(b.sig_, c.sig_);
        const uint64_t top = p.hi >> 63, up = top ^ 1;
        const uint64_t phi = p.hi << up | (p.lo >> 63 & up), plo = p.lo << up;
        const int pe = b.exp_ + c.exp_ + static_cast<int>(top);
        const uint64_t ps = phi + ((plo >> 63) & (static_cast<uint64_t>((plo << 1) != 0) | (phi & 1)));
        // (A product rounded up to the next power of two, ps == 0, or beyond the normal range: the rare routine.)
        if ((static_cast<uint32_t>(pe - kMinExp) > static_cast<uint32_t>(kMaxExp - kMinExp)) | (ps == 0)) [[unlikely]]
            return Unpack(AddProductRoundedToDoubleRare(x.sig_, x.exp_, x.neg_, b.sig_, b.exp_, b.neg_, c.sig_, c.exp_, c.neg_));
        const bool pn = b.neg_ != c.neg_;
        // The sum, as Add forms it exactly.
        const uint64_t swap = (x.exp_ < pe) | ((x.exp_ == pe) & (x.sig_ < ps)), swapMask = 0 - swap;
        const uint64_t xs = x.sig_ ^ ((x.sig_ ^ ps) & swapMask), ys = x.sig_ ^ ps ^ xs;
        const int xe = x.exp_ ^ ((x.exp_ ^ pe) & static_cast<int>(swapMask)), d = xe - (x.exp_ ^ pe ^ xe);
        const bool negative = x.neg_ ^ ((x.neg_ ^ pn) & swap), subtract = x.neg_ != pn;
        const uint64_t mask = 0 - static_cast<uint64_t>(subtract);
        const uint64_t xhi = xs >> 1, xlo = xs << 63;
        const uint64_t yhi = (ys >> 1 >> (d & 63)) ^ mask, ylo = (ys << (63 - (d & 63))) ^ mask;
        const uint64_t lo1 = xlo + ylo, lo = lo1 + (mask & 1);
        const uint64_t hi = xhi + yhi + (lo1 < xlo) + (lo < lo1);
        // (Exponents far apart, unless x is zero and adds nothing; a sum that cancels to below 2^64.)
        if (((d > 63) & (ys != 0)) | (hi == 0)) [[unlikely]]
            return Unpack(AddProductRoundedToDoubleRare(x.sig_, x.exp_, x.neg_, b.sig_, b.exp_, b.neg_, c.sig_, c.exp_, c.neg_));
        const int lz = Clz64(hi);
        const uint64_t h = hi << lz | (lo >> 1 >> (63 - lz)), l = lo << lz;
        const int e = xe + 1 - lz;
        // Rounded to 64 bits, h plus one where l calls for it, then to 53: the one to 64 bits
        // changes only the low 11 bits, or carries out of them leaving nothing below.
        const uint64_t up64 = (l >> 63) & (static_cast<uint64_t>((l << 1) != 0) | (h & 1));
        uint64_t kept = h >> kDoubleDropped;
        kept += ((h & ((uint64_t{1} << kDoubleDropped) - 1)) + up64 + ((uint64_t{1} << (kDoubleDropped - 1)) - 1) + (kept & 1)) >>
                kDoubleDropped;
        const int carry = static_cast<int>(kept >> (kDoubleFraction + 1));
        // Within the doubles' normal range, below its top binade (where a carry may overflow).
        if (static_cast<uint32_t>(e - kDoubleMinExp) >= static_cast<uint32_t>(kDoubleMaxExp - kDoubleMinExp)) [[unlikely]]
            return Unpack(AddProductRoundedToDoubleRare(x.sig_, x.exp_, x.neg_, b.sig_, b.exp_, b.neg_, c.sig_, c.exp_, c.neg_));
        return Make(negative, e + carry, kept << (kDoubleDropped - carry));
    }

    // Returns static_cast<double>(SoftExtended(x) + b * c): the same bits as AddProductRoundedToDouble
    // for a sum held as a double itself. The common case (b zero or within 2^+-kNearExp, the
    // product within 2^+-kProductExp, x within 2^-52 and 2^40 times the product) adds the
    // product's exact halves to x with the double's own arithmetic, whose one rounding of the
    // exact sum gives what the two roundings give everywhere but in a narrow band around the
    // midpoints between doubles: a sum in that band, and every other case, goes through
    // AddProductRoundedToDouble. (With b within its range, c finite and the product within its
    // range, every value met is a normal double.)
    [[gnu::always_inline]] static double AddProductToDouble(double x, SoftExtended b, SoftExtended c)
    {
        const THalves p = HalvesOfProduct(b, c);
        // x + high exactly as s + e (Knuth's two-sum), then v = e + low. Where x's exponent lies
        // within [pe - 52, pe + 40], e and low are multiples of 2^min(xe - 52, pe - 63) and their
        // sum is below 2^53 times that: v is exact, and the exact sum is s + v.
        const double s = x + p.High, sx = s - x, e = (x - (s - sx)) + (p.High - sx);
        const double v = e + p.Low;
        const int xe = static_cast<int>(__builtin_bit_cast(uint64_t, x) >> kDoubleFraction & kDoubleSpecialField) - kDoubleBias;
        const bool within = (static_cast<uint32_t>(xe - p.Exp + 52) <= 92) &
                            (static_cast<uint32_t>(p.Exp + kProductExp) <= static_cast<uint32_t>(2 * kProductExp));
        // z, the exact sum rounded to a double once, and its remainder r, exactly.
        const double z = s + v, zs = z - s, r = (s - (z - zs)) + (v - zs);
        // Rounding the exact sum to 64 bits first changes z only where the sum lies within half a
        // unit of the 64 bits (2^(kz - 64)) of a midpoint z +- 2^(kz - 53): |r| >= 2^(kz - 53) - 2^(kz - 64).
        // Outside that band z stands. (Where z is a power of two and the sum below it, the sum's
        // midpoint is 2^(kz - 54) below z, beyond |r|, and every such sum rounds to z both ways. An
        // exact zero is +0 both ways: x is not zero.)
        const uint64_t zBits = __builtin_bit_cast(uint64_t, z);
        const uint64_t band = (zBits & uint64_t{kDoubleSpecialField} << kDoubleFraction) - (uint64_t{54} << kDoubleFraction) +
                              ((uint64_t{1} << kDoubleFraction) - (uint64_t{1} << (kDoubleFraction - 10)));
        const bool clear = (__builtin_bit_cast(uint64_t, r) << 1 >> 1) < band;
        if (!(static_cast<int>(IsNearOrZero(b)) & static_cast<int>(c.exp_ != kSpecialExp) & static_cast<int>(within) &
              static_cast<int>(clear))) [[unlikely]]
            return AddProductToDoubleRare(x, b.sig_, b.exp_, b.neg_, c.sig_, c.exp_, c.neg_);
        return z;
    }

    // Returns AddProductToDouble(0, b, c), a sum's first term: the product, exact in the two
    // halves, rounded to a double once (0 + its value, which keeps +0 for a product of -0).
    [[gnu::always_inline]] static double ProductToDouble(SoftExtended b, SoftExtended c)
    {
        const THalves p = HalvesOfProduct(b, c);
        if (!(static_cast<int>(IsNearOrZero(b)) & static_cast<int>(IsNearOrZero(c)))) [[unlikely]]
            return AddProductToDoubleRare(0, b.sig_, b.exp_, b.neg_, c.sig_, c.exp_, c.neg_);
        return 0.0 + (p.High + p.Low);
    }

    // Returns the value of an 80-bit memory image. An image without the integer bit above the
    // subnormal range (an unnormal, a pseudo-infinity, a pseudo-NaN) is an invalid operand to the
    // x87, which gives the default NaN for it; a pseudo-denormal is worth what it would be with
    // the smallest normal exponent.
    static constexpr SoftExtended FromImage(ExtendedImage m)
    {
        if (m.biasedExponent != 0 && !(m.significand & kTop)) return DefaultNaN();
        if (m.biasedExponent == ExtendedImage::kSpecialField) return Special(m.negative, m.significand);
        if (m.biasedExponent != 0) return Make(m.negative, m.biasedExponent - kBias, m.significand);
        return FromSubnormal(m.negative, m.significand);
    }

    // Returns the 80-bit memory image of the value.
    constexpr ExtendedImage Image() const
    {
        if (exp_ == kSpecialExp) return {neg_, sig_, ExtendedImage::kSpecialField};
        if (sig_ == 0) return {neg_, 0, 0};
        if (exp_ >= kMinExp) return {neg_, sig_, exp_ + kBias};
        return {neg_, sig_ >> (kMinExp - exp_), 0};
    }

    constexpr bool IsNaN() const { return exp_ == kSpecialExp && sig_ != kTop; }
    constexpr bool IsInfinite() const { return exp_ == kSpecialExp && sig_ == kTop; }
    constexpr bool IsFinite() const { return exp_ != kSpecialExp; }
    constexpr bool SignBit() const { return neg_; }

    // Returns x rounded to the nearest 64-bit integer, ties to even, as FISTP stores it:
    // NaNs and values beyond the range give INT64_MIN.
    constexpr int64_t RoundToInt64() const
    {
        // -2^63 itself and the "integer indefinite" share their bits.
        if (exp_ == kSpecialExp || exp_ > 62) return INT64_MIN;
        if (sig_ == 0 || exp_ < -1) return 0;
        const uint64_t magnitude = ShiftRound64(sig_, 63 - exp_);
        if (magnitude >> 63) return INT64_MIN;
        return neg_ ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    }

    friend constexpr SoftExtended operator-(SoftExtended a)
    {
        a.neg_ = !a.neg_;
        return a;
    }
    friend constexpr SoftExtended operator+(SoftExtended a) { return a; }
    [[gnu::always_inline]] friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, b.neg_); }
    [[gnu::always_inline]] friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, !b.neg_); }
    [[gnu::always_inline]] friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
    {
        if (BothOrdinary(a, b)) [[likely]] {
            const Wide p = MultiplyWide(a.sig_, b.sig_);
            // A product of two leading ones has its own in bit 127 or 126: shifted up by one in the second case.
            const uint64_t top = p.hi >> 63, up = top ^ 1;
            return Round(a.neg_ != b.neg_, a.exp_ + b.exp_ + static_cast<int>(top), p.hi << up | (p.lo >> 63 & up), p.lo << up);
        }
        // A zero times a finite value, common in sums that start at zero or meet a zero basis value, stays inline.
        if (a.IsFinite() && b.IsFinite()) return Zero(a.neg_ != b.neg_);
        return Unpack(MultiplySpecial(a.sig_, a.exp_, a.neg_, b.sig_, b.exp_, b.neg_));
    }
    [[gnu::always_inline]] friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b)
    {
        if (BothOrdinary(a, b)) [[likely]]
            return DivideOrdinary(a.neg_ != b.neg_, a, b);
        return Unpack(DivideSpecial(a.sig_, a.exp_, a.neg_, b.sig_, b.exp_, b.neg_));
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
    friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return Compare(a, b) != 0; }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b)
    {
        const int c = Compare(a, b);
        return c == -1 || c == 0;
    }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b)
    {
        const int c = Compare(a, b);
        return c == 1 || c == 0;
    }

    // Returns the square root, rounded to nearest; NaN for negative operands (the default NaN).
    friend constexpr SoftExtended Sqrt(SoftExtended x)
    {
        if (x.IsNaN()) return Quieted(x);
        if (x.sig_ == 0) return x; // sqrt(-0) = -0
        if (x.neg_) return DefaultNaN();
        if (x.exp_ == kSpecialExp) return x;
        return SqrtOrdinary(x);
    }

    // Returns the value of a binary128 (1 sign, 15 exponent, 112 fraction bits) rounded to nearest.
    static constexpr SoftExtended FromBinary128(UInt128 bits)
    {
        const bool negative = (bits >> 127) != 0;
        const int field = static_cast<int>(bits >> kQuadFraction) & ExtendedImage::kSpecialField;
        const UInt128 fraction = bits & ((UInt128{1} << kQuadFraction) - 1);
        if (field == ExtendedImage::kSpecialField) {
            const uint64_t payload = static_cast<uint64_t>(fraction >> (kQuadFraction - 63));
            return Special(negative, fraction == 0 ? kTop : kTop | kQuiet | payload);
        }
        if (field == 0 && fraction == 0) return Zero(negative);
        // Same bias as the extended real; a binary128 subnormal has the exponent of the smallest normal.
        const UInt128 m = field == 0 ? fraction : fraction | UInt128{1} << kQuadFraction;
        const int lz = Clz128(m);
        // m * 2^(e - 127) with m << lz's leading one in bit 127.
        return Round(negative, (field == 0 ? 1 : field) - kBias + (127 - kQuadFraction) - lz, m << lz);
    }

    // Returns the exact binary128 bits of the value.
    constexpr UInt128 Binary128() const
    {
        const UInt128 sign = static_cast<UInt128>(neg_) << 127;
        if (exp_ == kSpecialExp) { // a NaN quieted, as the conversion instructions do
            const uint64_t fraction = IsNaN() ? (sig_ | kQuiet) & ~kTop : 0;
            return sign | UInt128{ExtendedImage::kSpecialField} << kQuadFraction |
                   static_cast<UInt128>(fraction) << (kQuadFraction - 63);
        }
        if (sig_ == 0) return sign;
        if (exp_ < kMinExp) { // subnormal there too, in units of its smallest subnormal
            const int shift = exp_ - 63 - kQuadTinyExp;
            return sign | (shift >= 0 ? static_cast<UInt128>(sig_) << shift : static_cast<UInt128>(sig_ >> -shift));
        }
        return sign | static_cast<UInt128>(exp_ + kBias) << kQuadFraction |
               static_cast<UInt128>(sig_ & ~kTop) << (kQuadFraction - 63);
    }

private:
    uint64_t sig_ = 0;
    int32_t exp_ = kZeroExp;
    bool neg_ = false;

    // A 128-bit number as its two halves. The common paths compute on these rather than on
    // UInt128: where the processor has no 128-bit arithmetic (WebAssembly) every product, shift
    // and division of a UInt128 is a call into the compiler's run-time library.
    struct Wide {
        uint64_t hi, lo;
    };

    // Returns the exact product of a and b.
    [[gnu::always_inline]] static constexpr Wide MultiplyWide(uint64_t a, uint64_t b)
    {
#if defined(__wasm__)
        // Four products of 32-bit halves; the middle column cannot overflow 64 bits.
        constexpr uint64_t low32 = 0xFFFFFFFF;
        const uint64_t al = a & low32, ah = a >> 32, bl = b & low32, bh = b >> 32;
        const uint64_t ll = al * bl, lh = al * bh, hl = ah * bl, hh = ah * bh;
        const uint64_t mid = (ll >> 32) + (lh & low32) + (hl & low32);
        return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), mid << 32 | (ll & low32)};
#else
        const UInt128 p = static_cast<UInt128>(a) * b;
        return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#endif
    }

    static constexpr SoftExtended Make(bool negative, int exp, uint64_t sig)
    {
        SoftExtended x;
        x.neg_ = negative;
        x.exp_ = exp;
        x.sig_ = sig;
        return x;
    }
    // A value as one integer: how the routines of the rare cases, which are not inlined, return
    // theirs. Where a class-type result goes through memory (WebAssembly), returning the value
    // itself would keep the result of the common path, which takes the same place, in memory too.
    static constexpr UInt128 Pack(SoftExtended x)
    {
        return static_cast<UInt128>(x.neg_) << 96 | static_cast<UInt128>(static_cast<uint32_t>(x.exp_)) << 64 | x.sig_;
    }
    static constexpr SoftExtended Unpack(UInt128 p)
    {
        return Make(((p >> 96) & 1) != 0, static_cast<int32_t>(static_cast<uint32_t>(p >> 64)), static_cast<uint64_t>(p));
    }

    static constexpr SoftExtended Zero(bool negative) { return Make(negative, kZeroExp, 0); }
    static constexpr SoftExtended Infinity(bool negative) { return Make(negative, kSpecialExp, kTop); }
    static constexpr SoftExtended Special(bool negative, uint64_t sig) { return Make(negative, kSpecialExp, sig); }
    // The x87's "real indefinite", the result of an invalid operation.
    static constexpr SoftExtended DefaultNaN() { return Special(true, kTop | kQuiet); }
    static constexpr SoftExtended Quieted(SoftExtended x) { return Special(x.neg_, x.sig_ | kQuiet); }

    // True for finite non-zero values: one compare on the exponent.
    static constexpr bool IsOrdinary(SoftExtended x)
    {
        return static_cast<uint32_t>(x.exp_ - (kMinExp - 63)) <= static_cast<uint32_t>(kMaxExp - (kMinExp - 63));
    }

    // True when a and b are both finite and non-zero. Both tests are cheap and have no side
    // effects: '&' evaluates both and branches once where '&&' would branch twice (cast to int
    // to tell clang that the bitwise '&' is meant).
    [[gnu::always_inline]] static constexpr bool BothOrdinary(SoftExtended a, SoftExtended b)
    {
        return static_cast<int>(IsOrdinary(a)) & static_cast<int>(IsOrdinary(b));
    }

    // (Not a template: clang 14, Emscripten's, cannot use a member template defined further down
    // the class in the constant initialisers of the constructors above.)
    static constexpr uint64_t Magnitude(long long v)
    {
        return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    }

    static constexpr int Clz64(uint64_t v) { return __builtin_clzll(v); }
    static constexpr int Clz128(UInt128 v)
    {
        const uint64_t hi = static_cast<uint64_t>(v >> 64);
        return hi != 0 ? Clz64(hi) : 64 + Clz64(static_cast<uint64_t>(v));
    }

    static constexpr SoftExtended FromInt(bool negative, uint64_t magnitude)
    {
        if (magnitude == 0) return Zero(false);
        const int lz = Clz64(magnitude);
        return Make(negative, 63 - lz, magnitude << lz);
    }

    // Returns the value sig * 2^(kMinExp - 63), a subnormal's significand field.
    static constexpr SoftExtended FromSubnormal(bool negative, uint64_t sig)
    {
        if (sig == 0) return Zero(negative);
        const int lz = Clz64(sig);
        return Make(negative, kMinExp - lz, sig << lz);
    }

    [[gnu::always_inline]] static constexpr SoftExtended FromDouble(double d)
    {
        const uint64_t bits = __builtin_bit_cast(uint64_t, d);
        const bool negative = (bits >> 63) != 0;
        const int field = static_cast<int>(bits >> kDoubleFraction) & kDoubleSpecialField;
        const uint64_t fraction = bits & ((uint64_t{1} << kDoubleFraction) - 1);
        if (static_cast<unsigned>(field - 1) < kDoubleSpecialField - 1) [[likely]]
            return Make(negative, field - kDoubleBias, kTop | fraction << kDoubleDropped);
        return Unpack(FromDoubleSpecial(negative, field, fraction));
    }

    // FromDouble's zeros, subnormals, infinities and NaNs.
    static constexpr SoftExtended FromDoubleSpecialOf(bool negative, int field, uint64_t fraction)
    {
        if (field == kDoubleSpecialField)
            return Special(negative, fraction == 0 ? kTop : kTop | kQuiet | fraction << kDoubleDropped);
        if (fraction == 0) return Zero(negative);
        const int lz = Clz64(fraction);
        return Make(negative, kDoubleTinyExp + 63 - lz, fraction << lz); // fraction * 2^kDoubleTinyExp
    }
    [[gnu::noinline]] static constexpr UInt128 FromDoubleSpecial(bool negative, int field, uint64_t fraction)
    {
        return Pack(FromDoubleSpecialOf(negative, field, fraction));
    }

    // Returns m / 2^s rounded to nearest, ties to even (s >= 1; the result may carry into a new bit).
    static constexpr UInt128 ShiftRound(UInt128 m, int s)
    {
        if (s > 128) return 0;
        if (s == 128) return m > (UInt128{1} << 127) ? 1 : 0;
        const UInt128 kept = m >> s;
        const UInt128 rest = m & ((UInt128{1} << s) - 1);
        const UInt128 half = UInt128{1} << (s - 1);
        return kept + (rest > half || (rest == half && (kept & 1) != 0) ? 1 : 0);
    }

    // Returns m / 2^s rounded to nearest, ties to even, for 1 <= s <= 64 (the result may carry into a new bit).
    static constexpr uint64_t ShiftRound64(uint64_t m, int s)
    {
        if (s == 64) return m > kTop ? 1 : 0;
        const uint64_t kept = m >> s;
        const uint64_t rest = m & ((uint64_t{1} << s) - 1);
        const uint64_t half = uint64_t{1} << (s - 1);
        return kept + (rest > half || (rest == half && (kept & 1) != 0) ? 1 : 0);
    }

    // Returns m * 2^(e - 127) rounded to an extended real, m with its leading one in bit 127.
    static constexpr SoftExtended Round(bool negative, int e, UInt128 m)
    {
        return Round(negative, e, static_cast<uint64_t>(m >> 64), static_cast<uint64_t>(m));
    }

    // Returns (hi * 2^64 + lo) * 2^(e - 127) rounded to an extended real, hi with its leading one in bit 63.
    [[gnu::always_inline]] static constexpr SoftExtended Round(bool negative, int e, uint64_t hi, uint64_t lo)
    {
        if (static_cast<uint32_t>(e - kMinExp) > static_cast<uint32_t>(kMaxExp - kMinExp)) [[unlikely]]
            return e < kMinExp ? Unpack(RoundSubnormal(negative, e, static_cast<UInt128>(hi) << 64 | lo)) : Infinity(negative);
        hi += (lo >> 63) & (static_cast<uint64_t>((lo << 1) != 0) | (hi & 1));
        if (hi == 0) [[unlikely]] { // rounded up to the next power of two
            hi = kTop;
            if (++e > kMaxExp) return Infinity(negative);
        }
        return Make(negative, e, hi);
    }

    // Round's case of a result below the normal range: rounded once, at the subnormals' last bit.
    static constexpr SoftExtended RoundSubnormalOf(bool negative, int e, UInt128 m)
    {
        const uint64_t kept = static_cast<uint64_t>(ShiftRound(m, 64 + kMinExp - e));
        if (kept & kTop) return Make(negative, kMinExp, kept); // rounded up to the smallest normal
        return FromSubnormal(negative, kept);
    }
    [[gnu::noinline, gnu::cold]] static constexpr UInt128 RoundSubnormal(bool negative, int e, UInt128 m)
    {
        return Pack(RoundSubnormalOf(negative, e, m));
    }

    [[gnu::always_inline]] static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool bNeg)
    {
        if (!BothOrdinary(a, b)) [[unlikely]] {
            if (a.IsFinite() && b.IsFinite()) { // a zero and a finite value, as a sum's first term meets: inline
                if (b.sig_ == 0) return a.sig_ == 0 ? Zero(a.neg_ && bNeg) : a;
                return Make(bNeg, b.exp_, b.sig_);
            }
            return Unpack(AddSpecial(a.sig_, a.exp_, a.neg_, b.sig_, b.exp_, b.neg_, bNeg));
        }
        // x is the larger magnitude and y the smaller; selected, not branched on, as either comes.
        const uint64_t swap = (a.exp_ < b.exp_) | ((a.exp_ == b.exp_) & (a.sig_ < b.sig_)), swapMask = 0 - swap;
        const uint64_t xs = a.sig_ ^ ((a.sig_ ^ b.sig_) & swapMask), ys = a.sig_ ^ b.sig_ ^ xs;
        const int xe = a.exp_ ^ ((a.exp_ ^ b.exp_) & static_cast<int>(swapMask)), d = xe - (a.exp_ ^ b.exp_ ^ xe);
        const bool negative = a.neg_ ^ ((a.neg_ ^ bNeg) & swap), subtract = a.neg_ != bNeg;
        if (d > 63) [[unlikely]]
            return Unpack(AddFar(negative, subtract, xe, xs, ys, d));
        // x in bits 126..63 and y as far right: exact. y is added, or subtracted as its complement
        // plus one, through a mask.
        const uint64_t mask = 0 - static_cast<uint64_t>(subtract);
        const uint64_t xhi = xs >> 1, xlo = xs << 63;
        const uint64_t yhi = (ys >> 1 >> d) ^ mask, ylo = (ys << (63 - d)) ^ mask;
        const uint64_t lo1 = xlo + ylo, lo = lo1 + (mask & 1);
        const uint64_t hi = xhi + yhi + (lo1 < xlo) + (lo < lo1);
        if (hi == 0) [[unlikely]]
            return Unpack(Normalise(negative, xe, lo));
        const int lz = Clz64(hi);
        // lo's bits moved up into hi (two shifts: lz may be 0).
        return Round(negative, xe + 1 - lz, hi << lz | (lo >> 1 >> (63 - lz)), lo << lz);
    }

    // Returns sum * 2^(xe - 126) rounded, sum below 2^64 after a cancellation (or 0: +0, as x - x gives).
    static constexpr SoftExtended NormaliseOf(bool negative, int xe, uint64_t sum)
    {
        if (sum == 0) return Zero(false);
        const int lz = Clz64(sum);
        return Round(negative, xe + 1 - 64 - lz, sum << lz, 0);
    }
    [[gnu::noinline]] static constexpr UInt128 Normalise(bool negative, int xe, uint64_t sum)
    {
        return Pack(NormaliseOf(negative, xe, sum));
    }

    // Add's case of exponents more than 63 apart: what falls off y is kept as a sticky bit.
    static constexpr SoftExtended AddFarOf(bool negative, bool subtract, int xe, uint64_t xs, uint64_t ys, int d)
    {
        const UInt128 x = static_cast<UInt128>(xs) << 63;
        UInt128 y = static_cast<UInt128>(ys) << 63;
        y = d >= 127 ? 1 : (y >> d) | ((y & ((UInt128{1} << d) - 1)) != 0);
        const UInt128 sum = subtract ? x - y : x + y;
        const int lz = Clz128(sum);
        return Round(negative, xe + 1 - lz, sum << lz);
    }
    [[gnu::noinline]] static constexpr UInt128 AddFar(bool negative, bool subtract, int xe, uint64_t xs, uint64_t ys,
                                                      int d)
    {
        return Pack(AddFarOf(negative, subtract, xe, xs, ys, d));
    }

    // AddProductRoundedToDouble's other cases, through the operations one by one.
    [[gnu::noinline]] static constexpr UInt128 AddProductRoundedToDoubleRare(uint64_t xSig, int xExp, bool xNeg,
                                                                             uint64_t bSig, int bExp, bool bNeg,
                                                                             uint64_t cSig, int cExp, bool cNeg)
    {
        return Pack((Make(xNeg, xExp, xSig) + Make(bNeg, bExp, bSig) * Make(cNeg, cExp, cSig)).RoundedToDouble());
    }

    // A product rounded to the extended real as the exact sum of two doubles, High (its leading
    // 53 bits) and Low (the last 11 and the rounding's unit, up to 2^11 units, which may carry
    // into High's unit), and its exponent Exp (0 for a zero product, which gives two zeros of
    // its sign); valid where b and c are finite and the product within 2^+-kProductExp.
    struct THalves {
        double High, Low;
        int Exp;
    };
    [[gnu::always_inline]] static constexpr THalves HalvesOfProduct(SoftExtended b, SoftExtended c)
    {
        // As operator* rounds it: (hi + up) * 2^(exp - 63); hi is 0 for a zero product.
        const Wide p = MultiplyWide(b.sig_, c.sig_);
        const uint64_t top = p.hi >> 63, shift = top ^ 1;
        const uint64_t hi = p.hi << shift | (p.lo >> 63 & shift), lo = p.lo << shift;
        const uint64_t up = (lo >> 63) & (static_cast<uint64_t>((lo << 1) != 0) | (hi & 1));
        const uint64_t nonzero = 0 - static_cast<uint64_t>(hi != 0);
        const int exp = (b.exp_ + c.exp_ + static_cast<int>(top)) & static_cast<int>(nonzero);
        const uint64_t sign = static_cast<uint64_t>(b.neg_ != c.neg_) << 63;
        const double high = __builtin_bit_cast(
            double, (((hi >> kDoubleDropped) + (static_cast<uint64_t>(exp + kDoubleBias - 1) << kDoubleFraction)) & nonzero) | sign);
        const double unit = __builtin_bit_cast(double, static_cast<uint64_t>(exp + kDoubleBias - 63) << kDoubleFraction | sign);
        const int32_t units = static_cast<int32_t>(hi & ((uint64_t{1} << kDoubleDropped) - 1)) + static_cast<int32_t>(up);
        return {high, static_cast<double>(units) * unit, exp};
    }

    // AddProductToDouble's other cases.
    [[gnu::noinline]] static double AddProductToDoubleRare(double x, uint64_t bSig, int bExp, bool bNeg, uint64_t cSig,
                                                           int cExp, bool cNeg)
    {
        const SoftExtended held = FromDouble(x);
        return static_cast<double>(
            Unpack(AddProductRoundedToDoubleRare(held.sig_, held.exp_, held.neg_, bSig, bExp, bNeg, cSig, cExp, cNeg)));
    }

    // True for zeros and for values within 2^+-kNearExp (AddProductToDouble's b, ProductToDouble's b
    // and c); kProductExp bounds AddProductToDouble's product. With x within its window of the
    // product, every value met stays far inside the doubles' normal range.
    static constexpr int kNearExp = 256;
    static constexpr int kProductExp = 600;
    [[gnu::always_inline]] static constexpr bool IsNearOrZero(SoftExtended x)
    {
        return static_cast<int>(static_cast<uint32_t>(x.exp_ + kNearExp) <= static_cast<uint32_t>(2 * kNearExp)) |
               static_cast<int>(x.sig_ == 0);
    }

    [[gnu::noinline, gnu::cold]] static constexpr SoftExtended PickNaN(SoftExtended a, SoftExtended b)
    {
        // One NaN: it, quieted. A quiet and a signalling one: the quiet one. Two of a kind: the larger significand.
        if (!a.IsNaN()) return Quieted(b);
        if (!b.IsNaN()) return Quieted(a);
        const bool aQuiet = (a.sig_ & kQuiet) != 0, bQuiet = (b.sig_ & kQuiet) != 0;
        if (aQuiet != bQuiet) return aQuiet ? a : b;
        if (a.sig_ != b.sig_) return Quieted(a.sig_ > b.sig_ ? a : b);
        return Quieted(a.neg_ ? b : a);
    }

    // The routines of the special cases take the operands' parts, not the operands: where a
    // class-type argument goes through memory (WebAssembly), passing an operand to a routine that
    // is not inlined would keep the operands of the common path in memory too.
    // (b's own sign bNegOwn, which a NaN keeps, and bNeg, the sign it is added with.)
    static constexpr SoftExtended AddSpecialOf(uint64_t aSig, int aExp, bool aNeg, uint64_t bSig, int bExp, bool bNegOwn,
                                              bool bNeg)
    {
        const SoftExtended a = Make(aNeg, aExp, aSig);
        SoftExtended b = Make(bNegOwn, bExp, bSig);
        if (a.IsNaN() || b.IsNaN()) return PickNaN(a, b);
        if (a.IsInfinite() && b.IsInfinite()) return a.neg_ == bNeg ? a : DefaultNaN();
        if (a.IsInfinite()) return a;
        if (b.IsInfinite() || a.sig_ == 0) {
            if (a.sig_ == 0 && b.sig_ == 0) return Zero(a.neg_ && bNeg);
            b.neg_ = bNeg;
            return b;
        }
        return a; // b is zero
    }
    [[gnu::noinline]] static constexpr UInt128 AddSpecial(uint64_t aSig, int aExp, bool aNeg, uint64_t bSig, int bExp,
                                                           bool bNegOwn, bool bNeg)
    {
        return Pack(AddSpecialOf(aSig, aExp, aNeg, bSig, bExp, bNegOwn, bNeg));
    }

    static constexpr SoftExtended MultiplySpecialOf(uint64_t aSig, int aExp, bool aNeg, uint64_t bSig, int bExp, bool bNeg)
    {
        const SoftExtended a = Make(aNeg, aExp, aSig), b = Make(bNeg, bExp, bSig);
        if (a.IsNaN() || b.IsNaN()) return PickNaN(a, b);
        const bool negative = a.neg_ != b.neg_;
        if (a.IsInfinite() || b.IsInfinite()) return a.sig_ == 0 || b.sig_ == 0 ? DefaultNaN() : Infinity(negative);
        return Zero(negative);
    }
    [[gnu::noinline]] static constexpr UInt128 MultiplySpecial(uint64_t aSig, int aExp, bool aNeg, uint64_t bSig,
                                                               int bExp, bool bNeg)
    {
        return Pack(MultiplySpecialOf(aSig, aExp, aNeg, bSig, bExp, bNeg));
    }

    [[gnu::always_inline]] static constexpr SoftExtended DivideOrdinary(bool negative, SoftExtended a, SoftExtended b)
    {
        const UInt128 n = static_cast<UInt128>(a.sig_) << 64;
        const UInt128 q = n / b.sig_;
        const uint64_t r = static_cast<uint64_t>(n - q * b.sig_);
        if ((q >> 64) != 0) return Round(negative, a.exp_ - b.exp_, q << 63 | (r != 0));
        // One quotient bit short: the remainder against half the divisor gives the guard and sticky bits.
        const uint64_t rest = r >= b.sig_ - r ? kTop | (r != b.sig_ - r) : (r != 0);
        return Round(negative, a.exp_ - b.exp_ - 1, q << 64 | rest);
    }

    static constexpr SoftExtended DivideSpecialOf(uint64_t aSig, int aExp, bool aNeg, uint64_t bSig, int bExp, bool bNeg)
    {
        const SoftExtended a = Make(aNeg, aExp, aSig), b = Make(bNeg, bExp, bSig);
        if (a.IsNaN() || b.IsNaN()) return PickNaN(a, b);
        const bool negative = a.neg_ != b.neg_;
        if (a.IsInfinite()) return b.IsInfinite() ? DefaultNaN() : Infinity(negative);
        if (b.IsInfinite()) return Zero(negative);
        if (b.sig_ == 0) return a.sig_ == 0 ? DefaultNaN() : Infinity(negative);
        return Zero(negative);
    }
    [[gnu::noinline, gnu::cold]] static constexpr UInt128 DivideSpecial(uint64_t aSig, int aExp, bool aNeg,
                                                                        uint64_t bSig, int bExp, bool bNeg)
    {
        return Pack(DivideSpecialOf(aSig, aExp, aNeg, bSig, bExp, bNeg));
    }

    static constexpr SoftExtended SqrtOrdinary(SoftExtended x)
    {
        // m * 2^(e - 127) with e - 127 even: the root is sqrt(m) * 2^((e - 127) / 2), sqrt(m) of 64 bits.
        const bool odd = (x.exp_ & 1) != 0;
        const UInt128 m = static_cast<UInt128>(x.sig_) << (odd ? 64 : 63);
        const int e = odd ? x.exp_ : x.exp_ + 1;
        uint64_t root = 0;
        UInt128 rest = 0;
        for (int bit = 63; bit >= 0; --bit) {
            // Bit by bit: rest = m's top bits - root^2, tested against the next trial 2 * root + 1.
            rest = rest << 2 | ((m >> (2 * bit)) & 3);
            const UInt128 trial = static_cast<UInt128>(root) << 2 | 1;
            root <<= 1;
            if (rest >= trial) {
                rest -= trial;
                root |= 1;
            }
        }
        // m lies above (root + 1/2)^2 = root^2 + root + 1/4 exactly when rest > root; never at it.
        const uint64_t low = rest > root ? kTop | 1 : (rest != 0);
        return Round(false, (e - 127) / 2 + 63, static_cast<UInt128>(root) << 64 | low);
    }

    // Returns -1, 0, 1 for a < b, a = b, a > b, and 2 when unordered.
    [[gnu::always_inline]] static constexpr int Compare(SoftExtended a, SoftExtended b)
    {
        if (a.IsNaN() || b.IsNaN()) return 2;
        if (a.sig_ == 0 && b.sig_ == 0) return 0;
        if (a.neg_ != b.neg_) return a.neg_ ? -1 : 1;
        int c = a.exp_ != b.exp_ ? (a.exp_ < b.exp_ ? -1 : 1) : a.sig_ != b.sig_ ? (a.sig_ < b.sig_ ? -1 : 1) : 0;
        return a.neg_ ? -c : c;
    }

    // Returns the bits of the nearest double, ties to even.
    [[gnu::always_inline]] constexpr uint64_t DoubleBits() const
    {
        const uint64_t sign = static_cast<uint64_t>(neg_) << 63;
        if (static_cast<uint32_t>(exp_ - kDoubleMinExp) > static_cast<uint32_t>(kDoubleMaxExp - kDoubleMinExp)) [[unlikely]]
            return DoubleBitsBeyond(neg_, exp_, sig_);
        constexpr uint64_t half = uint64_t{1} << (kDoubleDropped - 1);
        uint64_t kept = sig_ >> kDoubleDropped;
        // Up above half, and at half when odd.
        kept += ((sig_ & (2 * half - 1)) + (half - 1) + (kept & 1)) >> kDoubleDropped;
        const int e = exp_ + kDoubleBias + static_cast<int>(kept >> (kDoubleFraction + 1));
        if (e >= kDoubleSpecialField) return sign | uint64_t{kDoubleSpecialField} << kDoubleFraction;
        return sign | static_cast<uint64_t>(e) << kDoubleFraction | (kept & ((uint64_t{1} << kDoubleFraction) - 1));
    }

    // DoubleBits beyond the doubles' normal range: zeros, subnormals, overflows, infinities and NaNs.
    [[gnu::noinline]] static constexpr uint64_t DoubleBitsBeyond(bool negative, int exp, uint64_t sig)
    {
        const uint64_t sign = static_cast<uint64_t>(negative) << 63;
        const uint64_t infinity = sign | uint64_t{kDoubleSpecialField} << kDoubleFraction;
        if (exp == kSpecialExp)
            return infinity | (sig == kTop ? 0 : (sig | kQuiet) >> kDoubleDropped & ((uint64_t{1} << kDoubleFraction) - 1));
        if (sig == 0) return sign;
        if (exp > kDoubleMaxExp) return infinity;
        // A double subnormal: units of 2^kDoubleTinyExp, possibly rounding up to the smallest normal.
        return sign | static_cast<uint64_t>(ShiftRound(sig, kDoubleTinyExp + 63 - exp));
    }
};
