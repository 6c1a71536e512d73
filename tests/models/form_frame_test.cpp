// A form's outer frame against its client area: where a window system's
// windows include their frame, the form holds the frame's extents, and the
// size set last (outer or client) is the one a change of the extents keeps.
#include "Graph3d_2005/Draw3D.h"
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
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
    std::function<void(TForm&)> then;     // and what happens once the frame is known
    TRect outer;                           // the frame's place and size
    int clientWidth, clientHeight;
};

void Nothing(TForm&) {}

// Returns the place and size of the form's outer frame.
TRect Outer(const TForm& form) { return {form.Left(), form.Top(), form.Width(), form.Height()}; }

TEST(FormFrame, TheSizeSetLastStaysAndClientSizesGoThroughTheFrame)
{
    const auto panel = [](TForm& f) { f.SetBounds(42, 85, 306, 140); };
    // After start-up the program sets the view's client size.
    const auto viewSize = [](TForm& f) {
        f.SetClientWidth(500);
        f.SetClientHeight(505);
    };
    const std::vector<FrameCase> cases = {
        {"without a frame outer and client size agree", panel, 0, 0, Nothing, {42, 85, 306, 140}, 306, 140},
        {"an outer size keeps the outside (the panel)", panel, 16, 39, Nothing, {42, 85, 306, 140}, 290, 101},
        {"a client size set after the bounds keeps the inside (the view)",
         [](TForm& f) {
             f.SetBounds(311, 91, 508, 527);
             f.SetClientWidth(500);
             f.SetClientHeight(500);
         },
         16, 39, Nothing, {311, 91, 516, 539}, 500, 500},
        {"each axis on its own", [](TForm& f) {
             f.SetBounds(0, 0, 200, 100);
             f.SetClientWidth(150);
         },
         10, 30, Nothing, {0, 0, 160, 100}, 150, 70},
        {"an outer size set after the client size wins again", [](TForm& f) {
             f.SetClientWidth(150);
             f.SetClientHeight(80);
             f.SetWidth(300);
         },
         10, 30, Nothing, {0, 0, 300, 110}, 290, 80},
        {"a client size set once the frame is known goes through it", panel, 16, 39, viewSize,
         {42, 85, 516, 544}, 500, 505},
        // The window system reports the inside after a resize by the user.
        {"a resize by the user goes through the frame", panel, 16, 39,
         [&](TForm& f) {
             viewSize(f);
             f.ClientResized(600, 400);
         },
         {42, 85, 616, 439}, 600, 400},
        {"a move keeps the size", panel, 16, 39,
         [&](TForm& f) {
             viewSize(f);
             f.ClientResized(600, 400);
             f.Moved(10, 20);
         },
         {10, 20, 616, 439}, 600, 400},
    };
    for (const auto& c : cases) {
        TForm form("Form", "Form");
        c.describe(form);
        form.SetFrameExtents(c.frameWidth, c.frameHeight);
        c.then(form);
        EXPECT_EQ(Outer(form), c.outer) << c.name;
        EXPECT_EQ(form.ClientWidth(), c.clientWidth) << c.name;
        EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.name;
    }
}

} // namespace

