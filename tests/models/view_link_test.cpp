// The view's state in the page's address: fragments written and read back bit for bit, each
// malformed part left out with a console line, the view restored from a link and drawn once,
// the address following every drawing, and Copy link.
#include "view_program.h"

#include "Formats/ViewFiles.h"
#include "Formats/LinkState.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Copies the bytes with memcpy, the defined way to look at a double as an integer; reading it
// through a cast pointer would break the aliasing rules.
uint64_t BitsOf(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Stricter than ==, which takes -0.0 and 0.0 for equal: here they differ, so a sign lost on the
// way through a link is noticed.
bool SameBits(double a, double b)
{
    return BitsOf(a) == BitsOf(b);
}

// Returns a net of rows x columns whose coordinates have random bits (finite ones only).
TNet RandomNet(std::mt19937_64& random, int rows, int columns)
{
    TNet net(rows, columns);
    // Draws 64 random bits at a time and tries again on an infinity or NaN, which is one pattern
    // in 2048 (all eleven exponent bits set). Subnormals, huge values and both signs therefore
    // turn up, unlike with numbers drawn from a range.
    auto coordinate = [&] {
        for (;;) {
            const uint64_t bits = random();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            if (std::isfinite(v)) return v;
        }
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) net.At(r, c) = {coordinate(), coordinate(), coordinate()};
    return net;
}

// Compares the edits as text, so "3 " and "3" differ, but the net and the range by their bits. A
// new field of the link state needs a line here, or the round-trip tests will not notice its loss.
void ExpectSameState(const TLinkState& a, const TLinkState& b)
{
    EXPECT_EQ(a.Inputs.X1, b.Inputs.X1);
    EXPECT_EQ(a.Inputs.X2, b.Inputs.X2);
    EXPECT_EQ(a.Inputs.Y1, b.Inputs.Y1);
    EXPECT_EQ(a.Inputs.Alfa, b.Inputs.Alfa);
    EXPECT_EQ(a.Inputs.Beta, b.Inputs.Beta);
    EXPECT_EQ(a.ShowNet, b.ShowNet);
    EXPECT_EQ(a.ShowSeam, b.ShowSeam);
    EXPECT_EQ(a.PictureFollows, b.PictureFollows);
    EXPECT_EQ(a.SeamAt, b.SeamAt);
    EXPECT_EQ(a.Break, b.Break);
    EXPECT_EQ(a.ShowBezier, b.ShowBezier);
    EXPECT_EQ(a.CombScale, b.CombScale);
    // ASSERT, not EXPECT: a differing row count leaves this helper before the loops below index
    // b's net with a's bounds. The calling test itself goes on.
    ASSERT_EQ(a.Net.Rows(), b.Net.Rows());
    EXPECT_EQ(a.Shade, b.Shade);
    EXPECT_EQ(a.Stripes, b.Stripes);
    EXPECT_EQ(a.StripesFollowModel, b.StripesFollowModel);
    EXPECT_EQ(a.Isolines, b.Isolines);
    EXPECT_EQ(a.Range.has_value(), b.Range.has_value());
    if (a.Range && b.Range) EXPECT_TRUE(SameBits(*a.Range, *b.Range));
    ASSERT_EQ(a.Net.Columns(), b.Net.Columns());
    for (int r = 0; r < a.Net.Rows(); ++r)
        for (int c = 0; c < a.Net.Columns(); ++c) {
            const TPoint3D &p = a.Net.At(r, c), &q = b.Net.At(r, c);
            EXPECT_TRUE(SameBits(p.X, q.X) && SameBits(p.Y, q.Y) && SameBits(p.Z, q.Z)) << r << "," << c;
        }
}

// Returns whether every character of fragment stands in an address's fragment as it is, "%" for escapes.
bool OnlyPlainFragmentCharacters(const std::string& fragment)
{
    // The bytes are taken as unsigned because isalnum is undefined for negative values, which a
    // plain char may give for the bytes of non-ASCII text.
    for (unsigned char c : fragment)
        if (!std::isalnum(c) && !std::strchr("-._~%=&", c)) return false;
    return true;
}

TEST(LinkFragment, TheDesignStateIsTheFiveEditsAlone)
{
    // A setting at its default is not written, but the five edits are, even at their design
    // values.
    EXPECT_EQ(LinkFragment(TLinkState{}), "alfa=30&beta=20&x1=-3&x2=3&y1=-2");
    TLinkState state;
    state.ShowNet = state.ShowSeam = true;
    state.Inputs.X1 = "-2.5e0";
    // An edit's text goes out as typed: "-2.5e0" is not rewritten as -2.5.
    EXPECT_EQ(LinkFragment(state), "alfa=30&beta=20&x1=-2.5e0&x2=3&y1=-2&shownet=1&showseam=1");
}

TEST(LinkFragment, TheSurfaceFollowsTheNetWhereItIsNotTheWireframe)
{
    TLinkState state;
    state.Shade = "zebra";
    state.Stripes = 20;
    state.StripesFollowModel = state.Isolines = true;
    // 0.1 has no exact binary form; it is written in short decimal and must still be read back as
    // the same double.
    state.Range = 0.1;
    const std::string fragment = LinkFragment(state);
    EXPECT_EQ(fragment, "alfa=30&beta=20&x1=-3&x2=3&y1=-2&shade=zebra&stripes=20&follow=model&isolines=1&range=0.1");
    std::vector<std::string> ignored;
    ExpectSameState(ParseLinkFragment(fragment, ignored), state);
    EXPECT_TRUE(ignored.empty());
}

TEST(LinkFragment, ManyStatesComeBackBitForBitFromTheirFragments)
{
    // The fixed seed makes each run of a build draw the same states, so a failing i from the trace
    // can be repeated.
    std::mt19937_64 random(20270102);
    // Texts that break careless escaping: the separators & and =, a # and a lone %, outer spaces,
    // characters of two, three and four UTF-8 bytes, and "%41", which must come back as these
    // three characters and not as "A". Texts that are no number, such as "$1E", are carried as
    // well.
    const std::vector<std::string> texts = {"", " 3", "3 ", "1e400", "$1E", "-0", "a&b=c#d", "50%", "+1", "\u00e4\u20ac\U0001D11E",
                                            "x=y&z", "%41", "~._-"};
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        TLinkState state;
        auto text = [&] { return texts[random() % texts.size()]; };
        state.Inputs = {text(), text(), text(), text(), text()};
        state.ShowNet = random() % 2;
        state.ShowSeam = random() % 2;
        // 4 + (0 to 28) gives 4 to 32, the sizes a link's net may have; i == 1 forces the largest,
        // 32 x 32.
        const int rows = 4 + static_cast<int>(random() % 29), columns = 4 + static_cast<int>(random() % 29);
        state.Net = i % 10 == 0 ? DesignNet() : RandomNet(random, i == 1 ? 32 : rows, i == 1 ? 32 : columns);
        // The edges of the finite doubles: negative zero, the smallest subnormal and the largest
        // value.
        if (i == 2) state.Net.At(0, 0) = {-0.0, 4.9e-324, 1.7976931348623157e308};
        state.Shade = i % 3 == 0 ? "" : i % 3 == 1 ? "zebra" : "maxcurv";
        // 2 + (0 to 62) gives 2 to 64; the test of malformed parts has 1 and 65 refused.
        state.Stripes = 2 + static_cast<int>(random() % 63);
        state.StripesFollowModel = random() % 2;
        state.Isolines = random() % 2;
        // Every fourth state has no range. The others get a factor from 1 to 2 times a power of
        // two from -20 to 19, so always a positive number, with the smallest and largest doubles
        // at i == 3 and i == 5.
        if (i % 4 != 0) state.Range = i == 3 ? 4.9e-324 : i == 5 ? 1.7976931348623157e308 : std::ldexp(1.0 + (random() % 1000) / 999.0, static_cast<int>(random() % 40) - 20);
        const std::string fragment = LinkFragment(state);
        EXPECT_TRUE(OnlyPlainFragmentCharacters(fragment)) << fragment;
        std::vector<std::string> ignored;
        ExpectSameState(ParseLinkFragment(fragment, ignored), state);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(ignored.empty()) << ignored.front();
    }
}

