// The pointer shows what a press will do: a grab hand over a net point that a press would take,
// the move cross while a point is dragged, the default arrow elsewhere. Moves without a button
// held only choose the cursor: no drawing, no edit, no net change, no address written.
#include "view_program.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "Overlays/NetOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The using lines make G and Image public here: steps call them on a PointerCursor& from the
// test's own derived class, where protected access through a base reference would be refused.
class PointerCursor : public ViewProgram {
public:
    using ViewProgram::G;
    using ViewProgram::Image;
    PointerCursor() : ViewProgram(true)
    {
        G().Commands().SetShowNet(true);
        G().View().FitView();
        // Reset after the set-up calls above, so that checks for no repaints and no fragments
        // count only what the test itself causes.
        backend.repaints = 0;
        backend.fragments.clear();
    }
    // Returns the place of net point (r, c) in the last drawing.
    TPoint2D NetPlace(int r, int c)
    {
        TPixelPlace place;
        EXPECT_TRUE(NetPointPlace(*Draw3D, G().Net().At(r, c), place));
        return {static_cast<double>(place.X), static_cast<double>(place.Y)};
    }
};

// Gives EXPECT_STREQ words to print on a failure. Any value but Grab and Move reads as "default",
// so a new cursor needs its own branch to be told apart.
const char* Name(TCursor cursor)
{
    return cursor == TCursor::Grab ? "grab" : cursor == TCursor::Move ? "move" : "default";
}

TEST_F(PointerCursor, ShowsWhatAPressWouldDoWhereThePointerIs)
{
    using TStep = std::function<void(PointerCursor&)>;
    // Builds a step to be run later. The net point is looked up when the step runs, so the offset
    // counts from where the point lies then, even after a drag has moved it.
    const auto move = [](double dx, double dy, TShiftState shift = {}) {
        return [=](PointerCursor& t) {
            const TPoint2D p = t.NetPlace(2, 1);
            t.Image().MouseMove(shift, p.X + dx, p.Y + dy);
        };
    };
    const auto press = [](double dx, double dy) {
        return [=](PointerCursor& t) {
            const TPoint2D p = t.NetPlace(2, 1);
            t.Image().MouseDown(TMouseButton::mbLeft, {}, p.X + dx, p.Y + dy);
        };
    };
    const auto release = [](PointerCursor& t) {
        const TPoint2D p = t.NetPlace(2, 1);
        t.Image().MouseUp(TMouseButton::mbLeft, {}, p.X, p.Y);
    };
    struct Case {
        const char* reason;
        std::vector<TStep> steps;
        TCursor cursor;
    };
    // The two radius cases show that the pick area is no circle: (4.5, -4.5) is about 6.4 pixels
    // away in a straight line and is taken, while (5.5, 0) is nearer and is not. After Esc the
    // pointer stays 30 and 20 pixels off the restored point, hence the default arrow.
    const std::vector<Case> cases = {
        {"at first", {}, TCursor::Default},
        {"over a point", {move(0, 0)}, TCursor::Grab},
        {"within the pick radius", {move(4.5, -4.5)}, TCursor::Grab},
        {"just beyond it", {move(5.5, 0)}, TCursor::Default},
        {"far from every point", {move(0, 0), [](PointerCursor& t) { t.Image().MouseMove({}, 2, 2); }}, TCursor::Default},
        {"Ctrl held over a point: a press pans", {move(0, 0, {.Ctrl = true})}, TCursor::Default},
        {"the net hidden", {[](PointerCursor& t) { t.G().Commands().SetShowNet(false); }, move(0, 0)}, TCursor::Default},
        {"pressed on a point", {move(0, 0), press(1, 1)}, TCursor::Move},
        {"dragging the point", {press(0, 0), move(30, 20)}, TCursor::Move},
        {"released: the moved point lies under the pointer", {press(0, 0), move(0, 0), release}, TCursor::Grab},
        {"Esc puts the point back", {press(0, 0), move(30, 20), [](PointerCursor&) { Draw3D->KeyDown(TKeyCode::Escape, {}); }},
         TCursor::Default},
        {"a turn passing over a point",
         {[](PointerCursor& t) { t.Image().MouseDown(TMouseButton::mbLeft, {}, 2, 2); }, move(0, 0)},
         TCursor::Default},
    };
    for (const Case& c : cases) {
        // Each from the fixture's state: net shown, nothing held, the default cursor.
        if (G().Pointer().Dragging()) G().Pointer().CancelDrag();
        G().Commands().SetShowNet(true);
        G().View().FitView();
        // Comes after the drag is cancelled, or the move would still drag. It takes the pointer
        // off the net, so that the first case, which has no steps, does not see the cursor left by
        // earlier moves.
        Image().MouseMove({}, 1, 1);
        for (const TStep& step : c.steps) step(*this);
        EXPECT_STREQ(Name(Image().Cursor()), Name(c.cursor)) << c.reason;
    }
    EXPECT_EQ(application.FaultCount(), 0);
}

TEST_F(PointerCursor, MovesWithoutAButtonChangeNothingButTheCursor)
{
    const std::vector<uint8_t> picture = PictureBytes();
    const std::vector<std::string> edits = EditTexts();
    // Held by value, not by reference, so that the comparisons below are with the net as it was
    // before the moves.
    const TNet net = G().Net();
    const size_t undo = G().UndoCount();
    const TPoint2D p = NetPlace(1, 2);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{p.X, p.Y}, {10, 10}, {p.X + 3, p.Y - 2}, {499, 504}, {-20, 600}})
        Image().MouseMove({}, x, y);
    // Must stay the last move, and over the point: the cursor check at the end sees only what this
    // one chose.
    Image().MouseMove({.Shift = true}, p.X, p.Y);
    EXPECT_EQ(backend.repaints, 0);
    EXPECT_TRUE(backend.fragments.empty()) << "no address written";
    EXPECT_EQ(PictureBytes(), picture);
    EXPECT_EQ(EditTexts(), edits);
    EXPECT_TRUE(G().Net() == net);
    EXPECT_EQ(G().UndoCount(), undo);
    EXPECT_EQ(Image().Cursor(), TCursor::Grab) << "Shift moves the point along Z: still a grab";
}

} // namespace
