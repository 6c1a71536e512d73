// The view's direct gestures on the recording window system: the program as at start-up, driven
// through the models' entry points as a backend drives them, checked against the drawing of the
// same inputs typed into the panel and against the mapping's closed forms.
#include "view_program.h"

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/DesignInputs.h"
#include "Interaction/MouseKeys.h"
#include "Overlays/NetOverlay.h"
#include "Interaction/Document.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace {

// The program started on the recording backend and drawn once with Start (the fixture of the
// view's tests), with what the gestures' tests do besides.
class Gestures : public ViewProgram {
protected:
    // Returns the picture that typing the edits' present texts and clicking Start draws.
    std::vector<uint8_t> PictureOfStart()
    {
        // Start redraws over the picture, so a test that wants the gesture's own picture must copy
        // it before calling this.
        Panel().Start_Button->Click();
        return PictureBytes();
    }
    // Makes the whole drag in one move from the press to the end, then releases at the end point,
    // so a test sees the result of a single large step.
    void Drag(TMouseButton button, TShiftState shift, double x0, double y0, double x1, double y1)
    {
        Image().MouseDown(button, shift, x0, y0);
        Image().MouseMove(shift, x1, y1);
        Image().MouseUp(button, shift, x1, y1);
    }
    // Returns where the last drawing's mapping puts picture-plane point p, before rounding.
    TPoint2D PlaceOf(const TPoint2D& p) const
    {
        // The unrounded place lets the zoom, pinch and pan tests compare to 1e-6 of a pixel; whole
        // pixels would hide errors of up to half a pixel.
        return {static_cast<double>(Draw3D->PlaceX(p.X)), static_cast<double>(Draw3D->PlaceY(p.Y))};
    }
    // Returns the place of net point (r, c) in the last drawing.
    TPoint2D NetPlace(int r, int c)
    {
        // The net is read at the time of the call, so the result follows a point that was dragged
        // or a net that was replaced in between.
        TPixelPlace place;
        EXPECT_TRUE(NetPointPlace(*Draw3D, G().Net().At(r, c), place));
        return {static_cast<double>(place.X), static_cast<double>(place.Y)};
    }
};

// Each case types two angles, presses, moves once and checks the angles, the number of drawings
// and the picture. The angle change is half the pointer's offset from the press, taken off the
// horizontal angle and added to the vertical one.
TEST_F(Gestures, ATurnFollowsThePointerByHalfItsOffsetWrappedAndClampedAndDrawsOnce)
{
    // The texts typed first, the pointer's offset from the press, and the two angles expected
    // after the move.
    struct Case {
        const char* alfa0; const char* beta0; double dx, dy; int alfa, beta;
    };
    // For 7.9 and -3.9 the halves 3.95 and -1.95 become 3 and -1, giving 30 - 3 = 27 and 20 - 1 =
    // 19. In the last case the horizontal angle would be -2147483650, whose remainder by 360 is
    // -130, hence 230; the vertical one passes the upper limit and stops at 179.
    const std::vector<Case> cases = {
        {"30", "20", 1.9, 1.9, 30, 20},     // under two pixels: nothing turns
        {"30", "20", -3, 0, 31, 20},        // left: the horizontal angle grows
        {"30", "20", 7.9, -3.9, 27, 19},    // halves rounded toward zero
        {"30", "20", 60, 0, 360, 20},       // 0 wraps to 360
        {"30", "20", -700, 0, 20, 20},      // 380 wraps to 20
        {"350", "20", -40, 0, 10, 20},      // past 360 from a typed value
        {"30", "20", 0, 400, 30, 179},      // the vertical angle stops at 179
        {"30", "20", 0, -100, 30, 1},       // and at 1
        {"30", "100", 0, 30, 30, 115},      // beyond the edits' 89
        {"4.5", "x", 10, 10, 356, 6},       // texts that are no number read as 1
        {"-2147483648", "2147483647", 4, 4, 230, 179}, // the ends of int: no overflow
    };
    for (const auto& c : cases) {
        Panel().SpinEditAlfa->SetTextQuietly(c.alfa0);
        Panel().SpinEditBeta->SetTextQuietly(c.beta0);
        // Cleared after the texts are set, so the count covers just the press and the move.
        backend.repaints = 0;
        Image().MouseDown(TMouseButton::mbLeft, {}, 200, 210.5);
        Image().MouseMove({}, 200 + c.dx, 210.5 + c.dy);
        EXPECT_EQ(Panel().SpinEditAlfa->Value(), c.alfa) << c.dx << "," << c.dy;
        EXPECT_EQ(Panel().SpinEditBeta->Value(), c.beta) << c.dx << "," << c.dy;
        // Half of an offset below two pixels is cut to zero, so a case turns the view when at
        // least one offset reaches two in either direction.
        const bool turned = c.dx >= 2 || c.dx <= -2 || c.dy >= 2 || c.dy <= -2;
        EXPECT_EQ(backend.repaints, turned ? 1 : 0) << "one drawing however many angles change";
        // Copied before the release and before Start is clicked, since the comparison below draws
        // the picture anew.
        const std::vector<uint8_t> turnedPicture = PictureBytes();
        Image().MouseUp(TMouseButton::mbLeft, {}, 200 + c.dx, 210.5 + c.dy);
        if (turned) {
            EXPECT_EQ(turnedPicture, PictureOfStart()) << "the picture typing the values draws";
        }
    }
    // Neither the unreadable texts nor the ends of int may end in a reported fault, even where the
    // angles come out as expected.
    EXPECT_EQ(application.FaultCount(), 0);
}

