// "Picture follows the window": the view's picture takes the view's client size, its world window
// widened or narrowed about its middle so that the scale stays, and the design 500 x 505 again
// gives today's picture and texts.
#include "view_program.h"

#include "Formats/LinkState.h"
#include "Interaction/Headless.h"
#include "Interaction/ViewCommands.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class PictureFollows : public ViewProgram {
protected:
    // The derived top bound shown as leaving an edit shows it (not the "4" of the start-up).
    PictureFollows() : ViewProgram(true) { Panel().SetY2(nullptr); }

    // Where the picture puts some of the net's points, measured from the picture's middle: what
    // a user sees stay in place when the scale and the middle stay.
    std::vector<TPoint2D> PlacesFromMiddle()
    {
        std::vector<TPoint2D> places;
        const double midX = Image().Width() / 2.0, midY = Image().Height() / 2.0;
        for (const auto& [r, c] : {std::pair{0, 0}, {4, 3}, {2, 1}}) {
            TPixelPlace place;
            EXPECT_TRUE(Draw3D->TryPlaceOf(DesignNet().At(r, c), place));
            places.push_back({static_cast<double>(place.X) - midX, static_cast<double>(place.Y) - midY});
        }
        return places;
    }
    // Returns the picture Start draws on a fresh width x height picture from the edits as they
    // are: what the renderer's --size draws with the bounds the panel shows.
    std::vector<uint8_t> StartAtSize(int width, int height)
    {
        Draw3D->PrepareImage(width, height);
        Draw3D->ClearImage(255, 255, 255);
        Panel().Start_Button->Click();
        return PictureBytes();
    }
};

TEST_F(PictureFollows, OffAtFirstAResizedWindowKeepsTheDesignPicture)
{
    Image().ContextPopup(10, 10);
    const TPopupMenu& menu = G().Commands().Menu();
    ASSERT_GE(menu.IndexOf(kPictureFollowsCaption), 0);
    EXPECT_FALSE(menu.Items()[menu.IndexOf(kPictureFollowsCaption)].Checked);
    const std::vector<uint8_t> before = PictureBytes();
    const std::vector<std::string> texts = EditTexts();
    Draw3D->ClientResized(700, 600);
    EXPECT_EQ(Image().Width(), 500);
    EXPECT_EQ(Image().Height(), 505);
    EXPECT_EQ(PictureBytes(), before);
    EXPECT_EQ(EditTexts(), texts);
    EXPECT_EQ(backend.repaints, 0);
}

// Each row: the client size the user gives the view, and the picture's size it gives.
struct TResizeCase {
    const char* reason;
    int clientWidth, clientHeight;
    int width, height;
};
const TResizeCase kResizeCases[] = {
    {"wider and lower", 700, 600, 700, 600},
    {"one pixel wider, odd", 501, 505, 501, 505},
    {"narrower and taller, odd both", 333, 777, 333, 777},
    {"smaller than the smallest picture", 5, 9, 16, 16},
    {"the smallest picture", 16, 16, 16, 16},
    {"wider than the largest picture", 20000, 40, 8192, 40},
    {"the largest picture's height", 37, 8192, 37, 8192},
};

TEST_F(PictureFollows, TheResizedPictureKeepsScaleAndMiddleAndIsWhatStartDrawsAtItsSize)
{
    Choose(kPictureFollowsCaption);
    EXPECT_EQ(backend.repaints, 0) << "at the design client size nothing changes";
    const std::vector<uint8_t> design = PictureBytes();
    const std::vector<std::string> designTexts = EditTexts();
    const std::vector<TPoint2D> designPlaces = PlacesFromMiddle();
    for (const TResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.reason);
        backend.repaints = 0;
        Draw3D->ClientResized(c.clientWidth, c.clientHeight);
        ASSERT_EQ(Image().Width(), c.width);
        ASSERT_EQ(Image().Height(), c.height);
        EXPECT_EQ(Image().Bitmap().Width(), c.width);
        EXPECT_EQ(backend.repaints, 1) << "drawn once";
        // The scale and the middle: every point stays where it was from the picture's middle.
        const std::vector<TPoint2D> places = PlacesFromMiddle();
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].X, designPlaces[i].X, 1e-6) << i;
            EXPECT_NEAR(places[i].Y, designPlaces[i].Y, 1e-6) << i;
        }
        // The bounds shown: the derived top bound is the one leaving an edit shows.
        const std::string top = Panel().EditY2->Text();
        EXPECT_NE(Panel().X1Text(), "-3");
        const std::vector<uint8_t> picture = PictureBytes();
        if (c.clientWidth == c.width && c.clientHeight == c.height) {
            Panel().SetY2(nullptr);
            EXPECT_EQ(Panel().EditY2->Text(), top);
        }
        EXPECT_EQ(StartAtSize(c.width, c.height), picture) << "Start draws the same picture from the bounds shown";
        // Back at the design size: today's picture and texts, bit for bit.
        Draw3D->ClientResized(500, 505);
        EXPECT_EQ(PictureBytes(), design);
        EXPECT_EQ(EditTexts(), designTexts);
    }
}

