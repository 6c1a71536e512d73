// The continuity lab in the view's document: a click on a seam shown chooses it (drawn 3 pixels
// wide and alone with combs), a click on it again lets it go.
#include "view_program.h"

#include "Interaction/SeamReport.h"
#include "Continuity/LabReport.h"
#include "Seam/SeamTable.h"
#include "Interaction/ContinuityLabForm.h"
#include "Interaction/ViewCommands.h"
#include "Formats/ViewFiles.h"
#include "platform/slider.h"
#include "Overlays/SeamOverlay.h"
#include "Graph3d_2005/Draw3D.h"
#include "ControlPanel/Surface.h"

#include <algorithm>
#include <sstream>
#include <functional>

#include <gtest/gtest.h>

namespace {

class ContinuityLab : public ViewProgram {
protected:
    // Clicks the picture at (x, y): a press and a release without moving.
    void Click(double x, double y)
    {
        Image().MouseDown(TMouseButton::mbLeft, {}, x, y);
        Image().MouseUp(TMouseButton::mbLeft, {}, x, y);
    }
    // Returns a pixel of the picture in the seam's green, of the design net's boundary.
    TPixelPoint GreenPixel()
    {
        const TBitmap& b = Image().Bitmap();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const uint8_t* p = b.ScanLine(y) + 3 * x;
                if (p[0] == kSeamColour.B && p[1] == kSeamColour.G && p[2] == kSeamColour.R) return {x, y};
            }
        ADD_FAILURE() << "no green pixel";
        return {0, 0};
    }
};

TEST_F(ContinuityLab, AClickOnASeamChoosesItAndAgainLetsItGo)
{
    G().Commands().SetShowSeam(true);
    const std::vector<uint8_t> shown = PictureBytes();
    const TPixelPoint green = GreenPixel();
    Click(green.X + 2, green.Y + 2); // within 5 pixels of the boundary
    ASSERT_TRUE(G().Lab().Chosen());
    EXPECT_EQ(G().Lab().Chosen()->Family, TSeamFamily::Rows);
    EXPECT_EQ(G().Lab().Chosen()->Seam.Row, 0);
    const std::vector<uint8_t> chosen = PictureBytes();
    EXPECT_NE(chosen, shown) << "the chosen seam is drawn 3 pixels wide";
    Click(green.X, green.Y);
    EXPECT_FALSE(G().Lab().Chosen());
    EXPECT_EQ(PictureBytes(), shown);
    Click(5, 5); // far from every seam: nothing chosen, nothing drawn
    EXPECT_FALSE(G().Lab().Chosen());
    // A drag that ends where it began is no click: it moved.
    Image().MouseDown(TMouseButton::mbLeft, {}, green.X, green.Y);
    Image().MouseMove({}, green.X + 30, green.Y);
    Image().MouseMove({}, green.X, green.Y);
    Image().MouseUp(TMouseButton::mbLeft, {}, green.X, green.Y);
    EXPECT_FALSE(G().Lab().Chosen());
}

// The seam report follows the lab: its seam's table after the net's while a seam is chosen or
// the join broken, with the broken join's verdict.
TEST_F(ContinuityLab, TheSeamReportShowsTheLabsSeam)
{
    Choose(kSeamReportCaption);
    TStaticText& text = *G().Commands().SeamReportForm()->StaticText1;
    EXPECT_EQ(text.Caption().find("continuity lab"), std::string::npos);
    TBreakSettings kink;
    kink.Kink = 10;
    G().Lab().Break(kink);
    Panel().Start_Button->Click();
    const std::string shown = text.Caption();
    EXPECT_NE(shown.find("The join is C2 and G2, not C3.\n\nIn the drawn surface's units"), std::string::npos) << shown;
    EXPECT_NE(shown.find("The continuity lab's seam: patch (1, 1) at u = 1 against patch (2, 1)"), std::string::npos);
    EXPECT_NE(shown.find("broken by kink=10\n"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 39), "The join is C0 and G0, not C1, not G1.\n");
    G().Lab().Break(std::nullopt);
    Panel().Start_Button->Click();
    EXPECT_EQ(text.Caption().find("continuity lab"), std::string::npos) << "joined again";
}