// A point's 24 bytes divide evenly by three, so no padding is needed and each point begins on a
// character of its own. The design net's 20 points give 4 + 640 = 644 characters.
TEST(LinkFragment, ANetTakesThirtyTwoCharactersAPoint)
{
    // 24 bytes a point, four characters for three bytes, and "5x4." before them.
    EXPECT_EQ(NetLinkText(DesignNet()).size(), 4 + 20 * 32u);
    EXPECT_TRUE(NetLinkText(DesignNet()).starts_with("5x4."));
}

TEST(LinkFragment, EachMalformedPartIsLeftOutWithOneLineTheOthersTaken)
{
    TNet moved = DesignNet();
    // Makes the net differ from the design net, so that the last check of the loop can tell a net
    // taken from the link from the default.
    moved.At(1, 2).Z = 99;
    const std::string good = NetLinkText(moved);
    const std::string body = good.substr(4);
    // Eight bytes are 64 bits, ten characters of six bits and four bits of an eleventh, hence the
    // 11 replaced. The length stays the same, so the part is refused for its value and not for its
    // size.
    std::string nan = body;
    nan.replace(0, 11, "AAAAAAAA-H8"); // the first X: 0x7FF8... with its low bytes zero, a NaN
    std::string infinity = body;
    infinity.replace(0, 11, "AAAAAAAA8H8"); // 0x7FF0 00..: infinity
    // Each part is meant to fail for one reason. The 33x4 net, for example, carries the right
    // amount of data for its size, and the one with "*" keeps its length. Among the x1 parts are
    // cut-off escapes, bytes that are not valid UTF-8, an encoded surrogate and control
    // characters.
    const std::vector<std::string> parts = {
        "bogus=1", "alfa", "x1=%zz", "x1=%4", "x1=%", "x1=%C3%28", "x1=%ED%A0%80", "x1=%0A", "x1=%7F", "x1=%C2%85",
        "shownet=2", "showseam=", "shownet=true", "alfa=1", // given before
        "net=" + good.substr(0, good.size() - 4), "net=" + good + "AAAA", "net=4x4." + body,
        "net=3x3." + body.substr(0, 9 * 32), "net=33x4." + std::string(33 * 4 * 32, 'A'), "net=05x4." + body,
        "net=5x4" + body, "net=5x4.*" + body.substr(1), "net=5x4." + nan, "net=5x4." + infinity, "net=x4." + body,
        "net=", "shade=", "shade=Zebra", "shade=zebra2", "stripes=1", "stripes=65", "stripes=012", "stripes=x",
        "follow=lines", "isolines=2", "range=0", "range=-1", "range=1e999", "range=inf", "range=",
    };
    for (const std::string& part : parts) {
        SCOPED_TRACE(part.substr(0, 40));
        std::vector<std::string> ignored;
        // The part stands between good ones, to show that reading goes on after it. The empty part
        // in "&&" is passed over without a line. "alfa=1" is refused because alfa=45 came first,
        // whereas a refused net does not use up its name: the good one at the end still counts.
        const TLinkState state = ParseLinkFragment("alfa=45&" + part + "&&beta=60&net=" + good, ignored);
        ASSERT_EQ(ignored.size(), 1u);
        EXPECT_TRUE(ignored[0].starts_with("patchjoin: link part '")) << ignored[0];
        EXPECT_EQ(state.Inputs.Alfa, "45");
        EXPECT_EQ(state.Inputs.Beta, "60");
        EXPECT_EQ(state.Inputs.X1, "-3") << "the design value";
        EXPECT_TRUE(state.Net == moved) << "a net that comes after a refused one is taken";
    }
}

