// The current net: the control points the drawing uses, rows by columns, as the program holds
// them while the user moves them. The first patch takes rows 0-3; the second drops row 0 and
// takes rows 1-4, so it shares three rows with the first.
#pragma once

#include "BSpline.h"
#include "Graph3d_2005/Points.h"

#include <vector>

inline constexpr int kMinNetSize = 4, kMaxNetSize = 32;

class TNet {
public:
    TNet(int rows, int columns) : rows_(rows), columns_(columns), points_(static_cast<size_t>(rows * columns)) {}
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Return the point in row r, column c.
    TPoint3D& At(int r, int c) { return points_[static_cast<size_t>(r * columns_ + c)]; }
    const TPoint3D& At(int r, int c) const { return points_[static_cast<size_t>(r * columns_ + c)]; }
    // Returns whether both nets have the same size and the same bits in every coordinate.
    bool operator==(const TNet& other) const;

private:
    int rows_, columns_;
    std::vector<TPoint3D> points_;
};

// Returns the design net: the 4 x 4 initial table and the second patch's new row, 5 x 4.
const TNet& DesignNet();

// Returns whether patch `patch` (0 the first, blue; 1 the second, red) uses row r of a net.
inline bool PatchUsesRow(int patch, int r) { return patch == 0 ? r <= 3 : r >= 1 && r <= 4; }

// Writes rows 0-3 of current into net (the first patch's net).
void ResetNetFrom(TControlNet& net, const TNet& current);

// Turns net into the second patch's: rows 1..3 move up, row 4 of current follows.
void ShiftNetFrom(TControlNet& net, const TNet& current);