// The view's menu: the Continuity submenu shows the Bézier nets, breaks the join and joins it
// again, and scales the combs by 1.25 a choice, each drawing once.
TEST_F(ContinuityLab, TheContinuitySubmenu)
{
    TPopupMenu& menu = G().Commands().Menu();
    auto choose = [&](const char* caption) {
        Image().ContextPopup(10, 10);
        const TMenuPath path = menu.PathOf(caption);
        ASSERT_FALSE(path.empty()) << caption;
        ASSERT_TRUE(menu.Choosable(path)) << caption;
        menu.ChooseAt(path);
    };
    const std::vector<uint8_t> plain = PictureBytes();
    backend.repaints = 0;
    choose(kShowBezierCaption);
    EXPECT_TRUE(G().Lab().ShowBezier());
    EXPECT_EQ(backend.repaints, 1);
    EXPECT_NE(PictureBytes(), plain);
    choose(kShowBezierCaption);
    EXPECT_FALSE(G().Lab().ShowBezier());
    EXPECT_EQ(PictureBytes(), plain);
    choose(kBreakJoinCaption);
    ASSERT_TRUE(G().Lab().Broken());
    EXPECT_TRUE(G().Lab().Broken()->AtRest());
    Image().ContextPopup(10, 10);
    EXPECT_FALSE(menu.Choosable(menu.PathOf(kBreakJoinCaption))) << "broken already";
    choose(kJoinAgainCaption);
    EXPECT_FALSE(G().Lab().Broken());
    EXPECT_EQ(PictureBytes(), plain);
    choose(kLongerCombsCaption);
    choose(kLongerCombsCaption);
    EXPECT_EQ(G().Lab().CombScale(), 1.5625);
    choose(kShorterCombsCaption);
    EXPECT_EQ(G().Lab().CombScale(), 1.25);
}

// The "Continuity lab" window: each slider moved by its arrow keys breaks the join by its
// position's amount (Kink 0.6 degrees a position), the verdict follows at once, Join again
// restores the B-spline join; at a crease Gap and Bend are disabled, saying why; ">" and "<"
// typed in the view scale the combs.
TEST_F(ContinuityLab, TheLabWindowsSlidersBreakTheJoin)
{
    Image().ContextPopup(10, 10);
    G().Commands().Menu().ChooseAt(G().Commands().Menu().PathOf(kContinuityLabCaption));
    TContinuityLab_Form* form = G().Commands().ContinuityLabForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Showing());
    EXPECT_EQ(form->Verdict->Caption(), "The join is C2 and G2, not C3.");
    EXPECT_EQ(form->SeamText->Caption(), "The seam between patch (1, 1) and patch (2, 1)");
    EXPECT_FALSE(form->JoinAgain->Enabled());
    const std::vector<uint8_t> joined = PictureBytes();
    backend.repaints = 0;
    for (int n = 0; n < 5; ++n) form->Sliders[1]->KeyDown(TKey::Right); // Kink: 5 positions
    EXPECT_EQ(backend.repaints, 5) << "each position draws once";
    ASSERT_TRUE(G().Lab().Broken());
    EXPECT_EQ(G().Lab().Broken()->Kink, 3);
    EXPECT_EQ(form->Values[1]->Caption(), "3 degrees");
    EXPECT_EQ(form->Verdict->Caption(), "The join is C0 and G0, not C1, not G1.");
    form->Sliders[1]->KeyDown(TKey::Home);
    EXPECT_EQ(G().Lab().Broken()->Kink, -30);
    for (int n = 0; n < 25; ++n) form->Sliders[2]->KeyDown(TKey::Right); // Speed: 2
    EXPECT_EQ(G().Lab().Broken()->Speed, 2);
    EXPECT_EQ(form->Values[2]->Caption(), "2");
    form->JoinAgain->Click();
    EXPECT_FALSE(G().Lab().Broken());
    EXPECT_EQ(form->Verdict->Caption(), "The join is C2 and G2, not C3.");
    EXPECT_EQ(form->Sliders[1]->Value(), 50) << "the sliders back at rest";
    EXPECT_EQ(PictureBytes(), joined);
    // Typed characters scale the combs.
    EXPECT_TRUE(Draw3D->KeyTyped(U'>', {}));
    EXPECT_EQ(G().Lab().CombScale(), 1.25);
    EXPECT_TRUE(Draw3D->KeyTyped(U'<', {}));
    EXPECT_EQ(G().Lab().CombScale(), 1);
}

