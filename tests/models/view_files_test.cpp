// The view's files on the recording window system: nets loaded from the menu, dropped and named
// at start, nets and pictures saved, the picture copied; the dialogs' answers given during the
// call or later, cancelled, refused, and while the error box is open.
#include "view_program.h"

#include "Formats/NetFile.h"
#include "Formats/ViewFiles.h"
#include "Outputs/PictureFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Returns a net of 6 x 7 points (12 patches) unlike the design net: a wave over a grid.
TNet OtherNet()
{
    TNet net(6, 7);
    // X runs from -200 to 252.5 and Y from -210 to 210, while Z alternates between -30 and 30.25
    // like a chessboard.
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) net.At(r, c) = {r * 90.5 - 200, c * 70.0 - 210, (r + c) % 2 * 60.25 - 30};
    return net;
}

// The eight bytes that open every PNG file. The P after \x89 is no hexadecimal digit and so ends
// the escape.
const std::string kPng = "\x89PNG\r\n\x1a\n";

// The ways a net file comes in.
enum class TRoute { MenuPath, MenuContents, MenuAnsweredLater, Drop, DropOfSeveral, StartArgument };

// The name also becomes the last part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct LoadCase {
    const char* name;
    TRoute route;
};

// GoogleTest finds this by its name and argument type and prints the case with it; otherwise it
// would show the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs one test body over several ways of bringing in a net, so that each route has to end in the
// same net, view, picture and undo step.
class LoadNet : public ViewProgram, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Brings the file called name holding text in by the route.
    void BringIn(TRoute route, const std::string& name, const std::string& text)
    {
        // Written for every route, but the routes that hand over contents leave the path empty and
        // pass the text itself.
        const std::string path = WriteFile(name, text);
        switch (route) {
        case TRoute::MenuPath: backend.fileToOpen = TChosenFile{name, path, std::nullopt}; return Choose(kLoadNetCaption);
        case TRoute::MenuContents: backend.fileToOpen = TChosenFile{name, "", text}; return Choose(kLoadNetCaption);
        case TRoute::MenuAnsweredLater:
            // With this set, choosing the item only asks for a file; the net comes in when Answer
            // is called, outside the menu command.
            backend.answersLater = true;
            backend.fileToOpen = TChosenFile{name, "", text};
            Choose(kLoadNetCaption);
            EXPECT_TRUE(G().Net() == DesignNet()) << "nothing before the answer";
            return backend.Answer();
        case TRoute::Drop: return Image().FilesDropped({{name, path, std::nullopt}});
        case TRoute::DropOfSeveral:
            // The net file stands second and has its extension in capitals. The third also has the
            // right extension but holds no net, so a loader that went on to it would report a
            // fault, and the test expects none.
            return Image().FilesDropped({{"notes.txt", WriteFile("notes.txt", text), std::nullopt},
                                         {"UPPER.CPT", path, std::nullopt},
                                         {"later.cpt", "", std::string("not a net")}});
        case TRoute::StartArgument: return G().Commands().OpenStartArguments({path});
        }
    }
};

TEST_P(LoadNet, TheNetBecomesCurrentAsOneChangeFittedAndDrawnOnce)
{
    const TNet net = OtherNet();
    BringIn(GetParam().route, "UPPER.CPT", NetText(net));
    EXPECT_EQ(application.FaultCount(), 0);
    ASSERT_TRUE(G().Net() == net);
    // Loading counts as a single step, so the one Ctrl+Z below is enough to bring the design net
    // back.
    EXPECT_EQ(G().UndoCount(), 1u);
    EXPECT_EQ(backend.repaints, 1) << "one drawing for the whole event";
    // Kept as the reference for the rest of the test: the edits must show these texts after the
    // undo and again after the separate calls at the end.
    const std::vector<std::string> fitted = EditTexts();
    const std::vector<uint8_t> picture = PictureBytes();
    // Start draws from the texts in the edits, so an equal picture shows that the fitted window
    // was written there without loss.
    Panel().Start_Button->Click();
    EXPECT_EQ(PictureBytes(), picture) << "Start draws the same for the edits shown";

    Draw3D->KeyDown(TKeyCode::Z, {.Ctrl = true});
    EXPECT_TRUE(G().Net() == DesignNet()) << "Ctrl+Z gives the net before back";
    EXPECT_EQ(EditTexts(), fitted) << "the view stays: changes of the view are not undone";
    // The same as making the net current and fitting the view, each on its own.
    Panel().EditX1->SetText("-3");
    // The edit was set to -3 just before, so the fitted texts can return only if FitView works the
    // window out again.
    G().Commands().ChangeNet(net);
    G().View().FitView();
    EXPECT_EQ(EditTexts(), fitted);
    EXPECT_EQ(PictureBytes(), picture);
}