class ViewLink : public ViewProgram {
protected:
    // The base constructor draws once and then clears the repaints and fragments, so the tests
    // below count from zero.
    ViewLink() : ViewProgram(true) {}
};

TEST_F(ViewLink, ALinkRestoresItsStateAndDrawsItOnceAndTheAddressHoldsItAgain)
{
    TNet moved = DesignNet();
    moved.At(2, 1) = {110.5, 250, 200};
    TLinkState state;
    state.Inputs = {"-4", "4.5", "-3", "45", "35"};
    state.ShowNet = state.ShowSeam = true;
    state.Net = moved;
    const std::string fragment = LinkFragment(state);
    application.OpenLink("#" + fragment);
    // One repaint for the whole link: its parts are all set before the drawing, not drawn one by
    // one.
    EXPECT_EQ(backend.repaints, 1);
    ExpectSameState(G().Commands().LinkState(), state);
    EXPECT_EQ(G().UndoCount(), 1u) << "the net from the link is a change Undo takes back";
    ASSERT_FALSE(backend.fragments.empty());
    EXPECT_EQ(backend.fragments.back(), fragment);
    // SetY2(nullptr) derives the top bound from the edits again; an unchanged text shows that
    // opening the link had already done so.
    const std::string top = Panel().EditY2->Text();
    Panel().SetY2(nullptr);
    EXPECT_EQ(Panel().EditY2->Text(), top) << "the derived top bound shown, as leaving an edit shows it";
    const std::vector<uint8_t> picture = PictureBytes();
    Panel().Start_Button->Click();
    EXPECT_EQ(PictureBytes(), picture) << "the same as Start draws for the edits shown";
    EXPECT_TRUE(backend.consoleLines.empty());
}

