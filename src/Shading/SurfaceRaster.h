// The surface as pixels: each patch's parameter square cut into cells a few pixels wide, whose
// corners are projected and mapped as the wireframe maps its points; a pixel is covered where its
// centre lies inside a cell, and keeps the nearest surface along the viewing direction.
#pragma once

#include "Shading/PatchDerivatives.h"

#include "ControlPanel/Net.h"
#include "ControlPanel/PatchStandIn.h"
#include "Graph3d_2005/DrawObserver.h"
#include "Graph3d_2005/Points.h"

#include <cstdint>
#include <vector>

class TDraw3D;

// The picture's axes in model space: to the right, upward and toward the viewer (a right-handed frame).
struct TViewFrame {
    TVector3 Right, Up, Toward;
};

// Returns the frame of view's axis images: Right and Up their rows, Toward = Right x Up.
TViewFrame ViewFrameOf(const TDraw3D& view);

// What a pixel shows of the surface: the nearest point covering its centre.
struct TPixelSample {
    double Depth = 0; // along Toward: larger is nearer
    double U = 0, V = 0; // the point's parameters in its patch
    int32_t Patch = -1;  // the patch, row of patches by row (i * columns + j); -1: not covered
};

// A point of the wireframe's grid, where the wireframe maps it.
struct TGridCorner {
    TPixelPlace Place;
    TPixelPoint Pixel;
    double Depth = 0;
};

class TSurfaceRaster {
public:
    // Covers a width x height picture with the patches of net, in the drawing's order (later
    // patches win at equal depth), with view's projection and mapping, and reports the
    // wireframe's grid points to view's observer as the wireframe does. Faults where the
    // wireframe of the same state faults, at the same step: its grid is evaluated, projected and
    // mapped first, in its order; the finer corners between never fault (a corner that would is
    // left out with its cells).
    // Where standIn is given, the patch it stands for is its patch: its points and its derivatives.
    void Rasterise(const TDraw3D& view, const TNet& net, int width, int height, const TPatchStandIn* standIn = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Returns the sample of pixel (x, y).
    const TPixelSample& At(int x, int y) const { return samples_[static_cast<size_t>(y) * width_ + x]; }
    // Returns the covered pixels, each once, as y * width + x, in the order they were first covered.
    const std::vector<int32_t>& CoveredPixels() const { return covered_; }
    // Returns the sample of pixel index i (y * width + x).
    const TPixelSample& Sample(int32_t i) const { return samples_[static_cast<size_t>(i)]; }
    // Returns the frame of the last rasterised view.
    const TViewFrame& Frame() const { return frame_; }
    // Returns the diagonal of the box around the evaluated surface points (0: none).
    double Extent() const { return extent_; }
    // Returns the number of patches, and of columns of patches, of the last net.
    int Patches() const { return static_cast<int>(derivatives_.size()); }
    int PatchColumns() const { return patchColumns_; }
    // Returns the derivatives of patch p.
    const TPatchDerivatives& Derivatives(int p) const { return derivatives_[static_cast<size_t>(p)]; }
    // Returns grid point (n, k) of patch p: the n-th value of u, the k-th of v.
    const TGridCorner& GridCorner(int p, int n, int k) const;
    // Returns the n-th grid value of the wireframe as the patch points take it (6-byte).
    double GridValue(int n) const { return gridValues_[static_cast<size_t>(n)]; }

private:
    // A corner of a cell: its pixel, depth and parameters; Valid unless a step would fault.
    struct TCorner {
        TPixelPoint Pixel;
        double Depth = 0, U = 0, V = 0;
        bool Valid = false;
    };

    // Evaluates, projects and maps the wireframe's grid of patch p as the wireframe does; returns
    // the widest step in pixels between neighbouring grid points. Where standIn is given, the
    // points are its own.
    int32_t MapGrid(const TDraw3D& view, const TControlNet& net, int p, const TPatchStandIn* standIn);
    // Covers the pixels of patch (i, j) with cells of split x split to a grid cell; its first row
    // and column of corners are those of the patch before it in that direction, so no pixel
    // falls between them (a stand-in, given as standIn, shares none: its boundary is its own).
    void RasterisePatch(const TDraw3D& view, const TControlNet& net, int i, int j, int split, const TPatchStandIn* standIn);
    void Triangle(const TCorner& a, const TCorner& b, const TCorner& c, int patch);
    void Take(const TPoint3D& P);

    int width_ = 0, height_ = 0, patchColumns_ = 0;
    TViewFrame frame_;
    double extent_ = 0;
    TPoint3D low_, high_;
    bool any_ = false;
    std::vector<TPixelSample> samples_;
    std::vector<int32_t> covered_;
    std::vector<TPatchDerivatives> derivatives_;
    std::vector<TGridCorner> grid_;
    std::vector<TPoint3D> gridPoints_;
    // The last row of corners of each column's patch above, and the last column of the patch to the left.
    std::vector<std::vector<TCorner>> lastRows_;
    std::vector<TCorner> lastColumn_;
    std::vector<double> gridValues_;
    std::vector<TCorner> corners_;
};