// Left and Down increase their angle, Right and Up decrease it, with the same wrap and the same
// limits as a drag.
TEST_F(Gestures, TheArrowKeysTurnByFiveOrWithShiftByOneWithinTheLimits)
{
    struct Case {
        TKeyCode key; bool shift; int alfa, beta;
    };
    // The cases build on each other from 30 and 20: 30 + 5 = 35, 35 - 1 = 34, then 20 + 5 = 25 and
    // 25 - 1 = 24. Reordering them changes the expected values.
    const std::vector<Case> cases = {{TKeyCode::Left, false, 35, 20},  {TKeyCode::Right, true, 34, 20},
                                     {TKeyCode::Down, false, 34, 25},  {TKeyCode::Up, true, 34, 24}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Draw3D->KeyDown(c.key, {.Shift = c.shift}));
        EXPECT_EQ(Panel().SpinEditAlfa->Value(), c.alfa);
        EXPECT_EQ(Panel().SpinEditBeta->Value(), c.beta);
    }
    // Close to both limits, to show that the horizontal angle wraps while the vertical one stops.
    Panel().SpinEditAlfa->SetTextQuietly("358");
    Panel().SpinEditBeta->SetTextQuietly("3");
    Draw3D->KeyDown(TKeyCode::Right, {}); // 353
    Draw3D->KeyDown(TKeyCode::Left, {});  // 358
    Draw3D->KeyDown(TKeyCode::Left, {});  // 363 -> 3
    Draw3D->KeyDown(TKeyCode::Up, {});    // -2 -> 1
    EXPECT_EQ(Panel().SpinEditAlfa->Value(), 3);
    EXPECT_EQ(Panel().SpinEditBeta->Value(), 1);
    // Four key presses from the table and four after it, one drawing for each; setting the texts
    // quietly in between adds none.
    EXPECT_EQ(backend.repaints, 8);
    // KeyDown returns whether the view used the key, so a key it has no use for must come back as
    // false.
    EXPECT_FALSE(Draw3D->KeyDown(TKeyCode::Other, {}));
    EXPECT_FALSE(Draw3D->KeyDown(TKeyCode::Escape, {})) << "Esc without a drag is not the view's";
}

TEST_F(Gestures, HomeResetsTheViewToTheDesignInputsAndDrawsOnce)
{
    // The picture before anything was changed; at the end Home must reproduce it byte for byte.
    const std::vector<uint8_t> start = PictureBytes();
    // Two notches of zoom away from the centre and then a turn, so that both the window and the
    // angles differ from the design inputs before Home is pressed.
    Image().MouseWheel(240, {}, 10, 20);
    Drag(TMouseButton::mbLeft, {}, 100, 100, 150, 140);
    backend.repaints = 0;
    Draw3D->KeyDown(TKeyCode::Home, {});
    // The texts are compared, not the numbers they stand for, so Home has to restore the very
    // spelling of the design inputs.
    const TPanelInputs& design = DesignInputs();
    EXPECT_EQ(Panel().EditX1->Text(), design.X1);
    EXPECT_EQ(Panel().EditX2->Text(), design.X2);
    EXPECT_EQ(Panel().EditY1->Text(), design.Y1);
    EXPECT_EQ(Panel().SpinEditAlfa->Text(), design.Alfa);
    EXPECT_EQ(Panel().SpinEditBeta->Text(), design.Beta);
    EXPECT_EQ(backend.repaints, 1);
    EXPECT_EQ(PictureBytes(), start);
}

// The wheel and the keys zoom about the place given; the texts read back as the bounds computed.
TEST_F(Gestures, AZoomKeepsTheWorldPointUnderThePointerAndWritesTextsThatReadBack)
{
    // The wheel's movement, the pointer's place, and the number of whole notches that movement
    // amounts to, negative for zooming out.
    struct Case {
        double delta, x, y; int notches;
    };
    // A notch is 120, so 240 gives two and -360 gives three outwards, while 90 is less than one
    // and must neither zoom nor draw.
    const std::vector<Case> cases = {{120, 250, 252.5, 1}, {120, 0, 0, 1},     {-120, 400.5, 17.25, -1},
                                     {240, 100, 300, 2},   {-360, 499, 504, -3}, {90, 30, 40, 0}};
    for (const auto& c : cases) {
        // The zooms add up from case to case, so the window is read anew before each one and the
        // ratio is taken against that.
        const TWorldWindow before = G().View().EditedWindow();
        // The world point under the pointer before the zoom; the new mapping must put it back at
        // the same place.
        const TPoint2D grip = G().View().WorldAt(before, c.x, c.y);
        backend.repaints = 0;
        Image().MouseWheel(c.delta, {}, c.x, c.y);
        // For 90 this sends -90, which brings the unfinished notch back to nothing so that it
        // cannot add to the wheel turns below. After whole notches the remainder is zero and this
        // call must not draw.
        Image().MouseWheel(-std::fmod(c.delta, kWheelNotch), {}, c.x, c.y); // a finer wheel's rest goes back
        EXPECT_EQ(backend.repaints, c.notches != 0 ? 1 : 0);
        const TWorldWindow after = G().View().EditedWindow();
        const double ratio = (after.X2 - after.X1) / (before.X2 - before.X1);
        // A notch inwards divides the width by 1.25: two notches leave 0.64 of it, three outwards
        // make it 1.953125 times as wide, and none leaves it as it was.
        EXPECT_NEAR(ratio, std::pow(1.25, -c.notches), 1e-12) << c.delta;
        const TPoint2D place = PlaceOf(grip);
        EXPECT_NEAR(place.X, c.x, 1e-6) << c.delta;
        EXPECT_NEAR(place.Y, c.y, 1e-6) << c.delta;
        // Reading a text and writing it back must give the same text, otherwise the edits would
        // show a window slightly different from the one computed.
        for (TEdit* edit : {Panel().EditX1, Panel().EditX2, Panel().EditY1})
            EXPECT_EQ(ShortestRealText(static_cast<double>(StrToReal(edit->Text()))), edit->Text());
        // The shown text is kept first because SetY2 writes EditY2 again; equal texts mean that
        // the zoom left nothing for that step to correct.
        const std::string y2 = Panel().EditY2->Text();
        Panel().SetY2(nullptr);
        EXPECT_EQ(Panel().EditY2->Text(), y2) << "EditY2 shows the bound as leaving an edit does";
    }
    // + and - are a notch about the picture's centre.
    struct Key {
        TKeyCode key; double delta;
    };
    // Home comes before both routes so that they start from the same window. The texts must then
    // match exactly, not just closely.
    for (const Key k : {Key{TKeyCode::Plus, kWheelNotch}, Key{TKeyCode::Minus, -kWheelNotch}}) {
        Draw3D->KeyDown(TKeyCode::Home, {});
        Image().MouseWheel(k.delta, {}, 250, 252.5);
        const std::string byWheel = Panel().EditX1->Text() + " " + Panel().EditX2->Text() + " " + Panel().EditY1->Text();
        Draw3D->KeyDown(TKeyCode::Home, {});
        Draw3D->KeyDown(k.key, {});
        EXPECT_EQ(Panel().EditX1->Text() + " " + Panel().EditX2->Text() + " " + Panel().EditY1->Text(), byWheel);
    }
}