// The page's link records the continuity lab in the renderer's own words, and restores it.
TEST_F(ViewLink, TheLinkRecordsTheContinuityLab)
{
    TLinkState state;
    state.ShowSeam = true;
    // The value of break holds "=" signs of its own, written unescaped, so a part's name ends at
    // its first "=".
    state.SeamAt = "1,1,rows";
    state.Break = "kink=12.5,drift=-0.5";
    state.ShowBezier = true;
    state.CombScale = "1.5625";
    const std::string fragment = LinkFragment(state);
    EXPECT_EQ(fragment, "alfa=30&beta=20&x1=-3&x2=3&y1=-2&showseam=1&seamat=1,1,rows&break=kink=12.5,drift=-0.5&bezier=1&combscale=1.5625");
    application.OpenLink("#" + fragment);
    EXPECT_TRUE(backend.consoleLines.empty());
    ASSERT_TRUE(G().Lab().Chosen());
    ASSERT_TRUE(G().Lab().Broken());
    // 12.5, -0.5 and 1.5625 are exact in binary, so plain equality is enough.
    EXPECT_EQ(G().Lab().Broken()->Kink, 12.5);
    EXPECT_EQ(G().Lab().Broken()->Drift, -0.5);
    EXPECT_TRUE(G().Lab().ShowBezier());
    EXPECT_EQ(G().Lab().CombScale(), 1.5625);
    ExpectSameState(G().Commands().LinkState(), state);
    EXPECT_EQ(backend.fragments.back(), fragment);
    // Settings the lab cannot take are left out with a line each; the rest is taken.
    application.OpenLink("seamat=0,1,rows&break=kink=99&combscale=0&bezier=1&break=gap=0.1");
    // Of the five parts only bezier=1 is taken. The second break is refused too: it does not step
    // in for the first, which the lab could not take.
    EXPECT_EQ(backend.consoleLines.size(), 4u);
    // The link before had chosen a seam, a break and a comb scale. None of them survives, as a
    // link replaces the whole state and what it leaves out goes back to its default.
    EXPECT_FALSE(G().Lab().Chosen());
    EXPECT_FALSE(G().Lab().Broken());
    EXPECT_EQ(G().Lab().CombScale(), 1);
    EXPECT_TRUE(G().Lab().ShowBezier());
}

TEST_F(ViewLink, AMalformedLinkIsTakenPartByPartWithConsoleLinesAndNoBox)
{
    application.OpenLink("alfa=50&x1=%&what=1&showseam=yes");
    EXPECT_EQ(backend.consoleLines.size(), 3u);
    EXPECT_EQ(application.FaultCount(), 0);
    EXPECT_EQ(Panel().SpinEditAlfa->Value(), 50);
    // The address is written from the state drawn, so the refused parts are gone from it.
    EXPECT_EQ(backend.fragments.back(), "alfa=50&beta=20&x1=-3&x2=3&y1=-2");
}

TEST_F(ViewLink, ALinkChoosesTheSurfaceAndAnUnknownModeIsLeftOut)
{
    application.OpenLink("alfa=50&shade=isophotes&stripes=7&isolines=1");
    const TShadeSettings& shade = G().Shading().Settings();
    EXPECT_EQ(shade.Mode, TShadeMode::Isophotes);
    EXPECT_EQ(shade.Stripes, 7);
    EXPECT_TRUE(shade.Isolines);
    EXPECT_TRUE(backend.consoleLines.empty());
    EXPECT_EQ(backend.fragments.back(), "alfa=50&beta=20&x1=-3&x2=3&y1=-2&shade=isophotes&stripes=7&isolines=1");
    application.OpenLink("shade=phong&range=0.5");
    ASSERT_EQ(backend.consoleLines.size(), 1u);
    EXPECT_TRUE(backend.consoleLines[0].starts_with("patchjoin: link part 'shade=phong' ignored")) << backend.consoleLines[0];
    // The refused mode gives the default, Wireframe, and not the Isophotes of the link before.
    EXPECT_EQ(G().Shading().Settings().Mode, TShadeMode::Wireframe);
    EXPECT_EQ(G().Shading().Settings().LockedRange, 0.5);
}

