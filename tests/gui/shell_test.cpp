// The Qt backend's services to the program: its file dialogs (their filters, the name proposed,
// the default suffix, the path handed back as UTF-8, a cancel that calls nothing, and the other
// windows blocked while one is open) and the clipboard (the picture's exact pixels, the program's
// own PNG bytes, text).
#include "qt_panel.h"

#include "Formats/ViewFiles.h"
#include "Outputs/ImageFiles.h"
#include "platform/menus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// What the user does in the file dialog: types a name (relative to the folder) and presses Return, or presses Escape.
struct UserInDialog {
    std::optional<std::string> typed; // none: Escape
};

// What the dialog showed when it opened.
struct DialogSeen {
    bool opened = false;
    QStringList filters;
    QString proposedName, defaultSuffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool modal = false;
};

// Drives modal dialogs from inside. A test arms WhenTheDialogOpens, then makes the backend call
// that blocks until the dialog closes, and afterwards reads seen and whatever its callback
// collected.
class Shell : public QtPanel {
protected:
    void SetUp() override
    {
        QtPanel::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // Runs during the next file dialog, once it shows: notes what it shows, runs during(dialog), then acts as user.
    void WhenTheDialogOpens(const UserInDialog& user, std::function<void(QFileDialog&)> during = {})
    {
        // The call that opens the dialog does not return until it closes, so the user's part must
        // run from the dialog's own event loop. A timer started beforehand does that, looking
        // every 10 ms until a visible file dialog is the active modal widget.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, user, during] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // The timer is stopped before anything else happens, because during and the key clicks
            // may process events and would otherwise start this handler again. Deletion is
            // deferred since the handler is still running on the timer's signal.
            poll->deleteLater();
            poll->stop();
            // This is the object name of the name field in Qt's own dialog. If it isn't found,
            // seen gets "?" as the proposed name and the dialog is cancelled with Escape.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            seen = {true, dialog->nameFilters(), name ? name->text() : "?", dialog->defaultSuffix(),
                    dialog->acceptMode(), dialog->isModal()};
            if (during) during(*dialog);
            if (!user.typed || !name) return QTest::keyClick(dialog, Qt::Key_Escape);
            // The full path is entered, so the result does not depend on the folder the dialog
            // starts in.
            name->setText(folder.filePath(QString::fromStdString(*user.typed)));
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible()) dialog->reject(); // a name the dialog does not take must not hang the test
        });
        poll->start(10);
    }

    QString InFolder(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    DialogSeen seen;
};

const TFileKind kNets{"Control nets", {"cpt"}};
// The order of the extensions matters: the filter lists them as given, and the save test expects
// the first, "png", as the default suffix.
const TFileKind kPictures{"Pictures", {"png", "bmp", "svg"}};

struct OpenCase {
    const char* what;
    TFileKind kind;
    const char* existing; // the file in the folder
    UserInDialog user;
    QString filter;
    const char* chosen; // within the folder; null: nothing is chosen
};

