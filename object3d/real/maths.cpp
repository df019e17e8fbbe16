// Sine and cosine in plain double arithmetic, so that every target, with or without a
// mathematics library, builds the same angle table to the last bit. Arguments are reduced to
// within a quarter turn of a multiple of pi/2, then summed as Taylor series; the error is about
// one unit in the last place, far finer than any rounding the emblem depends on.
#include "object3d/real/real.h"

namespace {

// pi/2 split so that HalfPiHigh has few enough bits for k * HalfPiHigh to be exact for the
// small quadrant numbers k that whole degrees up to 360 and a little beyond produce.
constexpr Real HalfPiHigh = 1.5707963267341256;
constexpr Real HalfPiLow = 6.0771005065061922e-11;
constexpr Real InverseHalfPi = 0.63661977236758134;

// sin r for |r| <= pi/4, r - r^3/3! + r^5/5! - ... to r^21, nested as
// r (1 - r^2/(2*3) (1 - r^2/(4*5) (1 - ...))).
Real SineSeries(Real r) {
    const Real r2 = r * r;
    Real t = 1;
    for (int n = 21; n >= 3; n -= 2)
        t = 1 - r2 / ((n - 1) * n) * t;
    return r * t;
}

// cos r for |r| <= pi/4, 1 - r^2/2! + r^4/4! - ... to r^22, nested the same way.
Real CosineSeries(Real r) {
    const Real r2 = r * r;
    Real t = 1;
    for (int n = 22; n >= 2; n -= 2)
        t = 1 - r2 / ((n - 1) * n) * t;
    return t;
}

// Reduces x to r in [-pi/4, pi/4] with x = r + quadrant * pi/2.
Real Reduce(Real x, int32_t& quadrant) {
    quadrant = RoundToInteger(x * InverseHalfPi);
    return (x - quadrant * HalfPiHigh) - quadrant * HalfPiLow;
}

}  // namespace

Real Sine(Real radians) {
    int32_t quadrant;
    const Real r = Reduce(radians, quadrant);
    switch (quadrant & 3) {
        case 0: return SineSeries(r);
        case 1: return CosineSeries(r);
        case 2: return -SineSeries(r);
        default: return -CosineSeries(r);
    }
}

Real Cosine(Real radians) {
    int32_t quadrant;
    const Real r = Reduce(radians, quadrant);
    switch (quadrant & 3) {
        case 0: return CosineSeries(r);
        case 1: return -SineSeries(r);
        case 2: return -CosineSeries(r);
        default: return SineSeries(r);
    }
}