// A net part the link cannot take says why in the hint line, in the words a refused net file
// gets, and in its console line; the design net stays.
TEST_F(ViewLink, ARefusedLinkNetSaysWhyAsARefusedFileDoes)
{
    // Only the digit changes, so the data still holds 16 points for a 3x4 net. The reason given is
    // nevertheless the row count: the limits on the size are reported ahead of a wrong amount of
    // data, as with the 33 columns below.
    std::string rows3 = NetLinkText(TNet(4, 4));
    rows3[0] = '3';
    std::string infinite = NetLinkText(TNet(4, 4));
    // Twelve characters are nine bytes: the last byte of Y and the eight of Z.
    infinite.replace(infinite.size() - 12, 12, "AAAAAAAAAPB_"); // the last Z: +infinity
    const struct {
        const char* name;
        std::string net, why;
    } cases[] = {
        {"3 rows", rows3, "a net needs at least 4 rows"},
        {"33 columns", "4x33." + NetLinkText(TNet(4, 4)).substr(4), "a net has at most 32 columns"},
        {"no size", "abc", "the link holds no net"},
        {"too few points", NetLinkText(TNet(4, 4)).substr(0, 40), "the link holds no net"},
        {"an infinite coordinate", infinite, "number out of range"},
    };
    for (const auto& c : cases) {
        backend.hints.clear();
        backend.consoleLines.clear();
        application.OpenLink("alfa=40&net=" + c.net);
        EXPECT_EQ(backend.hints, std::vector<std::string>{"cannot load net from the link: " + c.why}) << c.name;
        ASSERT_EQ(backend.consoleLines.size(), 1u) << c.name;
        EXPECT_TRUE(backend.consoleLines[0].ends_with(" ignored: " + c.why)) << backend.consoleLines[0];
        EXPECT_TRUE(G().Net() == DesignNet()) << c.name;
        EXPECT_EQ(Panel().SpinEditAlfa->Value(), 40) << "the other parts taken";
    }
    application.OpenLink("net=" + NetLinkText(TNet(4, 4)));
    // Still the one hint of the last case, as the hints are not cleared after the loop.
    EXPECT_EQ(backend.hints.size(), 1u) << "a net taken says nothing";
}

TEST_F(ViewLink, ALinkOfManyIgnoredPartsGivesAtMostTenConsoleLines)
{
    // Up to ten ignored parts get a line each. Beyond that, nine are named and the tenth line
    // counts the rest: 11 - 9 = 2, 500 - 9 = 491.
    const struct {
        int parts;
        size_t lines;
        const char* last;
    } cases[] = {
        {10, 10, "patchjoin: link part 'what9=1' ignored: unknown name"},
        {11, 10, "patchjoin: and 2 more link parts ignored"},
        {500, 10, "patchjoin: and 491 more link parts ignored"},
    };
    for (const auto& c : cases) {
        backend.consoleLines.clear();
        std::string fragment = "alfa=50";
        for (int i = 0; i < c.parts; ++i) fragment += "&what" + std::to_string(i) + "=1";
        application.OpenLink(fragment);
        ASSERT_EQ(backend.consoleLines.size(), c.lines) << c.parts;
        EXPECT_EQ(backend.consoleLines.back(), c.last);
        // Index 8 is the ninth line, the last one that names its part when a count follows.
        EXPECT_EQ(backend.consoleLines[8], "patchjoin: link part 'what8=1' ignored: unknown name");
        EXPECT_EQ(Panel().SpinEditAlfa->Value(), 50) << "the good part taken";
    }
}

TEST_F(ViewLink, AnEmptyLinkChangesNothingAndNoneIsTakenWhileTheErrorBoxIsOpen)
{
    for (const char* empty : {"", "#"}) application.OpenLink(empty);
    EXPECT_EQ(backend.repaints, 0) << "as at start, nothing drawn";
    // With boxWaits off, the drop below returns while its error box is still open, so that a link
    // can be opened meanwhile.
    backend.boxWaits = false;
    Image().FilesDropped({{"x.png", "", std::string()}});
    ASSERT_TRUE(application.ErrorBoxOpen());
    application.OpenLink("alfa=50");
    // 30 is the design value: the link was dropped, not kept for later.
    EXPECT_EQ(Panel().SpinEditAlfa->Value(), 30);
    application.ErrorBoxClosed();
}