TEST_F(Shell, TheOpenDialogOffersTheKindAndHandsBackTheChosenPathAsUtf8OrNothingOnACancel)
{
    const OpenCase cases[] = {
        {"a net", kNets, "net.cpt", {"net.cpt"}, "Control nets (*.cpt)", "net.cpt"},
        {"a name beyond ASCII", kNets, "Fl\u00e4che \u20ac.cpt", {"Fl\u00e4che \u20ac.cpt"}, "Control nets (*.cpt)",
         "Fl\u00e4che \u20ac.cpt"},
        {"several extensions", kPictures, "p.bmp", {"p.bmp"}, "Pictures (*.png *.bmp *.svg)", "p.bmp"},
        {"a cancel", kNets, "net.cpt", {}, "Control nets (*.cpt)", nullptr},
    };
    for (const OpenCase& c : cases) {
        // The file is created before the dialog opens, so the typed name refers to an existing
        // file. It can stay empty, as only its path is handed back.
        QFile file(InFolder(c.existing));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.what;
        file.close();
        std::vector<TChosenFile> chosen;
        // Arming comes before the call: once ChooseFileToOpen has been entered, nothing after it
        // in this body runs until the dialog is closed.
        WhenTheDialogOpens(c.user);
        backend.ChooseFileToOpen(c.kind, [&](const TChosenFile& f) { chosen.push_back(f); });
        ASSERT_TRUE(seen.opened) << c.what;
        EXPECT_EQ(seen.filters, QStringList{c.filter}) << c.what;
        EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen) << c.what;
        EXPECT_TRUE(seen.modal) << c.what;
        if (!c.chosen) {
            EXPECT_TRUE(chosen.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(chosen.size(), 1u) << c.what << ": the callback runs once, before the call returns";
        const std::string path = InFolder(c.chosen).toUtf8().toStdString();
        EXPECT_EQ(chosen[0].Path, path) << c.what;
        // Here Name carries the full path, the same as Path, whereas a dropped file's Name is only
        // its last part, such as "wave.cpt".
        EXPECT_EQ(chosen[0].Name, path) << c.what;
        EXPECT_FALSE(chosen[0].Contents) << c.what << ": the program reads the file itself";
    }
}

// The suffix is what the dialog adds to a name typed without an extension: "homework" becomes
// "homework.cpt". A typed extension wins over it, so "slide.svg" stays as it is although the
// default is "png".
struct SaveCase {
    const char* what;
    TFileKind kind;
    const char* suggested;
    UserInDialog user;
    const char* suffix;
    const char* chosen;
};

TEST_F(Shell, TheSaveDialogProposesTheNameAddsTheDefaultSuffixAndHandsBackThePathOrNothing)
{
    const SaveCase cases[] = {
        {"the name typed without an extension", kNets, "net.cpt", {"homework"}, "cpt", "homework.cpt"},
        {"the name typed with its extension", kNets, "net.cpt", {"a.cpt"}, "cpt", "a.cpt"},
        {"another extension of the kind", kPictures, "patchjoin.png", {"slide.svg"}, "png", "slide.svg"},
        {"a name beyond ASCII", kPictures, "Bild.png", {"\u00dcbung.bmp"}, "png", "\u00dcbung.bmp"},
        {"a cancel", kNets, "net.cpt", {}, "cpt", nullptr},
    };
    for (const SaveCase& c : cases) {
        std::vector<std::string> chosen;
        WhenTheDialogOpens(c.user);
        backend.ChooseFileToSave(c.kind, c.suggested, [&](const std::string& path) { chosen.push_back(path); });
        ASSERT_TRUE(seen.opened) << c.what;
        EXPECT_EQ(seen.proposedName.toStdString(), c.suggested) << c.what;
        EXPECT_EQ(seen.defaultSuffix.toStdString(), c.suffix) << c.what;
        EXPECT_EQ(seen.mode, QFileDialog::AcceptSave) << c.what;
        EXPECT_TRUE(seen.modal) << c.what;
        if (!c.chosen) {
            EXPECT_TRUE(chosen.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(chosen, std::vector<std::string>{InFolder(c.chosen).toUtf8().toStdString()}) << c.what;
        EXPECT_FALSE(QFile::exists(InFolder(c.chosen))) << c.what << ": the program writes the file, not the dialog";
    }
}

TEST_F(Shell, WhileAFileDialogIsOpenTheProgramsWindowsTakeNoInput)
{
    QWindow* view = Widget(Draw3D)->windowHandle();
    ASSERT_NE(view, nullptr);
    std::vector<std::pair<double, double>> presses;
    // Records the clicks that reach the image, in the image's own coordinates; the click sent at
    // its point (40, 50) must arrive as exactly that.
    Draw3D->Image->OnMouseDown = [&](TControl*, TMouseButton, TShiftState, double x, double y) { presses.push_back({x, y}); };
    const QPoint at = Widget(Draw3D->Image)->mapTo(Widget(Draw3D), QPoint(40, 50));
    WhenTheDialogOpens({}, [&](QFileDialog&) {
        // Through the window system, as the user's click comes, not straight to the widget.
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::keyClick(view, Qt::Key_Home);
    });
    Retype(Control_Panel->EditX1, "-5"); // Home would reset it to -3
    backend.ChooseFileToOpen(kNets, [](const TChosenFile&) {});
    ASSERT_TRUE(seen.opened);
    EXPECT_TRUE(presses.empty()) << "a click on the view while the dialog is open is not taken";
    // The same click and key are repeated after the dialog has closed. Without this counterpart,
    // the empty list above could just as well mean that the events never hit the image.
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    EXPECT_EQ(presses, (std::vector<std::pair<double, double>>{{40, 50}})) << "once it is closed, the view takes the click";
    // Has to be read before the next Home, which resets the field to -3.
    EXPECT_EQ(Control_Panel->EditX1->Text(), "-5") << "nor a key";
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(Control_Panel->EditX1->Text(), "-3") << "once it is closed, the view takes the key";
}

TEST_F(Shell, AMenuItemThatOpensADialogRunsOnceTheMenusOwnHandlingIsDone)
{
    // The dialog's event loop may delete the closed menu: the item's handler must not run inside QMenu's code.
    TPopupMenu menu;
    int opened = 0;
    // True only while the two key clicks below are being handled. An item run directly from the
    // menu's key handling would find it set and fail the check in the handler.
    bool insideKeyPress = false;
    menu.Add({"Load net", false, false, true, [&] {
                  EXPECT_FALSE(insideKeyPress) << "the item runs outside QMenu's handling of the key";
                  ++opened;
                  backend.ChooseFileToOpen(kNets, [](const TChosenFile&) {});
              }});
    // The second round shows that the same TPopupMenu can be opened again after its first menu was
    // closed.
    for (int round = 0; round < 2; ++round) {
        menu.Popup(*Draw3D->Image, 20, 30);
        auto* shown = Widget(Draw3D->Image)->findChild<QMenu*>();
        ASSERT_TRUE(shown && shown->isVisible());
        // Armed before the keys are sent, because the item opens its dialog as soon as the event
        // loop runs it.
        WhenTheDialogOpens({});
        insideKeyPress = true;
        // Down highlights the only item, Return chooses it.
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::keyClick(shown, Qt::Key_Return);
        insideKeyPress = false;
        // The wait runs the event loop, which calls the item. The count goes up before the dialog
        // opens, but it is compared only after the loop has returned, so the dialog is over by
        // then and seen is filled in.
        QTRY_COMPARE(opened, round + 1);
        EXPECT_TRUE(seen.opened);
        EXPECT_FALSE(menu.Showing());
        // Carries out pending deleteLater calls now, so that findChild in the next round cannot
        // come upon a closed menu still waiting for deletion.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Returns the bitmap's PNG file bytes, as the program writes them.
std::string PngOf(const TBitmap& bitmap)
{
    char* bytes = nullptr;
    size_t size = 0;
    // The memory stream puts its final address and length into bytes and size when it is flushed
    // or closed, so fclose must come before the string is built. The buffer then belongs to the
    // caller, hence the free, which accepts null if the stream could not be opened. A failure
    // gives an empty string.
    std::FILE* stream = open_memstream(&bytes, &size);
    const bool written = stream && WritePng(bitmap, stream);
    if (stream) std::fclose(stream);
    std::string png = written ? std::string(bytes, size) : std::string();
    std::free(bytes);
    return png;
}

TEST_F(Shell, TheCopiedPictureIsTheBitmapPixelForPixelAndItsPngFormIsTheProgramsOwnBytes)
{
    Click(Control_Panel->Start_Button);
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    ASSERT_GT(NonWhitePixels(), 1000) << "a picture to copy";
    const std::string png = PngOf(bitmap);
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(backend.CopyPicture(bitmap, png));
    // Taken as a separate QImage, this also serves below as the record of the first picture once
    // the bitmap has been redrawn.
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(bitmap.Width(), bitmap.Height()));
    EXPECT_EQ(DifferingFromBitmap(copied, 0), 0);
    const QByteArray served = QGuiApplication::clipboard()->mimeData()->data("image/png");
    EXPECT_EQ(served.toStdString(), png) << "a program that asks for a PNG gets the same file as a saved picture";
    // Decoding the served bytes checks the PNG itself against the bitmap, not only that two
    // encodings agree.
    EXPECT_EQ(DifferingFromBitmap(QImage::fromData(served, "PNG"), 0), 0);

    Retype(Control_Panel->EditX2, "5");
    Click(Control_Panel->Start_Button);
    // A redraw that changed nothing would make the next check meaningless, so the test stops here
    // in that case.
    ASSERT_NE(DifferingFromBitmap(copied, 0), 0) << "a new picture";
    EXPECT_EQ(QGuiApplication::clipboard()->image(), copied) << "the clipboard holds a copy, not the bitmap itself";
}

TEST_F(Shell, CopyPictureInTheMenuAndCtrlCInTheViewPutTheViewsExactPictureOnTheClipboard)
{
    Click(Control_Panel->Start_Button);
    ASSERT_GT(NonWhitePixels(), 1000);
    QWidget* view = Widget(Draw3D);
    // Both ways must end in the same clipboard content, so they differ only in how the copy is
    // started and share the checks in the loop.
    const struct { const char* how; std::function<void()> copy; } ways[] = {
        {"the menu's Copy picture", [&] {
             QContextMenuEvent press(QContextMenuEvent::Mouse, {30, 40}, view->mapToGlobal(QPoint(30, 40)));
             QApplication::sendEvent(Widget(Draw3D->Image), &press);
             auto* menu = Widget(Draw3D->Image)->findChild<QMenu*>();
             // An ASSERT inside this lambda leaves only the lambda. The loop then goes on to its
             // wait for an image, which fails too, since the clipboard still holds "before".
             ASSERT_TRUE(menu && menu->isVisible());
             // An action's text is the caption, a tab and the key, so only the part before the tab
             // is compared with the caption.
             for (QAction* action : menu->actions())
                 if (action->text().section('\t', 0, 0) == kCopyPictureCaption) menu->setActiveAction(action);
             ASSERT_TRUE(menu->activeAction());
             EXPECT_EQ(menu->activeAction()->text().toStdString(), std::string(kCopyPictureCaption) + "\tCtrl+C")
                 << "the key shown in the shortcut column";
             QTest::keyClick(menu, Qt::Key_Return);
         }},
        {"Ctrl+C in the view", [&] { QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); }},
    };
    for (const auto& way : ways) {
        // Setting text removes the picture left by the previous way; otherwise the wait for an
        // image would be met before this way had copied anything.
        QGuiApplication::clipboard()->setText("before");
        way.copy();
        // Waits instead of checking at once, because a menu item runs from the event loop after
        // the key press has been handled.
        QTRY_VERIFY2(QGuiApplication::clipboard()->mimeData()->hasImage(), way.how);
        const QImage copied = QGuiApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), QSize(500, 505)) << way.how;
        EXPECT_EQ(DifferingFromBitmap(copied, 0), 0) << way.how;
        const QByteArray png = QGuiApplication::clipboard()->mimeData()->data("image/png");
        EXPECT_EQ(png.toStdString(), PngOf(Draw3D->Image->Bitmap())) << way.how << ": the PNG of a saved picture";
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Shell, CopiedTextIsOnTheClipboardAsTheUtf8ItWasGiven)
{
    for (const char* text : {"alfa=45&beta=30&x1=-3", "Fl\u00e4che \u2026 \u20ac", ""}) {
        // A copy that did nothing would leave "before" in place and fail the comparison, whichever
        // text the row gives.
        QGuiApplication::clipboard()->setText("before");
        ASSERT_TRUE(backend.CopyText(text));
        // Comparing UTF-8 bytes catches a text read in another encoding: the umlaut takes two
        // bytes, the ellipsis and the euro sign three each.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8().toStdString(), text);
    }
}

} // namespace
