// The colour maps of the curvature pictures and their range: perceptually ordered maps from
// tables, interpolated in 64-bit reals; the range a round number.
#pragma once

#include "Graph3d_2005/Points.h"

#include <cstdint>
#include <string>


// Returns the diverging map's colour of t in -1..1 (clamped): blue below 0, white at 0, red above.
TColour DivergingColour(double t);

// Returns the sequential map's colour of t in 0..1 (clamped): dark violet through green to yellow.
TColour SequentialColour(double t);

// A round number m x 10^k, m one of 1, 2, 5.
struct TRoundNumber {
    int Mantissa = 1;
    int Exponent = 0;
    // Returns its value as the 64-bit real nearest to it.
    double Value() const;
    // Returns its text: digits with a point for exponents -4..6 ("0.005", "2000"), else "5e-7".
    std::string Text() const;
};

// What a curvature picture measured: its range and whether every value counted as 0.
struct TCurvatureRange {
    double Range = 1;  // the colour map's end (symmetric about 0 for K and H)
    bool AllZero = false;
    bool Locked = false; // whether Range is the locked one
};

// Returns the smallest round number at or above x (x > 0 and finite; 1 otherwise).
TRoundNumber RoundNumberAbove(double x);

// Returns 10^k as the 64-bit real nearest to it (one rounding; 0 or a huge value beyond the range).
double PowerOfTen(int k);