TEST_F(Gestures, APinchScalesTheWindowByItsSpreadAboutThePlaceBetweenTheTouches)
{
    struct Case {
        double scale, x, y;
    };
    // Spreading to twice the distance halves the window's width, and 0.8 widens it by 1.25. The
    // small 1.01 must draw too: a pinch has no notches to gather, unlike the wheel.
    for (const Case c : {Case{2, 100, 120.5}, Case{0.8, 400, 10}, Case{1.01, 250, 252.5}}) {
        const TWorldWindow before = G().View().EditedWindow();
        const TPoint2D grip = G().View().WorldAt(before, c.x, c.y);
        backend.repaints = 0;
        Image().Pinch(c.scale, c.x, c.y);
        EXPECT_EQ(backend.repaints, 1);
        const TWorldWindow after = G().View().EditedWindow();
        EXPECT_NEAR((after.X2 - after.X1) / (before.X2 - before.X1), 1 / c.scale, 1e-12);
        EXPECT_NEAR(PlaceOf(grip).X, c.x, 1e-6);
        EXPECT_NEAR(PlaceOf(grip).Y, c.y, 1e-6);
    }
}

TEST_F(Gestures, APanKeepsTheGripUnderThePointerAndEscPutsTheWindowBack)
{
    // The button and shift state that start the pan, then the places of the press and of the
    // single move.
    struct Case {
        TMouseButton button; TShiftState shift; double x0, y0, x1, y1;
    };
    // Two ways to pan: the middle button alone, and the left button with Ctrl, which without Ctrl
    // would turn the view.
    const std::vector<Case> cases = {{TMouseButton::mbMiddle, {}, 100, 100, 150, 80},
                                     {TMouseButton::mbLeft, {.Ctrl = true}, 400.5, 20.25, 10, 480.75}};
    for (const auto& c : cases) {
        // All four texts are kept, EditY2 included, because Esc has to restore the shown bounds
        // exactly.
        const std::vector<std::string> texts = {Panel().EditX1->Text(), Panel().EditX2->Text(), Panel().EditY1->Text(),
                                                Panel().EditY2->Text()};
        const TPoint2D grip = G().View().WorldAt(G().View().EditedWindow(), c.x0, c.y0);
        const int alfa = Panel().SpinEditAlfa->Value();
        Image().MouseDown(c.button, c.shift, c.x0, c.y0);
        Image().MouseMove(c.shift, c.x1, c.y1);
        // After the move the world point that was under the press must be drawn under the
        // pointer's new place.
        const TPoint2D place = PlaceOf(grip);
        EXPECT_NEAR(place.X, c.x1, 1e-6);
        EXPECT_NEAR(place.Y, c.y1, 1e-6);
        EXPECT_EQ(Panel().SpinEditAlfa->Value(), alfa) << "a pan does not turn";
        // Here Esc is used by the view, as a drag is under way; without one the same key returns
        // false.
        EXPECT_TRUE(Draw3D->KeyDown(TKeyCode::Escape, {}));
        EXPECT_EQ((std::vector<std::string>{Panel().EditX1->Text(), Panel().EditX2->Text(), Panel().EditY1->Text(),
                                            Panel().EditY2->Text()}),
                  texts);
        EXPECT_FALSE(G().Pointer().Dragging());
        // The button is still down at this point, as for a user who presses Esc in the middle of a
        // drag, so further moves do arrive and must change nothing.
        Image().MouseMove(c.shift, c.x0, c.y0); // after Esc the drag is over
        EXPECT_EQ(Panel().EditX1->Text(), texts[0]);
        Image().MouseUp(c.button, c.shift, c.x0, c.y0);
    }
}

