// The program as at start-up on the recording window system, drawn once with Start: the one
// fixture of the view's tests (its gestures, files, seam report and link).
#pragma once

#include "recording_backend.h"

#include "ControlPanel/ControlPanel.h"
#include "Formats/NetFile.h"
#include "Interaction/Document.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/arith.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class ViewProgram : public ::testing::Test {
protected:
    // hasAddress: the window system is the page's, with an address whose fragment holds the state;
    // programFolder: where the window system says the program's own files lie.
    explicit ViewProgram(bool hasAddress = false, std::string programFolder = {})
    {
        InitFPU();
        backend.hasAddress = hasAddress;
        backend.programFolder = std::move(programFolder);
        application.SetBackend(&backend);
        application.CreateForm(Control_Panel);
        document = std::make_unique<TDocument>(*Control_Panel, *Draw3D);
        Control_Panel->Start_Button->Click();
        backend.repaints = 0;
        backend.fragments.clear();
    }
    ~ViewProgram() override
    {
        application.DestroyForms();
        Control_Panel = nullptr;
        Draw3D = nullptr;
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    TDocument& G() { return *document; }
    TImage& Image() { return *Draw3D->Image; }
    TControl_Panel& Panel() { return *Control_Panel; }
    // Chooses the menu's item with this caption, as the user does after a right click.
    void Choose(const std::string& caption)
    {
        Image().ContextPopup(10, 10);
        const int index = G().Commands().Menu().IndexOf(caption);
        ASSERT_GE(index, 0) << caption;
        G().Commands().Menu().Choose(index);
    }
    // Returns the picture's bytes, row by row.
    std::vector<uint8_t> PictureBytes()
    {
        const TBitmap& b = Image().Bitmap();
        std::vector<uint8_t> bytes;
        for (int r = 0; r < b.Height(); ++r) bytes.insert(bytes.end(), b.ScanLine(r), b.ScanLine(r) + 3 * b.Width());
        return bytes;
    }
    // Returns the edits' five texts and the derived top bound's, in the panel's order.
    std::vector<std::string> EditTexts()
    {
        return {Panel().X1Text(), Panel().X2Text(), Panel().Y1Text(), Panel().EditY2->Text(),
                Panel().SpinEditAlfa->Text(), Panel().SpinEditBeta->Text()};
    }
    // Returns a folder of the test's own, made at the first call and removed with the test.
    const std::filesystem::path& Dir()
    {
        if (dir_.empty()) {
            const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
            dir_ = std::filesystem::temp_directory_path() / ("patchjoin-model-" + std::to_string(tick));
            std::filesystem::create_directories(dir_);
        }
        return dir_;
    }
    // Writes bytes to the file name in Dir(); returns its path as UTF-8.
    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = Dir() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Returns the bytes of the file at path, or "" when it cannot be read.
    static std::string FileBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    RecordingBackend backend;
    TApplication application;
    std::unique_ptr<TDocument> document;

private:
    std::filesystem::path dir_;
};
