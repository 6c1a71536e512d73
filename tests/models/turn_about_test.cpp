// "Turn about the model": with a net from a file (or a link) a turn by the pointer or the arrow
// keys moves the world window so that the middle of the surface's box keeps its place; with the
// design net, or switched off, a turn leaves the window as it was. The middle is found
// independently, from the points a drawing from scratch evaluates, and its place from the view's
// one checked projection after each drawing.
#include "view_program.h"

#include "ControlPanel/ControlPanel.h"
#include "Formats/LinkState.h"
#include "Formats/NetFile.h"
#include "Formats/ViewFiles.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "platform/convert.h"
#include "platform/double_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Returns a net of rows x columns points far from the world's origin, with a wave in Z: turned
// about the origin, its picture leaves the window at once.
TNet OffsetNet(int rows, int columns, double x0, double y0, double z0)
{
    TNet net(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int wave = ((r * 7 + c * 5) % 11) - 5;
            net.At(r, c) = {x0 + 60 * r, y0 + 55 * c, z0 + 12.5 * wave};
        }
    return net;
}

// Watches a drawing's evaluated points: the box around them.
class TBoxWatch : public TDrawObserver {
public:
    void PointEvaluated(const TPoint3D& P, double, double) override
    {
        lo = {std::min(lo.X, P.X), std::min(lo.Y, P.Y), std::min(lo.Z, P.Z)};
        hi = {std::max(hi.X, P.X), std::max(hi.Y, P.Y), std::max(hi.Z, P.Z)};
    }
    TPoint3D Middle() const { return {(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2, (lo.Z + hi.Z) / 2}; }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    TPoint3D lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
};

class TurnAbout : public ViewProgram {
public:
    explicit TurnAbout(bool hasAddress = false) : ViewProgram(hasAddress) {}
    // Loads net as the open dialog hands over a chosen file.
    void Load(const TNet& net)
    {
        backend.fileToOpen = TChosenFile{"chosen.cpt", "", NetText(net)};
        Choose(kLoadNetCaption);
    }
    // Returns the middle of the box around the points that a drawing from scratch of the
    // current state evaluates.
    TPoint3D ObservedMiddle()
    {
        TBoxWatch watch;
        G().DropKept();
        Draw3D->SetObserver(&watch);
        Panel().Start_Button->Click();
        Draw3D->SetObserver(nullptr);
        return watch.Middle();
    }
    // Returns where the last drawing put P, before rounding.
    TPoint2D PlaceOf(const TPoint3D& P)
    {
        TPixelPlace place;
        EXPECT_TRUE(Draw3D->TryPlaceOf(P, place));
        return {static_cast<double>(place.X), static_cast<double>(place.Y)};
    }
    bool MenuChecked(const char* caption)
    {
        Image().ContextPopup(10, 10);
        const bool checked = G().Commands().Menu().Item(G().Commands().Menu().IndexOf(caption)).Checked;
        backend.shownMenu = nullptr;
        return checked;
    }
    void Drag(double dx, double dy)
    {
        Image().MouseDown(TMouseButton::mbLeft, {}, 300, 100);
        Image().MouseMove({}, 300 + dx / 2, 100 + dy / 2);
        Image().MouseMove({}, 300 + dx, 100 + dy);
        Image().MouseUp(TMouseButton::mbLeft, {}, 300 + dx, 100 + dy);
    }
    // The window edits' texts and the derived top bound's.
    std::vector<std::string> WindowTexts()
    {
        return {Panel().X1Text(), Panel().X2Text(), Panel().Y1Text(), Panel().EditY2->Text()};
    }
};

// One turn of the table: the angles typed before it, then the gesture.
struct TTurnCase {
    const char* reason;
    const char* alfa;
    const char* beta;
    std::function<void(TurnAbout&)> turn;
    int alfaAfter, betaAfter;
};

// The turns of a loaded net, each from the view fit to it at the angles typed.
class TurnAboutTable : public TurnAbout {};

TEST_F(TurnAboutTable, TheMiddleOfTheSurfacesBoxKeepsItsPlaceWithinAPixel)
{
    const auto keys = [](TKeyCode key, bool shift, int times) {
        return [=](TurnAbout&) {
            for (int i = 0; i < times; ++i) Draw3D->KeyDown(key, {.Shift = shift});
        };
    };
    const auto drag = [](double dx, double dy) { return [=](TurnAbout& t) { t.Drag(dx, dy); }; };
    const std::vector<TTurnCase> cases = {
        {"a drag to the left: a larger horizontal angle", "30", "20", drag(-40, 0), 50, 20},
        {"a drag down to a vertical angle of 150, the view from above and beyond", "30", "20", drag(0, 260), 30, 150},
        {"both angles by one drag, through its first move", "120", "60", drag(90, -70), 75, 25},
        {"the horizontal angle past 360 (not through it: 360 at 30 faults, as it does typed)", "350", "30", drag(-50, 0), 15, 30},
        {"the arrow keys, three steps", "30", "20", keys(TKeyCode::Left, false, 3), 45, 20},
        {"Down from 150 to 160, by 5 each", "200", "150", keys(TKeyCode::Down, false, 2), 200, 160},
        {"Up with Shift, 1 at a time", "300", "150", keys(TKeyCode::Up, true, 4), 300, 146},
        {"Right down to the first quadrant's edge", "95", "89", keys(TKeyCode::Right, false, 1), 90, 89},
    };
    // Far from the origin, near it, and a larger net.
    for (const TNet& net : {OffsetNet(6, 7, 4000, -2500, 900), OffsetNet(4, 4, -150, -100, 0), OffsetNet(12, 9, -900, 300, -50)})
        for (const TTurnCase& c : cases) {
            Load(net);
            Panel().SpinEditAlfa->SetTextQuietly(c.alfa);
            Panel().SpinEditBeta->SetTextQuietly(c.beta);
            G().View().FitView();
            const TPoint3D middle = ObservedMiddle();
            const TPoint2D before = PlaceOf(middle);
            const std::vector<std::string> windowBefore = WindowTexts();
            c.turn(*this);
            EXPECT_EQ(Panel().SpinEditAlfa->Value(), c.alfaAfter) << c.reason << " " << (backend.calls.empty() ? "" : backend.calls.back());
            EXPECT_EQ(Panel().SpinEditBeta->Value(), c.betaAfter) << c.reason;
            const TPoint2D after = PlaceOf(middle);
            EXPECT_NEAR(after.X, before.X, 1e-6) << c.reason << ": the middle's column";
            EXPECT_NEAR(after.Y, before.Y, 1e-6) << c.reason << ": the middle's row";
            EXPECT_NE(WindowTexts(), windowBefore) << c.reason << ": the window moved";
            // Written as the other gestures write them: the shortest texts that read back.
            for (const std::string& text : {Panel().X1Text(), Panel().X2Text(), Panel().Y1Text()})
                EXPECT_EQ(ShortestRealText(StoreDouble(StrToReal(text))), text) << c.reason;
            const std::vector<uint8_t> turned = PictureBytes();
            Panel().Start_Button->Click();
            EXPECT_EQ(PictureBytes(), turned) << c.reason << ": the picture that Start draws of the edits";
        }
    EXPECT_EQ(application.FaultCount(), 0);
}

TEST_F(TurnAbout, OffOrWithTheDesignNetATurnLeavesTheWindowAsItWas)
{
    // The design net: off from the start, so its turns are those of before.
    EXPECT_FALSE(G().View().TurnsAboutModel());
    EXPECT_FALSE(MenuChecked(kTurnAboutModelCaption));
    std::vector<std::string> window = WindowTexts();
    Drag(-40, 30);
    Draw3D->KeyDown(TKeyCode::Left, {});
    EXPECT_EQ(WindowTexts(), window) << "the design net turns about the world's origin";

    // A net from a file: on; switched off in the menu, the window stays and the middle moves.
    const TNet net = OffsetNet(6, 7, 4000, -2500, 900);
    Load(net);
    EXPECT_TRUE(G().View().TurnsAboutModel());
    EXPECT_TRUE(MenuChecked(kTurnAboutModelCaption));
    const int repaints = backend.repaints;
    Choose(kTurnAboutModelCaption);
    EXPECT_FALSE(G().View().TurnsAboutModel());
    EXPECT_EQ(backend.repaints, repaints) << "switching draws nothing";
    EXPECT_FALSE(MenuChecked(kTurnAboutModelCaption));
    const TPoint3D middle = ObservedMiddle();
    const TPoint2D before = PlaceOf(middle);
    window = WindowTexts();
    Drag(-40, 30);
    EXPECT_EQ(WindowTexts(), window);
    const TPoint2D after = PlaceOf(middle);
    EXPECT_GT(std::abs(after.X - before.X) + std::abs(after.Y - before.Y), 100) << "about the origin, the net drifts away";

    // Reset net: the design net, off again; a new file: on again.
    Choose(kTurnAboutModelCaption);
    EXPECT_TRUE(G().View().TurnsAboutModel());
    Choose(kResetNetCaption);
    EXPECT_FALSE(G().View().TurnsAboutModel());
    Image().FilesDropped({{"dropped.cpt", WriteFile("dropped.cpt", NetText(net)), std::nullopt}});
    EXPECT_TRUE(G().View().TurnsAboutModel()) << "a dropped net";
}

TEST_F(TurnAbout, EscPutsBackTheWindowThatATurnAboutTheModelMoved)
{
    Load(OffsetNet(6, 7, 4000, -2500, 900));
    const std::vector<std::string> edits = EditTexts();
    const std::vector<uint8_t> picture = PictureBytes();
    Image().MouseDown(TMouseButton::mbLeft, {}, 200, 200);
    Image().MouseMove({}, 150, 260);
    EXPECT_NE(EditTexts(), edits);
    EXPECT_TRUE(Draw3D->KeyDown(TKeyCode::Escape, {}));
    EXPECT_EQ(EditTexts(), edits);
    EXPECT_EQ(PictureBytes(), picture);
    Image().MouseUp(TMouseButton::mbLeft, {}, 150, 260);
}

TEST_F(TurnAbout, TypedAnglesDrawWhatTheEditsHoldWithoutMovingTheWindow)
{
    Load(OffsetNet(6, 7, 4000, -2500, 900));
    const std::vector<std::string> window = WindowTexts();
    Panel().SpinEditAlfa->UserEdit("75");
    Panel().SpinEditBeta->Step(1);
    EXPECT_EQ(WindowTexts(), window);
}

class TurnAboutLink : public TurnAbout {
protected:
    TurnAboutLink() : TurnAbout(true) {}
};

TEST_F(TurnAboutLink, TheLinkRecordsTheItemWhereItDiffersFromTheNetsDefault)
{
    const TNet net = OffsetNet(5, 6, 4000, -2500, 900);
    const std::string netPart = "net=" + NetLinkText(net);
    struct Case {
        const char* reason;
        std::string fragment;
        bool on;
    };
    const std::vector<Case> cases = {
        {"the design net: off", "alfa=30&beta=20", false},
        {"a net: on", "alfa=30&beta=20&" + netPart, true},
        {"a net turned about the origin", "alfa=30&beta=20&" + netPart + "&turn=origin", false},
        {"the design net turned about itself", "alfa=30&beta=20&turn=model", true},
        {"a refused net is the design net's", "alfa=30&beta=20&net=3x3.AAAA", false},
        {"neither model nor origin: left out", "alfa=30&beta=20&" + netPart + "&turn=yes", true},
    };
    for (const Case& c : cases) {
        backend.fragments.clear();
        G().Commands().OpenLink(c.fragment);
        EXPECT_EQ(G().View().TurnsAboutModel(), c.on) << c.reason;
        ASSERT_FALSE(backend.fragments.empty()) << c.reason;
        const std::string written = backend.fragments.back();
        const bool byDefault = c.on == TurnsAboutModelByDefault(G().Net());
        EXPECT_EQ(written.find("turn=") == std::string::npos, byDefault) << c.reason << ": " << written;
        // The address read back gives the same.
        G().Commands().OpenLink("alfa=1");
        G().Commands().OpenLink(written);
        EXPECT_EQ(G().View().TurnsAboutModel(), c.on) << c.reason << ": read back";
    }
    // The item chosen writes the address at once, drawing nothing.
    G().Commands().OpenLink("alfa=30&beta=20&" + netPart);
    backend.fragments.clear();
    const int repaints = backend.repaints;
    Choose(kTurnAboutModelCaption);
    ASSERT_EQ(backend.fragments.size(), 1u);
    EXPECT_TRUE(backend.fragments.back().ends_with("&turn=origin")) << backend.fragments.back();
    EXPECT_EQ(backend.repaints, repaints);
}

} // namespace
