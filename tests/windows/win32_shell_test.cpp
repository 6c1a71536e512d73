// The shell of the Windows program on real windows: what the clipboard holds after a copy, what
// a drop on the view hands to the image, the command line's words, and the common dialogs
// answered as a user answers them.
#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/win32/arguments.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/held_windows.h"
#include "platform/win32/peers.h"
#include "platform/win32/win32backend.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// UTF-8 names and their UTF-16 spelling, written apart so that neither comes from the other.
const std::string kNetU8 = "r\xc3\xa9seau \xe2\x82\xac \xf0\x9f\x98\x80.cpt";
const std::wstring kNetWide = L"r\u00e9seau \u20ac \U0001F600.cpt";

HWND WindowOf(const TControl* control) { return static_cast<const TWinPeer*>(control->Peer())->Handle(); }

// The program's two forms on the Win32 backend; reports and the halt are caught.
class Win32Shell : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        application = new TApplication;
        backend = new TWin32Backend;
        application->SetHalter([] {});
        application->SetBackend(backend);
        application->CreateForm(Control_Panel);
        document = new TDocument(*Control_Panel, *Draw3D);
        application->MainForm()->SetVisible(true);
    }
    static void TearDownTestSuite()
    {
        delete application;
        delete document;
        delete backend;
    }

    static inline TApplication* application;
    static inline TWin32Backend* backend;
    static inline TDocument* document;
};

// ---- The clipboard ----

// Returns the bytes the clipboard holds in format, or nothing.
std::optional<std::string> ClipboardBytes(UINT format)
{
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::string> bytes;
    if (const HANDLE block = GetClipboardData(format))
        if (const void* at = GlobalLock(block)) {
            bytes = std::string(static_cast<const char*>(at), GlobalSize(block));
            GlobalUnlock(block);
        }
    CloseClipboard();
    return bytes;
}

// A picture whose every pixel differs from the others: B, G, R from its column and row.
TBitmap Pattern(int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            uint8_t* bgr = bitmap.ScanLine(row) + 3 * column;
            bgr[0] = static_cast<uint8_t>(column), bgr[1] = static_cast<uint8_t>(row), bgr[2] = static_cast<uint8_t>(7 * column + row);
        }
    return bitmap;
}

class CopiedPicture : public Win32Shell, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Widths of every remainder modulo 4: each row of the DIB is padded to 4 bytes on its own.
TEST_P(CopiedPicture, IsOnTheClipboardAsABottomUpDibAndAsPng)
{
    const auto [width, height] = GetParam();
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "and the rest of the file";
    ASSERT_TRUE(backend->CopyPicture(Pattern(width, height), png));
    const std::optional<std::string> dib = ClipboardBytes(CF_DIB);
    ASSERT_TRUE(dib);
    BITMAPINFOHEADER header;
    ASSERT_GE(dib->size(), sizeof header);
    std::memcpy(&header, dib->data(), sizeof header);
    EXPECT_EQ(header.biSize, sizeof header);
    EXPECT_EQ(header.biWidth, width);
    EXPECT_EQ(header.biHeight, height) << "positive: bottom-up";
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    const size_t stride = (3 * width + 3) & ~3;
    ASSERT_GE(dib->size(), sizeof header + stride * height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) // y from the bottom, as the DIB stores it
        for (int x = 0; x < width; ++x) {
            const auto* bgr = reinterpret_cast<const uint8_t*>(dib->data() + sizeof header + stride * y + 3 * x);
            const int row = height - 1 - y;
            wrong += bgr[0] != static_cast<uint8_t>(x) || bgr[1] != static_cast<uint8_t>(row) ||
                     bgr[2] != static_cast<uint8_t>(7 * x + row);
        }
    EXPECT_EQ(wrong, 0);
    const std::optional<std::string> copiedPng = ClipboardBytes(RegisterClipboardFormatW(L"PNG"));
    ASSERT_TRUE(copiedPng);
    EXPECT_EQ(copiedPng->substr(0, png.size()), png); // the block may be rounded up
}

INSTANTIATE_TEST_SUITE_P(Sizes, CopiedPicture,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 5},
                                           std::pair{500, 505}));

TEST_F(Win32Shell, CopiedTextIsOnTheClipboardInUtf16)
{
    ASSERT_TRUE(backend->CopyText(kNetU8));
    const std::optional<std::string> text = ClipboardBytes(CF_UNICODETEXT);
    ASSERT_TRUE(text);
    const std::wstring wide(reinterpret_cast<const wchar_t*>(text->data()), text->size() / sizeof(wchar_t));
    EXPECT_EQ(wide.substr(0, wide.find(L'\0')), kNetWide);
    EXPECT_NE(wide.find(L'\0'), std::wstring::npos) << "ended by a null";
}