// Looks for the outermost pixels that are not white and checks them against the margin, first
// without the net and then with it.
TEST_F(Gestures, FitViewFitsThePatchesAndTheShownNetWithAFivePercentMargin)
{
    for (bool net : {false, true}) {
        G().SetShowNetQuietly(net);
        Draw3D->KeyDown(TKeyCode::F, {});
        const TBitmap& b = Image().Bitmap();
        // The bounds start outside the picture on the wrong sides, so the first drawn pixel sets
        // all four, and a blank picture leaves right and bottom at -1 and fails the checks.
        int left = b.Width(), right = -1, top = b.Height(), bottom = -1;
        for (int r = 0; r < b.Height(); ++r)
            for (int c = 0; c < b.Width(); ++c) {
                const uint8_t* p = b.ScanLine(r) + 3 * c;
                if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
                left = std::min(left, c), right = std::max(right, c), top = std::min(top, r), bottom = std::max(bottom, r);
            }
        // The markers reach two pixels beyond their points; the lines end on whole pixels.
        const int slack = net ? 3 : 1;
        // Five percent of 500 columns is 25, so the drawing lies between 25 and 475; of 505 rows
        // it is about 25, so between 25 and 480.
        EXPECT_GE(left, 25 - slack);
        EXPECT_LE(right, 475 + slack);
        EXPECT_GE(top, 25 - slack);
        EXPECT_LE(bottom, 480 + slack);
        // One direction is enough: the one that limits the scale reaches both its margins, and the
        // other may have room to spare but must be centred.
        const bool fillsWidth = left <= 25 + slack && right >= 475 - slack;
        const bool fillsHeight = top <= 25 + slack && bottom >= 480 - slack;
        EXPECT_TRUE(fillsWidth || fillsHeight) << left << " " << right << " " << top << " " << bottom;
        EXPECT_NEAR((left + right) / 2.0, 250, slack + 1);
        EXPECT_NEAR((top + bottom) / 2.0, 252.5, slack + 1);
    }
}

// The design net's points lie where Fit view with the net shown puts them all inside the picture.
class NetGestures : public Gestures {
protected:
    // Shows the net before fitting, so that the fit takes in its points as well. The counter is
    // cleared last, which keeps these preparations out of the tests' counts.
    NetGestures()
    {
        G().Commands().SetShowNet(true);
        G().View().FitView();
        backend.repaints = 0;
    }
};

// The reach of five pixels is measured along each axis by itself, and a press outside it falls
// through to a turn of the view.
TEST_F(NetGestures, APressWithinFivePixelsGrabsTheNearestPointTheLaterOnATie)
{
    const TPoint2D p = NetPlace(2, 1);
    struct Case {
        double dx, dy; bool grabs;
    };
    // The offset of -5 and 5 still grabs although its straight distance is about 7.07, while 5.1
    // along one axis alone is too far.
    const std::vector<Case> cases = {{0, 0, true}, {4.9, -4.9, true}, {-5, 5, true}, {5.1, 0, false}, {0, -5.1, false}};
    for (const auto& c : cases) {
        // The place p was found once before the loop, so a case can grab the point there only
        // because Esc put it back after the case before.
        Image().MouseDown(TMouseButton::mbLeft, {}, p.X + c.dx, p.Y + c.dy);
        Image().MouseMove({}, p.X + c.dx + 40, p.Y + c.dy);
        // Z is left out because the drag is level: the point moves along the picture's horizontal,
        // and Z is drawn vertically.
        const bool moved = !(G().Net().At(2, 1).X == DesignNet().At(2, 1).X && G().Net().At(2, 1).Y == DesignNet().At(2, 1).Y);
        EXPECT_EQ(moved, c.grabs) << c.dx << "," << c.dy;
        // A drag of 40 pixels to the right that misses the points takes 20 from the horizontal
        // angle, so an angle still at 30 shows that a point was grabbed.
        EXPECT_EQ(Panel().SpinEditAlfa->Value() == 30, c.grabs) << "a press beside every point turns";
        Draw3D->KeyDown(TKeyCode::Escape, {});
        Image().MouseUp(TMouseButton::mbLeft, {}, 0, 0);
    }
    // Two points on one place: the later in row-then-column order is grabbed.
    TNet net = G().Net();
    // Puts point (3, 2) exactly on (1, 2), so that the distance from the pointer cannot decide
    // between them.
    net.At(3, 2) = net.At(1, 2);
    G().Commands().ChangeNet(net);
    const TPoint2D q = NetPlace(1, 2);
    // The press is one pixel beside the shared place, still within reach of both points; the drag
    // goes 30 pixels to the right.
    Drag(TMouseButton::mbLeft, {}, q.X + 1, q.Y, q.X + 31, q.Y);
    EXPECT_EQ(G().Net().At(1, 2).X, net.At(1, 2).X);
    EXPECT_NE(G().Net().At(3, 2).X, net.At(1, 2).X);
}

// Returns the depth of P along the viewing direction of view: the cross product of the picture's axes.
double Depth(const TDraw3D& view, const TPoint3D& P)
{
    // r and u hold how much X, Y and Z each contribute to the picture's horizontal and vertical.
    // Their cross product n is at right angles to both, so moving a point along n does not move
    // its picture, and the product with P measures just that part.
    const TPoint3D r{view.AxisImageX.X, view.AxisImageY.X, view.AxisImageZ.X};
    const TPoint3D u{view.AxisImageX.Y, view.AxisImageY.Y, view.AxisImageZ.Y};
    const TPoint3D n{r.Y * u.Z - r.Z * u.Y, r.Z * u.X - r.X * u.Z, r.X * u.Y - r.Y * u.X};
    return n.X * P.X + n.Y * P.Y + n.Z * P.Z;
}

