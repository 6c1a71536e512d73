// The software extended real against the x87, bit for bit, operation by
// operation: random operands and the classes where rounding code goes wrong
// (exact ties, sticky bits, cancellation, results that become subnormal, the
// overflow boundary, zeros of both signs, NaN and infinity operands).
//
// Usage: extended_check [COUNT]   COUNT operand pairs per operation and class
// (default 20000, which takes seconds; a few million for a thorough run).
#include "held_sum_cases.h"
#include "number_texts.h"
#include "platform/arith.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kBias = 16383;

// A value in both forms, made from one 80-bit image.
struct Operand {
    ExtendedImage image;
    long double x87;
    SoftExtended soft;
};

Operand Make(bool negative, uint64_t significand, int biasedExponent)
{
    const ExtendedImage image{negative, significand, biasedExponent};
    return {image, X87FromImage(image), SoftExtended::FromImage(image)};
}

// Returns a normal number with a random significand and the unbiased exponent e (clamped to the range).
Operand Normal(TSweepRandom& random, int e, uint64_t significand)
{
    const int biased = std::min(std::max(e + kBias, 1), 0x7FFE);
    return Make(random.Next() & 1, significand | uint64_t{1} << 63, biased);
}

// The values every operation meets at its edges.
std::vector<Operand> Specials()
{
    std::vector<Operand> out;
    const uint64_t top = uint64_t{1} << 63, quiet = uint64_t{1} << 62;
    for (bool negative : {false, true}) {
        out.push_back(Make(negative, 0, 0));                           // zero
        out.push_back(Make(negative, top, 0x7FFF));                    // infinity
        out.push_back(Make(negative, top | quiet, 0x7FFF));            // default NaN
        out.push_back(Make(negative, top | quiet | 0x12345, 0x7FFF));  // quiet NaN with payload
        out.push_back(Make(negative, top | 0x9876543210, 0x7FFF));     // signalling NaN
        out.push_back(Make(negative, ~uint64_t{0}, 0x7FFE));           // largest
        out.push_back(Make(negative, top, 1));                         // smallest normal
        out.push_back(Make(negative, top - 1, 0));                     // largest subnormal
        out.push_back(Make(negative, 1, 0));                           // smallest subnormal
        out.push_back(Make(negative, top, kBias));                     // 1
        out.push_back(Make(negative, top | 1, kBias));                 // 1 + ulp
    }
    return out;
}

// Returns an image that the x87 reads but never writes: a pseudo-denormal (exponent field 0 with
// the integer bit set, worth as much as with exponent field 1), an unnormal (a non-zero exponent
// field without the integer bit; a pseudo-zero when the significand is 0 too), or a
// pseudo-infinity or pseudo-NaN (exponent field 0x7FFF without the integer bit).
Operand NonCanonical(TSweepRandom& random)
{
    const bool negative = random.Next() & 1;
    const uint64_t low = random.Next() >> 1 >> random.Between(0, 63); // bit 63 clear, maybe all zero
    switch (random.Next() % 4) {
    case 0: return Make(negative, uint64_t{1} << 63 | low, 0);
    case 1: return Make(negative, low, static_cast<int>(random.Between(1, 0x7FFE)));
    case 2: return Make(negative, low, static_cast<int>(random.Between(kBias - 70, kBias + 70)));
    default: return Make(negative, random.Next() % 2 ? 0 : low, 0x7FFF);
    }
}

