// The common dialogs that ask for a file to open or a name to save under.
#pragma once

#include "platform/shell.h"

#include <windows.h>

#include <optional>
#include <string>

// Returns the dialogs' filter for kind: "Control nets (*.cpt)", "*.cpt", each ended by a null
// character, and a last null after them; several extensions are joined by ";".
std::wstring DialogFilter(const TFileKind& kind);
// Asks for an existing file of kind in a dialog owned by owner; returns its path, or nothing
// when the user cancelled.
std::optional<std::wstring> AskFileToOpen(HWND owner, const TFileKind& kind);
// Asks for the name to save a file of kind under, suggested proposed, in a dialog owned by owner:
// the kind's first extension is added to a name without one, and replacing a file is asked first.
// Returns the path, or nothing when the user cancelled.
std::optional<std::wstring> AskFileToSave(HWND owner, const TFileKind& kind, const std::wstring& suggested);
