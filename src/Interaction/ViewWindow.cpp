#include "Interaction/ViewWindow.h"

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/DesignInputs.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/NetHistory.h"
#include "Overlays/NetOverlay.h"
#include "platform/convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

int WrapHorizontalAngle(int64_t v)
{
    const int64_t m = (v - 1) % 360;
    return static_cast<int>(m < 0 ? m + 360 : m) + 1;
}

int ClampVerticalAngle(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, 1, 179));
}

namespace {

// The world-to-pixel mapping that a drawing of a window sets, as SetWindow forms it.
struct TMapping {
    double ScaleX, ScaleY, ShiftX, ShiftY;
};

// Returns the mapping of window onto a picture width x height pixels, its top bound derived as
// the drawing derives it.
TMapping MappingOf(const TWorldWindow& window, int32_t width, int32_t height)
{
    const double y2 = DrawnTop(window.X1, window.X2, window.Y1, width, height);
    TMapping m;
    m.ScaleX = StoreDouble(Divide(static_cast<Extended>(width), Extended{window.X2} - window.X1));
    m.ScaleY = StoreDouble(Divide(static_cast<Extended>(height), Extended{y2} - window.Y1));
    m.ShiftX = StoreDouble(-Extended{window.X1} * m.ScaleX);
    m.ShiftY = StoreDouble(Extended{y2} * m.ScaleY);
    return m;
}

// Holds back the OnChange of the two angle edits while both are written, so that a step
// changing both draws once.
class THeldAngleChanges {
public:
    THeldAngleChanges(TSpinEdit& alfa, TSpinEdit& beta) : alfa_(alfa), beta_(beta)
    {
        std::swap(alfaChange_, alfa_.OnChange);
        std::swap(betaChange_, beta_.OnChange);
    }
    ~THeldAngleChanges()
    {
        alfa_.OnChange = std::move(alfaChange_);
        beta_.OnChange = std::move(betaChange_);
    }

private:
    TSpinEdit &alfa_, &beta_;
    TNotifyEvent alfaChange_, betaChange_;
};

// Widens [lo, hi] to take in v.
void Take(double v, double& lo, double& hi)
{
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// Calls take with every point that the drawing of net evaluates, patch by patch: the drawing's
// own points (ForEachDrawnPoint), so with the same bits; those kept for a patch's net taken from
// kept, the others evaluated and kept there (kept may be null); a patch that standIn stands for
// (may be null) through the stand-in's points, as the drawing draws it.
template <class Take>
void ForEachSurfacePoint(const TNet& net, TKeptPatches* kept, const TPatchStandIn* standIn, Take&& take)
{
    TPatchGrid grid;
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            if (standIn && standIn->StandsFor(i, j)) {
                PrepareStandInGrid(grid, *standIn);
                ForEachDrawnPoint(grid, [&](int, int, const TPoint3D& P) { take(P); });
                continue;
            }
            TControlNet patch;
            ResetNetFrom(patch, net, i, j);
            const size_t index = static_cast<size_t>(i * net.PatchColumns() + j);
            if (const TPatchGridPoints* points = kept ? kept->PointsFor(index, patch) : nullptr) {
                for (const auto& line : points->Points)
                    for (const TPoint3D& P : line) take(P);
                continue;
            }
            TPatchGridPoints* into = kept ? kept->Begin(index, patch) : nullptr;
            PrepareGrid(grid, patch);
            ForEachDrawnPoint(grid, [&](int n, int k, const TPoint3D& P) {
                if (into) into->Points[n][k] = P;
                take(P);
            });
            if (into) kept->Keep(index);
        }
}

} // namespace

struct TViewWindow::TPictureBox {
    double Left = std::numeric_limits<double>::infinity(), Right = -Left, Bottom = Left, Top = -Left;
};

void TViewWindow::Draw()
{
    DrawConnection(panel_);
}

TWorldWindow TViewWindow::EditedWindow() const
{
    return {StoreDouble(StrToReal(panel_.X1Text())), StoreDouble(StrToReal(panel_.X2Text())),
            StoreDouble(StrToReal(panel_.Y1Text()))};
}

TPoint2D TViewWindow::WorldAt(const TWorldWindow& window, double X, double Y) const
{
    const TMapping m = MappingOf(window, view_.Image->Width(), view_.Image->Height());
    return {StoreDouble(Divide(Extended{X} - m.ShiftX, m.ScaleX)), StoreDouble(Divide(Extended{m.ShiftY} - Y, m.ScaleY))};
}

void TViewWindow::WriteWindow(const TWorldWindow& window)
{
    panel_.EditX1->SetText(ShortestRealText(window.X1));
    panel_.EditX2->SetText(ShortestRealText(window.X2));
    panel_.EditY1->SetText(ShortestRealText(window.Y1));
    panel_.SetY2(nullptr); // EditY2 shows the derived bound, as leaving an edit does
}

