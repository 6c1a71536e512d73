// The current net: the control points the drawing uses, rows by columns, as the program holds
// them while the user moves them. A net of R rows and C columns defines (R - 3) x (C - 3)
// patches: patch (i, j) takes rows i..i+3 and columns j..j+3, so neighbouring patches share
// three rows or three columns of points.
#pragma once

#include "ControlPanel/BSpline.h"
#include "Graph3d_2005/Points.h"

#include <vector>

// The smallest and the largest number of rows, and of columns, of a net: four make one patch;
// 32 keeps the largest drawing (841 patches) within a second or so.
inline constexpr int kMinNetSize = 4, kMaxNetSize = 32;

class TNet {
public:
    TNet(int rows, int columns) : rows_(rows), columns_(columns), points_(static_cast<size_t>(rows * columns)) {}
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Returns the number of rows of patches, and of columns of patches, the net defines (none below 4).
    int PatchRows() const { return rows_ < 4 ? 0 : rows_ - 3; }
    int PatchColumns() const { return columns_ < 4 ? 0 : columns_ - 3; }
    // Return the point in row r, column c.
    TPoint3D& At(int r, int c) { return points_[static_cast<size_t>(r * columns_ + c)]; }
    const TPoint3D& At(int r, int c) const { return points_[static_cast<size_t>(r * columns_ + c)]; }
    // Returns whether both nets have the same size and the same bits in every coordinate.
    bool operator==(const TNet& other) const;

private:
    int rows_, columns_;
    std::vector<TPoint3D> points_;
};

// The last row of the design net's second patch: the row the drawing has always added below the initial table.
inline constexpr TPoint3D kSecondNetLastRow[4] = {{150, 250, 160}, {150, 350, 110}, {150, 450, 110}, {150, 550, 160}};

// Returns the design net: the 4 x 4 initial table and the second patch's new row, 5 x 4.
const TNet& DesignNet();

// Returns whether patch (i, j) is drawn in the first colour (blue): where i + j is even.
inline bool IsFirstColourPatch(int i, int j) { return (i + j) % 2 == 0; }

// Writes the 4 x 4 points of current from row `row` and column `column` on into net: the net of
// patch (row, column); without them, the first patch's.
void ResetNetFrom(TControlNet& net, const TNet& current, int row = 0, int column = 0);

// Turns net, the net of patch (row - 1, column), into that of patch (row, column): rows 1..3
// move up, and row row + 3 of current follows; without them, the design net's second patch.
void ShiftNetFrom(TControlNet& net, const TNet& current, int row = 1, int column = 0);
