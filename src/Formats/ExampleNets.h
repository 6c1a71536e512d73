// The example nets that come with the program: the folder that holds them, found beside the
// program, and the nets in it as the menu's "Examples" lists them.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kExamplesCaption = "Examples";
// The one item, disabled, of the Examples submenu when no examples folder is found.
inline constexpr const char* kNoExamplesCaption = "No examples folder found";

// One example net: its name (the file's name without ".cpt") and the path of its file (UTF-8).
struct TExampleNet {
    std::string Name;
    std::string Path;
};

// Returns the examples folder that belongs to the program whose files lie in programFolder: the
// first folder among programFolder/../share/patchjoin/examples (installed) and
// programFolder/examples (the Windows folder, the build tree, the page); "" when none is there or
// programFolder is "".
std::string ExamplesFolder(const std::string& programFolder);
// Returns the net files (.cpt in any case, regular files or links to them) in folder, sorted by
// name; none for "" or a folder that cannot be read.
std::vector<TExampleNet> ExampleNets(const std::string& folder);