TEST_F(ViewLink, EveryDrawingWritesTheAddressAndCopyLinkCopiesIt)
{
    // Left turns alfa by 5, from 30 to 35, and draws once, so exactly one fragment is written.
    Draw3D->KeyDown(TKeyCode::Left, {});
    ASSERT_EQ(backend.fragments.size(), 1u);
    EXPECT_EQ(backend.fragments[0], "alfa=35&beta=20&x1=-3&x2=3&y1=-2");
    G().Commands().SetShowNet(true);
    EXPECT_EQ(backend.fragments.back(), "alfa=35&beta=20&x1=-3&x2=3&y1=-2&shownet=1");
    Choose(kCopyLinkCaption);
    EXPECT_EQ(backend.copiedTexts, std::vector<std::string>{backend.address + "#" + backend.fragments.back()});
    EXPECT_EQ(backend.hints, std::vector<std::string>{"Link copied"});
    std::vector<std::string> captions;
    for (const TMenuItem& item : G().Commands().Menu().Items()) captions.push_back(item.Caption);
    const auto copyPicture = std::find(captions.begin(), captions.end(), kCopyPictureCaption);
    ASSERT_NE(copyPicture, captions.end());
    EXPECT_EQ(copyPicture[1], kCopyLinkCaption) << "the last of the files, after Copy picture";
}


// Runs on the base fixture, whose window system has no address unless asked for.
TEST_F(ViewProgram, WithoutAnAddressNothingIsWrittenThereAndTheMenuHasNoCopyLink)
{
    Draw3D->KeyDown(TKeyCode::Left, {});
    EXPECT_TRUE(backend.fragments.empty());
    EXPECT_EQ(G().Commands().Menu().IndexOf(kCopyLinkCaption), -1);
}

} // namespace

// Reset net keeps a window that shows some of the design net, and fits one that shows none of
// it: the address then never holds a net the picture does not show.
TEST_F(ViewLink, ResetNetFitsTheViewWhereTheWindowShowsNoneOfTheDesignNet)
{
    // fitted tells whether Reset net must move the window. The third window still overlaps the
    // design window in x, from 2.5 to 3, yet shows nothing of the net, so overlapping bounds are
    // not the measure.
    const struct {
        const char* name;
        const char *x1, *x2, *y1;
        bool fitted;
    } cases[] = {
        {"the design window", "-3", "3", "-2", false},
        {"zoomed in on the middle", "0", "1", "-0.5", false},
        {"a corner beside it, none of it", "2.5", "3.5", "-2", true},
        {"far to the right", "100", "106", "-2", true},
        {"far below", "-3", "3", "-200", true},
    };
    for (const auto& c : cases) {
        Panel().EditX1->SetText(c.x1);
        Panel().EditX2->SetText(c.x2);
        Panel().EditY1->SetText(c.y1);
        Panel().SetY2(nullptr);
        Choose(kResetNetCaption);
        // Taken before Fit view is chosen, since that overwrites the edits; its result then serves
        // as the expected window.
        const std::vector<std::string> after = EditTexts();
        Choose(kFitViewCaption);
        const std::vector<std::string> fitted = EditTexts();
        if (c.fitted) EXPECT_EQ(after, fitted) << c.name << ": the window of Fit view";
        else EXPECT_EQ(after[0] + " " + after[1] + " " + after[2], std::string(c.x1) + " " + c.x2 + " " + c.y1) << c.name;
    }
}

// A break with a Bézier point moved by hand goes into the link and comes back bit for bit.
TEST_F(ViewLink, ABreakWithAMovedBezierPointRoundTrips)
{
    TBreakSettings settings;
    settings.Drift = 0.5;
    // -1/3 and 1e-9 are not exact in binary, so they come back equal only if enough digits are
    // written. Moves[2][1] appears in the link as b21, its coordinates separated by slashes.
    settings.Moves[2][1] = {0.1, -1.0 / 3, 1e-9};
    G().Lab().Break(settings);
    Panel().Start_Button->Click();
    ASSERT_FALSE(backend.fragments.empty());
    const std::string fragment = backend.fragments.back();
    EXPECT_NE(fragment.find("break=drift=0.5,b21=0.1/-0.3333333333333333/1e-9"), std::string::npos) << fragment;
    const std::vector<uint8_t> picture = PictureBytes();
    // Takes the break away and draws without it, so that what is compared below can only have come
    // from the link.
    G().Lab().Break(std::nullopt);
    Panel().Start_Button->Click();
    application.OpenLink("#" + fragment);
    ASSERT_TRUE(G().Lab().Broken());
    EXPECT_TRUE(*G().Lab().Broken() == settings);
    EXPECT_EQ(PictureBytes(), picture);
}
