// Net files as texts: what ParseNet reads and refuses (with the place), and NetText's layout,
// which reads back bit for bit.
#include "Formats/NetFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// Returns a net file of rows x columns points, point (r, c) = (r, c, r * c), rows ending in eol.
std::string Grid(int rows, int columns, const std::string& eol = "\n")
{
    // Numbers are written as plain integers, so the text has one obvious reading: point (2, 3)
    // becomes "2, 3, 6". The separator goes before each point but the first, since a trailing ';'
    // is refused.
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            text += (c > 0 ? "; " : "") + std::to_string(r) + ", " + std::to_string(c) + ", " + std::to_string(r * c);
        // The last row gets its eol too. Cases that append a row of their own rely on this to
        // start on a fresh line.
        text += eol;
    }
    return text;
}

// Returns one row of count points "1,2,3", 7 characters from one point's start to the next's.
std::string Points(int count)
{
    // A point takes 5 characters and "; " takes 2, so point k, counted from 0, starts at column 7k
    // + 1. No line break follows; callers add one where they need it.
    std::string row;
    for (int c = 0; c < count; ++c) row += c > 0 ? "; 1,2,3" : "1,2,3";
    return row;
}

// Returns the net Grid describes.
TNet GridNet(int rows, int columns)
{
    // Must stay in step with Grid: the cases compare the net parsed from that text with this one.
    // The coordinates are small integers, which doubles hold exactly, so no tolerance is needed.
    TNet net(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) net.At(r, c) = {double(r), double(c), double(r * c)};
    return net;
}

struct RefusedCase {
    // Becomes part of the test's name, for which GoogleTest wants letters and digits and no
    // duplicates within the suite.
    const char* name;
    // A std::string rather than a C string, because some cases contain NUL characters.
    std::string text;
    // Both count from 1. 0, 0 stands for a problem of the whole file, such as an empty text or too
    // few rows.
    int line, column;
    const char* problem;
};

class RefusedTexts : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTexts, NameThePlaceAndTheProblem)
{
    const RefusedCase& c = GetParam();
    const TNetReading reading = ParseNet(c.text);
    // A refusal must leave Net empty, so that a caller cannot pick up a half-read net along with
    // the problem.
    EXPECT_FALSE(reading.Net.has_value());
    EXPECT_EQ(reading.Problem, c.problem);
    EXPECT_EQ(reading.Line, c.line);
    EXPECT_EQ(reading.Column, c.column);
}