void TViewWindow::WriteAngles(int alfa, int beta)
{
    THeldAngleChanges held(*panel_.SpinEditAlfa, *panel_.SpinEditBeta);
    panel_.SpinEditAlfa->SetValue(alfa);
    panel_.SpinEditBeta->SetValue(beta);
}

void TViewWindow::TurnBy(int dAlfa, int dBeta)
{
    const int alfa = panel_.AlfaValue(), beta = panel_.BetaValue();
    // Typed values may lie anywhere in int: the sums are taken in 64 bits.
    const int newAlfa = WrapHorizontalAngle(int64_t{alfa} + dAlfa), newBeta = ClampVerticalAngle(int64_t{beta} + dBeta);
    if (newAlfa == alfa && newBeta == beta) return;
    WriteTurn(EditedWindow(), alfa, beta, newAlfa, newBeta);
    Draw();
}

void TViewWindow::WriteTurn(const TWorldWindow& window, int alfa0, int beta0, int alfa, int beta)
{
    // The angles first: where their axonometry faults, the edits show the angles that fault, as
    // the drawing would leave them.
    WriteAngles(alfa, beta);
    TPoint3D middle;
    TPoint2D from, to;
    // Where the middle has no picture-plane point, there is nothing to keep: the angles alone.
    if (aboutModel_ && SurfaceMiddle(middle) && TryProjectWith(AxisImagesOf(alfa0, beta0), middle, from) &&
        TryProjectWith(AxisImagesOf(alfa, beta), middle, to)) {
        const Extended dx = Extended{to.X} - from.X, dy = Extended{to.Y} - from.Y;
        WriteWindow({StoreDouble(window.X1 + dx), StoreDouble(window.X2 + dx), StoreDouble(window.Y1 + dy)});
    }
}

bool TViewWindow::SurfaceMiddle(TPoint3D& middle)
{
    TPoint3D lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                std::numeric_limits<double>::infinity()};
    TPoint3D hi{-lo.X, -lo.Y, -lo.Z};
    TKeptDrawing* kept = history_.Kept();
    ForEachSurfacePoint(history_.Net(), kept ? &kept->Patches : nullptr, panel_.PrepareStandIn(), [&](const TPoint3D& P) {
        Take(P.X, lo.X, hi.X);
        Take(P.Y, lo.Y, hi.Y);
        Take(P.Z, lo.Z, hi.Z);
    });
    if (!(lo.X <= hi.X)) return false;
    const auto half = [](double a, double b) { return StoreDouble((Extended{a} + b) / 2); };
    middle = {half(lo.X, hi.X), half(lo.Y, hi.Y), half(lo.Z, hi.Z)};
    return true;
}

void TViewWindow::ScaleWindowAbout(double times, double over, double X, double Y)
{
    // Each bound keeps its offset from the grip point, scaled by times / over.
    const TWorldWindow w = EditedWindow();
    const TPoint2D g = WorldAt(w, X, Y);
    auto scaled = [times, over](double bound, double grip) {
        return StoreDouble(Extended{grip} + Divide((Extended{bound} - grip) * times, over));
    };
    WriteWindow({scaled(w.X1, g.X), scaled(w.X2, g.X), scaled(w.Y1, g.Y)});
}

void TViewWindow::Zoom(int steps, double X, double Y)
{
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0) ScaleWindowAbout(1, kZoomStep, X, Y);
        else ScaleWindowAbout(kZoomStep, 1, X, Y);
    }
    if (steps != 0) Draw();
}

TViewWindow::TPictureBox TViewWindow::DrawnBox()
{
    // Projected as the drawing projects, with the axis images of the edits' angles; only
    // projected (no mapping, so no mapping fault), and the view keeps its own axis images.
    const TAxisImages axes = AxisImagesOf(panel_.AlfaValue(), panel_.BetaValue());
    TPictureBox box;
    auto take = [&](const TPoint3D& P) {
        const TPoint2D p = ProjectWith(axes, P);
        Take(p.X, box.Left, box.Right);
        Take(p.Y, box.Bottom, box.Top);
    };
    const TNet& net = history_.Net();
    TKeptDrawing* kept = history_.Kept();
    // The patch the continuity lab draws in place of one of the net's, as the drawing asks for it.
    ForEachSurfacePoint(net, kept ? &kept->Patches : nullptr, panel_.PrepareStandIn(), take);
    if (modes_.ShowNet)
        for (int r = 0; r < net.Rows(); ++r)
            for (int c = 0; c < net.Columns(); ++c) take(ScaledNetPoint(net.At(r, c)));
    return box;
}

void TViewWindow::FitView()
{
    FitWindow();
    Draw();
}

void TViewWindow::FitWindow()
{
    const TPictureBox box = DrawnBox();
    const Extended width = view_.Image->Width(), height = view_.Image->Height();
    const Extended inner = 1 - 2 * Extended{kFitMargin};
    const Extended spanX = std::max(Divide(Extended{box.Right} - box.Left, inner),
                                    Divide((Extended{box.Top} - box.Bottom) * width, inner * height));
    const Extended spanY = Divide(spanX * height, width);
    const Extended cx = (Extended{box.Left} + box.Right) / 2, cy = (Extended{box.Bottom} + box.Top) / 2;
    WriteWindow({StoreDouble(cx - spanX / 2), StoreDouble(cx + spanX / 2), StoreDouble(cy - spanY / 2)});
}