// A plain drag moves the point in a plane parallel to the picture, whereas Shift keeps X and Y and
// changes Z alone. The cases vary the point and the angles, one of them with a vertical angle of
// 120.
TEST_F(NetGestures, AMovedPointKeepsItsDepthAndLandsUnderThePointerOrWithShiftMovesAlongZ)
{
    struct Case {
        int row, column; double dx, dy; bool shift; const char* alfa; const char* beta;
    };
    const std::vector<Case> cases = {{2, 1, 30, -20, false, "30", "20"},  {0, 0, -12.5, 40.25, false, "30", "20"},
                                     {4, 3, 3, 3, false, "200", "120"},   {1, 2, 0, -25, true, "30", "20"},
                                     {2, 2, 17, -9, true, "75", "60"}};
    for (const auto& c : cases) {
        Panel().SpinEditAlfa->SetTextQuietly(c.alfa);
        Panel().SpinEditBeta->SetTextQuietly(c.beta);
        // Takes back the move of the case before, then fits the view for the new angles. The place
        // p below must be read after both, since each can shift it.
        G().Commands().ResetNet();
        G().View().FitView();
        const TPoint3D before = G().Net().At(c.row, c.column);
        const TPoint2D p = NetPlace(c.row, c.column);
        backend.repaints = 0;
        Image().MouseDown(TMouseButton::mbLeft, {.Shift = c.shift}, p.X, p.Y);
        Image().MouseMove({.Shift = c.shift}, p.X + c.dx, p.Y + c.dy);
        EXPECT_EQ(backend.repaints, 1);
        const TPoint3D after = G().Net().At(c.row, c.column);
        const TPoint2D q = NetPlace(c.row, c.column);
        // With Shift the horizontal offset is ignored: in the last case the pointer moves by 17
        // and -9, and the point's picture follows the -9 only.
        if (c.shift) {
            EXPECT_EQ(after.X, before.X);
            EXPECT_EQ(after.Y, before.Y);
            EXPECT_NEAR(q.X, p.X, 1e-6) << "Z's picture is vertical";
            EXPECT_NEAR(q.Y, p.Y + c.dy, 0.5);
        } else {
            // The tolerance grows with the depth itself, because rounding errors grow with the
            // size of the numbers.
            EXPECT_NEAR(Depth(*Draw3D, after), Depth(*Draw3D, before), 1e-9 * (1 + std::abs(Depth(*Draw3D, before))));
            EXPECT_NEAR(q.X, p.X + c.dx, 0.5);
            EXPECT_NEAR(q.Y, p.Y + c.dy, 0.5);
        }
        Image().MouseUp(TMouseButton::mbLeft, {}, p.X + c.dx, p.Y + c.dy);
        // The case's position in the table, found from its address; this works because c refers to
        // the element and is not a copy. The first reset changes nothing and adds no step, so the
        // counts run 1, 3, 5, 7, 9.
        const size_t index = static_cast<size_t>(&c - cases.data());
        EXPECT_EQ(G().UndoCount(), 2 * index + 1) << "each move, and each reset of a moved net";
        EXPECT_EQ(PictureBytes(), PictureOfStart()) << "Start draws the moved net";
    }
}

// A drag given up with Esc must leave no trace: the net and the picture are as before, and the
// history gains no step.
TEST_F(NetGestures, EscPutsTheGrabbedPointBack)
{
    const std::vector<uint8_t> before = PictureBytes();
    const TPoint2D p = NetPlace(2, 2);
    Image().MouseDown(TMouseButton::mbLeft, {}, p.X, p.Y);
    Image().MouseMove({}, p.X + 50, p.Y + 50);
    // Makes sure that the drag did change the net, otherwise the checks after Esc would hold
    // without proving anything.
    EXPECT_FALSE(G().Net() == DesignNet());
    EXPECT_TRUE(Draw3D->KeyDown(TKeyCode::Escape, {}));
    EXPECT_TRUE(G().Net() == DesignNet());
    EXPECT_EQ(PictureBytes(), before);
    Image().MouseUp(TMouseButton::mbLeft, {}, p.X + 50, p.Y + 50);
    // Checked after the release, so that the end of the abandoned drag does not add a step either.
    EXPECT_EQ(G().UndoCount(), 0u);
}

// Returns the design net with its first point moved up by k.
TNet NetNumber(int k)
{
    // Every k gives a different net, so comparing with NetNumber(k) tells exactly which step of
    // the history is the present one.
    TNet net = DesignNet();
    net.At(0, 0).Z += k;
    return net;
}

TEST_F(Gestures, UndoTakesBackAHundredChangesAndRedoBringsThemAgain)
{
    // The history keeps 100 steps, so of these 105 changes the first five can no longer be undone
    // and the oldest net within reach is number 5.
    for (int k = 1; k <= 105; ++k) G().Commands().ChangeNet(NetNumber(k));
    EXPECT_EQ(G().UndoCount(), 100u);
    struct Step {
        // A key pressed a number of times, then the number of the net expected and how many steps
        // can be undone and redone.
        TKeyCode key; TShiftState shift; int times; int net; size_t undo, redo;
    };
    // The steps run on from each other: 60 redos from 5 reach 65, and 50 more stop at 105 because
    // only 40 are left. Undo and redo counts add up to 100 throughout.
    const std::vector<Step> steps = {
        {TKeyCode::Z, {.Ctrl = true}, 100, 5, 0, 100},                   // back to the oldest kept
        {TKeyCode::Z, {.Ctrl = true}, 3, 5, 0, 100},                     // nothing more to undo
        {TKeyCode::Y, {.Ctrl = true}, 60, 65, 60, 40},
        {TKeyCode::Z, {.Shift = true, .Ctrl = true}, 50, 105, 100, 0},   // Ctrl+Shift+Z redoes too
        {TKeyCode::Z, {.Ctrl = true}, 1, 104, 99, 1},
        {TKeyCode::Z, {}, 1, 104, 99, 1},                                // Z alone is no undo
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.times; ++i) Draw3D->KeyDown(s.key, s.shift);
        EXPECT_TRUE(G().Net() == NetNumber(s.net)) << s.net;
        EXPECT_EQ(G().UndoCount(), s.undo);
        EXPECT_EQ(G().RedoCount(), s.redo);
    }
    // There were 99 steps to undo and one to redo; the reset adds one to the first and empties the
    // second.
    G().Commands().ResetNet(); // a new change drops what could be redone
    EXPECT_EQ(G().RedoCount(), 0u);
    EXPECT_TRUE(G().Net() == DesignNet());
    EXPECT_EQ(G().UndoCount(), 100u);
}

