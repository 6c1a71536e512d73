// A form's outer frame against its client area: where a window system's
// windows include their frame, the form holds the frame's extents, and the
// size set last (outer or client) is the one a change of the extents keeps.
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

// Lets failures print a place.
std::ostream& operator<<(std::ostream& out, const TRect& r)
{
    return out << "(" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << ")";
}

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

namespace {

struct PlaceCase {
    const char* name;
    std::function<void(TForm&, TPanel&, TImage&)> change;
    TRect panel, image;
};

// alClient fills the parent's inside: a form's client area, a panel's inside its bevel.
TEST(ControlPlace, AlClientFillsTheParentsInsideAndFollowsItsSize)
{
    const std::vector<PlaceCase> cases = {
        {"as built", [](TForm&, TPanel&, TImage&) {}, {0, 0, 500, 500}, {1, 1, 498, 498}},
        {"after the user resized the window", [](TForm& f, TPanel&, TImage&) { f.ClientResized(640, 600); },
         {0, 0, 640, 600}, {1, 1, 638, 598}},
        {"the frame does not count", [](TForm& f, TPanel&, TImage&) { f.SetFrameExtents(16, 39); },
         {0, 0, 500, 500}, {1, 1, 498, 498}},
        {"a panel no longer aligned keeps its own bounds",
         [](TForm& f, TPanel& p, TImage&) {
             p.SetAlign(TAlign::alNone);
             p.SetWidth(500);
             p.SetHeight(505);
             f.ClientResized(640, 600);
         },
         {0, 0, 500, 505}, {1, 1, 498, 503}},
        {"an image no longer aligned keeps its own bounds",
         [](TForm&, TPanel&, TImage& i) {
             i.SetAlign(TAlign::alNone);
             i.SetBounds(1, 1, 500, 505);
         },
         {0, 0, 500, 500}, {1, 1, 500, 505}},
    };
    for (const auto& c : cases) {
        // Built as the view window is: outer bounds, then the client size, both children alClient.
        TForm form("View", "View");
        form.SetBounds(311, 91, 508, 527);
        form.SetClientWidth(500);
        form.SetClientHeight(500);
        TPanel* panel = form.Add<TPanel>("Panel");
        panel->SetBounds(0, 0, 500, 500);
        panel->SetAlign(TAlign::alClient);
        TImage* image = panel->Add<TImage>("Image");
        image->SetBounds(1, 1, 498, 498);
        image->SetAlign(TAlign::alClient);
        c.change(form, *panel, *image);
        EXPECT_EQ(panel->Place(), c.panel) << c.name;
        EXPECT_EQ(image->Place(), c.image) << c.name;
    }
}

} // namespace
