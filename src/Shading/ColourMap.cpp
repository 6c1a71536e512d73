#include "Shading/ColourMap.h"

namespace {

struct TAnchor {
    double R, G, B;
};

// Blue to white to red, after the ColorBrewer RdBu scheme, its middle pure white.
constexpr TAnchor kDiverging[] = {{5, 48, 97},     {33, 102, 172},  {67, 147, 195}, {146, 197, 222},
                                  {209, 229, 240}, {255, 255, 255}, {253, 219, 199}, {244, 165, 130},
                                  {214, 96, 77},   {178, 24, 43},   {103, 0, 31}};
// Dark violet through blue and green to yellow, lightness rising all the way (the viridis map's anchors).
constexpr TAnchor kSequential[] = {{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}};

// Returns the byte nearest to x in 0..255.
uint8_t ByteOf(double x)
{
    if (!(x > 0)) return 0;
    if (x >= 255) return 255;
    return static_cast<uint8_t>(static_cast<int>(x + 0.5));
}

// Returns the colour at t in 0..1 (clamped) of the table, linearly between its anchors.
template <int N>
TColour Interpolated(const TAnchor (&table)[N], double t)
{
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    const double s = t * (N - 1);
    int i = static_cast<int>(s);
    if (i > N - 2) i = N - 2;
    const double f = s - i;
    const TAnchor &a = table[i], &b = table[i + 1];
    return {ByteOf(a.R + (b.R - a.R) * f), ByteOf(a.G + (b.G - a.G) * f), ByteOf(a.B + (b.B - a.B) * f)};
}

} // namespace

TColour DivergingColour(double t)
{
    if (t == 0) return {255, 255, 255};
    return Interpolated(kDiverging, (t + 1) / 2);
}

TColour SequentialColour(double t)
{
    return Interpolated(kSequential, t);
}

double PowerOfTen(int k)
{
    const int n = k < 0 ? -k : k;
    double p = 1;
    // 10^n is exact in a 64-bit real up to n = 22; beyond, the product rounds at every step,
    // the same way on every build.
    for (int i = 0; i < n; ++i) p *= 10;
    return k < 0 ? 1 / p : p;
}

double TRoundNumber::Value() const
{
    return Exponent < 0 ? Mantissa / PowerOfTen(-Exponent) : Mantissa * PowerOfTen(Exponent);
}

std::string TRoundNumber::Text() const
{
    const std::string digit(1, static_cast<char>('0' + Mantissa));
    if (Exponent >= 0 && Exponent <= 6) return digit + std::string(static_cast<size_t>(Exponent), '0');
    if (Exponent < 0 && Exponent >= -4) return "0." + std::string(static_cast<size_t>(-Exponent - 1), '0') + digit;
    return digit + "e" + std::to_string(Exponent);
}

TRoundNumber RoundNumberAbove(double x)
{
    if (!(x > 0) || !(x < 1e300)) return {};
    // The exponent of the power of ten at or below x, then the first of 1, 2, 5, 10 times it at or above x.
    int k = 0;
    while (PowerOfTen(k) > x) --k;
    while (PowerOfTen(k + 1) <= x) ++k;
    for (int m : {1, 2, 5}) {
        const TRoundNumber r{m, k};
        if (r.Value() >= x) return r;
    }
    return {1, k + 1};
}