// Zooms in at the centre until the drawing raises a fault, then checks that it is reported once
// and that Home brings back a working view.
TEST_F(Gestures, ZoomingInUntilAPixelNoLongerFitsReportsOnceAndTheProgramGoesOn)
{
    int events = 0;
    // The limit of 200 ends the loop should no fault come; the check of the fault count below then
    // fails.
    while (application.FaultCount() == 0 && events < 200) {
        Image().MouseWheel(kWheelNotch, {}, 250, 252.5);
        ++events;
    }
    EXPECT_EQ(application.FaultCount(), 1);
    // Fifty notches shrink the window about seventy thousand times, and that much zoom has to work
    // before the first fault.
    EXPECT_GT(events, 50);
    EXPECT_EQ(backend.calls.back(), "report Patchjoin: Invalid floating point operation.");
    const std::string x1 = Panel().EditX1->Text();
    // A fault does not roll the edits back, so their texts must still be readable numbers from
    // which the user can go on.
    EXPECT_EQ(ShortestRealText(static_cast<double>(StrToReal(x1))), x1) << "the texts the failing step wrote stay";
    Draw3D->KeyDown(TKeyCode::Home, {});
    EXPECT_EQ(application.FaultCount(), 1);
    EXPECT_EQ(Panel().EditX1->Text(), "-3");
}

TEST_F(NetGestures, APointDraggedFarAwayReportsOnceAndEndsTheDrag)
{
    const TPoint2D p = NetPlace(2, 1);
    Image().MouseDown(TMouseButton::mbLeft, {}, p.X, p.Y);
    // So far away that the point's place no longer fits a pixel number, so the drawing of this one
    // move faults.
    Image().MouseMove({}, p.X + 1e12, p.Y);
    EXPECT_EQ(application.FaultCount(), 1);
    EXPECT_FALSE(G().Pointer().Dragging());
    const TNet left = G().Net();
    EXPECT_FALSE(left == DesignNet()) << "the state is what the failing step left";
    // The fault has ended the drag, so later moves and the release must neither change the net nor
    // bring a second report.
    Image().MouseMove({}, p.X + 2e12, p.Y);
    Image().MouseUp(TMouseButton::mbLeft, {}, p.X, p.Y);
    EXPECT_EQ(application.FaultCount(), 1) << "one box";
    EXPECT_TRUE(G().Net() == left);
    // The move that faulted still counts as one change, which is how the user gets back to the
    // design net.
    EXPECT_EQ(G().UndoCount(), 1u);
    Draw3D->KeyDown(TKeyCode::Z, {.Ctrl = true});
    EXPECT_TRUE(G().Net() == DesignNet());
    EXPECT_EQ(application.FaultCount(), 1);
}

// Returns a 6 x 6 net of 9 patches: a wave over a square, every point apart from the others.
TNet WaveNet()
{
    TNet net(6, 6);
    // X and Y run from -250 to 250 in steps of 100, while Z repeats -60, 0 and 60 along the rows
    // and columns, starting with -60 at the first point.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) net.At(r, c) = {-250.0 + 100 * r, -250.0 + 100 * c, 60.0 * ((r + c) % 3) - 60};
    return net;
}

// Returns the bounds (left, right, top, bottom) of the picture's pixels that are not white.
std::array<int, 4> DrawnBounds(const TBitmap& b)
{
    // Starts with bounds that any drawn pixel replaces; if nothing is drawn, right and bottom stay
    // at -1.
    std::array<int, 4> bounds{b.Width(), -1, b.Height(), -1};
    for (int r = 0; r < b.Height(); ++r)
        for (int c = 0; c < b.Width(); ++c) {
            const uint8_t* p = b.ScanLine(r) + 3 * c;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            bounds = {std::min(bounds[0], c), std::max(bounds[1], c), std::min(bounds[2], r), std::max(bounds[3], r)};
        }
    return bounds;
}

TEST_F(Gestures, FitViewFitsEveryPatchOfALargerNet)
{
    G().Commands().ChangeNet(WaveNet());
    Draw3D->KeyDown(TKeyCode::F, {});
    const std::array<int, 4> b = DrawnBounds(Image().Bitmap());
    // The net is not shown here, so one pixel of slack around the margins of 25 to 475 and 25 to
    // 480 is enough.
    EXPECT_GE(b[0], 24);
    EXPECT_LE(b[1], 476);
    EXPECT_GE(b[2], 24);
    EXPECT_LE(b[3], 481);
    EXPECT_TRUE((b[0] <= 26 && b[1] >= 474) || (b[2] <= 26 && b[3] >= 479)) << b[0] << " " << b[1] << " " << b[2] << " " << b[3];
}