namespace {

// Remembers the place of its control at each Sync.
struct PlacePeer : TPeer {
    explicit PlacePeer(const TControl& control) : control(control) {}
    void Sync() override { places.push_back(control.Place()); }
    const TControl& control;
    std::vector<TRect> places;
};

struct PlaceCase {
    const char* name;
    std::function<void(TDraw3D&)> change;
    TRect panel, image;
    bool panelFollows, imageFollows; // whether each still fills its parent's inside
};

// Checks that the control is where expected and that its peer, if told anything, was told that.
void ExpectPlace(const TControl& control, const PlacePeer& peer, const TRect& expected, const std::string& where)
{
    EXPECT_EQ(control.Place(), expected) << control.Name() << ", " << where;
    if (!peer.places.empty()) {
        EXPECT_EQ(peer.places.back(), expected) << control.Name() << " told, " << where;
    }
}

// alClient fills the parent's inside: a form's client area, a panel's inside its bevel. The
// controls' peers are told each new place; one no longer aligned keeps its own bounds.
TEST(ControlPlace, AlClientFillsTheParentsInsideAndFollowsItsSize)
{
    const std::vector<PlaceCase> cases = {
        {"as built", [](TDraw3D&) {}, {0, 0, 500, 500}, {1, 1, 498, 498}, true, true},
        {"after the user resized the window", [](TDraw3D& v) { v.ClientResized(640, 600); },
         {0, 0, 640, 600}, {1, 1, 638, 598}, true, true},
        {"after the program set the client width", [](TDraw3D& v) {
             v.ClientResized(640, 600);
             v.SetClientWidth(300);
         },
         {0, 0, 300, 600}, {1, 1, 298, 598}, true, true},
        {"the frame does not count", [](TDraw3D& v) { v.SetFrameExtents(16, 39); },
         {0, 0, 500, 500}, {1, 1, 498, 498}, true, true},
        {"a panel no longer aligned keeps its own bounds",
         [](TDraw3D& v) {
             v.Panel->SetAlign(TAlign::alNone);
             v.Panel->SetWidth(500);
             v.Panel->SetHeight(505);
             v.ClientResized(640, 600);
         },
         {0, 0, 500, 505}, {1, 1, 498, 503}, false, true},
        {"an image no longer aligned keeps its own bounds",
         [](TDraw3D& v) {
             v.Image->SetAlign(TAlign::alNone);
             v.Image->SetBounds(1, 1, 500, 505);
         },
         {0, 0, 500, 500}, {1, 1, 500, 505}, true, false},
        {"the picture's own size: neither is aligned", [](TDraw3D& v) { v.PrepareImage(500, 505); },
         {0, 0, 500, 505}, {1, 1, 500, 505}, false, false},
    };
    for (const auto& c : cases) {
        TDraw3D view;
        auto panelPeer = std::make_unique<PlacePeer>(*view.Panel);
        auto imagePeer = std::make_unique<PlacePeer>(*view.Image);
        const PlacePeer& panel = *panelPeer;
        const PlacePeer& image = *imagePeer;
        view.Panel->SetPeer(std::move(panelPeer));
        view.Image->SetPeer(std::move(imagePeer));
        c.change(view);
        ExpectPlace(*view.Panel, panel, c.panel, c.name);
        ExpectPlace(*view.Image, image, c.image, c.name);

        // Then the user makes the window larger: what follows is told, what does not is left alone.
        const size_t panelTold = panel.places.size(), imageTold = image.places.size();
        view.ClientResized(700, 700);
        const TRect panelAfter = c.panelFollows ? TRect{0, 0, 700, 700} : c.panel;
        const TRect imageAfter = c.imageFollows ? TRect{1, 1, panelAfter.Width - 2, panelAfter.Height - 2} : c.image;
        const std::string resized = std::string(c.name) + ", then resized";
        ExpectPlace(*view.Panel, panel, panelAfter, resized);
        ExpectPlace(*view.Image, image, imageAfter, resized);
        // A control is told of a new place, and one that does not follow is not told at all.
        EXPECT_TRUE(panelAfter == c.panel || panel.places.size() > panelTold) << "the panel is told, " << resized;
        EXPECT_TRUE(imageAfter == c.image || image.places.size() > imageTold) << "the image is told, " << resized;
        EXPECT_TRUE(c.panelFollows || panel.places.size() == panelTold) << "the panel is not told, " << resized;
        EXPECT_TRUE(c.imageFollows || image.places.size() == imageTold) << "the image is not told, " << resized;
    }
}

} // namespace

TEST(PlaceBeside, RightOfTheAnchorElseBelowElseLeftElseAsFarIntoTheAreaAsItGoes)
{
    const TRect view{350, 90, 508, 527}; // the view's frame at the start
    const struct {
        TRect area;
        int width, height;
        TRect place;
        const char* why;
    } cases[] = {
        {{}, 824, 336, {866, 90, 824, 336}, "no area known: right of it"},
        {{0, 0, 1920, 1080}, 824, 336, {866, 90, 824, 336}, "a wide screen: right of it"},
        {{0, 0, 1280, 1024}, 824, 336, {350, 625, 824, 336}, "too narrow on the right: below it"},
        {{0, 0, 1280, 800}, 300, 336, {866, 90, 300, 336}, "a narrow window still fits on the right"},
        {{0, 0, 1280, 800}, 824, 336, {456, 90, 824, 336}, "fits nowhere: right of it, moved into the area"},
        {{0, 0, 1024, 768}, 340, 600, {2, 90, 340, 600}, "left of it where neither right nor below fits"},
        {{0, 0, 400, 300}, 824, 336, {0, 0, 824, 336}, "larger than the area: at its top-left corner"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceBeside(view, c.width, c.height, c.area, 8), c.place) << c.why;
}

namespace {

// A window system that has a room for a window that fills it (the page's).
struct RoomPeer : TPeer {
    void Sync() override { ++syncs; }
    TRect Room() const override { return room; }
    TRect room;
    int syncs = 0;
};

// OnResize runs when the window system changes the client size, not when it reports the same;
// a window that starts to fill its room takes the room the window system has at once, quietly,
// and its alClient controls follow.
TEST(FormFrame, OnResizeComesWithAChangedClientSizeAndFillingTheRoomTakesItQuietly)
{
    TDraw3D view;
    int resized = 0;
    view.OnResize = [&](TControl*) { ++resized; };
    view.ClientResized(500, 500);
    EXPECT_EQ(resized, 0) << "the same size";
    view.ClientResized(640, 480);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(view.Panel->Place().Width, 640) << "the alClient panel follows";

    auto peer = std::make_unique<RoomPeer>();
    RoomPeer& room = *peer;
    room.room = {0, 0, 1170, 1182};
    view.SetPeer(std::move(peer));
    const int syncs = room.syncs;
    view.SetFillsRoom(true);
    EXPECT_TRUE(view.FillsRoom());
    EXPECT_EQ(view.ClientWidth(), 1170);
    EXPECT_EQ(view.ClientHeight(), 1182);
    EXPECT_EQ(view.Panel->Place().Height, 1182);
    EXPECT_EQ(resized, 1) << "taken quietly: the caller reads the size";
    EXPECT_EQ(room.syncs, syncs + 1) << "the window system told once";
    view.SetFillsRoom(true);
    EXPECT_EQ(room.syncs, syncs + 1) << "no change, nothing told";
    room.room = {};
    view.SetFillsRoom(false);
    view.SetFillsRoom(true);
    EXPECT_EQ(view.ClientWidth(), 1170) << "a window system without a room keeps the size";
}

} // namespace
