// Natural numbers of any size, for exact conversions between decimal texts and binary reals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 32-bit digits of a number, lowest first. Numbers of ordinary texts fit
// in the object itself, so reading them allocates nothing; larger ones go to the heap.
class TLimbs {
public:
    // Returns the digits.
    uint32_t* Data() { return onHeap_ ? heap_.data() : inline_; }
    const uint32_t* Data() const { return onHeap_ ? heap_.data() : inline_; }
    // Returns the number of digits.
    size_t Size() const { return size_; }
    // Returns the digits after changing their number to n, new ones zero.
    uint32_t* Resize(size_t n);

private:
    static constexpr size_t kInline = 32;
    uint32_t inline_[kInline] = {};
    std::vector<uint32_t> heap_;
    size_t size_ = 0;
    bool onHeap_ = false;
};

class TBigNum {
public:
    TBigNum() = default;
    explicit TBigNum(uint64_t value);

    // Returns whether the number is 0.
    bool IsZero() const { return limbs_.Size() == 0; }
    // Returns the number of bits up to the highest 1 (0 for the number 0).
    int64_t BitLength() const;
    // Returns bit i (0 is the lowest).
    bool Bit(int64_t i) const;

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
    void Push(uint32_t limb);
    TLimbs limbs_; // no leading zero limbs
};

// A binary real's significand and scale: the value significand * 2^-Scale.
struct TRoundedQuotient {
    unsigned __int128 Significand = 0;
    int64_t Scale = 0;
};

// Returns num / den rounded to the nearest number of `bits` significant bits (at most 64), ties
// to even; where that would take the scale beyond maxScale, rounded at 2^-maxScale instead, with
// fewer bits (a subnormal). A carry out of the top bit leaves 2^(bits-1) at one scale less.
TRoundedQuotient RoundedQuotient(TBigNum num, TBigNum den, int bits, int64_t maxScale);
