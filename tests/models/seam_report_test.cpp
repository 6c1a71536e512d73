// The "Seam report" window: the current net's seam table in a monospace font, the window sized
// to it, brought up to date by every drawing while it is open and by none while it is closed.
#include "view_program.h"

#include "Overlays/NetOverlay.h"
#include "Interaction/MouseKeys.h"
#include "Interaction/SeamReport.h"
#include "Seam/SeamTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

class SeamReport : public ViewProgram {
protected:
    // Returns the text the report shows.
    std::string Shown() { return G().Commands().SeamReportForm()->StaticText1->Caption(); }
    // Drags net point (r, c) by dx pixels to the right, the net shown.
    void DragPoint(int r, int c, double dx)
    {
        TPixelPlace place;
        ASSERT_TRUE(NetPointPlace(*Draw3D, G().Net().At(r, c), place));
        const double x = static_cast<double>(place.X), y = static_cast<double>(place.Y);
        Image().MouseDown(TMouseButton::mbLeft, {}, x, y);
        Image().MouseMove({}, x + dx, y);
        Image().MouseUp(TMouseButton::mbLeft, {}, x + dx, y);
    }
};

TEST_F(SeamReport, ShowsTheTableOfTheCurrentNetInAMonospaceFontInAWindowThatHoldsIt)
{
    Choose(kSeamReportCaption);
    ASSERT_NE(G().Commands().SeamReportForm(), nullptr);
    TSeamReport_Form& form = *G().Commands().SeamReportForm();
    EXPECT_TRUE(form.Showing());
    EXPECT_EQ(Shown(), SeamTable(DesignNet()));
    EXPECT_EQ(form.StaticText1->Font().Name, kMonospaceFamily);
    EXPECT_EQ(TFont::FallbackFamilies(kMonospaceFamily).front(), "Nimbus Mono PS");
    EXPECT_EQ(TFont::FallbackFamilies("MS Sans Serif"), TFont::FallbackFamilies());
    // Each line fits the text's width at 8 pixels a character, every line its height; inside the window.
    std::istringstream lines(Shown());
    int count = 0, longest = 0;
    for (std::string line; std::getline(lines, line); ++count) longest = std::max(longest, static_cast<int>(line.size()));
    EXPECT_GE(form.StaticText1->Width(), longest * 8);
    EXPECT_GE(form.StaticText1->Height(), count * 13);
    EXPECT_LE(form.StaticText1->Left() + form.StaticText1->Width(), form.ClientWidth());
    EXPECT_LE(form.StaticText1->Top() + form.StaticText1->Height(), form.ClientHeight());
    EXPECT_LE(form.ClientWidth(), longest * 8 + 40) << "sized to the text, not more";
    EXPECT_LE(form.ClientHeight(), count * 16 + 40);
}

TEST_F(SeamReport, EveryDrawingWhileItIsOpenBringsItUpToDateAndNoneWhileItIsClosed)
{
    G().Commands().SetShowNet(true);
    G().View().FitView();
    G().Commands().ShowSeamReport();
    TStaticText& text = *G().Commands().SeamReportForm()->StaticText1;
    // A text no table is, so that each update shows.
    text.SetCaption("stale");
    DragPoint(4, 1, 30);
    ASSERT_FALSE(G().Net() == DesignNet());
    EXPECT_EQ(Shown(), SeamTable(G().Net())) << "the drag's drawing";
    text.SetCaption("stale");
    Draw3D->KeyDown(TKeyCode::Left, {});
    EXPECT_EQ(Shown(), SeamTable(G().Net())) << "a turn's drawing";
    text.SetCaption("stale");
    G().Commands().SeamReportForm()->Close();
    EXPECT_FALSE(G().Commands().SeamReportForm()->Showing());
    Draw3D->KeyDown(TKeyCode::Z, {.Ctrl = true});
    EXPECT_EQ(Shown(), "stale") << "closed, nothing is computed";
    Choose(kSeamReportCaption);
    EXPECT_TRUE(G().Commands().SeamReportForm()->Showing());
    EXPECT_EQ(Shown(), SeamTable(DesignNet())) << "opened again, it shows the net of now";
}

TEST_F(SeamReport, OpensBesideTheViewAndEscapeClosesItAsItClosesTheHelp)
{
    TForm& view = *Draw3D;
    const auto besideTheView = [&](const TForm& form) {
        return form.Left() >= view.Left() + view.Width() && form.Left() <= view.Left() + view.Width() + 16 &&
               form.Top() == view.Top();
    };
    Choose(kSeamReportCaption);
    TSeamReport_Form& report = *G().Commands().SeamReportForm();
    EXPECT_TRUE(besideTheView(report)) << report.Left() << "," << report.Top() << " beside the view at " << view.Left()
                                       << "," << view.Top() << " of width " << view.Width();
    // Moved by the user, it stays where it was put while it is open.
    report.Moved(40, 30);
    Choose(kSeamReportCaption);
    EXPECT_EQ(report.Left(), 40);
    EXPECT_TRUE(report.KeyDown(TKeyCode::Escape, {}));
    EXPECT_FALSE(report.Showing()) << "Escape closes the report";
    // The view moved, the report opens beside it again.
    view.Moved(120, 60);
    Choose(kSeamReportCaption);
    EXPECT_TRUE(report.Showing());
    EXPECT_TRUE(besideTheView(report)) << report.Left() << "," << report.Top();

    Draw3D->KeyDown(TKeyCode::F1, {});
    ASSERT_NE(G().Commands().MouseKeysForm(), nullptr);
    EXPECT_TRUE(G().Commands().MouseKeysForm()->KeyDown(TKeyCode::Escape, {}));
    EXPECT_FALSE(G().Commands().MouseKeysForm()->Showing()) << "Escape closes the help";
    EXPECT_FALSE(Draw3D->KeyDown(TKeyCode::Escape, {})) << "the view takes Escape only to cancel a drag";
    EXPECT_TRUE(Draw3D->Showing());
    EXPECT_TRUE(report.Showing());
}

} // namespace
