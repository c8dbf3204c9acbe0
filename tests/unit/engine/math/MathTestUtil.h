// Comparisons shared by the math, geometry, frustum and camera tests.
#pragma once

#include "engine/math/Math3D.h"

#include <gtest/gtest.h>

#include <cmath>

// Compares vectors and matrices element by element, checks for finite values and builds a
// patterned test matrix. The two comparisons return an AssertionResult instead of a bool, so
// EXPECT_TRUE prints the values that missed. The tolerance is an absolute limit per element, so
// tests with larger numbers or longer calculations pass a wider one.
inline ::testing::AssertionResult Vec3Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-6f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

inline ::testing::AssertionResult MatrixNear(const Matrix4& actual, const Matrix4& expected,
                                             float tolerance = 1e-6f)
{
    // The test is written as a negated <= because every comparison with NaN is false: a NaN
    // element is reported as a mismatch, where a plain > would let it pass.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << "element " << i << " is " << actual[i] << ", expected "
                                                 << expected[i];
    return ::testing::AssertionSuccess();
}

inline bool MatrixFinite(const Matrix4& m)
{
    for (float v : m.m)
        if (!std::isfinite(v))
            return false;
    return true;
}

// A matrix whose elements all differ, so a transposed or swapped operand shows in the product.
inline Matrix4 DistinctMatrix(float seed)
{
    Matrix4 m;
    // The remainder is taken in integers before the cast: element 3 is seed + 0.25 * (9 % 7) - 1.5
    // = seed - 1.
    for (int i = 0; i < 16; ++i)
        m[i] = seed + 0.25f * static_cast<float>(i * i % 7) - 0.5f * static_cast<float>(i);
    return m;
}
