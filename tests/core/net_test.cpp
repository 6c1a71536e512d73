// Nets of any size: the surface of all their patches against closed forms (uniform cubic
// B-splines reproduce every polynomial of degree three), the patches' order and colours from
// where their lines lie, the markers, and the points file of a net with several patches.
#include "test_support.h"

#include "Overlays/NetOverlay.h"
#include "ControlPanel/Surface.h"
#include "Outputs/OutputFile.h"
#include "Outputs/PointsCsv.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

constexpr size_t kPointsPerPatch = 2 * kGridSize * kGridSize;

// A point of the plane of the net's indices: s along the rows, t along the columns.
using TSurfaceFunction = std::function<std::array<long double, 3>(long double s, long double t)>;

// Returns the net of rows x columns whose point (r, c) is f(r, c), each coordinate rounded once.
TNet NetOf(int rows, int columns, const TSurfaceFunction& f)
{
    TNet net(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::array<long double, 3> p = f(r, c);
            net.At(r, c) = {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
        }
    return net;
}

// Returns the largest difference of any coordinate between each evaluated point of patch (i, j)
// at (u, v) and surface(i + 1 + u, j + 1 + v) / 36; fails where the count is not one patch's
// worth per patch.
long double LargestError(const std::vector<EvaluatedPoint>& points, const TNet& net, const TSurfaceFunction& surface)
{
    EXPECT_EQ(points.size(), kPointsPerPatch * static_cast<size_t>(net.PatchRows() * net.PatchColumns()));
    long double largest = 0;
    for (size_t n = 0; n < points.size(); ++n) {
        const int patch = static_cast<int>(n / kPointsPerPatch);
        const int i = patch / net.PatchColumns(), j = patch % net.PatchColumns();
        const EvaluatedPoint& e = points[n];
        const std::array<long double, 3> q = surface(i + 1 + static_cast<long double>(e.u), j + 1 + static_cast<long double>(e.v));
        const double got[3] = {e.P.X, e.P.Y, e.P.Z};
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(got[k] - q[k] / 36));
    }
    return largest;
}

struct NetSize {
    int rows, columns;
};

std::string SizeName(int rows, int columns)
{
    return std::to_string(rows) + "x" + std::to_string(columns);
}

class NetsOfAnySize : public PanelTest, public ::testing::WithParamInterface<NetSize> {
protected:
    // Draws net as Start does and returns the evaluated points.
    std::vector<EvaluatedPoint> PointsOf(const TNet& net)
    {
        PointRecorder recorder(*Draw3D);
        program.SetNet(net);
        EXPECT_EQ(program.ClickStart(), "");
        return recorder.Points();
    }
};

// An affine function of (row, column), its constant term far from zero.
std::array<long double, 3> Affine(long double s, long double t)
{
    return {-120 + 9 * s - 6 * t, 35 - 4 * s + 11 * t, -60 + 3 * s + 5 * t};
}

TEST_P(NetsOfAnySize, AnAffineNetGivesTheAffineSurfaceOverEveryPatch)
{
    const TNet net = NetOf(GetParam().rows, GetParam().columns, Affine);
    EXPECT_LT(LargestError(PointsOf(net), net, Affine), 1e-11L);
}

// A polynomial of degree three in each variable, coefficients [coordinate][a][b] of x^a y^b, where
// x and y run from -1 to 1 over the net's rows and columns: its values stay within 300, as the
// design net's do, whatever the net's size.
using TCubic = std::array<std::array<std::array<long double, 4>, 4>, 3>;

TCubic SampleCubic()
{
    TCubic c{};
    c[0][3][0] = 100, c[0][2][0] = -30, c[0][1][0] = 120, c[0][0][1] = 30, c[0][0][0] = -20;
    c[1][0][3] = 120, c[1][0][1] = -50, c[1][1][0] = 80, c[1][0][0] = 10;
    c[2][1][2] = 60, c[2][2][1] = -45, c[2][3][3] = 90, c[2][1][1] = 25, c[2][0][2] = 35;
    return c;
}

// Returns x^a, or where blossom holds, the blossom of x^a at (x - d, x, x + d): the control
// points of a cubic f at nodes d apart are f - d^2 f'' / 6, term by term these products.
long double Power(int a, long double x, long double d, bool blossom)
{
    const long double b = blossom ? d * d : 0;
    const long double powers[4] = {1, x, x * x - b / 3, x * x * x - x * b};
    return powers[a];
}

// The cubic on a net of rows x columns: its value at (s, t), or where blossom holds, its
// control point in row s, column t.
struct TCubicSurface {
    TCubic C;
    long double HalfRows, HalfColumns;
    TCubicSurface(const TCubic& c, int rows, int columns) : C(c), HalfRows((rows - 1) / 2.0L), HalfColumns((columns - 1) / 2.0L) {}
    std::array<long double, 3> At(long double s, long double t, bool blossom) const
    {
        const long double x = (s - HalfRows) / HalfRows, y = (t - HalfColumns) / HalfColumns;
        std::array<long double, 3> p{};
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    p[k] += C[k][a][b] * Power(a, x, 1 / HalfRows, blossom) * Power(b, y, 1 / HalfColumns, blossom);
        return p;
    }
};

