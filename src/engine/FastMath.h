#pragma once

#include "engine/Simd.h"

#include <array>

// The engine's approximations. Their error bounds are tested.

namespace detail
{
/** tanh (x) for square = x * x, and tan (x) for square = -x * x: Lambert's continued fraction, cut off. The terms
    are grouped for a short chain of dependent operations, which is what limits the sample loops.
*/
template <typename Value>
Value lambertFraction (Value x, Value square) noexcept
{
    const auto fourth = square * square;
    const auto numerator = (34459425.0f + 4729725.0f * square) + fourth * ((135135.0f + 990.0f * square) + fourth);
    const auto denominator =
        (34459425.0f + 16216200.0f * square) + fourth * ((945945.0f + 13860.0f * square) + 45.0f * fourth);
    return x * (numerator / denominator);
}

/** The sine's Taylor series, evaluated in the precision of Scalar. */
template <typename Scalar, size_t numTerms, typename Value>
Value sineSeries (Value x) noexcept
{
    constexpr auto coefficients = []
    {
        std::array<Scalar, numTerms> terms { 1 };

        for (size_t n = 1; n < numTerms; ++n)
            terms[n] = -terms[n - 1] / (Scalar) (2 * n * (2 * n + 1));

        return terms;
    }();

    const auto square = x * x;
    Value sum = coefficients.back();

    for (auto n = numTerms - 1; n > 0; --n)
        sum = sum * square + coefficients[n - 1];

    return sum * x;
}
} // namespace detail

/** Within 1e-5 everywhere, within 1e-6 below 4, and with a slope of exactly 1 at 0. */
inline Float4 fastTanh (Float4 x) noexcept
{
    constexpr auto reachesOne = 6.25f;
    x = clamp (x, -reachesOne, reachesOne);
    return detail::lambertFraction (x, x * x);
}

/** Within 1e-5 of the result, from 0 to 0.49 pi. */
inline float fastTan (float x) noexcept { return detail::lambertFraction (x, -x * x); }

/** Within 1e-6, from -pi / 2 to pi / 2. For float and Float4. */
template <typename Value>
Value fastSin (Value x) noexcept
{
    return detail::sineSeries<float, 6> (x);
}

/** From 0 to pi, as exact as a float can be but for 1e-10. Grain starts and tape heads turn the last bit of an LFO
    into whole samples, so nothing coarser will do there.
*/
inline Float4 preciseCos (Float4 x) noexcept
{
    constexpr auto halfPi = 1.5707963267948966;
    const auto cosine = [] (Float4 two) { return detail::sineSeries<double, 8> (halfPi - Double2 (two)).toFloats(); };
    return Float4::joinLowerHalves (cosine (x), cosine (x.upperHalf()));
}