// Returns the operand pair number i of class c: how a and b relate decides what the rounding meets.
std::pair<Operand, Operand> PairOf(int c, TSweepRandom& random, const std::vector<Operand>& specials)
{
    const int ea = static_cast<int>(random.Between(-16382, 16383));
    const int near = static_cast<int>(random.Between(-100, 100));
    switch (c) {
    case 0: // anywhere in the range
        return {Normal(random, ea, random.Next()), Normal(random, static_cast<int>(random.Between(-16382, 16383)), random.Next())};
    case 1: { // exponents close: guard, round and sticky bits of an addition, cancellation at 0 and 1
        const int e = static_cast<int>(random.Between(-300, 300));
        const uint64_t s = random.Next();
        const int d = static_cast<int>(random.Between(-2, 2)) * (random.Next() % 3 == 0) + near * (random.Next() % 3 == 0);
        const uint64_t t = random.Next() % 2 ? s ^ (random.Next() >> random.Between(0, 63)) : random.Next();
        return {Normal(random, e, s), Normal(random, e + d, t)};
    }
    case 2: { // exact ties: b at half a unit of a (times an odd number), or products of 65 odd bits;
              // and b just off half a unit or less of a, by bits that only a sticky bit keeps
        const int e = static_cast<int>(random.Between(-1000, 1000));
        const uint64_t kind = random.Next() % 3;
        if (kind == 2) {
            const uint64_t offset = random.Next() % 2 ? 1 : random.Next() >> random.Between(1, 63);
            return {Normal(random, e, random.Next()), Normal(random, e - 64 - static_cast<int>(random.Between(0, 3)), offset)};
        }
        if (kind == 1) {
            const uint64_t odd = (random.Next() & 0xFF) | 1;
            const int lz = __builtin_clzll(odd);
            return {Normal(random, e, random.Next()), Normal(random, e - 64 + (63 - lz), odd << lz)};
        }
        const uint64_t a = ((random.Next() >> 31) | 1 | uint64_t{1} << 32) << 31;
        const uint64_t b = ((random.Next() >> 32) | 1 | uint64_t{1} << 31) << 32;
        return {Normal(random, e, a), Normal(random, static_cast<int>(random.Between(-60, 60)), b)};
    }
    case 3: { // results near and below the smallest normal: products, quotients and sums there
        const int target = -16382 - static_cast<int>(random.Between(-3, 70));
        const int half = target / 2 + static_cast<int>(random.Between(-100, 100));
        if (random.Next() % 2) return {Normal(random, half, random.Next()), Normal(random, target - half, random.Next())};
        const int eb = static_cast<int>(random.Between(0, 80));
        return {Normal(random, target + eb, random.Next()), Normal(random, eb, random.Next())};
    }
    case 4: { // subnormal operands, with each other and with small normals
        auto subnormal = [&] { return Make(random.Next() & 1, random.Next() >> random.Between(1, 63), 0); };
        if (random.Next() % 2) return {subnormal(), subnormal()};
        return {subnormal(), Normal(random, static_cast<int>(random.Between(-16382, -16300)), random.Next())};
    }
    case 5: { // the overflow boundary: products, quotients and sums of the largest numbers
        const int target = 16383 + static_cast<int>(random.Between(-2, 1));
        const uint64_t big = ~uint64_t{0} << random.Between(0, 3);
        if (random.Next() % 3 == 0) return {Normal(random, 16383, big), Normal(random, 16383 - static_cast<int>(random.Between(0, 2)), big)};
        const int half = target / 2 + static_cast<int>(random.Between(-100, 100));
        if (random.Next() % 2) return {Normal(random, half, big | random.Next()), Normal(random, target - half, random.Next())};
        const int eb = static_cast<int>(random.Between(-80, 0));
        return {Normal(random, target + eb, random.Next()), Normal(random, eb, random.Next())};
    }
    case 6: { // images that no operation writes: each against any normal number or against each other
        const Operand odd = NonCanonical(random);
        const Operand other = random.Next() % 2 ? NonCanonical(random) : Normal(random, near, random.Next());
        return random.Next() % 2 ? std::make_pair(odd, other) : std::make_pair(other, odd);
    }
    default: { // zeros, infinities, NaNs and extremes against each other and against anything
        const Operand s = specials[random.Next() % specials.size()];
        const Operand other = random.Next() % 2 ? specials[random.Next() % specials.size()] : Normal(random, near, random.Next());
        return random.Next() % 2 ? std::make_pair(s, other) : std::make_pair(other, s);
    }
    }
}
constexpr int kClasses = 8;
constexpr int kNonCanonical = 6; // the class of PairOf whose operands are images that no operation writes
const char* const kClassNames[kClasses] = {"random", "close exponents", "exact ties", "subnormal results",
                                            "subnormal operands", "overflow boundary", "non-canonical operands",
                                            "special operands"};

std::string Hex(ExtendedImage m)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", (m.negative ? 0x8000 : 0) | m.biasedExponent,
                  static_cast<unsigned long long>(m.significand));
    return text;
}

bool SameBits(ExtendedImage a, ExtendedImage b)
{
    return a.negative == b.negative && a.significand == b.significand && a.biasedExponent == b.biasedExponent;
}

// Counts the mismatches of one binary operation, printing the first few.
struct Tally {
    long checked = 0, failed = 0;
    void Record(bool ok, const char* op, const char* cls, const std::string& detail)
    {
        ++checked;
        if (ok) return;
        if (++failed <= 12) std::printf("MISMATCH %s (%s): %s\n", op, cls, detail.c_str());
    }
};

using X87Op = std::function<long double(long double, long double)>;
using SoftOp = std::function<SoftExtended(SoftExtended, SoftExtended)>;

