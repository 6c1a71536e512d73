// The view's bitmap and the mapping of world coordinates to pixels.
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

class Canvas : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so the fields start from a fresh view and no window
    // carries over from another test.
    Canvas() { view.PrepareImage(500, 505); }
    TDraw3D view;
};

TEST_F(Canvas, PrepareImageGivesA24BitBitmapOfTheSize)
{
    const TBitmap& bitmap = view.Image->Bitmap();
    EXPECT_EQ(bitmap.Width(), 500);
    EXPECT_EQ(bitmap.Height(), 505);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(view.Image->Width(), 500);
    EXPECT_EQ(view.Image->Height(), 505);
    EXPECT_EQ(view.Panel->Width(), 500);
    EXPECT_EQ(view.Panel->Height(), 505);
}

TEST_F(Canvas, ClearImageWritesBGROrderInEveryPixelAndNothingElse)
{
    TBitmap& bitmap = view.Image->Bitmap();
    // The marker 0xEE differs from the three colour bytes, so a pixel left unwritten and a byte
    // written past the pixels both show up.
    for (int r = 0; r < 505; ++r) std::fill_n(bitmap.ScanLine(r), bitmap.BytesPerLine(), 0xEE);
    view.ClearImage(1, 2, 3);
    for (int r = 0; r < 505; ++r) {
        const uint8_t* row = bitmap.ScanLine(r);
        for (int c = 0; c < 500; ++c) {
            ASSERT_EQ(row[3 * c], 3);
            ASSERT_EQ(row[3 * c + 1], 2);
            ASSERT_EQ(row[3 * c + 2], 1);
        }
        for (int b = 1500; b < bitmap.BytesPerLine(); ++b) ASSERT_EQ(row[b], 0xEE) << "padding of row " << r;
    }
}

TEST(CanvasSizes, ClearImageFillsOddWidthsToTheLastPixel)
{
    // The widths lie on both sides of 8 and give rows of 3, 21, 24, 27 and 39 bytes, so a fill
    // that works in blocks must also get its remainder right.
    for (int width : {1, 7, 8, 9, 13}) {
        TDraw3D view;
        view.PrepareImage(width, 3);
        view.ClearImage(10, 20, 30);
        for (int r = 0; r < 3; ++r)
            for (int b = 0; b < 3 * width; ++b)
                ASSERT_EQ(view.Image->Bitmap().ScanLine(r)[b], (b % 3 == 0 ? 30 : b % 3 == 1 ? 20 : 10)) << width;
    }
}

TEST_F(Canvas, UnitWindowMapsHalvesToEvenPixels)
{
    view.SetWindow(0, 500, 0, 505);
    EXPECT_EQ(view.ScaleX, 1);
    EXPECT_EQ(view.ScaleY, 1);
    EXPECT_EQ(view.ShiftX, 0);
    EXPECT_EQ(view.ShiftY, 505);
    struct {
        double world;
        int32_t column, row;
    } cases[] = {{2.5, 2, 502}, {3.5, 4, 502}, {0.5, 0, 504}, {1.5, 2, 504}, {-0.5, 0, 506}, {500, 500, 5}};
    // Halves go to the even pixel after the flip of Y, not before: world 2.5 is row 505 - 2.5 =
    // 502.5, giving 502, and 3.5 is 501.5, giving 502 as well.
    for (const auto& c : cases) {
        EXPECT_EQ(view.ScreenX(c.world), c.column) << c.world;
        EXPECT_EQ(view.ScreenY(c.world), c.row) << c.world;
    }
}

TEST_F(Canvas, DefaultWindowMapsTheCornersAndTheOrigin)
{
    // The window is 6 wide and 6.06 high on 500 by 505 pixels, so both scales are about 83.33.
    // World Y = 0 lies 4.06 * 83.33 = 338.33 below the top, which is row 338.
    view.SetWindow(-3, 3, -2, 4.06);
    EXPECT_EQ(view.ScaleX, 500.0 / 6);
    EXPECT_EQ(view.ShiftX, 250);
    EXPECT_EQ(view.ShiftY, static_cast<double>(Extended{4.06} * view.ScaleY));
    EXPECT_NEAR(view.ScaleY, 505 / 6.06, 1e-12);
    EXPECT_EQ(view.ScreenX(0), 250);
    EXPECT_EQ(view.ScreenY(0), 338);
    EXPECT_EQ(view.ScreenX(-3), 0);
    EXPECT_EQ(view.ScreenX(3), 500);
    EXPECT_EQ(view.ScreenY(4.06), 0);
    EXPECT_EQ(view.ScreenY(-2), 505);
}

// A fault stores nothing from the failing step on.
TEST_F(Canvas, SetWindowFaultsKeepTheFieldsOfTheStepsNotDone)
{
    view.SetWindow(0, 500, 0, 505);
    EXPECT_EQ(FaultOf([&] { view.SetWindow(1, 1, 0, 10); }), kZeroDivideMessage);
    EXPECT_EQ(view.ScaleX, 1);
    EXPECT_EQ(view.ScaleY, 1);
    EXPECT_EQ(view.ShiftY, 505);
    // The X scale, 500 / 250 = 2, is stored before the empty Y range faults, so the view ends up
    // with the new ScaleX beside the old ScaleY and ShiftY.
    EXPECT_EQ(FaultOf([&] { view.SetWindow(0, 250, 3, 3); }), kZeroDivideMessage);
    EXPECT_EQ(view.ScaleX, 2); // step 1 was done
    EXPECT_EQ(view.ScaleY, 1);
    EXPECT_EQ(view.ShiftX, 0);
    EXPECT_EQ(view.ShiftY, 505);
}

TEST_F(Canvas, ScalesBeyondTheDoubleRangeOverflow)
{
    // 500 / 1e-320 is about 5e322, above the largest double of about 1.8e308, so the fault is an
    // overflow and not a division by zero.
    EXPECT_EQ(FaultOf([&] { view.SetWindow(0, 1e-320, 0, 1); }), kOverflowMessage);
    EXPECT_EQ(view.ScaleX, 0);
}

TEST_F(Canvas, PixelsOutsideThe32BitRangeAreInvalid)
{
    // The X scale becomes 500 / 1e-9 = 5e11. Then 4.29e-3 maps to 2145000000, just under the limit
    // 2147483647, and 4.3e-3 maps to 2150000000, just over it.
    view.SetWindow(0, 1e-9, 0, 1e-9);
    EXPECT_EQ(view.ScreenX(4.29e-3), 2145000000);
    for (double x : {4.3e-3, -4.3e-3}) {
        EXPECT_THROW(view.ScreenX(x), EMathError);
        EXPECT_THROW(view.ScreenY(-x), EMathError);
    }
    EXPECT_EQ(FaultOf([&] { view.ScreenX(1); }), kInvalidOpMessage);
}

} // namespace
