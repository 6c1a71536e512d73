// What leaves the view and comes into it as files: nets loaded, dropped, saved and opened at
// start, pictures saved and copied. The rules live here; the backends only show their dialogs,
// clipboards and drops (TShell, TImage::FilesDropped).
#pragma once

inline constexpr const char* kLoadNetCaption = "Load net\u2026";
inline constexpr const char* kSaveNetCaption = "Save net\u2026";
inline constexpr const char* kSavePictureCaption = "Save picture\u2026";
inline constexpr const char* kCopyPictureCaption = "Copy picture";
