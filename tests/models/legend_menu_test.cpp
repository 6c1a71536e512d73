// "Legend" and "Show axes" in the view's menu: check items of the view's group, off at start, each
// drawing once when chosen, shown checked while on, and kept in the page's address.
#include "view_program.h"

#include "Formats/LinkState.h"
#include "Interaction/ViewCommands.h"

namespace {

class LegendMenu : public ViewProgram {
protected:
    LegendMenu() : ViewProgram(true) {}
};

TEST_F(LegendMenu, EachItemTurnsItsCornerOnAndOffAndTheAddressKeepsIt)
{
    TPopupMenu& menu = G().Commands().Menu();
    const std::vector<uint8_t> plain = PictureBytes();
    struct Case {
        const char* caption;
        const char* part;
        bool (TDocument::*shown)() const;
    } cases[] = {{kLegendCaption, "legend=1", &TDocument::ShowLegend}, {kShowAxesCaption, "axes=1", &TDocument::ShowAxes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // In the view's group, after Reset view, before the group of undo.
        EXPECT_GT(menu.IndexOf(c.caption), menu.IndexOf(kResetViewCaption));
        EXPECT_LT(menu.IndexOf(c.caption), menu.IndexOf(kUndoCaption));
        Image().ContextPopup(10, 10);
        EXPECT_FALSE(menu.At(menu.PathOf(c.caption))->Checked) << "off at start";
        backend.repaints = 0;
        menu.ChooseAt(menu.PathOf(c.caption));
        EXPECT_EQ(backend.repaints, 1);
        EXPECT_TRUE((G().*c.shown)());
        EXPECT_NE(PictureBytes(), plain);
        ASSERT_FALSE(backend.fragments.empty());
        EXPECT_NE(backend.fragments.back().find(c.part), std::string::npos) << backend.fragments.back();
        Image().ContextPopup(10, 10);
        EXPECT_TRUE(menu.At(menu.PathOf(c.caption))->Checked);
        menu.ChooseAt(menu.PathOf(c.caption));
        EXPECT_FALSE((G().*c.shown)());
        EXPECT_EQ(PictureBytes(), plain) << "off again: the picture as before";
        EXPECT_EQ(backend.fragments.back().find(c.part), std::string::npos);
    }
}

TEST_F(LegendMenu, ALinkTurnsThemOnAndRefusesOtherValues)
{
    application.OpenLink("#alfa=40&legend=1&axes=1");
    EXPECT_TRUE(G().ShowLegend());
    EXPECT_TRUE(G().ShowAxes());
    EXPECT_EQ(backend.fragments.back(), "alfa=40&beta=20&x1=-3&x2=3&y1=-2&legend=1&axes=1");
    std::vector<std::string> ignored;
    const TLinkState state = ParseLinkFragment("legend=yes&axes=2", ignored);
    EXPECT_FALSE(state.ShowLegend || state.ShowAxes);
    ASSERT_EQ(ignored.size(), 2u);
    EXPECT_EQ(ignored[0], "patchjoin: link part 'legend=yes' ignored: neither 0 nor 1");
}

} // namespace
