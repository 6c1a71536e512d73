// What leaves the view and comes into it as files: the kinds of files the dialogs offer, which
// of the chosen or dropped files holds a net, and the messages that refuse them. The commands
// that use them are the view's (Interaction/ViewCommands.h); the backends only show their
// dialogs, clipboards and drops (TShell, TImage::FilesDropped).
#pragma once

#include "Formats/NetFile.h"
#include "platform/shell.h"

#include <string>
#include <vector>

inline constexpr const char* kLoadNetCaption = "Load net\u2026";
inline constexpr const char* kSaveNetCaption = "Save net\u2026";
inline constexpr const char* kSavePictureCaption = "Save picture\u2026";
inline constexpr const char* kCopyPictureCaption = "Copy picture";

// The names the save dialogs propose.
inline constexpr const char* kSuggestedNetName = "net.cpt";
inline constexpr const char* kSuggestedPictureName = "patchjoin.png";

// Returns the kind of file that holds a net: "Control nets", *.cpt.
const TFileKind& NetFileKind();
// Returns the kind of file that holds a picture: "Pictures", *.png, *.bmp, *.svg.
const TFileKind& PictureFileKind();

// Returns whether name ends in the net files' extension, in any case (".cpt", ".CPT").
bool IsNetFileName(const std::string& name);
// Returns the first of files whose name is a net file's, or null.
const TChosenFile* FirstNetFile(const std::vector<TChosenFile>& files);
// Returns the net in a chosen file: its Contents where the window system handed over the bytes
// (refused beyond kMaxNetFileSize before they are read), else the file at its Path.
TNetReading ReadChosenNet(const TChosenFile& file);
// Returns the message that refuses a drop without a net file, naming its first file.
std::string NoNetFileDropped(const std::vector<TChosenFile>& files);
// Returns the message that says which of the start's arguments beyond the first were ignored.
std::string ArgumentsIgnored(const std::vector<std::string>& arguments);
// Returns the message that refuses to save a picture under a name without a picture extension.
std::string NoPictureFormat(const std::string& name);
