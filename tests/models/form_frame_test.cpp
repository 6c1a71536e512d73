// A form's outer frame against its client area: where a window system's
// windows include their frame, the form holds the frame's extents, and the
// size set last (outer or client) is the one a change of the extents keeps.
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct FrameCase {
    const char* name;
    std::function<void(TForm&)> describe; // what the form's description sets, in order
    int frameWidth, frameHeight;           // then the window system reports its frame
    int width, height, clientWidth, clientHeight;
};

TEST(FormFrame, TheSizeSetLastStaysWhenTheFrameIsKnown)
{
    const std::vector<FrameCase> cases = {
        {"without a frame outer and client size agree", [](TForm& f) { f.SetBounds(42, 85, 306, 140); },
         0, 0, 306, 140, 306, 140},
        {"an outer size keeps the outside (the panel)", [](TForm& f) { f.SetBounds(42, 85, 306, 140); },
         16, 39, 306, 140, 290, 101},
        {"a client size set after the bounds keeps the inside (the view)",
         [](TForm& f) {
             f.SetBounds(311, 91, 508, 527);
             f.SetClientWidth(500);
             f.SetClientHeight(500);
         },
         16, 39, 516, 539, 500, 500},
        {"each axis on its own", [](TForm& f) {
             f.SetBounds(0, 0, 200, 100);
             f.SetClientWidth(150);
         },
         10, 30, 160, 100, 150, 70},
        {"an outer size set after the client size wins again", [](TForm& f) {
             f.SetClientWidth(150);
             f.SetClientHeight(80);
             f.SetWidth(300);
         },
         10, 30, 300, 110, 290, 80},
    };
    for (const auto& c : cases) {
        TForm form("Form", "Form");
        c.describe(form);
        form.SetFrameExtents(c.frameWidth, c.frameHeight);
        EXPECT_EQ(form.Width(), c.width) << c.name;
        EXPECT_EQ(form.Height(), c.height) << c.name;
        EXPECT_EQ(form.ClientWidth(), c.clientWidth) << c.name;
        EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.name;
    }
}

// After start-up the program sets the view's client size; the window system
// reports the inside after a resize by the user: both go through the frame.
TEST(FormFrame, ClientSizesGoThroughTheFrameOnceItIsKnown)
{
    TForm form("Form", "Form");
    form.SetBounds(42, 85, 306, 140);
    form.SetFrameExtents(16, 39);
    form.SetClientWidth(500);
    form.SetClientHeight(505);
    EXPECT_EQ(form.Width(), 516);
    EXPECT_EQ(form.Height(), 544);
    form.ClientResized(600, 400);
    EXPECT_EQ(form.Width(), 616);
    EXPECT_EQ(form.Height(), 439);
    EXPECT_EQ(form.ClientWidth(), 600);
    EXPECT_EQ(form.ClientHeight(), 400);
    form.Moved(10, 20);
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Width(), 616) << "a move keeps the size";
}

} // namespace
