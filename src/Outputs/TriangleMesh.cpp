/*
 * Collects the grid points of each patch while a drawing runs, then turns them into mesh text. The
 * recorder tells patches apart purely by counting points, so it depends on the drawing reporting
 * two full families of points per patch. Its finished patches go to the OBJ and STL writers, which
 * split each grid cell by the same triangle table and ask the caller for normals by patch number.
 * The OBJ and its material file agree because both derive the material names from the patch
 * colours.
 */
#include "Outputs/TriangleMesh.h"

#include "platform/double_text.h"

#include <array>

void TMeshRecorder::PointEvaluated(const TPoint3D& P, double u, double v)
{
    const long long perFamily = static_cast<long long>(gridSize_) * gridSize_;
    // With a grid size of 3, points 0 to 8 are kept, 9 to 17 are passed over, and point 18 gives 0
    // again and opens the second patch.
    const long long inPatch = seen_++ % (2 * perFamily);
    if (inPatch >= perFamily) return; // the second family passes the same points again
    if (inPatch == 0) {
        patches_.emplace_back();
        coloured_ = false;
    }
    TMeshPatch& patch = patches_.back();
    patch.Points.push_back(P);
    // A row shares one u and a column one v, so u is taken at the start of each row and v only
    // along the first row; both end with gridSize_ entries.
    if (inPatch % gridSize_ == 0) patch.U.push_back(u);
    if (inPatch < gridSize_) patch.V.push_back(v);
}

void TMeshRecorder::PolylineStarted(uint16_t /*Count*/, uint8_t R, uint8_t G, uint8_t B)
{
    // The patch takes the colour of the first polyline started after its first point; later ones
    // change nothing. A polyline started before any point has no patch to colour.
    if (patches_.empty() || coloured_) return;
    patches_.back().R = R, patches_.back().G = G, patches_.back().B = B;
    coloured_ = true;
}

std::vector<TMeshPatch> TMeshRecorder::Patches() const
{
    std::vector<TMeshPatch> whole;
    // A drawing that stops early can leave its last patch short. The writers index a full grid, so
    // such a patch must not reach them.
    for (const TMeshPatch& patch : patches_)
        if (patch.Points.size() == static_cast<size_t>(gridSize_) * gridSize_) whole.push_back(patch);
    return whole;
}