bool TViewWindow::ShowsDrawn()
{
    const TPictureBox box = DrawnBox();
    const TWorldWindow window = EditedWindow();
    // The picture's corners in the picture plane, by the drawing's own mapping.
    const TPoint2D topLeft = WorldAt(window, 0, 0);
    const TPoint2D bottomRight = WorldAt(window, view_.Image->Width(), view_.Image->Height());
    return box.Left <= bottomRight.X && box.Right >= topLeft.X && box.Bottom <= topLeft.Y && box.Top >= bottomRight.Y;
}

void TViewWindow::ResetView()
{
    const TPanelInputs& design = DesignInputs();
    panel_.EditX1->SetText(design.X1);
    panel_.EditX2->SetText(design.X2);
    panel_.EditY1->SetText(design.Y1);
    panel_.SetY2(nullptr);
    {
        THeldAngleChanges held(*panel_.SpinEditAlfa, *panel_.SpinEditBeta);
        panel_.SpinEditAlfa->SetText(design.Alfa);
        panel_.SpinEditBeta->SetText(design.Beta);
    }
    Draw();
}

// --- Picture follows the window ---

TPictureSize TViewWindow::FollowedSize(int clientWidth, int clientHeight)
{
    return {std::clamp(clientWidth, kSmallestPictureSide, kLargestPictureSide),
            std::clamp(clientHeight, kSmallestPictureSide, kLargestPictureSide)};
}

TWorldWindow TViewWindow::WindowAtSize(const TWorldWindow& window, TPictureSize from, TPictureSize to)
{
    // The middle of the window a drawing at size from shows (its top bound derived as the
    // drawing derives it), and the half spans at the same picture-plane length per pixel.
    const double y2 = DrawnTop(window.X1, window.X2, window.Y1, from.Width, from.Height);
    const Extended cx = (Extended{window.X1} + window.X2) / 2, cy = (Extended{window.Y1} + y2) / 2;
    const Extended span = Extended{window.X2} - window.X1, across = Extended{2} * from.Width;
    const Extended halfX = Divide(span * to.Width, across), halfY = Divide(span * to.Height, across);
    return {StoreDouble(cx - halfX), StoreDouble(cx + halfX), StoreDouble(cy - halfY)};
}

void TViewWindow::SetPictureFollows(bool follows)
{
    if (SetPictureFollowsQuietly(follows)) Draw();
}

bool TViewWindow::SetPictureFollowsQuietly(bool follows)
{
    follows_ = follows;
    view_.SetFillsRoom(follows);
    return ResizePicture(follows ? FollowedSize(view_.ClientWidth(), view_.ClientHeight())
                                 : TPictureSize{kDesignPictureWidth, kDesignPictureHeight});
}

void TViewWindow::ClientResized()
{
    if (follows_ && ResizePicture(FollowedSize(view_.ClientWidth(), view_.ClientHeight()))) Draw();
}

bool TViewWindow::ResizePicture(TPictureSize size)
{
    const TPictureSize now{view_.Image->Width(), view_.Image->Height()};
    if (size == now) return false;
    if (!drawn_) {
        // Nothing drawn yet, no scale to keep: the edits' window spans the new picture.
        view_.PrepareImage(size.Width, size.Height);
        view_.ClearImage(255, 255, 255);
        panel_.SetY2(nullptr);
        view_.Image->Repaint();
        return false;
    }
    // A window the edits hold that no change of size wrote (typed, zoomed, turned about, loaded)
    // is where the changes start from again, at the picture's size now.
    if (anchor_.Size.Width == 0 || panel_.X1Text() != writtenX1_ || panel_.X2Text() != writtenX2_ ||
        panel_.Y1Text() != writtenY1_)
        anchor_ = {panel_.X1Text(), panel_.X2Text(), panel_.Y1Text(), now};
    if (size == anchor_.Size) {
        // Back at its size, the window is the one it started from, its texts as they were.
        panel_.EditX1->SetText(anchor_.X1);
        panel_.EditX2->SetText(anchor_.X2);
        panel_.EditY1->SetText(anchor_.Y1);
        panel_.SetY2(nullptr);
    } else {
        const TWorldWindow from{StoreDouble(StrToReal(anchor_.X1)), StoreDouble(StrToReal(anchor_.X2)),
                                StoreDouble(StrToReal(anchor_.Y1))};
        WriteWindow(WindowAtSize(from, anchor_.Size, size));
    }
    writtenX1_ = panel_.X1Text();
    writtenX2_ = panel_.X2Text();
    writtenY1_ = panel_.Y1Text();
    view_.PrepareImage(size.Width, size.Height);
    view_.ClearImage(255, 255, 255);
    return true;
}
