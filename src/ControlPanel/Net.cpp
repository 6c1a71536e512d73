/*
 * Builds the design net once and copies 4 x 4 blocks of a net into the working net of one patch.
 */
#include "ControlPanel/Net.h"

#include <cstring>

bool TNet::operator==(const TNet& other) const
{
    // Sizes are compared first, so memcmp runs over equally long arrays; being bitwise, it tells 0
    // from -0.
    return rows_ == other.rows_ && columns_ == other.columns_ &&
           std::memcmp(points_.data(), other.points_.data(), points_.size() * sizeof(TPoint3D)) == 0;
}

namespace {

// Returns the design net built from the tables the drawing has always used.
TNet MakeDesignNet()
{
    TControlNet first;
    ResetNet(first);
    TNet net(5, 4);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) net.At(i, j) = first[i][j];
        net.At(4, j) = kSecondNetLastRow[j];
    }
    return net;
}

} // namespace

const TNet& DesignNet()
{
    static const TNet net = MakeDesignNet();
    return net;
}

// The block must lie inside current: row + 3 and column + 3 are not checked.
void ResetNetFrom(TControlNet& net, const TNet& current, int row, int column)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) net[i][j] = current.At(row + i, column + j);
}

void ShiftNetFrom(TControlNet& net, const TNet& current, int row, int column)
{
    // Rows move in ascending order, so each is read before it is overwritten.
    for (int i = 1; i < 4; ++i)
        for (int j = 0; j < 4; ++j) net[i - 1][j] = net[i][j];
    for (int j = 0; j < 4; ++j) net[3][j] = current.At(row + 3, column + j);
}