void CheckArithmetic(Tally& tally, long count, const std::vector<Operand>& specials)
{
    const struct {
        const char* name;
        X87Op x87;
        SoftOp soft;
    } ops[] = {{"+", [](long double a, long double b) { return a + b; }, [](SoftExtended a, SoftExtended b) { return a + b; }},
               {"-", [](long double a, long double b) { return a - b; }, [](SoftExtended a, SoftExtended b) { return a - b; }},
               {"*", [](long double a, long double b) { return a * b; }, [](SoftExtended a, SoftExtended b) { return a * b; }},
               {"/", [](long double a, long double b) { return a / b; }, [](SoftExtended a, SoftExtended b) { return a / b; }}};
    for (const auto& op : ops) {
        TSweepRandom random(1);
        for (int c = 0; c < kClasses; ++c)
            for (long i = 0; i < count; ++i) {
                const auto [a, b] = PairOf(c, random, specials);
                const ExtendedImage want = ImageOfX87(op.x87(a.x87, b.x87)), got = op.soft(a.soft, b.soft).Image();
                tally.Record(SameBits(want, got), op.name, kClassNames[c],
                             Hex(a.image) + " " + op.name + " " + Hex(b.image) + ": x87 " + Hex(want) + ", soft " + Hex(got));
            }
    }
}