INSTANTIATE_TEST_SUITE_P(Routes, LoadNet,
                         ::testing::Values(LoadCase{"MenuPath", TRoute::MenuPath},
                                           LoadCase{"MenuContents", TRoute::MenuContents},
                                           LoadCase{"MenuAnsweredLater", TRoute::MenuAnsweredLater},
                                           LoadCase{"Drop", TRoute::Drop},
                                           LoadCase{"DropOfSeveralTheFirstNetFile", TRoute::DropOfSeveral},
                                           LoadCase{"StartArgument", TRoute::StartArgument}),
                         [](const auto& info) { return std::string(info.param.name); });

class ViewFiles : public ViewProgram {
protected:
    // Returns the message of the last error box, or "" when there was none.
    std::string LastReport() const
    {
        // Searches from the newest call back, so earlier reports do not matter. The cut is at the
        // first ": ", which ends the program's name: "report Patchjoin: cannot load net from
        // 'a.cpt': x" gives "cannot load net from 'a.cpt': x", with its own colon kept.
        for (auto call = backend.calls.rbegin(); call != backend.calls.rend(); ++call)
            if (call->starts_with("report ")) return call->substr(call->find(": ") + 2);
        return "";
    }
};

TEST_F(ViewFiles, ARefusedNetLeavesEverythingAsItWasWithOneBoxThatSaysWhy)
{
    const std::string missing = (Dir() / "missing.cpt").string();
    // A folder named like a net file passes the check of the extension, so the refusal has to come
    // from reading it.
    std::filesystem::create_directories(Dir() / "folder.cpt");
    const std::string folder = (Dir() / "folder.cpt").string();
    // The same path is dropped below under the names x.png and cpt, where the name given with the
    // drop decides, not the extension in the path.
    const std::string bad = WriteFile("bad.cpt", "1, 2, 3\n");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message; // the whole message, or its start when it ends in ": "
    };
    // The actions capture the strings above by reference and run only in the loop below, in this
    // order and on the same view.
    const std::vector<Case> cases = {
        {"text that is no net", [&] { backend.fileToOpen = TChosenFile{"bad.cpt", "", std::string("1, 2, 3\n")}; Choose(kLoadNetCaption); },
         "cannot load net from 'bad.cpt': "},
        {"bytes beyond the limit, refused before they are read",
         [&] { backend.fileToOpen = TChosenFile{"big.cpt", "", std::string(kMaxNetFileSize + 1, ' ')}; Choose(kLoadNetCaption); },
         "cannot load net from 'big.cpt': the file is larger than 1 MiB."},
        {"a missing file", [&] { backend.fileToOpen = TChosenFile{"missing.cpt", missing, std::nullopt}; Choose(kLoadNetCaption); },
         "cannot load net from 'missing.cpt': "},
        {"a folder", [&] { Image().FilesDropped({{"folder.cpt", folder, std::nullopt}}); }, "cannot load net from 'folder.cpt': "},
        {"a drop without a net file", [&] { Image().FilesDropped({{"x.png", bad, std::nullopt}, {"cpt", bad, std::nullopt}}); },
         "cannot load net from 'x.png': not a net file (.cpt)."},
        {"a bad file dropped", [&] { Image().FilesDropped({{"bad.cpt", bad, std::nullopt}}); }, "cannot load net from 'bad.cpt': "},
        {"a bad start file", [&] { G().Commands().OpenStartArguments({missing}); }, "cannot load net from '" + missing + "': "},
        {"a name without a picture extension", [&] { backend.nameToSave = "picture"; Choose(kSavePictureCaption); },
         "cannot save the picture as 'picture': the name must end in .png, .bmp or .svg."},
        {"an unknown picture extension", [&] { backend.nameToSave = "p.jpeg"; Choose(kSavePictureCaption); },
         "cannot save the picture as 'p.jpeg': the name must end in .png, .bmp or .svg."},
        {"a picture into a missing folder",
         [&] { backend.nameToSave = (Dir() / "none" / "p.png").string(); Choose(kSavePictureCaption); }, "cannot write '"},
        {"a net into a missing folder", [&] { backend.nameToSave = (Dir() / "none" / "n.cpt").string(); Choose(kSaveNetCaption); },
         ""},
        {"an SVG of a picture of pixels",
         [&] {
             TShadeSettings zebra;
             zebra.Mode = TShadeMode::Zebra;
             G().Shading().SetSettings(zebra);
             backend.nameToSave = "z.SVG";
             Choose(kSavePictureCaption);
             // Puts the default settings back, because the loop compares the picture after each
             // case with the one taken before them all.
             G().Shading().SetSettings({});
         },
         "cannot save the picture as 'z.SVG': \"Zebra\" draws a picture of pixels, which an SVG does not hold; save it as .png or .bmp."},
    };
    // Taken before the first refusal; each case must leave exactly this picture.
    const std::vector<uint8_t> picture = PictureBytes();
    int faults = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.repaints = 0;
        EXPECT_NO_THROW(c.act());
        // The application's count runs on through the cases, so the expected count grows by one
        // with each: a second box or a missing one shows at the case that caused it.
        EXPECT_EQ(application.FaultCount(), ++faults) << "one box";
        const std::string message = LastReport();
        // An expected text that ends in a colon and blank, or in an opening quote, is only the
        // start of the message, as the rest depends on the path or the system. Other texts must
        // match whole, and an empty one leaves just the final full stop to check.
        if (c.message.ends_with(": ") || c.message.ends_with("'")) {
            EXPECT_TRUE(message.starts_with(c.message)) << message;
        } else if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_TRUE(message.ends_with(".")) << message;
        EXPECT_TRUE(G().Net() == DesignNet());
        EXPECT_EQ(G().UndoCount(), 0u);
        EXPECT_EQ(PictureBytes(), picture);
    }
    // A save that fails must not have created the folder it was asked to write into.
    EXPECT_FALSE(std::filesystem::exists(Dir() / "none"));
}

