// The view's surface commands: the modes by their keys, the stripes within their limits, the
// locked colour range while the net changes, and the wireframe bit for bit when chosen again.
#include "view_program.h"

#include "Interaction/ViewCommands.h"

#include <set>

namespace {

// Changes the surface settings by typed characters, by direct calls of the commands and by the
// context menu, and reads the effect from the shading settings, the backend's count of repaints
// and the bytes of the picture. A test keeps a picture or a range as reference before it acts, so
// the order of these steps matters. The repaint count is set to zero just before the action it is
// meant to measure.
class SurfaceCommands : public ViewProgram {};

TEST_F(SurfaceCommands, EachDigitChoosesItsModeAndOneBringsBackTheWireframeBitForBit)
{
    const std::vector<uint8_t> wireframe = PictureBytes();
    // The wireframe is in the set from the start, so the set reaches one picture per mode only if
    // the other modes differ from it and from each other.
    std::set<std::vector<uint8_t>> pictures{wireframe};
    for (const TShadeModeRow& row : ShadeModes()) {
        SCOPED_TRACE(row.Name);
        backend.repaints = 0;
        EXPECT_TRUE(G().Commands().KeyTyped(static_cast<char32_t>(row.Key)));
        EXPECT_EQ(G().Shading().Settings().Mode, row.Mode);
        EXPECT_EQ(backend.repaints, 1);
        pictures.insert(PictureBytes());
    }
    EXPECT_EQ(pictures.size(), ShadeModes().size()) << "every mode draws a picture of its own";
    EXPECT_TRUE(G().Commands().KeyTyped(U'1'));
    EXPECT_EQ(PictureBytes(), wireframe);
    // 9 and 0 belong to no mode: the false result leaves the character to others.
    EXPECT_FALSE(G().Commands().KeyTyped(U'9'));
    EXPECT_FALSE(G().Commands().KeyTyped(U'0'));
}

TEST_F(SurfaceCommands, TheViewTakesTheTypedCharactersAndLeavesOthersAlone)
{
    EXPECT_TRUE(Draw3D->KeyTyped(U'6', {}));
    EXPECT_EQ(G().Shading().Settings().Mode, TShadeMode::Gauss);
    EXPECT_TRUE(Draw3D->KeyTyped(U']', {.Shift = true})) << "a layout may need Shift for ]";
    EXPECT_EQ(G().Shading().Settings().Stripes, kDefaultStripes + 1);
    EXPECT_FALSE(Draw3D->KeyTyped(U'a', {}));
    // Zebra has the key 4, so if this were taken as a character the mode below would no longer be
    // Gauss.
    EXPECT_FALSE(Draw3D->KeyTyped(U'4', {.Ctrl = true})) << "Ctrl+4 types no character";
    EXPECT_EQ(G().Shading().Settings().Mode, TShadeMode::Gauss);
}

TEST_F(SurfaceCommands, TheStripesStayWithinTwoAndSixtyFour)
{
    G().Commands().KeyTyped(U'4');
    // From 2 to 64 there are 62 steps of one, so 70 keys reach the limit from whatever count they
    // start at, and the surplus keys must change nothing.
    for (int i = 0; i < 70; ++i) G().Commands().KeyTyped(U']');
    EXPECT_EQ(G().Shading().Settings().Stripes, kMaxStripes);
    for (int i = 0; i < 70; ++i) G().Commands().KeyTyped(U'[');
    EXPECT_EQ(G().Shading().Settings().Stripes, kMinStripes);
    // The argument is a difference, not a count: 2 stripes are left by the loop above, and 2 + 3 =
    // 5.
    G().Commands().ChangeStripes(3);
    EXPECT_EQ(G().Shading().Settings().Stripes, 5);
}

TEST_F(SurfaceCommands, ALockedRangeStaysWhileTheNetChanges)
{
    G().Commands().KeyTyped(U'7');
    ASSERT_TRUE(G().Shading().LastRange());
    const double range = G().Shading().LastRange()->Range;
    G().Commands().SetRangeLocked(true);
    EXPECT_EQ(G().Shading().Settings().LockedRange, range);
    TNet steeper = DesignNet();
    // Only the heights of one row grow, eightfold, which gives the net a colour range unlike the
    // one locked.
    for (int c = 0; c < 4; ++c) steeper.At(2, c).Z *= 8;
    G().Commands().ChangeNet(steeper);
    EXPECT_EQ(G().Shading().LastRange()->Range, range);
    EXPECT_TRUE(G().Shading().LastRange()->Locked);
    G().Commands().SetRangeLocked(false);
    EXPECT_FALSE(G().Shading().Settings().LockedRange);
    EXPECT_NE(G().Shading().LastRange()->Range, range) << "the steeper net's own range";
}

TEST_F(SurfaceCommands, IsolinesAndFollowingTheModelEachDrawOnce)
{
    G().Commands().KeyTyped(U'3');
    const std::vector<uint8_t> shaded = PictureBytes();
    backend.repaints = 0;
    G().Commands().SetIsolines(true);
    EXPECT_EQ(backend.repaints, 1);
    EXPECT_NE(PictureBytes(), shaded);
    G().Commands().SetIsolines(false);
    EXPECT_EQ(PictureBytes(), shaded);
    G().Commands().KeyTyped(U'4');
    Panel().SpinEditAlfa->SetText("75");
    // Taken after the angle has changed, so that the difference found below comes from the setting
    // alone.
    const std::vector<uint8_t> view = PictureBytes();
    G().Commands().SetStripesFollowModel(true);
    EXPECT_NE(PictureBytes(), view);
    EXPECT_TRUE(G().Shading().Settings().StripesFollowModel);
}

} // namespace