TEST_F(ContinuityLab, AtACreaseGapAndBendAreDisabled)
{
    G().Commands().SetShowSeam(true);
    TNet fold(9, 6);
    const int xs[9] = {-3, -2, -1, 0, 0, 0, 1, 2, 3};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 6; ++c) fold.At(r, c) = {100.0 * xs[r], -250.0 + 100 * c, -25.0 * xs[r] * xs[r] + 3.0 * (c - 2.5) * (c - 2.5)};
    G().SetNetQuietly(fold);
    G().Lab().Choose(TLabSeam{TSeamFamily::Rows, {2, 1}});
    G().Commands().ShowContinuityLab();
    TContinuityLab_Form& form = *G().Commands().ContinuityLabForm();
    EXPECT_FALSE(form.Sliders[0]->Enabled()) << "gap";
    EXPECT_TRUE(form.Sliders[1]->Enabled()) << "kink";
    EXPECT_FALSE(form.Sliders[3]->Enabled()) << "bend";
    EXPECT_EQ(form.Values[0]->Caption(), "no normal: a crease");
    EXPECT_EQ(form.Verdict->Caption().substr(0, 36), "The join is C2, not G1: a crease at ");
}

TEST_F(ContinuityLab, EscapeClosesTheLabWindow)
{
    Image().ContextPopup(10, 10);
    G().Commands().Menu().ChooseAt(G().Commands().Menu().PathOf(kContinuityLabCaption));
    TContinuityLab_Form* form = G().Commands().ContinuityLabForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Showing());
    EXPECT_FALSE(form->KeyDown(TKeyCode::Escape, {.Shift = true})) << "Shift+Escape is another key";
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(form->KeyDown(TKeyCode::Escape, {}));
    EXPECT_FALSE(form->Showing());
    EXPECT_TRUE(Draw3D->Showing()) << "the view stays";
}

// Watches a drawing's segments: whether each was drawn (both ends inside the bitmap), how
// many in the second patch's red, and the box around their ends.
struct TSegmentWatch : TDrawObserver {
    int Segments = 0, LeftOut = 0, Red = 0;
    double Left = 1e300, Right = -1e300, Top = 1e300, Bottom = -1e300;
    void SegmentMapped(const TPixelPlace& from, const TPixelPlace& to, bool drawn, uint8_t r, uint8_t g, uint8_t b) override
    {
        ++Segments;
        if (!drawn) ++LeftOut;
        if (r == kSecondPatchColour.R && g == kSecondPatchColour.G && b == kSecondPatchColour.B) ++Red;
        for (const TPixelPlace& p : {from, to}) {
            Left = std::min(Left, static_cast<double>(p.X)), Right = std::max(Right, static_cast<double>(p.X));
            Top = std::min(Top, static_cast<double>(p.Y)), Bottom = std::max(Bottom, static_cast<double>(p.Y));
        }
    }
};

// A net from a file: 5 x 4 points, a saddle, two patches down the rows and one across.
constexpr const char* kSaddleFile = "# a saddle\n"
                                    "-200,-150,-40; -200,-50,-10; -200,50,-10; -200,150,-40\n"
                                    "-100,-150,-10; -100,-50,0; -100,50,0; -100,150,-10\n"
                                    "0,-150,20; 0,-50,10; 0,50,10; 0,150,20\n"
                                    "100,-150,40; 100,-50,20; 100,50,20; 100,150,40\n"
                                    "200,-150,90; 200,-50,60; 200,50,60; 200,150,90\n";

