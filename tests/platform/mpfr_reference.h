// MPFR as the reference for the extended real's sine and cosine.
#pragma once

#include "platform/arith.h"

#include <cstdint> // before mpfr.h, for mpfr_get_uj
#include <mpfr.h>

// Returns the 80-bit image of f(x) rounded to nearest with a 64-bit significand.
inline ExtendedImage Mpfr64(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x)
{
    mpfr_t in, out;
    mpfr_init2(in, 53);
    mpfr_init2(out, 64);
    mpfr_set_d(in, x, MPFR_RNDN);
    f(out, in, MPFR_RNDN);
    ExtendedImage image{mpfr_signbit(out) != 0, 0, 0};
    if (!mpfr_zero_p(out)) {
        // |out| = significand * 2^(e - 64), the significand's leading one in bit 63.
        const mpfr_exp_t e = mpfr_get_exp(out);
        mpfr_abs(out, out, MPFR_RNDN);
        mpfr_mul_2si(out, out, 64 - e, MPFR_RNDN);
        image.significand = mpfr_get_uj(out, MPFR_RNDN);
        image.biasedExponent = static_cast<int>(e - 1 + 16383);
    }
    mpfr_clear(in);
    mpfr_clear(out);
    return image;
}
