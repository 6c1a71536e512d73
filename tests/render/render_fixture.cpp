/*
 * Runs the renderer program in a temporary folder that each test owns, and brings its files and
 * the pictures drawn in this process into one pixel layout, so that == can compare them. PixelsOf,
 * ReadPng and ReadBmp share that layout, and the two readers return no pixels for a file they
 * cannot take. Render starts the program in the folder made by the constructor; ExpectPicture
 * builds on it and compares the file with pixels that InProcess can supply. Runs as another user
 * use one copy of the program, shared by the whole test process.
 */
#include "render_fixture.h"

#include "ControlPanel/Surface.h"

#include <png.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Takes the highest byte first, so the bytes 36 00 00 00 (hexadecimal) give 0x36 = 54. The caller
// makes sure that at + bytes stays within data. The cast keeps a byte of 0x80 or more from being
// sign-extended over the higher bits.
uint32_t LittleEndian(const std::string& data, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(data[at + i]);
    return value;
}

// A copy of the renderer in a folder of its own under the temporary folder, which every user
// may enter: the build's may sit where others cannot (a clone in a home folder of mode 0700, or
// in /root), and a run as another user would fail to start it (status 127).
class TRunnableCopy {
public:
    TRunnableCopy()
    {
        std::string pattern = (fs::temp_directory_path() / "patchjoin-render-program-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern names the real folder only after this
        // call. On failure both members stay empty, and the destructor has nothing to remove.
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        std::error_code error;
        fs::copy_file(PATCHJOIN_RENDER, folder_ / "patchjoin-render", error);
        // mkdtemp creates the folder with mode 0700, which would keep other users out.
        fs::permissions(folder_, fs::perms(0755), error);
        fs::permissions(folder_ / "patchjoin-render", fs::perms(0755), error);
        if (!error) program_ = (folder_ / "patchjoin-render").string();
    }
    ~TRunnableCopy()
    {
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }
    // Returns the copy's path, or "" when it could not be made.
    const std::string& Program() const { return program_; }

private:
    fs::path folder_;
    std::string program_;
};

} // namespace

const std::string& RendererForOtherUsers()
{
    // Built at the first call and destroyed at normal process exit, which removes the folder.
    static const TRunnableCopy copy;
    return copy.Program();
}

Pixels PixelsOf(const TBitmap& bitmap)
{
    Pixels pixels;
    for (int r = 0; r < bitmap.Height(); ++r)
        pixels.insert(pixels.end(), bitmap.ScanLine(r), bitmap.ScanLine(r) + 3 * bitmap.Width());
    return pixels;
}

Pixels ReadPng(const fs::path& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Makes libpng convert whatever the file stores to the byte order of Pixels.
    image.format = PNG_FORMAT_BGR;
    Pixels pixels(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    EXPECT_EQ(image.width, 500u);
    EXPECT_EQ(image.height, 505u);
    return ok ? pixels : Pixels{};
}

Pixels ReadBmp(const fs::path& path)
{
    const std::string data = ReadFile(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fields read below
    // lie within data.
    if (data.size() < 54 || data.compare(0, 2, "BM") != 0) return {};
    const uint32_t offset = LittleEndian(data, 10, 4), width = LittleEndian(data, 18, 4);
    const uint32_t height = LittleEndian(data, 22, 4), bits = LittleEndian(data, 28, 2);
    EXPECT_EQ(bits, 24u);
    // Rows are padded to a multiple of 4 bytes: a width of 3 gives 9 bytes and a stride of 12.
    const uint32_t stride = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(data.size(), offset + stride * height);
    if (data.size() != offset + stride * height) return {};
    Pixels pixels;
    for (uint32_t r = 0; r < height; ++r) { // stored bottom-up
        const size_t row = offset + static_cast<size_t>(height - 1 - r) * stride;
        pixels.insert(pixels.end(), data.begin() + row, data.begin() + row + 3 * width);
    }
    return pixels;
}

Renderer::Renderer()
{
    std::string pattern = (fs::temp_directory_path() / "patchjoin-render-test-XXXXXX").string();
    dir = mkdtemp(pattern.data());
}

Renderer::~Renderer()
{
    // With an error code, remove_all reports a failed removal without throwing a filesystem error
    // out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

RunResult Renderer::Render(const std::vector<std::string>& args)
{
    return Render(args, RunSettings{});
}

RunResult Renderer::Render(const std::vector<std::string>& args, RunSettings settings)
{
    // Replaces any directory the caller has set, so the files always land in dir.
    settings.directory = dir;
    if (settings.user) {
        const std::string& program = RendererForOtherUsers();
        if (program.empty()) ADD_FAILURE() << "no copy of the renderer that another user may run";
        return RunProgram(program, args, settings);
    }
    return RunProgram(PATCHJOIN_RENDER, args, settings);
}

RunResult Renderer::ExpectPicture(const std::vector<std::string>& args, const std::string& file,
                                  Pixels (*read)(const fs::path&), const Pixels& expected)
{
    const RunResult run = Render(args);
    EXPECT_EQ(run.status, 0) << run.err;
    fs::path written = dir / file;
    if (file == "-") {
        // The readers take a path, so standard output is saved to a file first.
        written = dir / "standard output";
        std::ofstream(written, std::ios::binary) << run.out;
    }
    const Pixels pixels = read(written);
    EXPECT_FALSE(pixels.empty()) << file << " holds no picture of the format expected";
    EXPECT_TRUE(pixels == expected) << file << " holds another picture";
    return run;
}

Pixels Renderer::InProcess(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta)
{
    SetInputs(x1, x2, y1, alfa, beta);
    DrawConnection(*Control_Panel);
    return PixelsOf(Picture());
}
