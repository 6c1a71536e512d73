// Files dropped on a window that accepts them (WM_DROPFILES).
#pragma once

#include "platform/shell.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

// Returns the files that drop holds, in its order: each with its path as Path and its own name
// (the last part of the path) as Name, both UTF-8. The drop stays the caller's to finish.
std::vector<TChosenFile> DroppedFiles(HDROP drop);