// Fit view takes in the lab's broken patch as it is drawn: with a large gap every segment of
// the fitted picture lies inside it, the broken (red) patch among them, and the picture is
// fitted, not merely shrunk (it reaches the margin on one side).
TEST_F(ContinuityLab, FitViewTakesInTheBrokenPatch)
{
    const struct {
        const char* why;
        bool file;
        double gap;
    } cases[] = {
        {"the design net, its second patch moved one unit along the normal", false, 1},
        {"the design net, moved against the normal", false, -1},
        {"a net from a file, its second patch moved along the normal", true, 1},
        {"a net from a file, moved against the normal", true, -1},
        {"the joined design net (the lab's patch drawn in place of the net's)", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.file) {
            backend.fileToOpen = TChosenFile{"saddle.cpt", "", std::string(kSaddleFile)};
            Choose(kLoadNetCaption);
        } else {
            G().Commands().ChangeNet(DesignNet());
        }
        TBreakSettings gap;
        gap.Gap = c.gap;
        G().Lab().Break(gap);
        TSegmentWatch watch;
        Draw3D->SetObserver(&watch);
        Choose(kFitViewCaption);
        Draw3D->SetObserver(nullptr);
        const double width = Image().Width(), height = Image().Height();
        EXPECT_GT(watch.Segments, 0);
        EXPECT_EQ(watch.LeftOut, 0);
        EXPECT_GT(watch.Red, 0) << "the broken patch is drawn";
        EXPECT_GE(watch.Left, 0);
        EXPECT_LE(watch.Right, width);
        EXPECT_GE(watch.Top, 0);
        EXPECT_LE(watch.Bottom, height);
        const double margin = TViewWindow::kFitMargin;
        const double nearest = std::min({watch.Left - margin * width, (1 - margin) * width - watch.Right,
                                         watch.Top - margin * height, (1 - margin) * height - watch.Bottom});
        EXPECT_LT(std::abs(nearest), 2) << "the drawn box touches the margin";
        G().Lab().Break(std::nullopt);
    }
}