// Returns the x87's comparisons of a and b as six bits.
int X87Comparisons(long double a, long double b)
{
    return (a < b) | (a <= b) << 1 | (a == b) << 2 | (a != b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

int SoftComparisons(SoftExtended a, SoftExtended b)
{
    return (a < b) | (a <= b) << 1 | (a == b) << 2 | (a != b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

void CheckComparisons(Tally& tally, long count, const std::vector<Operand>& specials)
{
    TSweepRandom random(2);
    for (int c = 0; c < kClasses; ++c)
        for (long i = 0; i < count; ++i) {
            auto [a, b] = PairOf(c, random, specials);
            if (random.Next() % 4 == 0) b = a; // equal values too
            const int want = X87Comparisons(a.x87, b.x87), got = SoftComparisons(a.soft, b.soft);
            tally.Record(want == got, "compare", kClassNames[c], Hex(a.image) + " ? " + Hex(b.image));
        }
}

// Square root, conversions to double and to a 64-bit integer (FISTP) and binary128, one operand each.
void CheckUnary(Tally& tally, long count, const std::vector<Operand>& specials)
{
    TSweepRandom random(3);
    for (int c = 0; c < kClasses; ++c)
        for (long i = 0; i < count; ++i) {
            const Operand a = PairOf(c, random, specials).first;
            const std::string in = Hex(a.image);
            const ExtendedImage root = ImageOfX87(__builtin_sqrtl(a.x87)), softRoot = Sqrt(a.soft).Image();
            tally.Record(SameBits(root, softRoot), "sqrt", kClassNames[c], in + ": x87 " + Hex(root) + ", soft " + Hex(softRoot));
            const double d = static_cast<double>(a.x87), softD = static_cast<double>(a.soft);
            tally.Record(__builtin_memcmp(&d, &softD, 8) == 0, "to double", kClassNames[c], in);
            const ExtendedImage back = ImageOfX87(static_cast<long double>(d)), softBack = a.soft.RoundedToDouble().Image();
            tally.Record(SameBits(back, softBack), "to double and back", kClassNames[c], in + ": x87 " + Hex(back) + ", soft " + Hex(softBack));
            // The compiler converts to binary128 in software, which reads a non-canonical image
            // its own way, not as the x87 does: no reference for those.
            if (c == kNonCanonical) continue;
            const __float128 q = static_cast<__float128>(a.x87);
            tally.Record(a.soft.Binary128() == __builtin_bit_cast(UInt128, q), "to binary128", kClassNames[c], in);
        }
}

// Rounding to a double where it goes wrong: at the edges of the double's range (overflow, the
// smallest normal, subnormals), and significands at, just beside and just below a tie of its 53
// bits or all ones (the carry into the next power of two).
void CheckDoubleRounding(Tally& tally, long count)
{
    TSweepRandom random(6);
    const int edges[] = {1023, -1022, -1074, 0};
    const uint64_t lows[] = {0x400, 0x3FF, 0x401, 0x7FF, 0, 0x400 | uint64_t{1} << 11};
    for (long i = 0; i < count; ++i) {
        const int e = edges[random.Next() % 4] + static_cast<int>(random.Between(-3, 3));
        uint64_t s = random.Next();
        if (random.Next() % 4 != 0) s = (s & ~uint64_t{0x7FF}) | lows[random.Next() % 6];
        if (random.Next() % 8 == 0) s = ~uint64_t{0} << random.Between(0, 12);
        const Operand a = Normal(random, e, s);
        const double d = static_cast<double>(a.x87), softD = static_cast<double>(a.soft);
        tally.Record(__builtin_memcmp(&d, &softD, 8) == 0, "to double", "double edges", Hex(a.image));
        const ExtendedImage back = ImageOfX87(static_cast<long double>(d)), softBack = a.soft.RoundedToDouble().Image();
        tally.Record(SameBits(back, softBack), "to double and back", "double edges",
                     Hex(a.image) + ": x87 " + Hex(back) + ", soft " + Hex(softBack));
    }
}

// The sum of a product and a value, rounded to a double (AddProductRoundedToDouble): every class
// of product, with a value anywhere, near the product (cancellation), at the doubles' edges, or
// a unit 1 with the value placed so that the sum's bits fall on, beside and below the ties of
// the 64-bit and the 53-bit roundings.
void CheckAddProduct(Tally& tally, long count, const std::vector<Operand>& specials)
{
    TSweepRandom random(7);
    const int edges[] = {1023, -1022, -1074, 0};
    const uint64_t lows[] = {0x400, 0x3FF, 0x401, 0x7FF, 0, 0x400 | uint64_t{1} << 11};
    for (int c = 0; c < kClasses; ++c)
        for (long i = 0; i < count; ++i) {
            auto [b, f] = PairOf(c, random, specials);
            const ExtendedImage product = ImageOfX87(b.x87 * f.x87);
            const int pe = product.biasedExponent - kBias;
            Operand x;
            switch (random.Next() % 5) {
            // (A non-canonical x only where the product is no NaN: the software real reads such an
            // image as the default NaN, which the x87 gives for it, but then picks between that and
            // the product's NaN as between two NaNs.)
            case 0:
                x = PairOf(c == kNonCanonical && product.biasedExponent == 0x7FFF ? 0 : c, random, specials).first;
                break;
            case 1: // the product itself, negated or not, its last bits changed or not
            {
                uint64_t s = product.significand;
                if (random.Next() % 2) s ^= random.Next() >> random.Between(1, 63);
                x = Make(random.Next() & 1, s, product.biasedExponent);
                break;
            }
            case 2: x = Normal(random, pe + static_cast<int>(random.Between(-70, 70)), random.Next()); break;
            case 3:
                x = Normal(random, edges[random.Next() % 4] + static_cast<int>(random.Between(-3, 3)), random.Next());
                break;
            default: { // b times 1 or -1, b's bits on the sum's ties
                const int e = static_cast<int>(random.Between(-1000, 1000));
                x = Normal(random, e, random.Next() & ~uint64_t{0x7FF});
                uint64_t s = random.Next() % 2 ? random.Next() : lows[random.Next() % 6] << random.Between(0, 52);
                b = Normal(random, e - static_cast<int>(random.Between(0, 66)), s);
                f = Make(random.Next() & 1, uint64_t{1} << 63, kBias);
            }
            }
            // Held as a double, as the drawing holds its sums, or any value.
            const bool heldAsDouble = random.Next() % 4 != 0;
            if (heldAsDouble) {
                const long double held = static_cast<double>(x.x87);
                x = {ImageOfX87(held), held, SoftExtended::FromImage(ImageOfX87(held))};
            }
            const ExtendedImage want = ImageOfX87(static_cast<double>(x.x87 + b.x87 * f.x87));
            const ExtendedImage got = SoftExtended::AddProductRoundedToDouble(x.soft, b.soft, f.soft).Image();
            tally.Record(SameBits(want, got), "x + b * c to double", kClassNames[c],
                         Hex(x.image) + " + " + Hex(b.image) + " * " + Hex(f.image) + ": x87 " + Hex(want) + ", soft " + Hex(got));
            if (heldAsDouble) { // and with the sum a double itself
                const ExtendedImage gotHeld = ImageOfX87(SoftExtended::AddProductToDouble(static_cast<double>(x.x87), b.soft, f.soft));
                tally.Record(SameBits(want, gotHeld), "double x + b * c to double", kClassNames[c],
                             Hex(x.image) + " + " + Hex(b.image) + " * " + Hex(f.image) + ": x87 " + Hex(want) + ", soft " + Hex(gotHeld));
            }
        }
}

// A sum held as a double with a product added (AddProductToDouble), and a sum's first term
// (ProductToDouble): the classes where the common path, in the double's own arithmetic, meets its edges.
void CheckHeldSum(Tally& tally, long count)
{
    TSweepRandom random(8);
    auto bitsOf = [](double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        return bits;
    };
    auto text = [&](const THeldSumCase& k, double want, double got) {
        char line[120];
        std::snprintf(line, sizeof line, "%016llx + ", static_cast<unsigned long long>(bitsOf(k.x)));
        std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), "%s * %s: x87 %016llx, soft %016llx",
                      Hex(k.b).c_str(), Hex(k.c).c_str(), static_cast<unsigned long long>(bitsOf(want)),
                      static_cast<unsigned long long>(bitsOf(got)));
        return std::string(line);
    };
    for (int c = 0; c < kHeldSumClasses; ++c)
        for (long i = 0; i < count; ++i) {
            const THeldSumCase k = HeldSumCaseOf(c, random);
            const long double b = X87FromImage(k.b), f = X87FromImage(k.c);
            const SoftExtended sb = SoftExtended::FromImage(k.b), sf = SoftExtended::FromImage(k.c);
            const double want = static_cast<double>(static_cast<long double>(k.x) + b * f);
            const double got = SoftExtended::AddProductToDouble(k.x, sb, sf);
            tally.Record(bitsOf(want) == bitsOf(got), "double x + b * c to double", kHeldSumClassNames[c], text(k, want, got));
            const double want0 = static_cast<double>(0.0L + b * f), got0 = SoftExtended::ProductToDouble(sb, sf);
            tally.Record(bitsOf(want0) == bitsOf(got0), "0 + b * c to double", kHeldSumClassNames[c], text({0, k.b, k.c}, want0, got0));
        }
}

void CheckIntegers(Tally& tally, long count)
{
    TSweepRandom random(4);
    for (long i = 0; i < count; ++i) {
        // Near integers and halves of every size up to past 2^63, and beyond.
        const int e = static_cast<int>(random.Between(-3, 66));
        const uint64_t s = random.Next() % 2 ? random.Next() : (random.Next() & ~uint64_t{0} << random.Between(0, 63));
        const Operand a = Make(random.Next() & 1, s | uint64_t{1} << 63, e + kBias);
        const int64_t want = X87RoundToInt64(a.x87), got = a.soft.RoundToInt64();
        tally.Record(want == got, "to int64 (FISTP)", "near integers", Hex(a.image));
        const int64_t n = static_cast<int64_t>(random.Next()) >> random.Between(0, 63);
        tally.Record(SameBits(ImageOfX87(static_cast<long double>(n)), SoftExtended(static_cast<long long>(n)).Image()),
                     "from int64", "random", std::to_string(n));
    }
}

void CheckFromOtherFormats(Tally& tally, long count)
{
    TSweepRandom random(5);
    for (long i = 0; i < count; ++i) {
        // Doubles of every kind: normal, subnormal, zero, infinity, NaN.
        uint64_t bits = random.Next();
        if (i % 4 == 1) bits &= ~(uint64_t{0x7FF} << 52);
        if (i % 4 == 2) bits |= uint64_t{0x7FF} << 52;
        if (i % 8 == 3) bits &= uint64_t{1} << 63 | uint64_t{0x7FF} << 52;
        const double d = __builtin_bit_cast(double, bits);
        tally.Record(SameBits(ImageOfX87(d), SoftExtended(d).Image()), "from double", "every kind", std::to_string(bits));
        // binary128 values, rounded to 64 bits: normal ones across the range and ties.
        UInt128 q = static_cast<UInt128>(random.Next()) << 64 | random.Next();
        const uint64_t field = random.Between(kBias - 16500, kBias + 16500);
        q = (q & ~(UInt128{0x7FFF} << 112)) | static_cast<UInt128>(std::min<uint64_t>(field, 0x7FFE)) << 112;
        if (i % 3 == 0) q &= ~((UInt128{1} << 48) - 1) | UInt128{1} << 48; // a tie (or below it)
        const long double want = static_cast<long double>(__builtin_bit_cast(__float128, q));
        tally.Record(SameBits(ImageOfX87(want), SoftExtended::FromBinary128(q).Image()), "from binary128", "random",
                     Hex(ImageOfX87(want)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    InitFPU();
    const long count = argc > 1 ? std::atol(argv[1]) : 20000;
    const std::vector<Operand> specials = Specials();
    Tally tally;
    CheckArithmetic(tally, count, specials);
    CheckComparisons(tally, count, specials);
    CheckUnary(tally, count, specials);
    CheckDoubleRounding(tally, count * kClasses);
    CheckAddProduct(tally, count, specials);
    CheckHeldSum(tally, count);
    CheckIntegers(tally, count * kClasses);
    CheckFromOtherFormats(tally, count * kClasses);
    std::printf("%ld operations checked against the x87, %ld mismatches\n", tally.checked, tally.failed);
    return tally.failed == 0 ? 0 : 1;
}
