#include "bignum.h"

#include <algorithm>

TBigNum::TBigNum(uint64_t value)
{
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
}

void TBigNum::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int64_t TBigNum::BitLength() const
{
    if (limbs_.empty()) return 0;
    return 32 * static_cast<int64_t>(limbs_.size() - 1) + (32 - __builtin_clz(limbs_.back()));
}

bool TBigNum::Bit(int64_t i) const
{
    const uint64_t limb = static_cast<uint64_t>(i) / 32;
    return limb < limbs_.size() && (limbs_[limb] >> (i % 32) & 1) != 0;
}

uint64_t TBigNum::Low64() const
{
    uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) low |= uint64_t{limbs_[1]} << 32;
    return low;
}

TBigNum& TBigNum::MulAdd(uint32_t factor, uint32_t addend)
{
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
        carry += uint64_t{limb} * factor;
        limb = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
    return *this;
}

TBigNum& TBigNum::MulPow10(int64_t exponent)
{
    for (; exponent >= 9; exponent -= 9) MulAdd(1000000000, 0);
    static const uint32_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (exponent > 0) MulAdd(kPowers[exponent], 0);
    return *this;
}

TBigNum& TBigNum::ShiftLeft(int64_t bits)
{
    if (limbs_.empty() || bits == 0) return *this;
    const int shift = static_cast<int>(bits % 32);
    if (shift != 0) {
        uint32_t carry = 0;
        for (uint32_t& limb : limbs_) {
            const uint32_t next = limb >> (32 - shift);
            limb = limb << shift | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<size_t>(bits / 32), 0);
    return *this;
}

TBigNum& TBigNum::ShiftRight(int64_t bits)
{
    const size_t whole = static_cast<size_t>(bits / 32);
    if (whole >= limbs_.size()) {
        limbs_.clear();
        return *this;
    }
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    const int shift = static_cast<int>(bits % 32);
    if (shift != 0) {
        for (size_t i = 0; i < limbs_.size(); ++i) {
            const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - shift) : 0;
            limbs_[i] = limbs_[i] >> shift | high;
        }
    }
    Trim();
    return *this;
}

TBigNum& TBigNum::Subtract(const TBigNum& other)
{
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        int64_t d = int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? int64_t{other.limbs_[i]} : 0);
        borrow = d < 0 ? 1 : 0;
        limbs_[i] = static_cast<uint32_t>(d + (borrow << 32));
    }
    Trim();
    return *this;
}

uint32_t TBigNum::DivMod(uint32_t divisor)
{
    uint64_t remainder = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
        const uint64_t current = remainder << 32 | limbs_[i];
        limbs_[i] = static_cast<uint32_t>(current / divisor);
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
        for (int i = 0; i < 9; ++i, chunk /= 10) digits.push_back(static_cast<char>('0' + chunk % 10));
    } while (!rest.IsZero());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int Compare(const TBigNum& a, const TBigNum& b)
{
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}