TEST_F(Gestures, AnyPointOfALargerNetIsGrabbedMovedAndTheMoveUndone)
{
    const TNet wave = WaveNet();
    // The net is replaced and shown before the fit, so that all 36 points lie inside the picture,
    // where they can be pressed.
    G().Commands().ChangeNet(wave);
    G().Commands().SetShowNet(true);
    G().View().FitView();
    struct Case {
        int row, column; double dx, dy;
    };
    // Corners, edges and an inner point, so that a mistake in rows, columns or the net's size
    // shows.
    for (const Case& c : std::vector<Case>{{0, 0, 20, -15}, {5, 5, -30, 10}, {3, 2, 12, 25}, {0, 5, -8, -8}, {4, 1, 40, 0}}) {
        const TPoint2D p = NetPlace(c.row, c.column);
        Drag(TMouseButton::mbLeft, {}, p.X, p.Y, p.X + c.dx, p.Y + c.dy);
        const TPoint2D q = NetPlace(c.row, c.column);
        EXPECT_NEAR(q.X, p.X + c.dx, 0.5) << c.row << "," << c.column;
        EXPECT_NEAR(q.Y, p.Y + c.dy, 0.5) << c.row << "," << c.column;
        // The expected net is the wave with just the grabbed point taken from the program, so a
        // change to another point makes the comparison fail.
        TNet moved = wave;
        moved.At(c.row, c.column) = G().Net().At(c.row, c.column);
        EXPECT_TRUE(G().Net() == moved) << "only the grabbed point moves";
        EXPECT_EQ(PictureBytes(), PictureOfStart()) << "Start draws the moved net";
        // Undo, redo and undo again: both directions are checked, and the next case starts from
        // the unchanged wave.
        Draw3D->KeyDown(TKeyCode::Z, {.Ctrl = true});
        EXPECT_TRUE(G().Net() == wave);
        Draw3D->KeyDown(TKeyCode::Y, {.Ctrl = true});
        EXPECT_TRUE(G().Net() == moved);
        Draw3D->KeyDown(TKeyCode::Z, {.Ctrl = true});
    }
    EXPECT_EQ(Panel().SpinEditAlfa->Value(), 30) << "no press turned the view";
}

TEST_F(Gestures, TheContextMenuListsItsItemsInOrderAndEachDoesItsPart)
{
    Image().ContextPopup(120.5, 30);
    EXPECT_EQ(backend.calls.back(), "popup Image 120.500000 30.000000");
    // The menu handed to the window system must be the very object examined below, not a copy with
    // the same items.
    ASSERT_EQ(backend.shownMenu, &G().Commands().Menu());
    // Each item as its caption and, after a tab, the key shown beside it; a separator as "-".
    std::vector<std::string> items;
    // Flattening the items to strings lets one comparison check the order, the captions, the shown
    // keys and the separators together.
    for (const TMenuItem& item : G().Commands().Menu().Items())
        items.push_back(item.Separator ? "-" : item.KeyText.empty() ? item.Caption : item.Caption + "\t" + item.KeyText);
    // Without an address to copy (the desktop) there is no "Copy link". The groups: the view, the
    // net and undo, the surface, the seam, the files, the windows.
    EXPECT_EQ(items, (std::vector<std::string>{"Show control net", "Fit view\tF", "Reset view\tHome",
                                               "Picture follows the window",
                                               "Turn about the model", "Legend", "Show axes", "-",
                                               "Undo\tCtrl+Z", "Redo\tCtrl+Y", "Reset net", "-", "Surface", "-",
                                               "Show seam", "Seam report\u2026", "Continuity", "-",
                                               "Load net\u2026", "Examples", "Save net\u2026", "Save picture\u2026",
                                               "Copy picture\tCtrl+C", "-",
                                               "Control panel", "Mouse and keys\u2026\tF1"}));
    EXPECT_FALSE(G().Commands().Menu().Items()[0].Checked);
    EXPECT_FALSE(G().Commands().Menu().Items()[G().Commands().Menu().IndexOf("Undo")].Enabled) << "nothing to undo yet";
    const std::vector<uint8_t> without = PictureBytes();
    backend.repaints = 0;
    // Item 0 is "Show control net"; choosing it draws once, and choosing it again further down
    // must restore the earlier picture.
    G().Commands().Menu().Choose(0);
    EXPECT_TRUE(G().ShowNet());
    EXPECT_EQ(backend.repaints, 1);
    // Opened from the keyboard there is no pointer place to use, so the menu comes up at the
    // picture's centre. The item's check mark must by then show the changed state.
    Draw3D->KeyDown(TKeyCode::F10, {.Shift = true});
    EXPECT_EQ(backend.calls.back(), "popup Image 250.000000 252.500000");
    EXPECT_TRUE(G().Commands().Menu().Items()[0].Checked);
    G().Commands().Menu().Choose(0);
    EXPECT_EQ(PictureBytes(), without) << "off, the picture is unchanged";

    // A closed panel can be brought back from the menu, which is opened here with the Menu key.
    Panel().Close();
    EXPECT_FALSE(Panel().Visible());
    Draw3D->KeyDown(TKeyCode::Menu, {});
    G().Commands().Menu().Choose(G().Commands().Menu().IndexOf("Control panel"));
    EXPECT_TRUE(Panel().Visible());

    Draw3D->KeyDown(TKeyCode::F1, {});
    // The lines below use the form through this pointer, so the test stops here if F1 did not
    // create it.
    ASSERT_NE(G().Commands().MouseKeysForm(), nullptr);
    EXPECT_EQ(G().Commands().MouseKeysForm()->StaticText1->Caption(), kMouseKeysText);
    EXPECT_TRUE(G().Commands().MouseKeysForm()->Showing());
    // Closing and choosing the menu item covers the second way in, and shows that the form can be
    // opened again.
    G().Commands().MouseKeysForm()->Close();
    G().Commands().Menu().Choose(G().Commands().Menu().IndexOf("Mouse and keys\u2026"));
    EXPECT_TRUE(G().Commands().MouseKeysForm()->Showing());
}

