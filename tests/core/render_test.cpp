// patchjoin-render, run as a program: its files against the picture and
// the points drawn in this process.
#include "test_support.h"

#include "ControlPanel/Surface.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The status is the exit code, or -1 when the command did not end by a normal exit.
struct RunResult {
    int status;
    std::string out, err;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pixels of an image file, rows top-down without padding, bytes B, G, R.
using Pixels = std::vector<uint8_t>;

Pixels PixelsOf(const TBitmap& bitmap)
{
    Pixels pixels;
    // The end of each range is 3 * Width bytes into the scan line, which leaves the padding out
    // and makes the result comparable with the file readers' output.
    for (int r = 0; r < bitmap.Height(); ++r)
        pixels.insert(pixels.end(), bitmap.ScanLine(r), bitmap.ScanLine(r) + 3 * bitmap.Width());
    return pixels;
}

// An empty result stands for a file that cannot be read.
Pixels ReadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // The format has to be set before the size is computed from it. Asking libpng for BGR gives
    // the same byte order as the bitmap.
    image.format = PNG_FORMAT_BGR;
    Pixels pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows from the top down, the layout that PixelsOf
    // builds.
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    EXPECT_EQ(image.width, 500u);
    EXPECT_EQ(image.height, 505u);
    return ok ? pixels : Pixels{};
}

uint32_t LittleEndian(const std::string& data, size_t at, int bytes)
{
    uint32_t value = 0;
    // The highest byte goes in first. The cast stops a byte of 0x80 or more from being
    // sign-extended: F4 01 00 00 gives 0x1F4, or 500.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(data[at + i]);
    return value;
}

