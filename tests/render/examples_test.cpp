// The example nets shipped in examples/: each is read by the program's own reader, holds what its
// comment says it teaches, and draws whole, fitted to the view, without a fault.
#include "test_support.h"

#include "Formats/NetFile.h"
#include "Interaction/Document.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Returns the example called name (with its extension) as the reader gives it.
TNetReading ReadExample(const std::string& name)
{
    return ReadNetFile((fs::path(PATCHJOIN_SOURCE_DIR) / "examples" / name).string());
}

// Returns the number of rows in the longest run of equal rows of net.
int LongestRunOfEqualRows(const TNet& net)
{
    auto sameRow = [&](int a, int b) {
        for (int c = 0; c < net.Columns(); ++c) {
            const TPoint3D &p = net.At(a, c), &q = net.At(b, c);
            if (p.X != q.X || p.Y != q.Y || p.Z != q.Z) return false;
        }
        return true;
    };
    int longest = 1, run = 1;
    for (int r = 1; r < net.Rows(); ++r) {
        run = sameRow(r - 1, r) ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

struct ExampleCase {
    const char* name;
    int rows, columns;
    int equalRows; // the longest run of equal rows: 3 makes a fold, 2 a tight but smooth bend
};

class Examples : public PanelTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(Examples, ReadDrawWholeAndFitTheView)
{
    const ExampleCase& c = GetParam();
    std::ifstream file(fs::path(PATCHJOIN_SOURCE_DIR) / "examples" / c.name);
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first.substr(0, 2), "# ") << "a comment at the top says what to look at";
    const TNetReading reading = ReadExample(c.name);
    ASSERT_TRUE(reading.Net) << NetRefusal(c.name, reading);
    const TNet& net = *reading.Net;
    EXPECT_EQ(net.Rows(), c.rows);
    EXPECT_EQ(net.Columns(), c.columns);
    EXPECT_EQ(LongestRunOfEqualRows(net), c.equalRows);
    program.SetNet(net);
    program.SetShowNet(true);
    EXPECT_EQ(program.ClickStart(), "");
    program.Document().View().FitView();
    const std::map<Rgb, int> colours = ColourCounts(Picture());
    EXPECT_GT(colours.at({0, 0, 200}), 1000);
    EXPECT_GT(colours.at({200, 0, 0}), 1000);
}

INSTANTIATE_TEST_SUITE_P(Nets, Examples,
                         ::testing::Values(ExampleCase{"design.cpt", 5, 4, 1}, ExampleCase{"wave.cpt", 10, 10, 1},
                                           ExampleCase{"saddle.cpt", 6, 6, 1}, ExampleCase{"fold.cpt", 9, 6, 3},
                                           ExampleCase{"doubled.cpt", 8, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

TEST(DesignExample, IsTheDesignNetBitForBit)
{
    const TNetReading reading = ReadExample("design.cpt");
    ASSERT_TRUE(reading.Net) << NetRefusal("design.cpt", reading);
    EXPECT_TRUE(*reading.Net == DesignNet());
}

} // namespace
