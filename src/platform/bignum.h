// Natural numbers of any size, for exact conversions between decimal texts and binary reals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TBigNum {
public:
    TBigNum() = default;
    explicit TBigNum(uint64_t value);

    // Returns whether the number is 0.
    bool IsZero() const { return limbs_.empty(); }
    // Returns the number of bits up to the highest 1 (0 for the number 0).
    int64_t BitLength() const;
    // Returns bit i (0 is the lowest).
    bool Bit(int64_t i) const;
    // Returns the number modulo 2^64.
    uint64_t Low64() const;

    // Returns this number, multiplied by factor and with addend added.
    TBigNum& MulAdd(uint32_t factor, uint32_t addend);
    // Returns this number multiplied by 10^exponent.
    TBigNum& MulPow10(int64_t exponent);
    // Returns this number multiplied by 2^bits.
    TBigNum& ShiftLeft(int64_t bits);
    // Returns this number divided by 2^bits, rounded down.
    TBigNum& ShiftRight(int64_t bits);
    // Returns this number less other, which must not exceed it.
    TBigNum& Subtract(const TBigNum& other);
    // Returns the remainder; the number becomes the quotient, rounded down.
    uint32_t DivMod(uint32_t divisor);

    // Returns the digits in decimal, "0" for 0.
    std::string Decimal() const;

    // Returns -1, 0 or 1 as a is less than, equal to or greater than b.
    friend int Compare(const TBigNum& a, const TBigNum& b);

private:
    void Trim();
    std::vector<uint32_t> limbs_; // lowest first, no leading zero limbs
};