Pixels ReadBmp(const std::string& path)
{
    const std::string data = ReadFile(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed offsets read
    // below lie inside the data.
    if (data.size() < 54 || data.compare(0, 2, "BM") != 0) return {};
    const uint32_t offset = LittleEndian(data, 10, 4), width = LittleEndian(data, 18, 4);
    const uint32_t height = LittleEndian(data, 22, 4), bits = LittleEndian(data, 28, 2);
    EXPECT_EQ(bits, 24u);
    // BMP rows are padded to a multiple of four bytes: a width of 9 needs 27 and takes 28, while a
    // width of 500 takes exactly 1500.
    const uint32_t stride = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(data.size(), offset + stride * height);
    Pixels pixels;
    for (uint32_t r = 0; r < height; ++r) { // stored bottom-up
        // The top row is stored last, so r = 0 reads stored row height - 1.
        const size_t row = offset + static_cast<size_t>(height - 1 - r) * stride;
        pixels.insert(pixels.end(), data.begin() + row, data.begin() + row + 3 * width);
    }
    return pixels;
}

class Renderer : public PanelTest {
protected:
    Renderer()
    {
        // mkdtemp writes the generated name into its argument, which must therefore be a writable
        // array. The result is copied into dir before the array goes out of scope.
        char pattern[] = "/tmp/patchjoin-render-test-XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~Renderer() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // Runs the renderer in the test's directory with the arguments (already quoted).
    RunResult Render(const std::string& args)
    {
        // Changing directory first puts relative output names into the test's own directory, and
        // && keeps the renderer from running elsewhere if that fails. The arguments pass through
        // the shell, so a case has to quote spaces and dollar signs itself.
        const std::string command =
            "cd '" + dir + "' && '" PATCHJOIN_RENDER "' " + args + " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
        const int status = std::system(command.c_str());
        // The value from system is a wait status and not the exit code, so it has to be unpacked
        // first.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir + "/out.txt"), ReadFile(dir + "/err.txt")};
    }
    // Returns the picture that one Start click draws here for these inputs.
    Pixels InProcess(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta)
    {
        // The inputs must be set before the click, which reads them from the panel. Both calls
        // change the fixture's own forms.
        SetInputs(x1, x2, y1, alfa, beta);
        DrawConnection(*Control_Panel);
        return PixelsOf(Picture());
    }
    std::string dir;
};

TEST_F(Renderer, DefaultPngIsThePictureDrawnInProcess)
{
    const RunResult run = Render("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const Pixels file = ReadPng(dir + "/patchjoin.png");
    // The check for an empty result separates an unreadable file from a wrong picture. The
    // comparison inside EXPECT_TRUE keeps the 757,500 bytes of a picture out of a failure message.
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(file == InProcess("-3", "3", "-2", "30", "20"));
}

TEST_F(Renderer, BmpHoldsTheSamePictureBottomUp)
{
    EXPECT_EQ(Render("-o picture.bmp").status, 0);
    const Pixels file = ReadBmp(dir + "/picture.bmp");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(file == InProcess("-3", "3", "-2", "30", "20"));
}

struct InputCase {
    const char* args;
    const char *x1, *x2, *y1, *alfa, *beta; // what the panel gets for the same picture
};

class RendererInputs : public Renderer, public ::testing::WithParamInterface<InputCase> {};

TEST_P(RendererInputs, ReadTheOptionsAsThePanelReadsItsControls)
{
    const InputCase& c = GetParam();
    ASSERT_EQ(Render(std::string(c.args) + " -o p.png").status, 0);
    EXPECT_TRUE(ReadPng(dir + "/p.png") == InProcess(c.x1, c.x2, c.y1, c.alfa, c.beta)) << c.args;
}

// Options may be joined to their value by = or followed by it. Text that is no number counts as 0
// for a window bound and as 1 for an angle. $1E and $14 are hexadecimal 30 and 20, quoted so that
// the shell does not expand them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererInputs,
    ::testing::Values(InputCase{"--x1=-4 --x2 5 --y1=-3 --alfa 75 --beta=60", "-4", "5", "-3", "75", "60"},
                      InputCase{"--x1 ' -2.5e0' --x2 2.5 --y1 -1.5", "-2.5", "2.5", "-1.5", "30", "20"},
                      InputCase{"--alfa abc --beta 120", "-3", "3", "-2", "1", "120"},
                      InputCase{"--alfa '$1E' --beta '$14'", "-3", "3", "-2", "30", "20"},
                      InputCase{"--x2 junk", "-3", "0", "-2", "30", "20"}));

TEST_F(Renderer, PointsFileHoldsEveryEvaluatedPointBitForBit)
{
    ASSERT_EQ(Render("--points points.csv").status, 0);
    // The recorder must exist before the drawing starts, because it sees only the points evaluated
    // while it is attached.
    PointRecorder recorder(*Draw3D);
    DrawConnection(*Control_Panel);
    std::istringstream csv(ReadFile(dir + "/points.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "patch,family,line,index,u,v,X,Y,Z");
    size_t n = 0;
    for (; std::getline(csv, line); ++n) {
        // This has to stop the test, since the next line would otherwise read past the recorded
        // points when the file has too many rows.
        ASSERT_LT(n, recorder.Points().size());
        const EvaluatedPoint& p = recorder.Points()[n];
        int patch, index, lineNumber;
        char family;
        double values[5];
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%c,%d,%d,%lf,%lf,%lf,%lf,%lf", &patch, &family, &lineNumber, &index,
                              &values[0], &values[1], &values[2], &values[3], &values[4]),
                  9)
            << line;
        const size_t inPatch = n % 882;
        EXPECT_EQ(patch, n < 882 ? 1 : 2);
        EXPECT_EQ(family, inPatch < 441 ? 'u' : 'v');
        EXPECT_EQ(lineNumber, static_cast<int>(inPatch % 441 / 21));
        EXPECT_EQ(index, static_cast<int>(n % 21));
        // A u line holds u fixed and a v line holds v fixed, at the line number over 20 rounded to
        // the 6-byte real. Adding 0.0 makes the comparison one of doubles.
        EXPECT_EQ(family == 'u' ? values[0] : values[1], Real48(Extended(lineNumber) / 20) + 0.0);
        const double expected[5] = {p.u, p.v, p.P.X, p.P.Y, p.P.Z};
        for (int k = 0; k < 5; ++k) ASSERT_EQ(values[k], expected[k]) << line;
    }
    // The loop also ends early on a short file, so only this total shows that all 2 * 882 rows
    // were there.
    EXPECT_EQ(n, 1764u);
}

struct FaultCase {
    const char* args;
    const char* message;
};

class RendererFaults : public Renderer, public ::testing::WithParamInterface<FaultCase> {};

// The fault ends the drawing; the file shows what the view would show: the bitmap as far as it was drawn.
TEST_P(RendererFaults, ReportTheFaultAndWriteTheBitmapAsDrawn)
{
    const RunResult run = Render(std::string(GetParam().args) + " -o p.png --points points.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(GetParam().message) + ".\n");
    const Pixels file = ReadPng(dir + "/p.png");
    ASSERT_FALSE(file.empty());
    // These faults come before anything is drawn, so the picture is the cleared white image and
    // the points file holds just its heading.
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](uint8_t b) { return b == 255; }));
    EXPECT_EQ(ReadFile(dir + "/points.csv"), "patch,family,line,index,u,v,X,Y,Z\n");
}

