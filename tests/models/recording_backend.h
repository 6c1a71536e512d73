// A window system that only writes down what the application asks of it, so
// that the form and application rules run and are watched without any toolkit.
#pragma once

#include "platform/application.h"
#include "platform/menus.h"
#include "platform/slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The peer of one control: writes down when its form comes on and goes off screen, and each
// focus move that the form asks of the window system.
class RecordingPeer : public TPeer {
public:
    RecordingPeer(TControl& control, std::vector<std::string>& calls, TPopupMenu*& menu, int& repaints)
        : control_(control), calls_(calls), menu_(menu), repaints_(repaints) {}
    void Sync() override
    {
        auto* form = dynamic_cast<TForm*>(&control_);
        if (!form || form->Showing() == shown_) return;
        shown_ = form->Showing();
        calls_.push_back((shown_ ? "show " : "hide ") + form->Name());
    }
    void TakeFocus() override { calls_.push_back("focus " + control_.Name()); }
    void Repaint() override { ++repaints_; }
    // Writes down the menu's place and keeps it open for the test to choose from.
    void ShowPopupMenu(TPopupMenu& menu, double X, double Y) override
    {
        calls_.push_back("popup " + control_.Name() + " " + std::to_string(X) + " " + std::to_string(Y));
        menu_ = &menu;
    }

private:
    TControl& control_;
    std::vector<std::string>& calls_;
    TPopupMenu*& menu_;
    int& repaints_;
    bool shown_ = false;
};

class RecordingBackend : public TApplicationBackend {
public:
    std::vector<std::string> calls;
    // Run at each report, while the "box" is open: what the program looks like then.
    std::function<void()> onReport;
    // Whether the "box" waits for the user, as a nested event loop does; else it stays open.
    bool boxWaits = true;
    char32_t decimalSeparator = U'.';
    // The popup menu last shown by a peer, for the test to choose an item from (TPopupMenu::Choose).
    TPopupMenu* shownMenu = nullptr;
    // How many times a peer showed its control's content anew (TPeer::Repaint): the drawings.
    int repaints = 0;

    std::unique_ptr<TPeer> MakeForm(TForm& form) override
    {
        calls.push_back("peers " + form.Name());
        return Make(form);
    }
    std::unique_ptr<TPeer> MakePanel(TPanel& c, TPeer&) override { return Make(c); }
    std::unique_ptr<TPeer> MakeImage(TImage& c, TPeer&) override { return Make(c); }
    std::unique_ptr<TPeer> MakeStaticText(TStaticText& c, TPeer&) override { return Make(c); }
    std::unique_ptr<TPeer> MakeButton(TButton& c, TPeer&) override { return Make(c); }
    std::unique_ptr<TPeer> MakeEdit(TEdit& c, TPeer&) override { return Make(c); }
    std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& c, TPeer&) override { return Make(c); }
    std::unique_ptr<TPeer> MakeSlider(TSlider& c, TPeer&) override { return Make(c); }
    void SetTabSequence(const std::vector<TControl*>& order) override
    {
        std::string line = "tabs";
        for (const TControl* control : order) line += " " + control->Name();
        calls.push_back(line);
    }

    bool ReportError(const std::string& title, const std::string& message) override
    {
        calls.push_back("report " + title + ": " + message);
        if (onReport) onReport();
        return boxWaits;
    }
    void Run() override { calls.push_back("run"); }
    void Terminate() override { calls.push_back("terminate"); }
    void Beep() override { calls.push_back("beep"); }
    char32_t DecimalSeparator() const override { return decimalSeparator; }
    // The forms are gone by now; a test that halts stands in for the exit (TApplication::SetHalter).
    void EndProcess() override { ADD_FAILURE() << "the test program would end here"; }

    // --- The shell, its answers scripted by the test ---
    // The file the user chooses to open, and the name to save under; none: the user cancels.
    std::optional<TChosenFile> fileToOpen;
    std::optional<std::string> nameToSave;
    // Whether the dialogs answer later (the page), when the test calls Answer, instead of during the call.
    bool answersLater = false;
    bool savesByDownload = false, hasAddress = false, clipboardTakes = true;
    // Whether the screen is narrow (a phone's): the picture follows the window from the start.
    bool narrowScreen = false;
    std::string address = "https://example.org/patchjoin/index.html";
    // What the program handed over: downloads (name, bytes), the fragments shown, console lines,
    // texts and PNG pictures put on the clipboard.
    std::vector<std::pair<std::string, std::string>> downloads;
    std::vector<std::string> fragments, consoleLines, copiedTexts, copiedPngs;
    // The lines shown in the page's hint line.
    std::vector<std::string> hints;

    void ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen) override
    {
        calls.push_back("open " + Describe(kind));
        if (fileToOpen) Reply(std::bind(chosen, *fileToOpen));
    }
    void ChooseFileToSave(const TFileKind& kind, const std::string& suggestedName,
                          std::function<void(const std::string&)> chosen) override
    {
        calls.push_back("save " + Describe(kind) + " as " + suggestedName);
        if (nameToSave) Reply(std::bind(chosen, *nameToSave));
    }
    bool SavesByDownload() const override { return savesByDownload; }
    void Download(const std::string& name, const std::string& bytes) override { downloads.emplace_back(name, bytes); }
    bool CopyPicture(const TBitmap&, const std::string& png) override
    {
        if (clipboardTakes) copiedPngs.push_back(png);
        return clipboardTakes;
    }
    bool CopyText(const std::string& text) override
    {
        if (clipboardTakes) copiedTexts.push_back(text);
        return clipboardTakes;
    }
    bool HasAddress() const override { return hasAddress; }
    // The folder of the program's own files, where the examples are looked for.
    std::string programFolder;
    std::string ProgramFolder() const override { return programFolder; }
    void ShowFragment(const std::string& fragment) override { fragments.push_back(fragment); }
    std::string Address() const override { return address + (fragments.empty() ? "" : "#" + fragments.back()); }
    void ConsoleLine(const std::string& line) override { consoleLines.push_back(line); }
    void ShowHint(const std::string& line) override { hints.push_back(line); }
    bool NarrowScreen() const override { return narrowScreen; }
    // Gives the answer that waits (answersLater), if any.
    void Answer()
    {
        std::function<void()> answer = std::move(pending_);
        pending_ = nullptr;
        if (answer) answer();
    }

private:
    static std::string Describe(const TFileKind& kind)
    {
        std::string text = kind.Description;
        for (const std::string& extension : kind.Extensions) text += " *." + extension;
        return text;
    }
    void Reply(std::function<void()> answer)
    {
        if (answersLater) pending_ = std::move(answer);
        else answer();
    }
    std::function<void()> pending_;

    std::unique_ptr<TPeer> Make(TControl& control) { return std::make_unique<RecordingPeer>(control, calls, shownMenu, repaints); }
};