namespace {

TEST_F(SurfaceCommands, TheSurfaceSubmenuChoosesTheModesAndShowsTheSettings)
{
    TPopupMenu& menu = G().Commands().Menu();
    const TMenuPath zebra = menu.PathOf("Zebra");
    ASSERT_EQ(zebra.size(), 2u);
    EXPECT_EQ(menu.Items()[static_cast<size_t>(zebra[0])].Caption, kSurfaceCaption);
    // The menu is opened before its marks are read, here and after each choice below.
    Image().ContextPopup(10, 10);
    EXPECT_TRUE(menu.At(menu.PathOf("Wireframe"))->Checked) << "the wireframe at first";
    EXPECT_FALSE(menu.At(menu.PathOf(kMoreStripesCaption))->Enabled) << "no stripes in the wireframe";
    backend.repaints = 0;
    menu.ChooseAt(zebra);
    EXPECT_EQ(G().Shading().Settings().Mode, TShadeMode::Zebra);
    EXPECT_EQ(backend.repaints, 1);
    Image().ContextPopup(10, 10);
    EXPECT_TRUE(menu.At(zebra)->Checked);
    EXPECT_FALSE(menu.At(menu.PathOf("Wireframe"))->Checked);
    EXPECT_EQ(menu.At(zebra)->KeyText, "4");
    // Zebra is chosen by now, so the item that was disabled in the wireframe can act.
    menu.ChooseAt(menu.PathOf(kMoreStripesCaption));
    EXPECT_EQ(G().Shading().Settings().Stripes, kDefaultStripes + 1);
    for (const char* caption : {kStripesFollowCaption, kShowIsolinesCaption, kLockRangeCaption}) {
        SCOPED_TRACE(caption);
        Image().ContextPopup(10, 10);
        EXPECT_FALSE(menu.At(menu.PathOf(caption))->Checked);
        menu.ChooseAt(menu.PathOf(caption));
        Image().ContextPopup(10, 10);
        EXPECT_TRUE(menu.At(menu.PathOf(caption))->Checked);
        menu.Dismiss();
    }
    // Read together at the end: choosing one of the three must not switch off another.
    const TShadeSettings& shade = G().Shading().Settings();
    EXPECT_TRUE(shade.StripesFollowModel && shade.Isolines && shade.LockedRange);
}

} // namespace
