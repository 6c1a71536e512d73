// The axis images of the axonometry, against the closed form of the
// orthogonal projection onto the plane perpendicular to the view direction.
#include "Graph3d_2005/Draw3D.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

namespace {

// The images' coordinates are at most 1 in size, where a double's rounding step is about 2.2e-16:
// the tolerance allows some thousands of steps, and also covers the listed values' 15 digits.
constexpr double kTolerance = 1e-12;
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Returns the closed-form images of the x, y and z axes for the angles in degrees.
std::array<TPoint2D, 3> ClosedForm(double alfa, double beta)
{
    // For 30 and 20 degrees this gives x = (-sin 30, -sin 20 cos 30) = (-0.5, -0.296), y = (cos
    // 30, -sin 20 sin 30) = (0.866, -0.171) and z = (0, cos 20) = (0, 0.940).
    const long double a = alfa * kPi / 180, b = beta * kPi / 180;
    return {TPoint2D{double(-sinl(a)), double(-sinl(b) * cosl(a))}, TPoint2D{double(cosl(a)), double(-sinl(b) * sinl(a))},
            TPoint2D{0, double(cosl(b))}};
}

// Returns the view's images of the x, y and z axes.
std::array<TPoint2D, 3> Images(const TDraw3D& view) { return {view.AxisImageX, view.AxisImageY, view.AxisImageZ}; }

void ExpectImages(const std::array<TPoint2D, 3>& got, const std::array<TPoint2D, 3>& expected, const std::string& where)
{
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[k].X, expected[k].X, kTolerance) << where << ", axis " << k;
        EXPECT_NEAR(got[k].Y, expected[k].Y, kTolerance) << where << ", axis " << k;
    }
}

TEST(Axonometry, MatchesTheClosedFormForAllHorizontalAnglesAndManyVerticalOnes)
{
    TDraw3D view;
    // Starts at 1 because a zero angle is a fault, tested on its own below; 360 covers the same
    // direction. With 11 vertical angles this makes 3960 views.
    for (int alfa = 1; alfa <= 360; ++alfa)
        for (double beta : {1.0, 5.0, 20.0, 45.0, 60.0, 89.0, 90.0, 91.0, 135.0, 179.0, 180.0}) {
            view.SetAxonometry(alfa, beta);
            const std::string where = "alfa " + std::to_string(alfa) + ", beta " + std::to_string(beta);
            ExpectImages(Images(view), ClosedForm(alfa, beta), where);
            // Compared exactly, without the tolerance: the z axis has to stand upright at every
            // angle.
            EXPECT_EQ(view.AxisImageZ.X, 0) << where;
            // Ends the test at the first pair of angles that fails, instead of reporting
            // thousands.
            ASSERT_FALSE(HasFailure());
        }
}

struct ImageCase {
    double alfa, beta;
    TPoint2D x, y, z;
};

// The closed form itself, at angles whose images are known by heart (the view is checked
// against the closed form at these angles too, in the loop above).
class ClosedFormCases : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ClosedFormCases, GiveTheListedImages)
{
    const ImageCase& c = GetParam();
    ExpectImages(ClosedForm(c.alfa, c.beta), {c.x, c.y, c.z}, std::to_string(c.alfa) + "/" + std::to_string(c.beta));
}

// The sine and cosine of 20 degrees, the sine (and cosine) of 45 and the cosine of 30. The long
// numbers in the table are products of these: 0.296198... is kS20 * kC30 and 0.171010... is kS20 /
// 2.
constexpr double kS20 = 0.342020143325669, kC20 = 0.939692620785908, kH = 0.707106781186548;
constexpr double kC30 = 0.866025403784439;

// A quarter turn of alfa checks the signs: from 30 to 120 the y image becomes the former x image,
// and the x image the former y image negated. At beta 90 the z axis shrinks to a point, and beyond
// it, at 135, points down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedFormCases,
    ::testing::Values(ImageCase{30, 20, {-0.5, -0.296198132726024}, {kC30, -0.171010071662834}, {0, kC20}},
                      ImageCase{45, 45, {-kH, -0.5}, {kH, -0.5}, {0, kH}},
                      ImageCase{90, 20, {-1, 0}, {0, -kS20}, {0, kC20}},
                      ImageCase{120, 20, {-kC30, 0.171010071662834}, {-0.5, -0.296198132726024}, {0, kC20}},
                      ImageCase{180, 20, {0, kS20}, {-1, 0}, {0, kC20}},
                      ImageCase{210, 20, {0.5, 0.296198132726024}, {-kC30, 0.171010071662834}, {0, kC20}},
                      ImageCase{270, 20, {1, 0}, {0, kS20}, {0, kC20}},
                      ImageCase{300, 20, {kC30, -0.171010071662834}, {0.5, 0.296198132726024}, {0, kC20}},
                      ImageCase{360, 20, {0, -kS20}, {1, 0}, {0, kC20}},
                      ImageCase{30, 90, {-0.5, -kC30}, {kC30, -0.5}, {0, 0}},
                      ImageCase{30, 135, {-0.5, -kH * kC30}, {kC30, -kH * 0.5}, {0, -kH}}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, "alfa", c.alfa, "beta", c.beta); });

TEST(Axonometry, ZeroAnglesDivideByZeroAndLeaveTheImagesAsTheyWere)
{
    TDraw3D view;
    // Valid angles first, so that there are known images for a fault to leave in place.
    view.SetAxonometry(30, 20);
    const TPoint2D before[3] = {view.AxisImageX, view.AxisImageY, view.AxisImageZ};
    // Each angle is zero once alone and once with the other, so neither check can hide behind the
    // other.
    for (const auto& angles : {std::pair{0.0, 20.0}, std::pair{30.0, 0.0}, std::pair{0.0, 0.0}}) {
        const double alfa = angles.first, beta = angles.second; // (clang 14 captures no structured bindings)
        EXPECT_EQ(FaultOf([&] { view.SetAxonometry(alfa, beta); }), kZeroDivideMessage) << alfa << "/" << beta;
        const TPoint2D after[3] = {view.AxisImageX, view.AxisImageY, view.AxisImageZ};
        for (int k = 0; k < 3; ++k) {
            // Exact equality: SetAxonometry must not have stored a part of the new images before
            // it faults.
            EXPECT_EQ(after[k].X, before[k].X);
            EXPECT_EQ(after[k].Y, before[k].Y);
        }
    }
}

TEST(Axonometry, ProjectIsTheLinearMapOfTheAxisImages)
{
    TDraw3D view;
    view.SetAxonometry(30, 20);
    const TPoint2D origin = view.Project({0, 0, 0});
    EXPECT_EQ(origin.X, 0);
    EXPECT_EQ(origin.Y, 0);
    const TPoint2D x = view.Project({1, 0, 0}), y = view.Project({0, 1, 0}), z = view.Project({0, 0, 1});
    // A unit vector picks out one axis image, with no rounding to allow for.
    EXPECT_EQ(x.X, view.AxisImageX.X);
    EXPECT_EQ(y.Y, view.AxisImageY.Y);
    EXPECT_EQ(z.Y, view.AxisImageZ.Y);
    // Three different factors of mixed sign, so a swapped axis or a lost sign shows. The point
    // lands near (279.9, -30.8), where 1e-12 is only about 17 rounding steps of a double.
    const TPoint2D p = view.Project({-300, 150, -100});
    EXPECT_NEAR(p.X, -300 * x.X + 150 * y.X - 100 * z.X, 1e-12);
    EXPECT_NEAR(p.Y, -300 * x.Y + 150 * y.Y - 100 * z.Y, 1e-12);
}

} // namespace