TEST_F(ViewFiles, CancelledDialogsDoNothing)
{
    // The backend was given neither a file to open nor a name to save under, so each dialog ends
    // as if cancelled.
    for (const char* caption : {kLoadNetCaption, kSaveNetCaption, kSavePictureCaption}) Choose(caption);
    std::vector<std::string> dialogs;
    for (const std::string& call : backend.calls)
        if (call.starts_with("open ") || call.starts_with("save ")) dialogs.push_back(call);
    // Compares the whole list, which proves one dialog for each command as well as its filter and
    // the name it suggests.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"open Control nets *.cpt", "save Control nets *.cpt as net.cpt",
                                                 "save Pictures *.png *.bmp *.svg as patchjoin.png"}));
    EXPECT_EQ(backend.repaints, 0);
    EXPECT_EQ(application.FaultCount(), 0);
    EXPECT_TRUE(backend.downloads.empty());
}

TEST_F(ViewFiles, AnAnswerThatComesWhileTheErrorBoxIsOpenIsNotTaken)
{
    backend.boxWaits = false;
    backend.answersLater = true;
    backend.fileToOpen = TChosenFile{"net.cpt", "", NetText(OtherNet())};
    Choose(kLoadNetCaption);
    // The open dialog is still waiting for its answer when this drop, refused for its name, brings
    // up the error box.
    Image().FilesDropped({{"x.png", "", std::string()}});
    ASSERT_TRUE(application.ErrorBoxOpen());
    backend.Answer();
    EXPECT_TRUE(G().Net() == DesignNet());
    // The one fault is the drop's: the answer that was not taken adds none.
    EXPECT_EQ(application.FaultCount(), 1);
    application.ErrorBoxClosed();
    // Asks again with a new dialog, now that the box is closed.
    Choose(kLoadNetCaption);
    backend.Answer();
    EXPECT_TRUE(G().Net() == OtherNet()) << "once the box is closed, the next answer is taken";
}