// The key each item shows beside its caption, as the view takes it.
struct TShownKey {
    const char* text;
    TKeyCode key;
    TShiftState shift;
};
// A key text newly shown in the menu needs an entry here, spelled exactly as the menu spells it;
// without one the test stops with a message naming the item.
const TShownKey kShownKeys[] = {
    {"F", TKeyCode::F, {}},          {"Home", TKeyCode::Home, {}},          {"Ctrl+Z", TKeyCode::Z, {.Ctrl = true}},
    {"Ctrl+Y", TKeyCode::Y, {.Ctrl = true}}, {"Ctrl+C", TKeyCode::C, {.Ctrl = true}}, {"F1", TKeyCode::F1, {}},
};

// Runs every item that shows a key twice from a prepared state, once through the menu and once
// through the key, and compares what came of it.
TEST_F(Gestures, EachKeyShownInTheMenuDoesWhatItsItemDoes)
{
    // The same state before each route: a view turned and zoomed, three net changes, one taken back
    // (so Undo and Redo both have a step), the help closed.
    const auto prepare = [&] {
        Panel().EditX1->SetText("-2.5");
        Panel().SpinEditAlfa->SetText("47");
        // The changes raise point (1, 1) by 40, 80 and 120, and one undo returns to 80. Undo then
        // leads to 40, Redo to 120 and Reset net to the design, so each of them has a visible
        // effect.
        for (int step = 1; step <= 3; ++step) {
            TNet net = DesignNet();
            net.At(1, 1).Z = net.At(1, 1).Z + 40 * step;
            G().Commands().ChangeNet(net);
        }
        G().Commands().Undo();
        // The help form does not exist until it is first opened, hence the test of the pointer
        // before closing it.
        if (G().Commands().MouseKeysForm()) G().Commands().MouseKeysForm()->Close();
        backend.copiedPngs.clear();
    };
    // Holds the effects by which the commands with keys can be told apart: the edits, the net, the
    // picture, the copies made and whether the help shows. The default comparison covers all of
    // them.
    struct TOutcome {
        std::vector<std::string> edits;
        TNet net;
        std::vector<uint8_t> picture;
        size_t copies;
        bool helpShown;
        bool operator==(const TOutcome&) const = default;
    };
    const auto outcome = [&] {
        const bool help = G().Commands().MouseKeysForm() && G().Commands().MouseKeysForm()->Showing();
        return TOutcome{EditTexts(), G().Net(), PictureBytes(), backend.copiedPngs.size(), help};
    };
    int keysShown = 0;
    // Walks a copy of the items, because the commands run inside the loop and the menu's own list
    // may change under it.
    for (const TMenuItem& item : std::vector<TMenuItem>(G().Commands().Menu().Items())) {
        if (item.KeyText.empty()) continue;
        ++keysShown;
        const auto shown = std::find_if(std::begin(kShownKeys), std::end(kShownKeys),
                                        [&](const TShownKey& k) { return item.KeyText == k.text; });
        ASSERT_NE(shown, std::end(kShownKeys)) << item.Caption << " shows " << item.KeyText << ", a key the test does not know";
        prepare();
        const TOutcome before = outcome();
        Choose(item.Caption);
        const TOutcome byMenu = outcome();
        // Prepares again, so that the key does not start from what the menu item left behind.
        prepare();
        Draw3D->KeyDown(shown->key, shown->shift);
        const TOutcome byKey = outcome();
        // Without this check, an item and a key that both do nothing would count as agreeing.
        EXPECT_FALSE(byMenu == before) << item.Caption << ": the item does something";
        EXPECT_TRUE(byKey == byMenu) << item.Caption << ": " << item.KeyText << " does what the item does";
    }
    // Guards against a loop that skipped its items; the number has to change along with the keys
    // shown in the menu.
    EXPECT_EQ(keysShown, 6);
}

TEST_F(NetGestures, TheOverlayMarksEachPointByThePatchesThatUseIt)
{
    // Counts the pixels of each colour, keyed as red, green, blue; a picture's bytes come in the
    // order blue, green, red, hence the reversed indices below.
    std::map<std::tuple<int, int, int>, int> counts;
    const TBitmap& b = Image().Bitmap();
    for (int r = 0; r < b.Height(); ++r)
        for (int c = 0; c < b.Width(); ++c) {
            const uint8_t* p = b.ScanLine(r) + 3 * c;
            ++counts[{p[2], p[1], p[0]}];
        }
    for (const TColour colour : {kFirstOnlyMarker, kSecondOnlyMarker, kSharedMarker})
        EXPECT_GT((counts[{colour.R, colour.G, colour.B}]), 0);
    EXPECT_GT((counts[{128, 128, 128}]), 0);
    // The marker of a point alone in its corner: 25 pixels of its colour around its pixel.
    const TPoint2D p = NetPlace(0, 0);
    // The marker is centred on the whole pixel nearest to the point, so the place is rounded
    // before the five by five pixels around it are read.
    const int x = static_cast<int>(std::lround(p.X)), y = static_cast<int>(std::lround(p.Y));
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const uint8_t* q = b.ScanLine(y + dy) + 3 * (x + dx);
            EXPECT_EQ((std::tuple<int, int, int>{q[2], q[1], q[0]}), (std::tuple<int, int, int>{100, 150, 255}));
        }
}

// Calls the overlay directly and not through a gesture, so that an exception reaches the test
// instead of being reported by the application.
TEST_F(Gestures, TheOverlayRaisesNoFaultForPointsBeyondAnyPixel)
{
    TNet net = DesignNet();
    // One point is far beyond any integer type and the other beyond 32 bits, while the rest of the
    // net stays drawable.
    net.At(0, 0) = {1e300, -1e300, 1e300};
    net.At(4, 3) = {1e12, 1e12, 0};
    EXPECT_NO_THROW(DrawNetOverlay(*Draw3D, net));
}

} // namespace
