// Files dragged onto the view, as the window system delivers them to its window: a drag that
// carries files of this machine is taken and its drop reaches the image with each file's name and
// path; any other (a web address, another host's file, plain text) is refused and reaches nothing.
#include "qt_panel.h"

#include "Formats/NetFile.h"
#include "Interaction/Document.h"

#include <QApplication>

#include <cstring>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// One row of the table test: what is dragged and what must arrive. An empty delivered list stands
// for two results at once, a refused enter and a handler that is not called.
struct DropCase {
    const char* what;
    std::vector<const char*> urls; // none: plain text only
    std::vector<std::pair<std::string, std::string>> delivered; // name, path; none: refused
};

class Dropping : public QtPanel {
protected:
    // Sends the drag's enter, a move and the drop to the view's window at a point of the picture,
    // as the window system does; returns whether the enter was accepted.
    bool DragAndDrop(const QMimeData& data)
    {
        // The events go to the QWindow, not to the image's widget, so Qt's own forwarding from
        // window to child widget is part of the path.
        QWindow* view = Widget(Draw3D)->windowHandle();
        // Positions sent to a window count from its corner, so the image point (200, 150) is
        // mapped into the view first.
        const QPointF at = Widget(Draw3D->Image)->mapTo(Widget(Draw3D), QPoint(200, 150));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        // The move and the drop follow even when the enter was refused, at image point (203, 152),
        // so a refused drag is also shown to deliver nothing.
        QDragMoveEvent move(at.toPoint() + QPoint(3, 2), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QDropEvent drop(at + QPointF(3, 2), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
        return enter.isAccepted();
    }
};

class Drops : public Dropping, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, ReachTheImageWithTheLocalFilesOnly)
{
    const DropCase& c = GetParam();
    std::vector<std::pair<std::string, std::string>> got;
    int drops = 0;
    // The handler writes to this test's locals by reference, so the delivery has to come before
    // the body returns; processEvents below runs it.
    Draw3D->Image->OnFilesDropped = [&](TControl*, const std::vector<TChosenFile>& files) {
        ++drops;
        for (const TChosenFile& f : files) {
            EXPECT_FALSE(f.Contents) << "the program reads the file itself";
            got.push_back({f.Name, f.Path});
        }
    };
    QMimeData data;
    QList<QUrl> urls;
    // HOST becomes this machine's name before the URL is parsed. The replacement is
    // case-sensitive, so the row with "localhost" is left as it is.
    for (const char* url : c.urls) urls << QUrl(QString::fromUtf8(url).replace("HOST", QSysInfo::machineHostName()));
    if (urls.isEmpty()) data.setText("/tmp/net.cpt");
    else data.setUrls(urls);
    const bool taken = DragAndDrop(data);
    EXPECT_EQ(taken, !c.delivered.empty()) << "the drag is taken only with a local file in it";
    // The drop only queues the delivery: the count is still 0 here and rises when processEvents
    // runs the queue. Two files still make one call, with two entries in got.
    EXPECT_EQ(drops, 0) << "the drop has ended before the program reads the files (a box it shows must not hold the source)";
    QApplication::processEvents();
    EXPECT_EQ(drops, c.delivered.empty() ? 0 : 1);
    EXPECT_EQ(got, c.delivered);
}

// Percent codes must be decoded once, as UTF-8: "%20" is a space, "%C3%A4" the two bytes of one
// umlaut, "%23%25" gives "#%". In the mixed row the web address is dropped and the file beside it
// still arrives.
INSTANTIATE_TEST_SUITE_P(
    View, Drops,
    ::testing::Values(
        DropCase{"a net", {"file:///tmp/nets/wave.cpt"}, {{"wave.cpt", "/tmp/nets/wave.cpt"}}},
        DropCase{"escaped characters", {"file:///tmp/a%20b/Fl%C3%A4che%23%25.cpt"},
                 {{"Fl\u00e4che#%.cpt", "/tmp/a b/Fl\u00e4che#%.cpt"}}},
        DropCase{"localhost", {"file://localhost/tmp/n.cpt"}, {{"n.cpt", "/tmp/n.cpt"}}},
        DropCase{"this machine by name", {"file://HOST/tmp/n.cpt"}, {{"n.cpt", "/tmp/n.cpt"}}},
        DropCase{"two files, in their order", {"file:///b.cpt", "file:///a.txt"}, {{"b.cpt", "/b.cpt"}, {"a.txt", "/a.txt"}}},
        DropCase{"a web address beside a file", {"https://example.org/n.cpt", "file:///n.cpt"}, {{"n.cpt", "/n.cpt"}}},
        DropCase{"a web address", {"https://example.org/net.cpt"}, {}},
        DropCase{"another host's file", {"file://elsewhere.example/tmp/net.cpt"}, {}},
        DropCase{"plain text", {}, {}}),
    [](const ::testing::TestParamInfo<DropCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so "another
        // host's file" turns into "another_host_s_file".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Dropping, ANetFileDroppedOnTheViewIsTheNetInUseAndCtrlZTakesItBack)
{
    QTemporaryDir folder;
    // Sixteen points, four to a line, on the saddle z = x * y / 250: (-150, -150) gives 90 and
    // (50, -150) gives -30.
    const char* text = "# a saddle\n"
                       "-150, -150, 90; -50, -150, 30; 50, -150, -30; 150, -150, -90\n"
                       "-150, -50, 30; -50, -50, 10; 50, -50, -10; 150, -50, -30\n"
                       "-150, 50, -30; -50, 50, -10; 50, 50, 10; 150, 50, 30\n"
                       "-150, 150, -90; -50, 150, -30; 50, 150, 30; 150, 150, 90\n";
    // The space and the umlaut make the path go through URL encoding and back.
    const QString path = folder.filePath("saddle \u00e4.cpt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == static_cast<qint64>(std::strlen(text)));
    file.close();
    const TNetReading expected = ParseNet(text);
    ASSERT_TRUE(expected.Net) << expected.Problem;
    const TDocument& gestures = *document;
    // If the starting net already equalled the file's, the wait below would succeed before
    // anything was loaded.
    ASSERT_FALSE(gestures.Net() == *expected.Net);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    ASSERT_TRUE(DragAndDrop(data));
    QTRY_VERIFY(gestures.Net() == *expected.Net);
    // The streamed front() is evaluated only when the check fails, that is when reports has an
    // entry.
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_GT(NonWhitePixels(), 1000) << "the loaded net is drawn";
    EXPECT_EQ(DifferingFromBitmap(Widget(Draw3D->Image)->grab().toImage(), 0), 0) << "and shown";

    QTest::keyClick(Widget(Draw3D), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(gestures.Net() == DesignNet()) << "Ctrl+Z in the view brings back the net before the drop";
}

} // namespace