// ---- Drops ----

// Returns a drop of the given paths, as the shell builds it: DROPFILES, then each path and a
// null, then one more null.
HDROP DropOf(const std::vector<std::wstring>& paths)
{
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(drop + 1, list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

TEST_F(Win32Shell, FilesDroppedOnTheViewGoToTheImageInOrder)
{
    std::vector<TChosenFile> got;
    Draw3D->Image->OnFilesDropped = [&](TControl*, const std::vector<TChosenFile>& files) { got = files; };
    const HWND image = WindowOf(Draw3D->Image);
    EXPECT_TRUE(GetWindowLongW(image, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "the shell drops only on a window that accepts files";
    SendMessageW(image, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({L"C:\\nets\\" + kNetWide, L"Z:\\tmp\\b.cpt"})), 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Name, kNetU8);
    EXPECT_EQ(got[0].Path, "C:\\nets\\" + kNetU8);
    EXPECT_FALSE(got[0].Contents);
    EXPECT_EQ(got[1].Name, "b.cpt");
    EXPECT_EQ(got[1].Path, "Z:\\tmp\\b.cpt");
    Draw3D->Image->OnFilesDropped = nullptr;
}

TEST_F(Win32Shell, NoDropIsTakenWhileTheFormsAreHeldBack)
{
    int drops = 0;
    Draw3D->Image->OnFilesDropped = [&](TControl*, const std::vector<TChosenFile>&) { ++drops; };
    {
        const THeldWindows held;
        EXPECT_FALSE(IsWindowEnabled(WindowOf(Draw3D)));
        EXPECT_FALSE(IsWindowEnabled(WindowOf(Control_Panel)));
        SendMessageW(WindowOf(Draw3D->Image), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({L"C:\\a.cpt"})), 0);
    }
    EXPECT_EQ(drops, 0);
    EXPECT_TRUE(IsWindowEnabled(WindowOf(Draw3D)) && IsWindowEnabled(WindowOf(Control_Panel))) << "enabled again";
    SendMessageW(WindowOf(Draw3D->Image), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({L"C:\\a.cpt"})), 0);
    EXPECT_EQ(drops, 1);
    Draw3D->Image->OnFilesDropped = nullptr;
}

// ---- The command line ----

struct CommandLineCase {
    const wchar_t* line;
    std::vector<std::string> arguments;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesTheArgumentsAfterTheProgramInUtf8)
{
    EXPECT_EQ(ArgumentsOf(GetParam().line), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(CommandLineCase{L"patchjoin.exe", {}},
                      CommandLineCase{L"patchjoin.exe net.cpt", {"net.cpt"}},
                      CommandLineCase{L"\"C:\\Program Files\\patchjoin.exe\" \"my net.cpt\"", {"my net.cpt"}},
                      CommandLineCase{L"patchjoin.exe  a.cpt\t b.cpt ", {"a.cpt", "b.cpt"}},
                      CommandLineCase{L"patchjoin.exe r\u00e9seau\u20ac\U0001F600.cpt", {"r\xc3\xa9seau\xe2\x82\xac\xf0\x9f\x98\x80.cpt"}},
                      CommandLineCase{L"patchjoin.exe a\\\"b \"c\\\\\" d", {"a\"b", "c\\", "d"}}));

// ---- The file dialogs ----

TEST(DialogFilter, NamesTheKindAndItsPatternsEachEndedByANull)
{
    using namespace std::string_literals; // L"..."s keeps the nulls inside
    EXPECT_EQ(DialogFilter({"Control nets", {"cpt"}}), L"Control nets (*.cpt)\0*.cpt\0\0"s);
    EXPECT_EQ(DialogFilter({"Pictures", {"png", "bmp", "svg"}}), L"Pictures (*.png;*.bmp;*.svg)\0*.png;*.bmp;*.svg\0\0"s);
}

// The control ids of the explorer-style dialog: the file name's combo box, and the older edit.
constexpr int kFileNameCombo = 0x47C, kFileNameEdit = 0x480;

// A user at the dialogs: every 50 ms, while this object lives, looks for a window of the
// program's thread that is no form of the program's: a file dialog gets answer (types a name,
// or cancels when it is empty); any other box (a question, a warning) gets boxAnswer's button.
class DialogUser {
public:
    DialogUser(std::wstring answer, int boxAnswer) : answer_(std::move(answer)), boxAnswer_(boxAnswer)
    {
        current = this;
        timer_ = SetTimer(nullptr, 0, 50, &DialogUser::Look);
    }
    ~DialogUser()
    {
        KillTimer(nullptr, timer_);
        current = nullptr;
    }
    std::vector<std::string> seen;     // "dialog" or "box", in order
    bool formsHeld = false;            // whether both forms were disabled while the dialog was open

private:
    static VOID CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) noexcept { if (current) EnumThreadWindows(GetCurrentThreadId(), Answer, 0); }

    static BOOL CALLBACK Answer(HWND window, LPARAM) noexcept
    {
        DialogUser& user = *current;
        if (!IsWindowVisible(window) || TWinPeer::Of(window) || !IsWindowEnabled(window)) return TRUE;
        wchar_t name[16] = L"";
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770") return TRUE;
        const HWND field = GetDlgItem(window, kFileNameCombo) ? GetDlgItem(window, kFileNameCombo) : GetDlgItem(window, kFileNameEdit);
        if (!field) {
            user.seen.push_back("box");
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(user.boxAnswer_, BN_CLICKED), 0);
            return FALSE;
        }
        user.seen.push_back("dialog");
        user.formsHeld = !IsWindowEnabled(WindowOf(Draw3D)) && !IsWindowEnabled(WindowOf(Control_Panel));
        SetWindowTextW(field, user.answer_.c_str());
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(user.answer_.empty() ? IDCANCEL : IDOK, BN_CLICKED), 0);
        user.answer_.clear(); // a second look at the same dialog (after a box) cancels it
        return FALSE;
    }

    static inline DialogUser* current = nullptr;
    std::wstring answer_;
    int boxAnswer_;
    UINT_PTR timer_ = 0;
};