TEST_P(NetsOfAnySize, TheControlPointsOfACubicGiveThatCubicOverEveryPatch)
{
    const TCubicSurface cubic(SampleCubic(), GetParam().rows, GetParam().columns);
    const TNet net = NetOf(GetParam().rows, GetParam().columns,
                           [&](long double r, long double c) { return cubic.At(r, c, true); });
    const TSurfaceFunction surface = [&](long double s, long double t) { return cubic.At(s, t, false); };
    EXPECT_LT(LargestError(PointsOf(net), net, surface), 1e-11L);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NetsOfAnySize,
                         ::testing::Values(NetSize{4, 4}, NetSize{5, 7}, NetSize{10, 10}, NetSize{12, 4}, NetSize{32, 4}),
                         [](const auto& info) { return SizeName(info.param.rows, info.param.columns); });

using NetDrawing = PanelTest;

// Records each polyline's colour and the points evaluated for it.
class PolylineRecorder : public TDrawObserver {
public:
    struct Line {
        std::vector<TPoint3D> Points;
        Rgb Colour;
    };
    explicit PolylineRecorder(TDraw3D& view) : view_(view) { view_.SetObserver(this); }
    ~PolylineRecorder() override { view_.SetObserver(nullptr); }
    void PointEvaluated(const TPoint3D& P, double, double) override { pending_.push_back(P); }
    void PolylineStarted(uint16_t, uint8_t R, uint8_t G, uint8_t B) override
    {
        lines_.push_back({std::move(pending_), {R, G, B}});
        pending_.clear();
    }
    const std::vector<Line>& Lines() const { return lines_; }

private:
    TDraw3D& view_;
    std::vector<TPoint3D> pending_;
    std::vector<Line> lines_;
};

// Where an isoline of the net NetOf(Grid) lies: the patch whose inside it crosses, found from
// its points alone, or (-1, -1) for a line on a patch's edge.
std::pair<int, int> PatchOfLine(const std::vector<TPoint3D>& points)
{
    // The grid net's surface point at (s, t) is (s, t, 0): X and Y give the net's coordinates.
    const TPoint3D& a = points.front();
    const TPoint3D& b = points.back();
    const bool rowConstant = std::fabs(a.X - b.X) < 1e-9; // a line of constant u
    const double fixed = rowConstant ? a.X : a.Y, mid = rowConstant ? (a.Y + b.Y) / 2 : (a.X + b.X) / 2;
    if (std::fabs(fixed - std::round(fixed)) < 1e-6) return {-1, -1};
    const int across = static_cast<int>(std::floor(fixed)) - 1, along = static_cast<int>(std::floor(mid)) - 1;
    return rowConstant ? std::pair{across, along} : std::pair{along, across};
}

std::array<long double, 3> Grid(long double s, long double t)
{
    return {36 * s, 36 * t, 0};
}

TEST_F(NetDrawing, PatchesComeRowByRowAndNeighboursDifferInColour)
{
    const TNet net = NetOf(6, 8, Grid);
    program.SetNet(net);
    PolylineRecorder recorder(*Draw3D);
    ASSERT_EQ(program.ClickStart(), "");
    const std::vector<PolylineRecorder::Line>& lines = recorder.Lines();
    ASSERT_EQ(lines.size(), 3u * 5u * 2 * kGridSize);
    const Rgb blue{0, 0, 200}, red{200, 0, 0};
    std::vector<std::pair<int, int>> order;
    std::map<std::pair<int, int>, int> inside;
    for (const PolylineRecorder::Line& line : lines) {
        ASSERT_EQ(line.Points.size(), size_t{kGridSize});
        const std::pair<int, int> patch = PatchOfLine(line.Points);
        if (patch.first < 0) continue;
        EXPECT_EQ(line.Colour, (patch.first + patch.second) % 2 == 0 ? blue : red) << patch.first << "," << patch.second;
        if (order.empty() || order.back() != patch) order.push_back(patch);
        ++inside[patch];
    }
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) expected.emplace_back(i, j);
    EXPECT_EQ(order, expected) << "each patch once, i then j";
    for (const auto& [patch, count] : inside) EXPECT_EQ(count, 2 * (kGridSize - 2)) << "all but its four edges";
}

TEST_F(NetDrawing, TheLargestNetDrawsEveryPatchWithoutAFault)
{
    // A wave over 32 x 32 points, most of it inside the default view.
    const TNet net = NetOf(kMaxNetSize, kMaxNetSize, [](long double s, long double t) {
        return std::array<long double, 3>{-300 + 14 * s, -150 + 14 * t, 60 * std::sin(s / 3) * std::cos(t / 4)};
    });
    program.SetNet(net);
    PointRecorder recorder(*Draw3D);
    EXPECT_EQ(program.ClickStart(), "");
    EXPECT_EQ(recorder.Points().size(), 29u * 29u * kPointsPerPatch);
    const std::map<Rgb, int> colours = ColourCounts(Picture());
    EXPECT_GT(colours.at({0, 0, 200}), 10000);
    EXPECT_GT(colours.at({200, 0, 0}), 10000);
    EXPECT_EQ(colours.size(), 3u);
}