// The break is a part of the net's history: each gesture below adds the steps named, Undo takes
// them back to the picture and the sliders before it, Redo brings them again.
TEST_F(ContinuityLab, UndoAndRedoBringTheBreakBack)
{
    G().Commands().ShowContinuityLab();
    TContinuityLab_Form& form = *G().Commands().ContinuityLabForm();
    auto keys = [&](int slider, TKey key, int times) {
        for (int n = 0; n < times; ++n) form.Sliders[slider]->KeyDown(key);
    };
    auto menu = [&](const char* caption) {
        Image().ContextPopup(10, 10);
        G().Commands().Menu().ChooseAt(G().Commands().Menu().PathOf(caption));
    };
    TNet moved = DesignNet();
    moved.At(2, 1).Z += 30;
    const struct {
        const char* why;
        std::function<void()> gesture;
        size_t steps;
    } cases[] = {
        {"Break the join from the menu: one step", [&] { menu(kBreakJoinCaption); }, 1},
        {"five Kink positions by keys: one run, one step", [&] { keys(1, TKey::Right, 5); }, 1},
        {"Kink then Speed: two runs", [&] { keys(1, TKey::Right, 3), keys(2, TKey::Left, 4); }, 2},
        {"Kink, Speed, Kink again: three runs", [&] { keys(1, TKey::Right, 1), keys(2, TKey::Left, 1), keys(1, TKey::End, 1); }, 3},
        {"a net change between two Kink moves ends the run", [&] { keys(1, TKey::Right, 2), G().Commands().ChangeNet(moved), keys(1, TKey::Right, 2); }, 3},
        {"a slider by the mouse: one step", [&] { form.Sliders[4]->UserMoved(70), form.Sliders[4]->UserMoved(90); }, 1},
        {"Break, then Kink there and back: the run leaves no step", [&] { menu(kBreakJoinCaption), keys(1, TKey::Right, 3), keys(1, TKey::Left, 3); }, 1},
        {"Gap, then Join again: two steps", [&] { keys(0, TKey::PageUp, 1), form.JoinAgain->Click(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        G().Commands().ChangeNet(DesignNet());
        G().Commands().BreakJoin(std::nullopt);
        const std::vector<uint8_t> before = PictureBytes();
        const size_t undo = G().UndoCount();
        c.gesture();
        const std::vector<uint8_t> after = PictureBytes();
        const std::optional<TBreakSettings> broken = G().Lab().Broken();
        std::vector<int> positions;
        for (TSlider* slider : form.Sliders) positions.push_back(slider->Value());
        ASSERT_EQ(G().UndoCount(), undo + c.steps);
        for (size_t n = 0; n < c.steps; ++n) Choose(kUndoCaption);
        EXPECT_FALSE(G().Lab().Broken());
        EXPECT_EQ(PictureBytes(), before);
        for (TSlider* slider : form.Sliders) EXPECT_EQ(slider->Value(), kSliderRest);
        EXPECT_EQ(form.Verdict->Caption(), "The join is C2 and G2, not C3.");
        for (size_t n = 0; n < c.steps; ++n) Choose(kRedoCaption);
        EXPECT_EQ(G().Lab().Broken(), broken);
        EXPECT_EQ(PictureBytes(), after);
        for (size_t n = 0; n < 5; ++n) EXPECT_EQ(form.Sliders[n]->Value(), positions[n]) << n;
    }
}

// Undo after Join again brings the break back as it was: the sliders' positions, the verdict,
// the picture; the menu's Join again and the window's are the same step.
TEST_F(ContinuityLab, UndoAfterJoinAgainBringsTheBreakBack)
{
    G().Commands().ShowContinuityLab();
    TContinuityLab_Form& form = *G().Commands().ContinuityLabForm();
    for (int n = 0; n < 5; ++n) form.Sliders[1]->KeyDown(TKey::Right);
    for (int n = 0; n < 10; ++n) form.Sliders[4]->KeyDown(TKey::Left);
    const std::vector<uint8_t> broken = PictureBytes();
    const std::string verdict = form.Verdict->Caption();
    Image().ContextPopup(10, 10);
    G().Commands().Menu().ChooseAt(G().Commands().Menu().PathOf(kJoinAgainCaption));
    EXPECT_FALSE(G().Lab().Broken());
    EXPECT_EQ(form.Sliders[1]->Value(), kSliderRest);
    Choose(kUndoCaption);
    ASSERT_TRUE(G().Lab().Broken());
    EXPECT_EQ(G().Lab().Broken()->Kink, 3);
    EXPECT_EQ(G().Lab().Broken()->Drift, -0.2);
    EXPECT_EQ(form.Sliders[1]->Value(), 55);
    EXPECT_EQ(form.Sliders[4]->Value(), 40);
    EXPECT_EQ(form.Values[1]->Caption(), "3 degrees");
    EXPECT_EQ(form.Verdict->Caption(), verdict);
    EXPECT_EQ(PictureBytes(), broken);
    EXPECT_TRUE(form.JoinAgain->Enabled());
}

// A net of 5 x 5 points whose heights are quartic in both indices: every seam jumps in its
// third derivative, so each family's rows name the patches where the jump is largest.
TNet QuarticNet()
{
    TNet net(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) net.At(r, c) = {100.0 * r, 100.0 * c, 2.0 * r * r * r * r + 1.0 * c * c * c * c};
    return net;
}

// Returns the number of the first line of text that contains part, or -1.
int LineWith(const std::string& text, const std::string& part)
{
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n)
        if (line.find(part) != std::string::npos) return n;
    return -1;
}

// The seam each line of a report names: the seam of a section of one seam on every line of it,
// a family's rows by the patches they end with, nothing elsewhere.
TEST(SeamReportLines, NameTheirSeams)
{
    const TLabSeam rows00{TSeamFamily::Rows, {0, 0}}, columns01{TSeamFamily::Columns, {0, 1}};
    const std::string design = SeamTable(DesignNet());
    const std::string quartic = SeamTable(QuarticNet());
    const std::string lab = quartic + "\n" + LabSeamTable(QuarticNet(), columns01, std::nullopt);
    TBreakSettings kink;
    kink.Kink = 5;
    const std::string broken = design + "\n" + LabSeamTable(DesignNet(), rows00, kink);
    const struct {
        const char* why;
        const std::string& table;
        std::string part;
        std::optional<TLabSeam> seam;
    } cases[] = {
        {"the opening lines name no seam", design, "In the drawn surface's units", std::nullopt},
        {"the heading of two patches names their seam", design, "Patch 1 at u = 1 against patch 2", rows00},
        {"every row of a section of one seam names it, with a difference or without", design, "position ", rows00},
        {"the verdict names none", design, "The join is", std::nullopt},
        {"a family's heading names none (its (i, j) are no patches)", quartic, "Between rows of patches", std::nullopt},
        {"a family's row without a difference names none", quartic, "position ", std::nullopt},
        {"a row of the rows' family names the patches it ends with, (1, 2) and (2, 2)", quartic, "3rd derivative in u", TLabSeam{TSeamFamily::Rows, {0, 1}}},
        {"a row of the columns' family likewise, (2, 1) and (2, 2)", quartic, "3rd derivative in v", TLabSeam{TSeamFamily::Columns, {1, 0}}},
        {"the lab's section names the lab's seam on each line", lab, "The continuity lab's seam", columns01},
        {"the lab's broken section too", broken, "broken by kink=5", rows00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<std::optional<TLabSeam>> seams = SeamsOfReportLines(c.table);
        const int line = LineWith(c.table, c.part);
        ASSERT_GE(line, 0) << c.part;
        ASSERT_LT(line, static_cast<int>(seams.size()));
        const std::optional<TLabSeam>& seam = seams[static_cast<size_t>(line)];
        ASSERT_EQ(seam.has_value(), c.seam.has_value());
        if (!seam) continue;
        EXPECT_EQ(seam->Family, c.seam->Family);
        EXPECT_EQ(seam->Seam.Row, c.seam->Seam.Row);
        EXPECT_EQ(seam->Seam.Column, c.seam->Seam.Column);
    }
}

// A click on a row of the seam report chooses its seam in the view, as a click on the seam
// does: the same choice and the same picture, the seams shown; again, it lets it go; a row
// that names no seam changes nothing.
TEST_F(ContinuityLab, AClickOnAReportRowChoosesItsSeam)
{
    G().Commands().ChangeNet(QuarticNet());
    Choose(kSeamReportCaption);
    TStaticText& text = *G().Commands().SeamReportForm()->StaticText1;
    const int row = LineWith(text.Caption(), "3rd derivative in v");
    ASSERT_GE(row, 0);
    const std::optional<TLabSeam> named = SeamsOfReportLines(text.Caption())[static_cast<size_t>(row)];
    ASSERT_TRUE(named);
    // The picture the view's own click gives: the seams shown and the seam chosen.
    G().Commands().SetShowSeam(true);
    G().Lab().Choose(named);
    Panel().Start_Button->Click();
    const std::vector<uint8_t> chosen = PictureBytes();
    G().Lab().Choose(std::nullopt);
    G().Commands().SetShowSeam(false);
    const std::vector<uint8_t> plain = PictureBytes();
    backend.repaints = 0;
    text.UserClickedLine(row);
    ASSERT_TRUE(G().Lab().Chosen());
    EXPECT_EQ(G().Lab().Chosen()->Family, TSeamFamily::Columns);
    EXPECT_TRUE(G().ShowSeam());
    EXPECT_EQ(backend.repaints, 1);
    EXPECT_EQ(PictureBytes(), chosen);
    EXPECT_NE(text.Caption().find("The continuity lab's seam"), std::string::npos) << "the report follows";
    text.UserClickedLine(LineWith(text.Caption(), "The join is"));
    EXPECT_TRUE(G().Lab().Chosen()) << "the verdict names no seam";
    text.UserClickedLine(1000);
    EXPECT_TRUE(G().Lab().Chosen()) << "below the text";
    text.UserClickedLine(row);
    EXPECT_FALSE(G().Lab().Chosen()) << "a second click lets it go";
    EXPECT_NE(PictureBytes(), plain) << "the seams stay shown";
}

// The second patch's Bézier points, shown, are dragged as net points are: the point follows the
// pointer in the picture, the join breaks (its text names the move), the report and the lab's
// verdict follow, the net stays; one step Undo takes back to the join; Escape during the drag
// puts it back; a slider moved afterwards keeps the move.
TEST_F(ContinuityLab, DraggingABezierPointBreaksTheJoin)
{
    Image().ContextPopup(10, 10);
    G().Commands().Menu().ChooseAt(G().Commands().Menu().PathOf(kShowBezierCaption));
    G().Commands().ShowContinuityLab();
    TContinuityLab_Form& form = *G().Commands().ContinuityLabForm();
    const std::vector<uint8_t> joined = PictureBytes();
    ASSERT_NE(G().Lab().ShownSecondBezier(), nullptr);
    const TPoint3D start = G().Lab().ShownSecondBezier()->B[1][2];
    TPixelPlace place;
    ASSERT_TRUE(Draw3D->TryPlaceOf(start, place));
    const double x = static_cast<double>(place.X), y = static_cast<double>(place.Y);
    const size_t undo = G().UndoCount();
    const struct {
        const char* why;
        TShiftState shift;
        double dx, dy;
    } cases[] = {
        {"within the picture's axes: the point lands under the pointer", {}, 12, -20},
        {"with Shift along Z: the point moves in Z only", {.Shift = true}, 0, -25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Image().MouseDown(TMouseButton::mbLeft, {}, x + 1, y); // within the pick radius
        Image().MouseMove(c.shift, x + 1 + c.dx, y + c.dy);
        Image().MouseUp(TMouseButton::mbLeft, c.shift, x + 1 + c.dx, y + c.dy);
        ASSERT_TRUE(G().Lab().Broken());
        const TPoint3D moved = G().Lab().ShownSecondBezier()->B[1][2];
        TPixelPlace now;
        ASSERT_TRUE(Draw3D->TryPlaceOf(moved, now));
        if (!c.shift.Shift) {
            EXPECT_NEAR(static_cast<double>(now.X), x + 1 + c.dx, 1e-6); // under the pointer, as a net point goes
            EXPECT_NEAR(static_cast<double>(now.Y), y + c.dy, 1e-6);
        } else {
            EXPECT_EQ(moved.X, start.X);
            EXPECT_EQ(moved.Y, start.Y);
            EXPECT_NE(moved.Z, start.Z);
        }
        EXPECT_TRUE(G().Lab().Broken()->Moved());
        EXPECT_NE(BreakText(*G().Lab().Broken()).find("b12="), std::string::npos);
        EXPECT_TRUE(G().Net() == DesignNet()) << "Save net saves the B-spline net, unchanged";
        EXPECT_NE(form.Verdict->Caption(), "The join is C2 and G2, not C3.");
        EXPECT_NE(PictureBytes(), joined);
        EXPECT_EQ(G().UndoCount(), undo + 1) << "one drag, one step";
        Choose(kUndoCaption);
        EXPECT_FALSE(G().Lab().Broken());
        EXPECT_EQ(PictureBytes(), joined);
    }
    // A slider after a drag keeps the move; Escape during a drag puts the point back.
    Image().MouseDown(TMouseButton::mbLeft, {}, x, y);
    Image().MouseMove({}, x + 15, y + 15);
    Image().MouseUp(TMouseButton::mbLeft, {}, x + 15, y + 15);
    const TPoint3D dragged = G().Lab().Broken()->Moves[1][2];
    form.Sliders[1]->KeyDown(TKey::Right);
    EXPECT_EQ(G().Lab().Broken()->Kink, 0.6);
    EXPECT_EQ(G().Lab().Broken()->Moves[1][2].X, dragged.X);
    const std::vector<uint8_t> before = PictureBytes();
    const TPoint3D kept = G().Lab().ShownSecondBezier()->B[1][2];
    ASSERT_TRUE(Draw3D->TryPlaceOf(kept, place));
    Image().MouseDown(TMouseButton::mbLeft, {}, static_cast<double>(place.X), static_cast<double>(place.Y));
    Image().MouseMove({}, static_cast<double>(place.X) - 30, static_cast<double>(place.Y));
    EXPECT_NE(PictureBytes(), before);
    EXPECT_TRUE(Draw3D->KeyDown(TKeyCode::Escape, {}));
    EXPECT_EQ(PictureBytes(), before);
    EXPECT_EQ(G().Lab().Broken()->Moves[1][2].X, dragged.X);
}

// Without the Bézier nets shown no Bézier point is picked: the press turns the view.
TEST_F(ContinuityLab, HiddenBezierPointsAreNotDragged)
{
    G().Lab().Break(TBreakSettings{});
    Panel().Start_Button->Click();
    EXPECT_EQ(G().Lab().ShownSecondBezier(), nullptr);
    const std::string alfa = Panel().SpinEditAlfa->Text();
    Image().MouseDown(TMouseButton::mbLeft, {}, 250, 250);
    Image().MouseMove({}, 270, 250);
    Image().MouseUp(TMouseButton::mbLeft, {}, 270, 250);
    EXPECT_NE(Panel().SpinEditAlfa->Text(), alfa) << "turned";
    EXPECT_TRUE(G().Lab().Broken()->AtRest());
}

} // namespace