TEST_F(ViewFiles, ALateAnswerThatFailsIsReportedByItselfInOneBox)
{
    backend.answersLater = true;
    backend.fileToOpen = TChosenFile{"bad.cpt", "", std::string("#\n")};
    Choose(kLoadNetCaption);
    // The answer arrives after the menu command has returned, so that command can no longer report
    // a failure; it must be reported on the way and not thrown into the window system.
    EXPECT_NO_THROW(backend.Answer());
    EXPECT_EQ(application.FaultCount(), 1);
}

TEST_F(ViewFiles, ANetThatCannotBeFittedIsTakenAndItsFaultReportedOnce)
{
    // All twenty points coincide, so the text is a valid net and only the fitting of the view
    // fails.
    TNet point(5, 4); // every patch point at the origin: a box of no width
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) point.At(r, c) = {0, 0, 0};
    backend.fileToOpen = TChosenFile{"point.cpt", "", NetText(point)};
    Choose(kLoadNetCaption);
    EXPECT_EQ(application.FaultCount(), 1) << "a window of no width: the drawing divides by zero";
    // The net is current although the fit failed, and the undo below shows that its step was
    // recorded too.
    EXPECT_TRUE(G().Net() == point);
    Draw3D->KeyDown(TKeyCode::Z, {.Ctrl = true});
    EXPECT_TRUE(G().Net() == DesignNet());
}

TEST_F(ViewFiles, MoreThanOneStartArgumentOpensTheFirstAndNamesTheOthersInOneBox)
{
    const std::string path = WriteFile("first.cpt", NetText(OtherNet()));
    // The line break in the last name must appear in the message as a backslash and an n, which
    // keeps the report on one line.
    G().Commands().OpenStartArguments({path, "b.cpt", "c\nd.cpt"});
    // The surplus arguments do not stop the first file from being loaded, though they cause a
    // fault report.
    EXPECT_TRUE(G().Net() == OtherNet());
    EXPECT_EQ(application.FaultCount(), 1);
    EXPECT_EQ(LastReport(), "patchjoin opens one net file, '" + path + "'; ignored: 'b.cpt', 'c\\nd.cpt'.");
}

TEST_F(ViewFiles, NoStartArgumentDrawsNothing)
{
    G().Commands().OpenStartArguments({});
    EXPECT_EQ(backend.repaints, 0);
    EXPECT_EQ(application.FaultCount(), 0);
}

TEST_F(ViewFiles, SavedNetsReadBackBitForBitFromAFileOrADownload)
{
    TNet net = OtherNet();
    // Hard numbers for a text format: 0.1 has no exact binary form, -1e-300 needs its exponent,
    // and 123456789.125 needs twelve digits. A writer that rounds to fewer digits would fail the
    // comparison below.
    net.At(0, 0) = {0.1, -1e-300, 123456789.125};
    G().Commands().ChangeNet(net);
    backend.nameToSave = (Dir() / "saved.cpt").string();
    Choose(kSaveNetCaption);
    const TNetReading reading = ParseNet(FileBytes(Dir() / "saved.cpt"));
    // Stops here when there is no net, since the next line dereferences it; the reading's Problem
    // then says why.
    ASSERT_TRUE(reading.Net) << reading.Problem;
    EXPECT_TRUE(*reading.Net == net);
    backend.savesByDownload = true;
    backend.nameToSave = "mine.cpt";
    Choose(kSaveNetCaption);
    ASSERT_EQ(backend.downloads.size(), 1u);
    EXPECT_EQ(backend.downloads[0].first, "mine.cpt");
    // Both ways of saving must give the same bytes, so the download is compared with the file
    // written before it.
    EXPECT_EQ(backend.downloads[0].second, FileBytes(Dir() / "saved.cpt"));
    EXPECT_EQ(application.FaultCount(), 0);
}

