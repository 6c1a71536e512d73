// The continuity lab in the view's document: a click on a seam shown chooses it (drawn 3 pixels
// wide and alone with combs), a click on it again lets it go.
#include "view_program.h"

#include "Interaction/SeamReport.h"
#include "Interaction/ContinuityLabForm.h"
#include "Interaction/ViewCommands.h"
#include "platform/slider.h"
#include "Overlays/SeamOverlay.h"
#include "Graph3d_2005/Draw3D.h"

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

} // namespace