const std::string kRow = "1, 2, 3; 4, 5, 6; 7, 8, 9; 0, 0, 0\n"; // four points
const std::string kRows3 = kRow + kRow + kRow;

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTexts,
    ::testing::Values(
        RefusedCase{"Empty", "", 0, 0, "the file holds no net"},
        RefusedCase{"OnlyCommentsAndBlanks", "# a net\n\n \t \r\n# none\n", 0, 0, "the file holds no net"},
        RefusedCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", 0, 0, "the file holds no net"},
        RefusedCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, 1, "not a text file"},
        RefusedCase{"NulInARow", kRow + std::string("1, 2\0, 3", 8), 2, 5, "not a text file"},
        RefusedCase{"Latin1InAComment", kRow + "# caf\xE9\n", 2, 6, "not a text file"},
        RefusedCase{"OverlongUtf8", "# \xC0\xAF\n", 1, 3, "not a text file"},
        RefusedCase{"Utf8Surrogate", "# \xED\xA0\x80\n", 1, 3, "not a text file"},
        RefusedCase{"Utf8CutShort", "# \xE2\x82", 1, 3, "not a text file"},
        RefusedCase{"NaN", kRow + "1, nan, 3", 2, 4, "expected a number"},
        RefusedCase{"Infinity", kRow + "-inf, 2, 3", 2, 1, "expected a number"},
        RefusedCase{"TooLarge", kRow + "1, 2, 1e400", 2, 7, "number out of range"},
        RefusedCase{"TooLargeNegative", "\t-1.8e308, 0, 0", 1, 2, "number out of range"},
        RefusedCase{"RowLonger", kRow + kRow + "1,2,3; 4,5,6; 7,8,9; 0,0,0;  1,1,1\n" + kRow, 3, 30,
                    "row 3 has 5 points, row 1 has 4"},
        RefusedCase{"RowShorter", kRow + "1, 2, 3; 4, 5, 6 ; 7, 8, 9  # three\n", 2, 27, "row 2 has 3 points, row 1 has 4"},
        // A row longer than the first names both, at its first point too many, whatever the column limit.
        RefusedCase{"RowOfFortyAfterFour", kRow + Points(40) + "\n", 2, 29, "row 2 has 40 points, row 1 has 4"},
        RefusedCase{"RowOfFortyAfterThirtyTwo", Points(32) + "\n" + Points(40), 2, 225, "row 2 has 40 points, row 1 has 32"},
        RefusedCase{"RowOfOne", kRow + "1, 2, 3\n", 2, 8, "row 2 has 1 point, row 1 has 4"},
        RefusedCase{"ThreeByThree", Grid(3, 3), 0, 0, "a net needs at least 4 rows"},
        RefusedCase{"ThreeColumns", Grid(5, 3), 0, 0, "a net needs at least 4 columns"},
        RefusedCase{"ThirtyThreeRows", "# big\n" + Grid(33, 4), 34, 1, "a net has at most 32 rows"},
        RefusedCase{"ThirtyThreeColumns", Grid(1, 33), 1, 311 /* 10 points of 7 characters, 22 of 8, 32 "; " */, "a net has at most 32 columns"},
        RefusedCase{"MissingComma", "1, 2 3", 1, 6, "expected ','"},
        RefusedCase{"CommaAtTheEnd", "1, 2", 1, 5, "expected ','"},
        RefusedCase{"LettersAfterANumber", "1, 2abc, 3", 1, 5, "expected ','"},
        RefusedCase{"FourCoordinates", "1, 2, 3, 4", 1, 8, "expected ';' or the end of the line"},
        RefusedCase{"MissingSemicolon", "1, 2, 3 4, 5, 6", 1, 9, "expected ';' or the end of the line"},
        RefusedCase{"SemicolonAtTheEnd", "1, 2, 3;", 1, 9, "expected a number"},
        RefusedCase{"EmptyCoordinate", "1, , 3", 1, 4, "expected a number"},
        RefusedCase{"PointAlone", "., 2, 3", 1, 1, "expected a number"},
        RefusedCase{"ExponentWithoutDigits", "1e, 2, 3", 1, 3, "expected the exponent's digits"},
        RefusedCase{"SignedExponentWithoutDigits", "1, 2.5E-", 1, 9, "expected the exponent's digits"},
        RefusedCase{"ColumnsAfterTheByteOrderMarkAreCharacters", "\xEF\xBB\xBF" "1, 2, x", 1, 7, "expected a number"},
        RefusedCase{"ColumnsCountCharactersNotBytes", "# \xC3\xBC\xE2\x82\xAC\xFF", 1, 5, "not a text file"},
        RefusedCase{"ByteOrderMarkInsideARow", "1, 2, 3\xEF\xBB\xBF", 1, 8, "expected ';' or the end of the line"},
        RefusedCase{"NoBreakSpaceIsNoBlank", "1,\xC2\xA0" "2, 3", 1, 3, "expected a number"},
        RefusedCase{"FullWidthDigit", "\xEF\xBC\x91, 2, 3", 1, 1, "expected a number"},
        RefusedCase{"LinesOfCrLf", Grid(2, 4, "\r\n") + "\r\n1, 2, x", 4, 7, "expected a number"},
        RefusedCase{"LinesOfLoneCr", Grid(2, 4, "\r") + "1, 2, x", 3, 7, "expected a number"},
        RefusedCase{"CrCrLfIsTwoLineBreaks", "\r\r\n1, 2, x", 3, 7, "expected a number"},
        RefusedCase{"LargerThanOneMebibyte", Grid(4, 4) + "#" + std::string(kMaxNetFileSize, 'x'), 0, 0,
                    "the file is larger than 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Other tests define a ReadCase with different fields; the unnamed namespace keeps the types
// apart.
struct ReadCase {
    const char* name;
    std::string text;
    TNet net;
};

class ReadTexts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTexts, GiveTheNet)
{
    const TNetReading reading = ParseNet(GetParam().text);
    // ASSERT rather than EXPECT: the next line dereferences Net, which is empty after a refusal.
    // The message shows the place and problem.
    ASSERT_TRUE(reading.Net.has_value()) << reading.Line << ":" << reading.Column << ": " << reading.Problem;
    EXPECT_EQ(*reading.Net, GetParam().net);
}