TEST_F(ViewFiles, SavePictureTakesTheFormatFromTheExtensionInAnyCaseAndWritesWhatDownloadsGive)
{
    struct Case {
        const char* name;
        std::string start;
    };
    // Each name has its extension in a different mix of cases, paired with the first bytes of the
    // format it must choose.
    const std::vector<Case> cases = {{"a.png", kPng}, {"B.BMP", "BM"}, {"c.Svg", "<?xml"}};
    backend.savesByDownload = true;
    for (const Case& c : cases) {
        backend.nameToSave = c.name;
        Choose(kSavePictureCaption);
    }
    // The downloads are collected first and then serve as the reference for the files; the view
    // does not change between the two rounds, so the bytes have to agree.
    backend.savesByDownload = false;
    ASSERT_EQ(backend.downloads.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(backend.downloads[i].first, cases[i].name);
        EXPECT_TRUE(backend.downloads[i].second.starts_with(cases[i].start));
        backend.nameToSave = (Dir() / cases[i].name).string();
        Choose(kSavePictureCaption);
        // Compares the whole contents, not just the first bytes: the route by a file must add or
        // change nothing.
        EXPECT_EQ(FileBytes(Dir() / cases[i].name), backend.downloads[i].second);
    }
    EXPECT_EQ(application.FaultCount(), 0);
}

TEST_F(ViewFiles, CopyPictureFromTheMenuAndCtrlCPutsThePngOfThePictureShown)
{
    Choose(kCopyPictureCaption);
    EXPECT_TRUE(Draw3D->KeyDown(TKeyCode::C, {.Ctrl = true}));
    EXPECT_FALSE(Draw3D->KeyDown(TKeyCode::C, {}));
    EXPECT_FALSE(Draw3D->KeyDown(TKeyCode::C, {.Ctrl = true, .Alt = true}));
    // Two copies, one from the menu and one from Ctrl+C: the plain C and Ctrl+Alt+C above must
    // have copied nothing.
    ASSERT_EQ(backend.copiedPngs.size(), 2u);
    EXPECT_EQ(backend.copiedPngs[0], backend.copiedPngs[1]);
    // A saved PNG serves as a third view of the same picture, to be compared with the copied one
    // byte for byte.
    backend.savesByDownload = true;
    backend.nameToSave = "p.png";
    Choose(kSavePictureCaption);
    ASSERT_EQ(backend.downloads.size(), 1u);
    EXPECT_EQ(backend.downloads[0].second, backend.copiedPngs[0]) << "the picture shown is the state drawn afresh";
    // From here the clipboard refuses the picture, which must end in one report and not pass in
    // silence.
    backend.clipboardTakes = false;
    Draw3D->KeyDown(TKeyCode::C, {.Ctrl = true});
    EXPECT_EQ(application.FaultCount(), 1);
    EXPECT_EQ(LastReport(), "cannot copy the picture: the clipboard cannot take it.");
}

TEST(ViewFileNames, NetFilesAreTheCptOnesInAnyCase)
{
    struct Case {
        const char* name;
        bool net;
    };
    // Only the last extension counts, so the dot in the folder's name does no harm and a.cpt.png
    // is refused. A name that is nothing but the extension, .cpt, is no net file either, and a_cpt
    // shows that a real dot is needed.
    const std::vector<Case> cases = {{"a.cpt", true}, {"B.CPT", true}, {"dir.x/c.Cpt", true}, {".cpt", false},
                                     {"cpt", false},  {"a.cpt.png", false}, {"a.cpta", false}, {"a_cpt", false}};
    for (const Case& c : cases) EXPECT_EQ(IsNetFileName(c.name), c.net) << c.name;
}

} // namespace
