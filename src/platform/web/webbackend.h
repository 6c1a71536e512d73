// The window system of the application: the browser's page. The browser runs the event loop;
// each event of the page enters the program through Deliver and returns to the browser.
#pragma once

#include "platform/application.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWebBackend : public TApplicationBackend {
public:
    // Learns the application, and gives the page's own texts the program's fallback fonts.
    void Attach(TApplication& application) override;
    std::unique_ptr<TPeer> MakeForm(TForm& form) override;
    std::unique_ptr<TPeer> MakePanel(TPanel& panel, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeImage(TImage& image, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeStaticText(TStaticText& text, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeButton(TButton& button, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeEdit(TEdit& edit, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& spin, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSlider(TSlider& slider, TPeer& parent) override;
    void SetTabSequence(const std::vector<TControl*>& order) override;
    // Opens the page's modal error box and returns at once: the box stays open, and the page
    // takes no other input, until the user closes it (ErrorBoxClosed).
    bool ReportError(const std::string& title, const std::string& message) override;
    // Returns at once: from now on the browser's own event loop runs the program.
    void Run() override {}
    void Terminate() override { terminated_ = true; }
    void Beep() override;
    char32_t DecimalSeparator() const override;
    TRect WorkArea() const override;
    // The page says that the program has ended, and the program stops where it stands.
    void EndProcess() override;

    // --- The shell's services on the page (webshell.cpp) ---
    // Opens the browser's file chooser for kind's extensions; the page reads the chosen file's
    // first kMostBytesHandedOver bytes and hands them over (FileChosen). Cancelled: nothing comes.
    void ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen) override;
    // Asks for a name in the page's own box (a download cannot ask), suggestedName proposed.
    void ChooseFileToSave(const TFileKind& kind, const std::string& suggestedName,
                          std::function<void(const std::string&)> chosen) override;
    bool SavesByDownload() const override { return true; }
    // Offers bytes as the browser's download called name.
    void Download(const std::string& name, const std::string& bytes) override;
    // Writes png to the clipboard where the browser allows it, else offers it as a download
    // (kPictureDownloadName); returns true: it is on its way.
    bool CopyPicture(const TBitmap& bitmap, const std::string& png) override;
    // Writes text to the clipboard, by the older copy command where the browser refuses; returns true.
    bool CopyText(const std::string& text) override;
    bool HasAddress() const override { return true; }
    // Replaces the address's fragment in the history entry in hand.
    void ShowFragment(const std::string& fragment) override;
    std::string Address() const override;
    // Writes line to the browser's console as a warning.
    void ConsoleLine(const std::string& line) override;
    void ShowHint(const std::string& line) override;
    // Returns "/": the page's files bundled with it (the example nets) lie in its file system's root.
    std::string ProgramFolder() const override { return "/"; }
    bool NarrowScreen() const override;

    // The user chose the file called name, of which the page read contents (events.cpp).
    void FileChosen(const std::string& name, std::string contents);
    // The user confirmed name in the save box (events.cpp).
    void SaveNameChosen(const std::string& name);
    // The program has started: it learns the address's fragment, and from now on each change of it.
    void AddressShown();
    // The address's fragment (without "#", as the address holds it) changed (events.cpp).
    void AddressChanged(const std::string& fragment);

    // The most bytes the page reads of a file it hands over: one more than the largest net file
    // the program takes, so that the program can tell a file too large from one just large enough.
    // The name of the picture offered as a download where the clipboard refuses it.
    static constexpr const char* kPictureDownloadName = "patchjoin.png";

    // Runs one event of the page; when it terminated the application, the orderly exit follows.
    void Deliver(const std::function<void()>& event);
    // The user closed the error box.
    void ErrorBoxClosed();

private:
    TApplication* application_ = nullptr;
    bool terminated_ = false;
    // What to do with the answer of the file chooser and of the save box in hand; a new
    // question replaces the one the user left unanswered.
    std::function<void(const TChosenFile&)> fileChosen_;
    std::function<void(const std::string&)> saveNameChosen_;
};
