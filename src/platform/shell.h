// What the program asks of the window system beyond forms and controls: files that the user
// chooses to open or to save under, the clipboard, and the page's address. The backend
// (qt/, win32/, web/) maps each onto its toolkit's own dialogs and services; which files are
// taken, what they hold and what is written are the program's own rules, never a backend's.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TBitmap;

// The most bytes of a file that a window system hands over as its Contents (the page reads no
// more): one more than the largest file the program takes, so that a larger one is still seen
// to be too large.
inline constexpr size_t kMostBytesHandedOver = (1 << 20) + 1;

// A kind of file the user is asked for: its description and its name extensions without dots,
// the first the default ("Control nets", {"cpt"}).
struct TFileKind {
    std::string Description;
    std::vector<std::string> Extensions;
};

// A file the user chose to open or dropped on a window. On the desktop the program reads it
// itself from Path; where the window system hands over only the bytes (the page), Contents holds
// them and Path is empty. Name is what messages call it: the path as the user gave it, or the
// dropped file's own name.
struct TChosenFile {
    std::string Name;
    std::string Path;
    std::optional<std::string> Contents;
    // Why the window system could not hand the bytes over ("is a folder", "cannot be read"); ""
    // when it could. (Its initializer lets {Name, Path, Contents} leave it out without a warning.)
    std::string Unreadable = {};
};

class TShell {
public:
    virtual ~TShell() = default;

    // Asks the user for a file of kind to open; calls chosen with it once the user has chosen
    // (during the call or later), and never when the user cancels. Without dialogs: nothing.
    virtual void ChooseFileToOpen(const TFileKind& /*kind*/, std::function<void(const TChosenFile&)> /*chosen*/) {}
    // Asks the user for the name to save a file of kind under, suggestedName proposed; calls
    // chosen with the path (or, where SavesByDownload, the bare name) once chosen, never on cancel.
    virtual void ChooseFileToSave(const TFileKind& /*kind*/, const std::string& /*suggestedName*/,
                                  std::function<void(const std::string&)> /*chosen*/) {}
    // Returns whether a saved file leaves as a download (Download) rather than being written by
    // the program at the chosen path.
    virtual bool SavesByDownload() const { return false; }
    // Offers bytes as a download called name.
    virtual void Download(const std::string& /*name*/, const std::string& /*bytes*/) {}
    // Puts the picture on the clipboard (png: the same picture as a PNG file's bytes, for the
    // systems that take that form); returns whether it got there or is on its way.
    virtual bool CopyPicture(const TBitmap& /*bitmap*/, const std::string& /*png*/) { return false; }
    // Puts text on the clipboard; returns whether it got there or is on its way.
    virtual bool CopyText(const std::string& /*text*/) { return false; }
    // Returns whether the program lives at an address whose fragment can hold its state (the page).
    virtual bool HasAddress() const { return false; }
    // Writes the address's fragment (without "#") in place, adding no history entry.
    virtual void ShowFragment(const std::string& /*fragment*/) {}
    // Returns the whole address with the fragment last shown.
    virtual std::string Address() const { return {}; }
    // Writes a line to the developer's console (the page's), for what the program ignored.
    virtual void ConsoleLine(const std::string& /*line*/) {}
    // Shows a short line of news for the user ("Link copied") where the page shows its hint.
    virtual void ShowHint(const std::string& /*line*/) {}
    // Returns the folder (UTF-8) that holds the running program's own files: the executable's
    // folder on the desktop, the page's bundled files' root on the page; "" where unknown.
    virtual std::string ProgramFolder() const { return {}; }
    // Returns whether the screen is narrow (a phone held upright): the picture follows the window there from the start.
    virtual bool NarrowScreen() const { return false; }
};
