/*
 * Picks a net file out of chosen or dropped files by its name alone, then reads it from bytes
 * already in memory or from disk, and words the messages for what is turned away. The content is
 * judged only by ParseNet, which both ways of reading end in. The two file kinds are built on
 * first use and returned by reference.
 */
#include "Formats/ViewFiles.h"

#include "Outputs/PictureFormat.h"
#include "Outputs/Quoted.h"

#include <algorithm>
#include <cctype>
#include <optional>

const TFileKind& NetFileKind()
{
    static const TFileKind kind{"Control nets", {kNetFileExtension}};
    return kind;
}

const TFileKind& PictureFileKind()
{
    static const TFileKind kind = [] {
        TFileKind k{"Pictures", {}};
        for (const TPictureFormat& format : PictureFormats()) k.Extensions.push_back(format.name);
        return k;
    }();
    return kind;
}

bool IsNetFileName(const std::string& name)
{
    const std::string extension = std::string(".") + kNetFileExtension;
    // The name must be longer than the extension: ".cpt" alone (4 characters) is refused, "a.cpt"
    // (5) passes. This also keeps the iterator below from starting before the name.
    if (name.size() <= extension.size()) return false;
    // std::tolower is undefined for negative values, which UTF-8 bytes can be as plain char, hence
    // the casts.
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

const TChosenFile* FirstNetFile(const std::vector<TChosenFile>& files)
{
    const auto net = std::find_if(files.begin(), files.end(), [](const TChosenFile& f) { return IsNetFileName(f.Name); });
    // The pointer is into files, so it lasts only while that vector is unchanged.
    return net == files.end() ? nullptr : &*net;
}

TNetReading ReadChosenNet(const TChosenFile& file)
{
    // An error already noted wins over contents, and contents win over the path.
    if (!file.Unreadable.empty()) return {std::nullopt, 0, 0, file.Unreadable};
    if (!file.Contents) return ReadNetFile(file.Path);
    if (file.Contents->size() > kMaxNetFileSize) return {std::nullopt, 0, 0, "the file is larger than 1 MiB"};
    return ParseNet(*file.Contents);
}

std::string NoNetFileDropped(const std::vector<TChosenFile>& files)
{
    // Needs at least one file, as front() of an empty vector is undefined.
    return "cannot load net from " + Quoted(files.front().Name) + ": not a net file (." + kNetFileExtension + ")";
}

std::string ArgumentsIgnored(const std::vector<std::string>& arguments)
{
    std::string names;
    // Starts at 1 because argument 0 is the file that is opened.
    for (size_t i = 1; i < arguments.size(); ++i) names += (i > 1 ? ", " : "") + Quoted(arguments[i]);
    return "patchjoin opens one net file, " + Quoted(arguments.front()) + "; ignored: " + names;
}

std::string NoPictureFormat(const std::string& name)
{
    return "cannot save the picture as " + Quoted(name) + ": the name must end in " + FormatList(".");
}