namespace {

// Returns "x y z", each the shortest text that reads back as the coordinate.
std::string Coordinates(const TPoint3D& p)
{
    return ShortestDoubleText(p.X) + " " + ShortestDoubleText(p.Y) + " " + ShortestDoubleText(p.Z);
}

// Returns the material's name for a patch colour.
std::string MaterialName(const TMeshPatch& patch)
{
    return "colour_" + std::to_string(patch.R) + "_" + std::to_string(patch.G) + "_" + std::to_string(patch.B);
}

// The two triangles of grid cell (n, k), each as three grid indices (row, column) of its corners,
// counterclockwise seen from Su x Sv.
constexpr std::array<std::array<std::array<int, 2>, 3>, 2> kCellTriangles{{
    {{{0, 0}, {1, 0}, {1, 1}}},
    {{{0, 0}, {1, 1}, {0, 1}}},
}};

// Returns the name without its folder.
std::string BaseName(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Returns whether the corners a, b, c lie on a line: their edges' cross product is zero.
bool Collinear(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c)
{
    // One operand is widened first so that the subtraction itself runs in Extended, not in double.
    const Extended ux = Extended{b.X} - a.X, uy = Extended{b.Y} - a.Y, uz = Extended{b.Z} - a.Z;
    const Extended vx = Extended{c.X} - a.X, vy = Extended{c.Y} - a.Y, vz = Extended{c.Z} - a.Z;
    // The test is exact, without a tolerance: a very thin triangle still counts as a proper one,
    // while two equal corners give zero.
    return uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0;
}

} // namespace

std::string ObjBytes(const std::vector<TMeshPatch>& patches, int grid, const TNormalAt& normalAt,
                     const std::string& materialsName)
{
    std::string out = "# patchjoin: the drawn surface, " + std::to_string(patches.size()) + " patches of " +
                      std::to_string(grid) + " x " + std::to_string(grid) + " grid points\n";
    out += "mtllib " + BaseName(materialsName) + "\n";
    // OBJ numbers vertices from 1 through the whole file, not per object, so base carries on from
    // patch to patch.
    long long base = 1;
    for (size_t p = 0; p < patches.size(); ++p) {
        const TMeshPatch& patch = patches[p];
        out += "o patch_" + std::to_string(p + 1) + "\nusemtl " + MaterialName(patch) + "\n";
        for (const TPoint3D& point : patch.Points) out += "v " + Coordinates(point) + "\n";
        // Normals are written in the order of the vertices, one for each, which lets a face use
        // the same index for both.
        for (int n = 0; n < grid; ++n)
            for (int k = 0; k < grid; ++k)
                out += "vn " + Coordinates(normalAt(static_cast<int>(p), patch.U[n], patch.V[k])) + "\n";
        for (int n = 0; n + 1 < grid; ++n)
            for (int k = 0; k + 1 < grid; ++k)
                for (const auto& triangle : kCellTriangles) {
                    out += "f";
                    for (const auto& corner : triangle) {
                        // With grid 3, the second patch has base 10; its cell (0, 1) has the
                        // corner offset (1, 1) at 10 + 1 * 3 + 1 + 1 = 15.
                        const std::string index = std::to_string(base + (n + corner[0]) * grid + k + corner[1]);
                        out += " " + index + "//" + index;
                    }
                    out += "\n";
                }
        base += static_cast<long long>(grid) * grid;
    }
    return out;
}

std::string MtlBytes(const std::vector<TMeshPatch>& patches)
{
    std::string out = "# patchjoin: the patch colours\n", named;
    for (const TMeshPatch& patch : patches) {
        const std::string name = MaterialName(patch);
        // The spaces on both sides make the match whole: without them colour_1_2_3 would be found
        // inside colour_1_2_30 and lose its material.
        if (named.find(" " + name + " ") != std::string::npos) continue;
        named += " " + name + " ";
        auto part = [](uint8_t byte) { return ShortestDoubleText(StoreDouble(Divide(static_cast<Extended>(byte), 255))); };
        out += "newmtl " + name + "\nKd " + part(patch.R) + " " + part(patch.G) + " " + part(patch.B) + "\n";
    }
    return out;
}

std::string StlBytes(const std::vector<TMeshPatch>& patches, int grid, const TNormalAt& normalAt)
{
    std::string out = "solid patchjoin\n";
    for (size_t p = 0; p < patches.size(); ++p) {
        const TMeshPatch& patch = patches[p];
        // A grid point is the corner of up to six triangles: its text is made once.
        std::vector<std::string> texts;
        texts.reserve(patch.Points.size());
        for (const TPoint3D& point : patch.Points) texts.push_back(Coordinates(point));
        for (int n = 0; n + 1 < grid; ++n)
            for (int k = 0; k + 1 < grid; ++k)
                for (const auto& triangle : kCellTriangles) {
                    const TPoint3D* corners[3];
                    const std::string* cornerTexts[3];
                    Extended u = 0, v = 0;
                    for (int c = 0; c < 3; ++c) {
                        const int row = n + triangle[c][0], column = k + triangle[c][1];
                        corners[c] = &patch.Points[row * grid + column];
                        cornerTexts[c] = &texts[row * grid + column];
                        u += patch.U[row], v += patch.V[column];
                    }
                    // Three corners on a line span no plane, so the zero normal is written and
                    // normalAt is not asked. Otherwise the sums of the corners' parameters are
                    // divided by 3 to give the triangle's centre in (u, v).
                    const TPoint3D normal = Collinear(*corners[0], *corners[1], *corners[2])
                                                ? TPoint3D{}
                                                : normalAt(static_cast<int>(p), Divide(u, 3), Divide(v, 3));
                    out += "  facet normal " + Coordinates(normal) + "\n    outer loop\n";
                    for (const std::string* text : cornerTexts) out += "      vertex " + *text + "\n";
                    out += "    endloop\n  endfacet\n";
                }
    }
    return out + "endsolid patchjoin\n";
}

bool ObjCanName(const std::string& name)
{
    return BaseName(name).find_first_of(" \t\v\f\r\n#") == std::string::npos;
}

std::string MaterialsFileName(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.rfind('.');
    // The dot must come after the first character of the base name. So "out/mesh.obj" gives
    // "out/mesh.mtl", but "a.b/mesh" gives "a.b/mesh.mtl" and ".obj" gives ".obj.mtl".
    const bool extension = dot != std::string::npos && dot > start;
    return (extension ? name.substr(0, dot) : name) + ".mtl";
}
