#pragma once

#include <emmintrin.h>

// The only file that knows the instruction set: SSE2, which every x86-64 processor has, and AVX2 where the processor
// has it, for the sample loops. AVX2 adds no fused multiply-add, so both round alike.

#if defined(__GNUC__)
#define HLV_WITH_AVX2 __attribute__ ((target ("avx2")))
#else
#define HLV_WITH_AVX2
#endif

/** Whether the functions marked HLV_WITH_AVX2 may run on this processor. */
inline bool processorHasAvx2() noexcept
{
#if defined(__GNUC__)
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

/** Whether the sample loops run as built for AVX2. Tests turn it off to hear that both builds round alike. */
inline bool sampleLoopsUseAvx2 = processorHasAvx2();

/** Four floats, worked on side by side. A plain float converts to four of itself. */
struct Float4
{
    Float4() noexcept : lanes (_mm_setzero_ps()) {}
    Float4 (__m128 all) noexcept : lanes (all) {}
    Float4 (float all) noexcept : lanes (_mm_set1_ps (all)) {}
    Float4 (float a, float b, float c, float d) noexcept : lanes (_mm_setr_ps (a, b, c, d)) {}

    /** Fills the lower half; the upper half holds finite values of no meaning. */
    Float4 (float a, float b) noexcept : lanes (_mm_unpacklo_ps (_mm_set_ss (a), _mm_set_ss (b))) {}

    static Float4 load (const float* source) noexcept { return _mm_loadu_ps (source); }
    void store (float* destination) const noexcept { _mm_storeu_ps (destination, lanes); }
    void storeLowerHalf (float* destination) const noexcept { _mm_storel_pi ((__m64*) destination, lanes); }

    template <int lane>
    float get() const noexcept
    {
        return _mm_cvtss_f32 (_mm_shuffle_ps (lanes, lanes, lane));
    }

    float sum() const noexcept
    {
        const auto halves = *this + upperHalf();
        return halves.get<0>() + halves.get<1>();
    }

    /** The upper two lanes, moved down. */
    Float4 upperHalf() const noexcept { return _mm_movehl_ps (lanes, lanes); }

    /** { a0, a1, b0, b1 } */
    static Float4 joinLowerHalves (Float4 a, Float4 b) noexcept { return _mm_movelh_ps (a.lanes, b.lanes); }

    /** { a0, b0, a1, b1 } and { a2, b2, a3, b3 } */
    static Float4 interleaveLower (Float4 a, Float4 b) noexcept { return _mm_unpacklo_ps (a.lanes, b.lanes); }
    static Float4 interleaveUpper (Float4 a, Float4 b) noexcept { return _mm_unpackhi_ps (a.lanes, b.lanes); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return _mm_add_ps (a.lanes, b.lanes); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return _mm_sub_ps (a.lanes, b.lanes); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return _mm_mul_ps (a.lanes, b.lanes); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return _mm_div_ps (a.lanes, b.lanes); }
    friend Float4 min (Float4 a, Float4 b) noexcept { return _mm_min_ps (a.lanes, b.lanes); }
    friend Float4 max (Float4 a, Float4 b) noexcept { return _mm_max_ps (a.lanes, b.lanes); }
    friend Float4 abs (Float4 a) noexcept { return _mm_andnot_ps (_mm_set1_ps (-0.0f), a.lanes); }
    friend Float4 sqrt (Float4 a) noexcept { return _mm_sqrt_ps (a.lanes); }
    friend Float4 clamp (Float4 a, Float4 lowest, Float4 highest) noexcept { return min (max (a, lowest), highest); }

    /** a < b ? ifLess : otherwise, in each lane. */
    friend Float4 selectIfLess (Float4 a, Float4 b, Float4 ifLess, Float4 otherwise) noexcept
    {
        const auto mask = _mm_cmplt_ps (a.lanes, b.lanes);
        return _mm_or_ps (_mm_and_ps (mask, ifLess.lanes), _mm_andnot_ps (mask, otherwise.lanes));
    }

    __m128 lanes;
};

/** Two doubles, worked on side by side. */
struct Double2
{
    Double2() noexcept : lanes (_mm_setzero_pd()) {}
    Double2 (__m128d all) noexcept : lanes (all) {}
    Double2 (double both) noexcept : lanes (_mm_set1_pd (both)) {}
    Double2 (double a, double b) noexcept : lanes (_mm_setr_pd (a, b)) {}

    /** From and to the lower half of a Float4. */
    explicit Double2 (Float4 floats) noexcept : lanes (_mm_cvtps_pd (floats.lanes)) {}
    Float4 toFloats() const noexcept { return _mm_cvtpd_ps (lanes); }

    friend Double2 operator+ (Double2 a, Double2 b) noexcept { return _mm_add_pd (a.lanes, b.lanes); }
    friend Double2 operator- (Double2 a, Double2 b) noexcept { return _mm_sub_pd (a.lanes, b.lanes); }
    friend Double2 operator* (Double2 a, Double2 b) noexcept { return _mm_mul_pd (a.lanes, b.lanes); }
    friend Double2 abs (Double2 a) noexcept { return _mm_andnot_pd (_mm_set1_pd (-0.0), a.lanes); }

    __m128d lanes;
};

/** The lower two lanes of a Float4, which must not be negative, split into whole numbers and fractions. */
struct WholeAndFraction
{
    explicit WholeAndFraction (Float4 value) noexcept
    {
        const auto whole = _mm_cvttps_epi32 (value.lanes);
        const auto both = (unsigned long long) _mm_cvtsi128_si64 (whole);
        first = (unsigned) both;
        second = (unsigned) (both >> 32);
        fraction = value - _mm_cvtepi32_ps (whole);
    }

    unsigned first, second;
    Float4 fraction;
};

/** out[i] = function (in[i]...), four samples at a time. An input may be the output. */
template <typename Function, typename... Inputs>
void transformSamples (float* out, int numSamples, Function function, const Inputs*... in) noexcept
{
    auto i = 0;

    for (; i + 4 <= numSamples; i += 4)
        function (Float4::load (in + i)...).store (out + i);

    for (; i < numSamples; ++i)
        out[i] = function (Float4 (in[i])...).template get<0>();
}