TEST_F(PictureFollows, ResizesOneAfterAnotherStartFromTheWindowTheUserLastSet)
{
    Choose(kPictureFollowsCaption);
    const std::vector<uint8_t> design = PictureBytes();
    const std::vector<std::string> designTexts = EditTexts();
    Draw3D->ClientResized(700, 600);
    const std::vector<std::string> at700 = EditTexts();
    const std::vector<uint8_t> picture700 = PictureBytes();
    for (const auto& [w, h] : {std::pair{640, 480}, {1001, 333}, {17, 800}, {650, 601}}) Draw3D->ClientResized(w, h);
    Draw3D->ClientResized(700, 600);
    EXPECT_EQ(EditTexts(), at700) << "no drift: each size is worked out from the same window";
    EXPECT_EQ(PictureBytes(), picture700);
    Draw3D->ClientResized(500, 505);
    EXPECT_EQ(EditTexts(), designTexts);
    EXPECT_EQ(PictureBytes(), design);

    // A zoom at 700 x 600 is the window the next sizes start from; the design size then is not today's.
    Draw3D->ClientResized(700, 600);
    G().View().Zoom(1, 350, 300);
    const std::vector<std::string> zoomed = EditTexts();
    Draw3D->ClientResized(800, 700);
    Draw3D->ClientResized(700, 600);
    EXPECT_EQ(EditTexts(), zoomed);
    Draw3D->ClientResized(500, 505);
    EXPECT_NE(EditTexts(), designTexts);
    const std::vector<TPoint2D> places = PlacesFromMiddle();
    Draw3D->ClientResized(900, 900);
    const std::vector<TPoint2D> after = PlacesFromMiddle();
    for (size_t i = 0; i < places.size(); ++i) EXPECT_NEAR(after[i].X, places[i].X, 1e-6) << i;

    // A typed bound likewise.
    Panel().EditX1->SetText("-5");
    Panel().Start_Button->Click();
    Draw3D->ClientResized(500, 505);
    Draw3D->ClientResized(900, 900);
    EXPECT_EQ(Panel().X1Text(), "-5");
}

TEST_F(PictureFollows, TurnedOffThePictureIsTheDesignOneAgain)
{
    const std::vector<uint8_t> design = PictureBytes();
    const std::vector<std::string> designTexts = EditTexts();
    Draw3D->ClientResized(800, 640);
    Choose(kPictureFollowsCaption);
    EXPECT_EQ(Image().Width(), 800) << "on, the picture takes the size the window has already";
    EXPECT_EQ(Image().Height(), 640);
    Image().ContextPopup(10, 10);
    EXPECT_TRUE(G().Commands().Menu().Items()[G().Commands().Menu().IndexOf(kPictureFollowsCaption)].Checked);
    Choose(kPictureFollowsCaption);
    EXPECT_FALSE(G().View().PictureFollows());
    EXPECT_EQ(Image().Width(), 500);
    EXPECT_EQ(Image().Height(), 505);
    EXPECT_EQ(PictureBytes(), design);
    // The bounds as they were; the derived top bound from the client size, as leaving an edit
    // derives it after the user resized the view.
    const std::vector<std::string> texts = EditTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              std::vector<std::string>(designTexts.begin(), designTexts.begin() + 3));
    EXPECT_EQ(Panel().EditY2->Text(), "2.80");
}

