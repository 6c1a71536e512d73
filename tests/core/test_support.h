// Helpers shared by the core tests.
#pragma once

#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// One call of PatchPoint as the observer saw it.
struct EvaluatedPoint {
    TPoint3D P;
    double u, v;
};

// Records every PatchPoint result while it lives.
class PointRecorder {
public:
    PointRecorder();
    ~PointRecorder();
    const std::vector<EvaluatedPoint>& Points() const;
};

// A pixel colour as (R, G, B).
using Rgb = std::tuple<int, int, int>;

// Returns how many pixels of the bitmap have each colour.
std::map<Rgb, int> ColourCounts(const TBitmap& bitmap);

// Returns the FNV-1a hash of the bitmap's pixel bytes, row by row, without padding.
uint64_t PictureHash(const TBitmap& bitmap);

// Returns the FNV-1a hash of u, v, X, Y, Z of every point, in order.
uint64_t PointsHash(const std::vector<EvaluatedPoint>& points);

// The program's forms, built headless as at start-up; the panel holds its initial values.
class PanelTest : public ::testing::Test {
protected:
    PanelTest();
    // Sets the panel's five inputs without drawing.
    void SetInputs(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta);
    TBitmap& Picture() { return Draw3D->Image->Bitmap(); }

    std::unique_ptr<TApplication> application;
};
