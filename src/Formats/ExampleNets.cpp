/*
 * Finds the first existing examples folder beside the program and lists its net files under their
 * menu names, sorted. The folder queries report through error codes, so a missing folder gives an
 * empty result rather than an exception.
 */
#include "Formats/ExampleNets.h"

#include "Formats/NetFile.h"
#include "Formats/ViewFiles.h"
#include "platform/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ExamplesFolder(const std::string& programFolder)
{
    if (programFolder.empty()) return {};
    const fs::path program = PathOf(programFolder);
    for (const fs::path& candidate : {program / ".." / "share" / "patchjoin" / "examples", program / "examples"}) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) return NameOf(candidate.lexically_normal().make_preferred());
    }
    return {};
}

std::vector<TExampleNet> ExampleNets(const std::string& folder)
{
    std::vector<TExampleNet> nets;
    if (folder.empty()) return nets;
    std::error_code error;
    // typeError is kept apart from error, so one entry whose type cannot be read is skipped
    // without ending the walk.
    for (fs::directory_iterator entry(PathOf(folder), error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        const std::string name = NameOf(entry->path().filename());
        if (!IsNetFileName(name) || !fs::is_regular_file(entry->path(), typeError)) continue;
        // The extra 1 is the dot: "bowl.cpt" gives 8 - 3 - 1 = 4, so "bowl".
        const size_t stem = name.size() - std::char_traits<char>::length(kNetFileExtension) - 1;
        nets.push_back({name.substr(0, stem), NameOf(entry->path().lexically_normal().make_preferred())});
    }
    // Directory order is unspecified; the path settles ties such as "a.cpt" and "a.CPT".
    std::sort(nets.begin(), nets.end(), [](const TExampleNet& a, const TExampleNet& b) {
        return a.Name != b.Name ? a.Name < b.Name : a.Path < b.Path;
    });
    return nets;
}
