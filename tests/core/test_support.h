// Helpers shared by the core tests.
#pragma once

#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "Interaction/Headless.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/arith.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// One call of PatchPoint as the observer saw it.
struct EvaluatedPoint {
    TPoint3D P;
    double u, v;
};

// Records every point that the view's drawings evaluate, while it lives.
class PointRecorder : public TDrawObserver {
public:
    explicit PointRecorder(TDraw3D& view);
    ~PointRecorder() override;
    PointRecorder(const PointRecorder&) = delete;
    PointRecorder& operator=(const PointRecorder&) = delete;
    // Returns the points in the order of evaluation.
    const std::vector<EvaluatedPoint>& Points() const { return points_; }

    void PointEvaluated(const TPoint3D& P, double u, double v) override;

private:
    TDraw3D& view_;
    std::vector<EvaluatedPoint> points_;
};

// Returns the message of the fault that f raises, or "" when it raises none;
// EXPECT_EQ(FaultOf(...), message) therefore fails when nothing is thrown.
template <class F>
std::string FaultOf(F&& f)
{
    try {
        f();
    } catch (const EMathError& e) {
        return e.what();
    }
    return "";
}

// Returns a readable test name for row `index` of a table: the parts (texts or
// numbers) written out, '-' as "minus", '+' as "plus", '.' as "point", other
// characters as '_', then the index, which keeps the names unique.
template <class... Parts>
std::string RowName(size_t index, const Parts&... parts)
{
    std::ostringstream text;
    ((text << parts << '_'), ...);
    std::string name;
    for (const char c : text.str()) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == '-') name += "minus";
        else if (c == '+') name += "plus";
        else if (c == '.') name += "point";
        else name += '_';
    }
    return name + std::to_string(index);
}

// A pixel colour as (R, G, B).
using Rgb = std::tuple<int, int, int>;

// Returns how many pixels of the bitmap have each colour.
std::map<Rgb, int> ColourCounts(const TBitmap& bitmap);

// Gives the view a white 500 x 505 image, its picture plane the model's xy-plane and its
// window the image itself, so that a model point (x, y, z) has the unrounded pixel place (x, 505 - y).
void MakePlainView(TDraw3D& view);

// Returns the FNV-1a hash of the bitmap's pixel bytes, row by row, without padding.
uint64_t PictureHash(const TBitmap& bitmap);

// Returns the FNV-1a hash of u, v, X, Y, Z of every point, in order.
uint64_t PointsHash(const std::vector<EvaluatedPoint>& points);

// The program's forms, built headless as at start-up; the panel holds its initial values.
class PanelTest : public ::testing::Test {
protected:
    // Sets the panel's five inputs without drawing.
    void SetInputs(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta);
    const TBitmap& Picture() const { return program.Picture(); }

    THeadlessProgram program;
};