// A net whose drawing leaves the range of the picture's pixels faults as the design net's
// drawing would, at the first line that does not fit: the patches before it stay drawn, and the
// next Start draws anew.
TEST_F(NetDrawing, ANetTooLargeToDrawFaultsWithinItsFirstPatchOutOfRange)
{
    TNet net = NetOf(6, 5, Grid);
    net.At(5, 4) = {1e308, -1e308, 1e308}; // used by patch (2, 1) only, the last
    program.SetNet(net);
    PointRecorder recorder(*Draw3D);
    EXPECT_EQ(program.ClickStart(), kInvalidOpMessage);
    EXPECT_GT(recorder.Points().size(), 5 * kPointsPerPatch);
    EXPECT_LT(recorder.Points().size(), 6 * kPointsPerPatch);
    program.SetNet(NetOf(6, 5, Grid));
    EXPECT_EQ(program.ClickStart(), "");
}

// The marker colours of a net's points, row by row: b only blue patches use it, r only red ones, p both.
struct MarkerCase {
    int rows, columns;
    std::vector<std::string> colours;
};

class NetMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(NetMarkers, ShowWhichColoursThePatchesUsingAPointHave)
{
    const MarkerCase& c = GetParam();
    const TNet net(c.rows, c.columns);
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.columns; ++col) {
            const TColour m = MarkerColourOf(net, r, col);
            const char* names = "brp";
            const TColour colours[] = {kFirstOnlyMarker, kSecondOnlyMarker, kSharedMarker};
            const TColour want = colours[std::string(names).find(c.colours[r][col])];
            EXPECT_TRUE(m.R == want.R && m.G == want.G && m.B == want.B) << r << "," << col;
        }
}

INSTANTIATE_TEST_SUITE_P(Nets, NetMarkers,
                         ::testing::Values(MarkerCase{5, 4, {"bbbb", "pppp", "pppp", "pppp", "rrrr"}}, // the design net's
                                           MarkerCase{4, 4, {"bbbb", "bbbb", "bbbb", "bbbb"}},
                                           MarkerCase{4, 5, {"bpppr", "bpppr", "bpppr", "bpppr"}},
                                           MarkerCase{5, 5, {"bpppr", "ppppp", "ppppp", "ppppp", "rpppb"}},
                                           MarkerCase{6, 4, {"bbbb", "pppp", "pppp", "pppp", "pppp", "bbbb"}}),
                         [](const auto& info) { return SizeName(info.param.rows, info.param.columns); });

TEST_F(NetDrawing, ThePointsFileNumbersThePatchesInDrawingOrder)
{
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "net_points.csv";
    std::string error;
    {
        std::unique_ptr<TOutputFile> file = TOutputFile::Open(path.string(), error);
        ASSERT_TRUE(file) << error;
        TPointsCsv csv(*file, kGridSize);
        Draw3D->SetObserver(&csv);
        program.SetNet(NetOf(5, 6, Grid));
        const std::string fault = program.ClickStart();
        Draw3D->SetObserver(nullptr);
        ASSERT_EQ(fault, "");
        ASSERT_EQ(file->Finish(), "");
        ASSERT_EQ(TOutputFile::CommitAll({file.get()}), "");
    }
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "patch,family,line,index,u,v,X,Y,Z");
    std::map<int, int> perPatch;
    int last = 0;
    for (int n = 0; std::getline(in, line); ++n) {
        const int patch = std::stoi(line);
        EXPECT_GE(patch, last);
        last = patch;
        ++perPatch[patch];
        // Patch k (from 1) is (i, j) = ((k - 1) / 3, (k - 1) % 3); its first point lies at (i + 1, j + 1).
        if (n % kPointsPerPatch == 0) {
            const int i = (patch - 1) / 3, j = (patch - 1) % 3;
            std::vector<std::string> fields;
            std::stringstream parts(line);
            for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
            ASSERT_EQ(fields.size(), 9u);
            EXPECT_EQ(fields[1] + fields[2] + fields[3] + fields[4] + fields[5], "u0000");
            EXPECT_NEAR(std::stod(fields[6]), i + 1, 1e-11);
            EXPECT_NEAR(std::stod(fields[7]), j + 1, 1e-11);
        }
    }
    EXPECT_EQ(perPatch, (std::map<int, int>{{1, 882}, {2, 882}, {3, 882}, {4, 882}, {5, 882}, {6, 882}}));
    in.close(); // Windows removes no file that is open
    std::filesystem::remove(path);
}

} // namespace