// Returns Grid(4, 4) with point (1, 2) set to p.
TNet GridWith(TPoint3D p)
{
    // Changes the same point as GridTextWith, so the two together form one case's expected net and
    // its text.
    TNet net = GridNet(4, 4);
    net.At(1, 2) = p;
    return net;
}

// Returns Grid(4, 4) with the text of point (1, 2) replaced by point.
std::string GridTextWith(const std::string& point)
{
    std::string text = Grid(4, 4);
    // The first match is the point itself: row 0 has no coordinate 2 in third place, and row 1
    // reaches "1, 2, 2" at its third point. The 7 replaced below is the length of that text.
    const size_t at = text.find("1, 2, 2");
    return text.replace(at, 7, point);
}

// CommentsBlankLinesAndTabs cuts Grid(2, 4) off the front of Grid(4, 4), leaving rows 2 and 3, so
// the comment falls between rows 1 and 2. CommentRightAfterANumber has a ';' in its comment, which
// must not count as a separator. Underflow expects 1e-400 to become 0, -1e-400 to become -0, and
// 4.9e-324 the smallest subnormal. OneMebibyteExactly fills up to kMaxNetFileSize, its -1 making
// room for the '#': the limit itself is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTexts,
    ::testing::Values(
        ReadCase{"Plain", Grid(4, 4), GridNet(4, 4)},
        ReadCase{"Largest", Grid(32, 32), GridNet(32, 32)},
        ReadCase{"WithoutLastLineBreak", Grid(4, 5).substr(0, Grid(4, 5).size() - 1), GridNet(4, 5)},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF" + Grid(5, 4), GridNet(5, 4)},
        ReadCase{"CrLf", Grid(4, 6, "\r\n"), GridNet(4, 6)},
        ReadCase{"LoneCr", Grid(6, 4, "\r"), GridNet(6, 4)},
        ReadCase{"CommentsBlankLinesAndTabs",
                 "# a net\n\n" + Grid(2, 4) + "  \t\n# between \xE2\x80\x94 rows\n" + Grid(4, 4).substr(Grid(2, 4).size()) + "# end",
                 GridNet(4, 4)},
        ReadCase{"BlanksEverywhere", GridTextWith("\t1 ,\t2\t, 2 ") + "\n", GridNet(4, 4)},
        ReadCase{"NoBlanks", GridTextWith("1,2,2"), GridNet(4, 4)},
        ReadCase{"CommentRightAfterANumber", Grid(4, 4).replace(Grid(4, 4).find('\n'), 1, "#x;y\n"), GridNet(4, 4)},
        ReadCase{"NumberForms", GridTextWith("+.5, 5., -1.25E+2"), GridWith({0.5, 5, -125})},
        ReadCase{"NegativeZero", GridTextWith("-0, -0.0e5, 0"), GridWith({-0.0, -0.0, 0})},
        ReadCase{"Underflow", GridTextWith("1e-400, -1e-400, 4.9e-324"), GridWith({0, -0.0, 4.9406564584124654e-324})},
        ReadCase{"OneMebibyteExactly",
                 Grid(4, 4) + "#" + std::string(kMaxNetFileSize - Grid(4, 4).size() - 1, 'x'), GridNet(4, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetText, IsTheFileLayoutWithTheShortestNumbers)
{
    TNet net = GridNet(4, 4);
    // The replaced points cover a fraction, a number laid out with an exponent, the sign of -0, a
    // third with its 16 digits and the smallest subnormal.
    net.At(0, 0) = {-300, 0.1, 1e21};
    net.At(3, 3) = {-0.0, 1.0 / 3, 5e-324};
    // The first line starts with '#', so ParseNet passes over it as a comment; the size is taken
    // from the rows themselves.
    EXPECT_EQ(NetText(net), "# patchjoin net: 4 rows by 4 columns of points X, Y, Z\n"
                            "-300, 0.1, 1e21; 0, 1, 0; 0, 2, 0; 0, 3, 0\n"
                            "1, 0, 0; 1, 1, 1; 1, 2, 2; 1, 3, 3\n"
                            "2, 0, 0; 2, 1, 2; 2, 2, 4; 2, 3, 6\n"
                            "3, 0, 0; 3, 1, 3; 3, 2, 6; -0, 0.3333333333333333, 5e-324\n");
}

// Returns a random finite real: any bits, a quarter of them subnormals.
double RandomReal(std::mt19937_64& random)
{
    for (;;) {
        uint64_t bits = random();
        // Clears the 11 exponent bits and keeps the sign and the 52 fraction bits. Unmasked draws
        // would hardly ever give a subnormal, about 1 in 2048.
        if (random() % 4 == 0) bits &= 0x800FFFFFFFFFFFFF;
        // An exponent field of all ones means infinity or NaN, which ParseNet refuses as text, so
        // another number is drawn. The shift binds tighter than &, and the mask drops the sign
        // bit.
        if ((bits >> 52 & 0x7FF) == 0x7FF) continue;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
}

TEST(NetText, ReadsBackBitForBit)
{
    // A fixed seed gives the same nets in each run, so a failure can be repeated.
    std::mt19937_64 random(18);
    for (int round = 0; round < 10; ++round) {
        // Rows cycle through 4, 18 and 32, and columns grow from 4 to 31 in steps of 3, which
        // stays within the 4 to 32 that ParseNet accepts.
        TNet net(4 + round % 3 * 14, 4 + round * 3);
        for (int r = 0; r < net.Rows(); ++r)
            for (int c = 0; c < net.Columns(); ++c) net.At(r, c) = {RandomReal(random), RandomReal(random), RandomReal(random)};
        const TNetReading reading = ParseNet(NetText(net));
        ASSERT_TRUE(reading.Net) << reading.Problem;
        EXPECT_EQ(*reading.Net, net);
    }
    // Compares the optional directly: if the text were refused, the empty optional would be
    // unequal and the test would fail without a dereference.
    EXPECT_EQ(ParseNet(NetText(DesignNet())).Net, DesignNet());
}

struct RefusalCase {
    const char* name;
    std::string file;
    // Filled in by hand in the order net, line, column, problem, so the wording is tested without
    // parsing a text or opening a file.
    TNetReading reading;
    const char* message;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheFileQuotedThePlaceAndTheProblem)
{
    EXPECT_EQ(NetRefusal(GetParam().file, GetParam().reading), GetParam().message);
}

// Line and column 0 leave the place out of the message. In the last case the line break and the
// escape character come out as the visible texts \n and \x1b, which keeps the message on one line,
// while the UTF-8 letter of the second case stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"WithAPlace", "nets/wave.cpt", {std::nullopt, 3, 5, "row 3 has 5 points, row 1 has 4"},
                    "cannot load net from 'nets/wave.cpt': line 3, column 5: row 3 has 5 points, row 1 has 4"},
        RefusalCase{"WithoutAPlace", "w\xC3\xA4ve.cpt", {std::nullopt, 0, 0, "is a folder"},
                    "cannot load net from 'w\xC3\xA4ve.cpt': is a folder"},
        RefusalCase{"ControlCharactersEscaped", "a\nb\x1b.cpt", {std::nullopt, 0, 0, "the file holds no net"},
                    "cannot load net from 'a\\nb\\x1b.cpt': the file holds no net"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