// The first case gives the window a width of 0. 1e400 is beyond even a double and must still be
// reported as an overflow.
INSTANTIATE_TEST_SUITE_P(Cases, RendererFaults,
                         ::testing::Values(FaultCase{"--x1 1 --x2 1", kZeroDivideMessage},
                                           FaultCase{"--x1 1e400", kOverflowMessage},
                                           FaultCase{"--alfa 0", kZeroDivideMessage},
                                           FaultCase{"--beta=0", kZeroDivideMessage}));

struct UsageCase {
    const char* args;
    const char* named; // what the message must name
};

class RendererUsage : public Renderer, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(RendererUsage, BadUsageIsOneLineAndStatusTwo)
{
    const RunResult run = Render(GetParam().args);
    EXPECT_EQ(run.status, 2);
    // Counting line ends keeps the message to one line, while the next check makes it name the
    // argument at fault.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
}

// The cases are an unknown option, a stray argument, two options without their value, and two
// output paths in a directory that does not exist.
INSTANTIATE_TEST_SUITE_P(Cases, RendererUsage,
                         ::testing::Values(UsageCase{"--bogus", "--bogus"}, UsageCase{"picture.png", "picture.png"},
                                           UsageCase{"--x1", "--x1"}, UsageCase{"--alfa 3 -o", "-o"},
                                           UsageCase{"-o /nonexistent/p.png", "/nonexistent/p.png"},
                                           UsageCase{"--points /nonexistent/p.csv", "/nonexistent/p.csv"}));

TEST_F(Renderer, HelpListsTheOptions)
{
    const RunResult run = Render("--help");
    EXPECT_EQ(run.status, 0);
    // The help text is looked for on standard output, not among the errors.
    for (const char* option : {"--x1", "--x2", "--y1", "--alfa", "--beta", "-o", "--points", "--help"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

} // namespace

TEST_F(Renderer, SeamTableShowsAJoinThatIsC2AndNotC3)
{
    const RunResult run = Render("--seam");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* row : {"position ", "1st derivative in u ", "2nd derivative in u "}) {
        const size_t at = run.out.find(row);
        ASSERT_NE(at, std::string::npos) << row;
        // The row is cut from its label to the end of the line. If no line end follows, the length
        // is still large enough to take the rest of the text.
        const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(line.find(" 0 "), std::string::npos) << line;
        EXPECT_EQ(line.back(), '-') << line;
    }
    EXPECT_NE(run.out.find("The join is C2 and not C3."), std::string::npos) << run.out;
    // A run without options writes this file by default, so its absence shows that --seam took the
    // place of drawing.
    EXPECT_FALSE(std::ifstream(dir + "/patchjoin.png").good()) << "--seam draws nothing";
}