// A folder of its own with a net file of a non-ASCII name in it.
class FileDialogs : public Win32Shell {
protected:
    void SetUp() override
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = fs::temp_directory_path() / ("patchjoin-dialog-test-" + std::to_string(now));
        fs::create_directory(folder);
        std::ofstream(folder / kNetWide) << "net\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::wstring In(const std::wstring& name) const { return (folder / name).wstring(); }
    static std::string U8(const std::wstring& path) { const std::u8string u8 = fs::path(path).u8string(); return {u8.begin(), u8.end()}; }

    fs::path folder;
};

struct DialogCase {
    const char* what;
    bool save;
    const wchar_t* typed;      // in the folder; empty: cancel
    int boxAnswer;             // the button a box in between gets
    std::vector<std::string> seen;
    const wchar_t* chosen;     // in the folder; null: none
};

class FileDialog : public FileDialogs, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FileDialog, GivesWhatTheUserChoseInUtf8)
{
    const DialogCase& c = GetParam();
    const fs::path before = fs::current_path();
    const std::wstring typed = *c.typed ? In(c.typed) : L"";
    std::vector<std::string> chosen;
    DialogUser user(typed, c.boxAnswer);
    const TFileKind kind{"Control nets", {"cpt"}};
    if (c.save) backend->ChooseFileToSave(kind, "net.cpt", [&](const std::string& path) { chosen.push_back(path); });
    else backend->ChooseFileToOpen(kind, [&](const TChosenFile& file) {
        EXPECT_EQ(file.Name, file.Path);
        chosen.push_back(file.Path);
    });
    EXPECT_EQ(user.seen, c.seen);
    EXPECT_TRUE(user.formsHeld) << "both forms are held back while the dialog is open";
    EXPECT_TRUE(IsWindowEnabled(WindowOf(Draw3D)) && IsWindowEnabled(WindowOf(Control_Panel))) << "and enabled after it";
    EXPECT_EQ(chosen, c.chosen ? std::vector<std::string>{U8(In(c.chosen))} : std::vector<std::string>{});
    EXPECT_EQ(fs::current_path(), before) << "the working folder stays";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FileDialog,
    ::testing::Values(
        DialogCase{"OpenExisting", false, kNetWide.c_str(), IDOK, {"dialog"}, kNetWide.c_str()},
        DialogCase{"OpenCancelled", false, L"", IDOK, {"dialog"}, nullptr},
        // The dialog says the file does not exist and stays open; the user then cancels.
        DialogCase{"OpenMissing", false, L"missing.cpt", IDOK, {"dialog", "box", "dialog"}, nullptr},
        DialogCase{"SaveAddsTheExtension", true, L"new net", IDOK, {"dialog"}, L"new net.cpt"},
        DialogCase{"SaveKeepsAnExtension", true, L"new.txt", IDOK, {"dialog"}, L"new.txt"},
        DialogCase{"SaveOverAFileAsks", true, kNetWide.c_str(), IDYES, {"dialog", "box"}, kNetWide.c_str()},
        DialogCase{"SaveOverAFileRefused", true, kNetWide.c_str(), IDNO, {"dialog", "box", "dialog"}, nullptr},
        DialogCase{"SaveCancelled", true, L"", IDOK, {"dialog"}, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
