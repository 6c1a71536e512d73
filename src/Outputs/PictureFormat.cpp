/*
 * Keeps one table of picture formats, each row pairing a name with the function that turns a drawn
 * picture into bytes. Lookup by name, lookup by file extension and the list for messages all read
 * that table, so a new row reaches all three. The svg row dereferences the polylines, so they must
 * have been recorded for it.
 */
#include "Outputs/PictureFormat.h"

#include "Outputs/ImageFiles.h"
#include "Outputs/SvgPicture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

const TPictureFormat kFormats[] = {
    {"png", "PNG", false, [](const TDrawnPicture& p) { return PngBytes(p.bitmap); }},
    {"bmp", "a 24-bit uncompressed BMP", false, [](const TDrawnPicture& p) { return BmpBytes(p.bitmap); }},
    {"svg", "the isolines as vectors, each vertex where the drawing places it before rounding to pixels", true,
     [](const TDrawnPicture& p) { return SvgText(*p.polylines, p.bitmap.Width(), p.bitmap.Height()); }},
};

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::span<const TPictureFormat> PictureFormats() { return kFormats; }

const TPictureFormat* FormatNamed(const std::string& name)
{
    for (const TPictureFormat& format : kFormats)
        if (Lowercase(name) == format.name) return &format;
    return nullptr;
}

const TPictureFormat* FormatOfFile(const std::string& fileName)
{
    const std::string extension = Lowercase(std::filesystem::path(fileName).extension().string());
    // The extension keeps its dot: "Plot.PNG" gives ".png", then "png". A size of 1 is the bare
    // dot of "plot.".
    return extension.size() > 1 ? FormatNamed(extension.substr(1)) : nullptr;
}

std::string FormatList(const std::string& prefix)
{
    std::string list;
    const size_t count = std::size(kFormats);
    for (size_t i = 0; i < count; ++i)
        list += (i == 0 ? "" : i + 1 < count ? ", " : " or ") + prefix + kFormats[i].name;
    return list;
}
