// patchjoin-render --obj and --stl: the drawn surface's grid points as triangles, read back
// against the points file, with limit normals checked against closed forms.
#include "render_fixture.h"

#include "Formats/NetFile.h"
#include "ControlPanel/Surface.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// A grid point of the points file: patch (from 1), line (u's index) and index (v's).
struct TGridKey {
    int patch, line, index;
    auto operator<=>(const TGridKey&) const = default;
};

// A grid point as the points file has it.
struct TCsvPoint {
    double u, v;
    TPoint3D P;
};

// Returns the points of the first family (each grid point once) of a --points file.
std::map<TGridKey, TCsvPoint> GridPoints(const fs::path& csv)
{
    std::map<TGridKey, TCsvPoint> points;
    std::istringstream lines(ReadFile(csv));
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        int patch = 0, n = 0, k = 0;
        char family = 0;
        double u, v, x, y, z;
        EXPECT_EQ(std::sscanf(line.c_str(), "%d,%c,%d,%d,%lf,%lf,%lf,%lf,%lf", &patch, &family, &n, &k, &u, &v, &x, &y, &z), 9);
        if (family == 'u') points[{patch, n, k}] = {u, v, {x, y, z}};
    }
    return points;
}

// Returns the three numbers of "x y z", read with the C library (an independent reader).
TPoint3D Triple(std::istream& in)
{
    std::string x, y, z;
    in >> x >> y >> z;
    return {std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr), std::strtod(z.c_str(), nullptr)};
}

// Returns whether a and b hold the same bits.
bool SameBits(const TPoint3D& a, const TPoint3D& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An OBJ file as read back: its vertices, normals, faces (1-based vertex and normal indices),
// the material in use for each object, and its material library.
struct TObj {
    std::vector<TPoint3D> vertices, normals;
    std::vector<std::array<std::pair<long, long>, 3>> faces;
    std::vector<std::string> materials;
    std::string library;
    bool nan = false;
};

TObj ReadObj(const fs::path& path)
{
    TObj obj;
    std::istringstream lines(ReadFile(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "v") obj.vertices.push_back(Triple(in));
        else if (key == "vn") obj.normals.push_back(Triple(in));
        else if (key == "usemtl") in >> obj.materials.emplace_back();
        else if (key == "mtllib") in >> obj.library;
        else if (key == "f") {
            auto& face = obj.faces.emplace_back();
            for (auto& corner : face) {
                std::string text;
                in >> text;
                const size_t slashes = text.find("//");
                corner = {std::stol(text.substr(0, slashes)), std::stol(text.substr(slashes + 2))};
            }
        }
        obj.nan = obj.nan || line.find("nan") != std::string::npos || line.find("inf") != std::string::npos;
    }
    return obj;
}

// An STL facet as read back.
struct TFacet {
    TPoint3D normal, corners[3];
};

std::vector<TFacet> ReadStl(const fs::path& path, bool& wellFormed)
{
    std::vector<TFacet> facets;
    std::istringstream in(ReadFile(path));
    std::string word;
    wellFormed = (in >> word) && word == "solid";
    in >> word; // its name
    while (wellFormed && (in >> word) && word == "facet") {
        TFacet& f = facets.emplace_back();
        in >> word;
        wellFormed = word == "normal";
        f.normal = Triple(in);
        in >> word >> word;
        wellFormed = wellFormed && word == "loop";
        for (TPoint3D& corner : f.corners) {
            in >> word;
            wellFormed = wellFormed && word == "vertex";
            corner = Triple(in);
        }
        in >> word;
        wellFormed = wellFormed && word == "endloop";
        in >> word;
        wellFormed = wellFormed && word == "endfacet";
    }
    wellFormed = wellFormed && word == "endsolid";
    return facets;
}

// The corners of grid cell (n, k)'s two triangles as (line, index) offsets, in the files' order.
constexpr int kCorners[2][3][2] = {{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}, {0, 1}}};

class MeshFiles : public Renderer, public ::testing::WithParamInterface<Args> {};

