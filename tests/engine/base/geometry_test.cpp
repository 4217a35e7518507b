/*
 * Checks the transform and rectangle arithmetic on small inputs whose results can be worked out by
 * hand. Results that pass through rotation or division are compared within a tolerance, exact ones
 * directly.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

using eng::Affine;
using eng::Rect;
using eng::Vec2;

TEST(Geometry, RotationIsClockwiseInDegrees) {
    Vec2 p = Affine::rotationScale(90, 1, 1).apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);
}

TEST(Geometry, InverseUndoesChainedTransforms) {
    Affine m = Affine::translation(120, -30) * Affine::rotationScale(37, 1.5, 0.25) * Affine::translation(-8, 4);
    // An inverse exists because neither scale is zero. The product should be the identity, so each
    // point has to come back to itself.
    Affine back = m.inverse() * m;
    for (Vec2 p : {Vec2{0, 0}, Vec2{1000, -250}, Vec2{-3.5f, 77}}) {
        Vec2 q = back.apply(p);
        EXPECT_NEAR(q.x, p.x, 1e-3);
        EXPECT_NEAR(q.y, p.y, 1e-3);
    }
}

TEST(Geometry, RectContainsItsEdgesAndBoundsTransformedCorners) {
    Rect r{10, 20, 30, 40};
    // The rectangle spans x 10..40 and y 20..60, with both ends included.
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({40, 60}));
    EXPECT_FALSE(r.contains({40.01f, 60}));
    Rect turned = Affine::rotationScale(90, 1, 1).applyRect({0, 0, 10, 20});
    EXPECT_NEAR(turned.size.width, 20, 1e-4);
    EXPECT_NEAR(turned.size.height, 10, 1e-4);
}

TEST(Geometry, NormalizingZeroStaysZero) {
    // The length is zero here, and dividing by it would give NaN.
    EXPECT_EQ(Vec2().normalized(), Vec2());
    EXPECT_NEAR(Vec2(3, 4).normalized().x, 0.6f, 1e-6);
}