TEST_F(PictureFollows, TheLinkRecordsItAndALinkWithItTakesTheWindowsSize)
{
    Choose(kPictureFollowsCaption);
    Draw3D->ClientResized(640, 480);
    ASSERT_FALSE(backend.fragments.empty());
    const std::string fragment = backend.fragments.back();
    EXPECT_TRUE(fragment.ends_with("&followwindow=1")) << fragment;
    EXPECT_TRUE(G().Commands().LinkState().PictureFollows);

    // Off by a link without the part: the design picture, then the link's window drawn once.
    backend.repaints = 0;
    application.OpenLink("#alfa=30&beta=20&x1=-3&x2=3&y1=-2");
    EXPECT_FALSE(G().View().PictureFollows());
    EXPECT_EQ(Image().Width(), 500);
    EXPECT_EQ(backend.repaints, 1);
    EXPECT_EQ(backend.fragments.back(), "alfa=30&beta=20&x1=-3&x2=3&y1=-2");

    // On by the link: the picture at the window's size shows the link's own bounds.
    backend.repaints = 0;
    application.OpenLink("#" + fragment);
    EXPECT_TRUE(G().View().PictureFollows());
    EXPECT_EQ(Image().Width(), 640);
    EXPECT_EQ(backend.repaints, 1);
    EXPECT_EQ(backend.fragments.back(), fragment) << "the link shows the state it holds";

    std::vector<std::string> ignored;
    EXPECT_FALSE(ParseLinkFragment("alfa=30", ignored).PictureFollows);
    ParseLinkFragment("followwindow=2", ignored);
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0], "patchjoin: link part 'followwindow=2' ignored: neither 0 nor 1");
}

TEST(PictureFollowsAtStart, BeforeTheFirstDrawingTheEditsKeepTheirWindow)
{
    THeadlessProgram program;
    program.Document().View().SetPictureFollows(true);
    program.View().ClientResized(700, 600);
    EXPECT_EQ(program.Picture().Width(), 700);
    EXPECT_EQ(program.Picture().Height(), 600);
    EXPECT_EQ(program.Panel().X1Text(), "-3");
    EXPECT_EQ(program.Panel().X2Text(), "3");
    EXPECT_EQ(program.Panel().Y1Text(), "-2");
    EXPECT_EQ(program.Panel().EditY2->Text(), "3.14") << "600 * 6 / 700 - 2, as leaving an edit shows it";
    const TBitmap& picture = program.Picture();
    for (int r = 0; r < picture.Height(); r += 61)
        for (int c = 0; c < picture.Width(); c += 67) EXPECT_EQ(picture.ScanLine(r)[3 * c], 255) << "white, nothing drawn";
}

TEST(PictureFollowsAtStart, ANarrowScreenHasThePictureFollowFromTheStart)
{
    InitFPU();
    RecordingBackend backend;
    backend.narrowScreen = true;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    {
        TDocument document(*Control_Panel, *Draw3D);
        EXPECT_TRUE(document.View().PictureFollows());
        EXPECT_TRUE(Draw3D->FillsRoom());
        Draw3D->ClientResized(1170, 1182);
        EXPECT_EQ(Draw3D->Image->Width(), 1170);
        EXPECT_EQ(backend.repaints, 1) << "the white picture shown, nothing drawn";
    }
    application.DestroyForms();
    Control_Panel = nullptr;
    Draw3D = nullptr;
}

TEST(PictureFollowsWindow, TheWindowAtASizeKeepsItsMiddleAndScale)
{
    // A closed form: the middle (0, 1) and 0.012 a pixel, from any size to any other.
    const TWorldWindow window{-3, 3, -2};
    const TWorldWindow wider = TViewWindow::WindowAtSize(window, {500, 505}, {1000, 250});
    EXPECT_DOUBLE_EQ(wider.X1, -6);
    EXPECT_DOUBLE_EQ(wider.X2, 6);
    EXPECT_DOUBLE_EQ(wider.Y1, 1.03 - 1.5);
    EXPECT_EQ(TViewWindow::FollowedSize(0, 100000).Width, kSmallestPictureSide);
    EXPECT_EQ(TViewWindow::FollowedSize(0, 100000).Height, kLargestPictureSide);
}

} // namespace