// The OBJ's vertices and the STL's corners are the points file's grid points, bit for bit after
// reading the shortest texts back; the faces cover every grid cell with two triangles.
TEST_P(MeshFiles, HoldThePointsOfThePointsFile)
{
    Args args = GetParam();
    args.insert(args.end(), {"-o", "pic.bmp", "--points", "p.csv", "--obj", "mesh.obj", "--stl", "mesh.stl"});
    const RunResult run = Render(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::map<TGridKey, TCsvPoint> grid = GridPoints(dir / "p.csv");
    const int g = kGridSize, perPatch = g * g;
    const int patches = static_cast<int>(grid.size()) / perPatch;
    ASSERT_GE(patches, 2);
    ASSERT_EQ(grid.size(), static_cast<size_t>(patches * perPatch));

    const TObj obj = ReadObj(dir / "mesh.obj");
    EXPECT_FALSE(obj.nan);
    EXPECT_EQ(obj.library, "mesh.mtl");
    ASSERT_EQ(obj.vertices.size(), grid.size());
    ASSERT_EQ(obj.normals.size(), grid.size());
    ASSERT_EQ(obj.faces.size(), static_cast<size_t>(patches * 2 * (g - 1) * (g - 1)));
    ASSERT_EQ(obj.materials.size(), static_cast<size_t>(patches));
    size_t at = 0;
    for (const auto& [key, point] : grid) {
        ASSERT_TRUE(SameBits(obj.vertices[at], point.P)) << "patch " << key.patch << " line " << key.line << " index " << key.index;
        ++at;
    }
    bool wellFormed = false;
    const std::vector<TFacet> facets = ReadStl(dir / "mesh.stl", wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(facets.size(), obj.faces.size());
    size_t f = 0;
    for (int p = 1; p <= patches; ++p)
        for (int n = 0; n + 1 < g; ++n)
            for (int k = 0; k + 1 < g; ++k)
                for (const auto& triangle : kCorners) {
                    for (int c = 0; c < 3; ++c) {
                        const TGridKey key{p, n + triangle[c][0], k + triangle[c][1]};
                        const long index = (p - 1) * perPatch + key.line * g + key.index + 1;
                        ASSERT_TRUE(SameBits(facets[f].corners[c], grid.at(key).P)) << "facet " << f;
                        ASSERT_EQ(obj.faces[f][c], std::pair(index, index)) << "face " << f;
                    }
                    ++f;
                }
    // Materials: one per patch colour, the colour of the patch's lines.
    const std::string mtl = ReadFile(dir / "mesh.mtl");
    for (int p = 0; p < patches; ++p) {
        const int columns = patches == 2 && args[0] != "--net" ? 1 : 3; // the design net: 2 x 1; six.cpt: 3 x 3
        const TColour c = PatchColour(p / columns, p % columns);
        const std::string name = "colour_" + std::to_string(c.R) + "_" + std::to_string(c.G) + "_" + std::to_string(c.B);
        EXPECT_EQ(obj.materials[p], name);
        EXPECT_NE(mtl.find("newmtl " + name + "\nKd "), std::string::npos) << mtl;
    }
    EXPECT_EQ(mtl, "# patchjoin: the patch colours\nnewmtl colour_0_0_200\nKd 0 0 0.7843137254901961\n"
                   "newmtl colour_200_0_0\nKd 0.7843137254901961 0 0\n");
}

INSTANTIATE_TEST_SUITE_P(Nets, MeshFiles,
                         ::testing::Values(Args{}, Args{"--alfa", "62", "--beta", "88"},
                                           Args{"--net", std::string(PATCHJOIN_SOURCE_DIR) + "/tests/render/nets/six.cpt"}));

// Returns a net file of 4 x 4 points (r, c) -> point(r, c).
template <class F>
std::string NetOf(F point)
{
    TNet net(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) net.At(r, c) = point(r, c);
    return NetText(net);
}

// Returns the OBJ's normals of a one-patch net, with the points file's grid points in its order.
std::pair<std::vector<TPoint3D>, std::vector<TCsvPoint>> NormalsOf(const fs::path& dir, const std::string& net)
{
    std::ofstream(dir / "net.cpt", std::ios::binary) << net;
    const RunResult run = RunProgram(PATCHJOIN_RENDER, {"--net", "net.cpt", "--fit", "-o", "pic.bmp", "--points", "p.csv", "--obj", "m.obj"},
                                     RunIn(dir));
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<TCsvPoint> points;
    for (const auto& [key, point] : GridPoints(dir / "p.csv")) points.push_back(point);
    const TObj obj = ReadObj(dir / "m.obj");
    EXPECT_FALSE(obj.nan);
    return {obj.normals, points};
}

// Returns the length of a - b.
long double Distance(const TPoint3D& a, long double x, long double y, long double z)
{
    return std::sqrt((a.X - x) * (a.X - x) + (a.Y - y) * (a.Y - y) + (a.Z - z) * (a.Z - z));
}

// A plane: every normal is the plane's, (-a, -b, 1) / |.| for z = a x + b y, rows along x.
TEST_F(Renderer, NormalsOfAPlaneAreThePlanes)
{
    const struct {
        double a, b;
    } planes[] = {{0, 0}, {1, 2}, {-0.5, 0.25}};
    for (const auto& plane : planes) {
        const auto [normals, points] = NormalsOf(dir, NetOf([&](int r, int c) {
            return TPoint3D{10.0 * r, 10.0 * c, plane.a * 10 * r + plane.b * 10 * c};
        }));
        ASSERT_EQ(normals.size(), points.size());
        const long double length = std::sqrt(1 + plane.a * plane.a + plane.b * plane.b);
        for (const TPoint3D& n : normals) ASSERT_LT(Distance(n, -plane.a / length, -plane.b / length, 1 / length), 1e-15);
    }
}

// A cylinder along y over a profile of points on a circle: the normal at (u, v) is the
// profile's tangent turned by a right angle in the xz-plane, (-z'(u), 0, x'(u)) / |.|, with the
// derivative of the textbook basis, whatever v.
TEST_F(Renderer, NormalsOfACylinderAreItsProfilesTurnedTangent)
{
    const double radius = 50;
    auto profile = [radius](int r) {
        const long double angle = 3.14159265358979323846L * (20 + 40 * r) / 180;
        return std::pair<double, double>(radius * std::cos(angle), radius * std::sin(angle));
    };
    const auto [normals, points] = NormalsOf(dir, NetOf([&](int r, int c) {
        return TPoint3D{profile(r).first, 30.0 * c, profile(r).second};
    }));
    ASSERT_EQ(normals.size(), points.size());
    for (size_t i = 0; i < normals.size(); ++i) {
        const long double u = points[i].u;
        const long double d[4] = {-(1 - u) * (1 - u) / 2, (3 * u * u - 4 * u) / 2, (-3 * u * u + 2 * u + 1) / 2, u * u / 2};
        long double dx = 0, dz = 0;
        for (int r = 0; r < 4; ++r) dx += d[r] * profile(r).first, dz += d[r] * profile(r).second;
        const long double length = std::sqrt(dx * dx + dz * dz);
        ASSERT_LT(Distance(normals[i], -dz / length, 0, dx / length), 1e-14) << "u " << points[i].u << " v " << points[i].v;
    }
}

// Returns d/dv of sum_j B_j(v) f(j) with the textbook basis: the closed form of a column's slope.
template <class F>
long double SlopeAlongV(long double v, F f)
{
    const long double d[4] = {-(1 - v) * (1 - v) / 2, (3 * v * v - 4 * v) / 2, (-3 * v * v + 2 * v + 1) / 2, v * v / 2};
    long double sum = 0;
    for (int j = 0; j < 4; ++j) sum += d[j] * f(j);
    return sum;
}

// Where Su vanishes (rows 0-2 alike: Su, Suu vanish at u = 0; rows 1 and 3 alike: Su vanishes at
// u = 1) the normal is the limit of those around it: Suuu x Sv, and -Suu x Sv at the end (Su points
// against Suu just inside). Rows along x and the columns' y = 10 c, z = 5 c^2 make it
// (0, -z', y') / |.| where x grows into the patch, (0, z', -y') / |.| where it shrinks.
TEST_F(Renderer, WhereSuVanishesTheNormalIsItsLimit)
{
    const struct {
        double rows[4];
        double u;
        int sign;
        const char* why;
    } cases[] = {
        {{20, 20, 20, 30}, 0, 1, "a tripled first row: the third derivative in u"},
        {{0, 20, 10, 20}, 1, -1, "rows 1 and 3 alike: the second, against Su"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto [normals, points] = NormalsOf(dir, NetOf([&](int r, int col) {
            return TPoint3D{c.rows[r], 10.0 * col, 5.0 * col * col};
        }));
        ASSERT_EQ(normals.size(), points.size());
        int checked = 0;
        for (size_t i = 0; i < normals.size(); ++i) {
            if (points[i].u != c.u) continue;
            const long double y = SlopeAlongV(points[i].v, [](int j) { return 10.0L * j; });
            const long double z = SlopeAlongV(points[i].v, [](int j) { return 5.0L * j * j; });
            const long double length = std::sqrt(y * y + z * z);
            ASSERT_LT(Distance(normals[i], 0, -c.sign * z / length, c.sign * y / length), 1e-14) << "v " << points[i].v;
            ++checked;
        }
        EXPECT_EQ(checked, kGridSize);
    }
}

// A net of one point has no normal anywhere: the files say 0 0 0, never NaN.
TEST_F(Renderer, ANetOfOnePointHasNoNormal)
{
    std::ofstream(dir / "point.cpt", std::ios::binary) << NetOf([](int, int) { return TPoint3D{1, 2, 3}; });
    const RunResult run = Render({"--net", "point.cpt", "-o", "pic.bmp", "--obj", "m.obj", "--stl", "m.stl"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TObj obj = ReadObj(dir / "m.obj");
    EXPECT_FALSE(obj.nan);
    ASSERT_EQ(obj.normals.size(), 441u);
    for (const TPoint3D& n : obj.normals) ASSERT_TRUE(SameBits(n, {0, 0, 0}));
    bool wellFormed = false;
    for (const TFacet& f : ReadStl(dir / "m.stl", wellFormed)) ASSERT_TRUE(SameBits(f.normal, {0, 0, 0}));
    EXPECT_TRUE(wellFormed);
}

// The OBJ names its materials without their folder: a folder with blanks in its name is no
// trouble for the mtllib line (a blank in the file's own name is refused, BadValues).
TEST_F(Renderer, TheObjNamesItsMaterialsWithoutTheirFolder)
{
    fs::create_directories(dir / "my meshes");
    const RunResult run = Render({"-o", "pic.bmp", "--obj", "my meshes/m.obj"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadObj(dir / "my meshes" / "m.obj").library, "m.mtl");
    EXPECT_TRUE(fs::exists(dir / "my meshes" / "m.mtl"));
}

// The facets face the way the normals do: each triangle's corners run counterclockwise seen
// from its normal.
TEST_F(Renderer, FacetsWindAboutTheirNormals)
{
    const RunResult run = Render({"-o", "pic.bmp", "--stl", "m.stl"});
    ASSERT_EQ(run.status, 0) << run.err;
    bool wellFormed = false;
    const std::vector<TFacet> facets = ReadStl(dir / "m.stl", wellFormed);
    ASSERT_EQ(facets.size(), 2u * 2 * 20 * 20);
    for (const TFacet& f : facets) {
        const TPoint3D& a = f.corners[0];
        const TPoint3D& b = f.corners[1];
        const TPoint3D& c = f.corners[2];
        const long double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z, vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
        const long double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        ASSERT_GT(nx * f.normal.X + ny * f.normal.Y + nz * f.normal.Z, 0);
    }
}

} // namespace
